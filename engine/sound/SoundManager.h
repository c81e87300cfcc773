#pragma once
// The policy layer between game code and the sounds: every sound is played in
// a numbered category, which may refuse it (volume 0, no such category, a
// pre-slot veto, a full category or the global limit with nothing to
// displace) or displace a playing sound for it; attached sound rules run
// before and after. Owns the copies it starts, keeps the background music
// (not owned), runs every listed sound's ducking ramp each frame and stops,
// pauses and resumes whole categories. One instance (sm_pInstance), which a
// title may derive to configure. Game thread only.

#include "engine/foundation/Types.h"
#include "engine/sound/SoundCategoryData.h"

#include <map>
#include <string>
#include <vector>

namespace bv {

class Sound;
class SoundRule;
class StreamingSound;

class SoundManager {
public:
    /// When no manager exists: makes one with the categories and installs it.
    static void Create(u32 count, u32* ids, u32* maxima);
    static void Destroy();
    /// Valid until the manager's destructor has stopped everything.
    static SoundManager* sm_pInstance;

    SoundManager();
    /// Stops every category (deleting copies), then deletes each attached
    /// rule once and the categories.
    virtual ~SoundManager();
    SoundManager(const SoundManager&) = delete;
    SoundManager& operator=(const SoundManager&) = delete;

    /// Category ids[i] with voice limit maxima[i], priority 50.
    void Initialise(u32 count, u32* ids, u32* maxima);
    /// Ignored for an unknown id. Equal priorities keep their order.
    void SetCategoryPriority(u32 id, u32 priority);
    static bool CategoryPriorityCompare(SoundCategoryData* a, SoundCategoryData* b);
    SoundCategoryData* GetCategory(u32 id);
    /// The category's first listed sound, or null.
    Sound* GetSound(u32 id);

    /// The play pipeline. copy: play a copy the category owns instead. True
    /// when the sound (or its copy) was handed its Play, even if that start
    /// failed: callers test IsPlaying.
    bool Play(Sound* sound, u32 category, bool copy);
    /// Plays a copy of the resident sound of that name at that volume.
    bool PlayFromGroup(const std::string& name, u32 category, u32 volume);
    bool PlayFromGroup(const char* name, u32 category, u32 volume);

    void Stop(u32 id);
    /// Every category; not the background music.
    void StopAll();
    void Pause(u32 id);
    void Resume(u32 id);
    bool IsPlaying(u32 id);

    /// The ducking ramps; recounts the active sounds (listed + music).
    void Update(u32 frameDelta);

    /// Owner kAny: every category. The manager deletes it at destruction
    /// unless it was removed.
    void AddRule(SoundRule* rule);
    /// Detaches every occurrence; does not delete it.
    void RemoveRule(SoundRule* rule);

    /// Not owned; nothing is played or stopped.
    void SetBackgroundMusic(StreamingSound* music);
    StreamingSound* GetBackgroundMusic() const { return m_pBackgroundMusic; }
    void PlayBackgroundMusic(const std::string& name, bool restart);
    void StopBackgroundMusic();

    /// One one-frame line on the debug overlay per listed sound, categories
    /// in ascending id; nothing when there is no overlay.
    void DebugPrintPlayingSounds();

    // Pipeline stages.
    bool ExecutePreSlotCheckRules(Sound* sound, SoundCategoryData* category);
    bool ExecuteReplacementCheckRules(Sound* sound, SoundCategoryData* category);
    bool ExecuteGlobalLimitReplacement(Sound* sound, SoundCategoryData* category);
    void ExecutePrePlayRules(Sound* sound, SoundCategoryData* category);
    void ExecutePostPlayRules(Sound* sound, SoundCategoryData* category);

    u32 GetActiveCount() const { return m_activeCount; }
    const std::vector<SoundCategoryData*>& GetCategoriesByPriority() const { return m_categoriesByPriority; }

protected:
    /// Set directly by a configuring manager. 0: no limit.
    u32 m_globalLimit;

private:
    // Runs the stage's matching rules of category for sound against each
    // target; true unless one vetoed.
    bool ApplyRules(Sound* sound, SoundCategoryData* category, u32 stage);

    std::map<u32, SoundCategoryData*> m_categories;
    StreamingSound* m_pBackgroundMusic;
    u32 m_activeCount;
    std::vector<SoundCategoryData*> m_categoriesByPriority;
};

}  // namespace bv
