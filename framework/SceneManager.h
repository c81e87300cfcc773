#pragma once
// Switches the system from one scene to the next. Keeps a table of scene
// records (the framework's three rows plus whatever a derived manager adds)
// and, when a scene ends with an exit reason, works out the next record and
// runs the switch as a script on its own sequencer, one step per frame: lock
// the old scene's input, fade out over 500 ms, leave and destroy the old
// scene, create and enter the new one, fade in over 500 ms, then play it.
// It also owns the one streaming sound all background music plays through,
// and forwards pause and resume to the current scene.
//
// The only instance is a derived (title) manager, reached through
// sm_pInstance, which the derived class's Create sets and its Destroy clears;
// this class has no Create. The frame loop calls Update once per frame.
// Game thread only.
//
// A derived manager keeps the virtual slots in this order and may override
// any of them; the transition script calls them through the virtual table.

#include "engine/foundation/EventListener.h"
#include "engine/foundation/Types.h"
#include "engine/sound/StreamingSound.h"
#include "framework/ExitReason.h"
#include "framework/SceneData.h"
#include "framework/Sequencer.h"

#include <map>

namespace bv {
class Scene;
}  // namespace bv

namespace bvfw {

class SceneManager : public bv::EventListener<bv::Scene> {
public:
    /// Set and cleared by the derived manager's Create and Destroy.
    static SceneManager* sm_pInstance;

    /// The fade of each half of a switch.
    static constexpr bv::u16 kFadeMs = 500;

    /// Any event of a scene the manager listens to ends it with reason 2.
    void OnEventOccurred(bv::Scene* scene, const bv::EventData* data) override;
    /// Forgets the music, destroys the current scene (the pending record
    /// becomes current), empties the table; queued items are deleted.
    ~SceneManager() override;
    SceneManager(const SceneManager&) = delete;
    SceneManager& operator=(const SceneManager&) = delete;

    /// One step of the transition script, then the current scene's Update.
    virtual void Update(bv::u32 ms);
    /// Null between the destroy step of a switch and the new scene's creation.
    virtual bv::Scene* GetScene();
    /// A copy of the current record.
    virtual SceneData GetSceneData();
    virtual bv::u32 GetSceneId() const;
    /// Overwrites the current record with a whole record.
    virtual void SetSceneData(SceneData data);
    /// A copy of the row for id. An id not in the table gives a zeroed
    /// record and one diagnostic line.
    virtual SceneData GetSceneDataFromTable(bv::u32 id);
    /// CreateScene(GetSceneId()).
    virtual bool CreateCurrScene();
    /// The factory: builds the scene for id, makes it current and enters it;
    /// false, with nothing changed, for an id it cannot build. A derived
    /// factory asks this one first.
    virtual bool CreateScene(bv::u32 id);
    virtual void PauseScene();
    virtual void ResumeScene();
    /// Ends the current scene: the pending record is the next scene for the
    /// reason, with the current id as its previous id; then LeaveScene. The
    /// switch runs over the following frames in Update. A second call during
    /// a switch queues a second transition behind the first.
    virtual void DoneScene(ExitReason::eExitReason reason);
    /// Opens view 0 of the current scene in the normal window list, enters
    /// the scene and queues PlayScene behind everything already queued.
    virtual void EnterScene();
    virtual void PlayScene();
    /// Locks the scene's input and queues the switch (reason 7: only leaves
    /// the scene; nothing is queued).
    virtual void LeaveScene(ExitReason::eExitReason reason);
    /// Queue a 500 ms fade-out / fade-in on the transition sequencer. The
    /// reason is there for overrides.
    virtual void QueueFadeOutEffect(ExitReason::eExitReason reason);
    virtual void QueueFadeInEffect();
    /// Closes and deletes the current scene, if any, then makes the pending
    /// record current (also without a scene).
    virtual void DestroyScene();
    /// The record of the scene that follows the current one for the reason.
    virtual SceneData GetNextScene(ExitReason::eExitReason reason);

    /// For a shutdown, which cannot wait for a fade-out: when the current
    /// scene's Leave is still queued in the transition, empties the
    /// transition (the switch is dropped; the scene stays current until it is
    /// destroyed) and runs that Leave now; true then. A scene already left,
    /// or none, is not touched.
    bool LeaveQueuedScene();

    /// The music sound handed to the sound manager.
    bv::StreamingSound& GetBackgroundMusic() { return m_BackgroundMusic; }
    const SceneData& GetPendingSceneData() const { return m_PendingSceneData; }
    Sequencer& GetTransitionSequencer() { return m_TransitionSequencer; }

protected:
    /// Run by the derived manager's constructor: framework rows in the table,
    /// music set up and handed to the sound manager (when one exists).
    SceneManager();

    /// Enters rows into the table keyed by their ids, in order; an id already
    /// present keeps its first row. The rows are borrowed and must outlive
    /// the manager.
    void AddSceneRows(const SceneData* rows, bv::u32 count);

    SceneData m_CurrentSceneData;
    SceneData m_PendingSceneData;
    bv::StreamingSound m_BackgroundMusic;
    Sequencer m_TransitionSequencer;
    /// Owned.
    bv::Scene* m_pCurrentScene;
    /// Id -> row of a compiled-in table (not owned). A derived manager may
    /// repoint entries.
    std::map<bv::u32, const SceneData*> m_SceneTable;

public:
    /// The reason with which the flow last headed for scene 1 (1 at
    /// construction); read by the title at shutdown.
    ExitReason::eExitReason m_eMainExitReason;
};

}  // namespace bvfw
