#pragma once
// Activity 2, rock hopping over lava (scene 13; place 1 in the save record's
// activity arrays). The scene owns what the activity shows and hears: its
// copy of the voice-over table and the effect names, the question manager,
// the rock field (with the crossing character, the frog and the parrot) and
// six animations: background, ambient layer, villain, steam, next-rock
// highlight and stylus prompt. It runs the idle reminder and the lava steam
// countdowns, the stylus prompt a D-pad press earns, the cut-short of the
// intro on a touch, and turns the villain's animation events into lines and
// sounds. Taps go to the rock field; the hint button to the manager.
//
// Made by the title's scene factory for scene 13 and deleted when the scene
// manager leaves it. Game thread only.

#include "common/GameActivityScene.h"
#include "common/activity/a2/A2Dialogue.h"
#include "common/activity/a2/A2Map.h"
#include "common/activity/a2/A2QuestionManager.h"
#include "common/activity/a2/A2Sfx.h"
#include "engine/foundation/FixedPoint.h"
#include "engine/foundation/Types.h"
#include "engine/foundation/Vector2.h"

#include <memory>
#include <string>

namespace bv {
class Sound;
class TileAnimation;
}  // namespace bv

namespace game {

class A2Scene : public GameActivityScene {
public:
    /// Name hashes of the villain's two callback series: effects and voice.
    static constexpr bv::u32 kSoundSeries = 72426796u;
    static constexpr bv::u32 kVoiceSeries = 0xB9F8200Fu;

    explicit A2Scene(bool firstVisit);
    /// Empties the manager's script first (its items name the character's
    /// animation), stops every sound and the music, then unloads.
    ~A2Scene() override;

    void Enter() override;
    /// One frame of dt milliseconds.
    void Update(bv::u32 dt) override;
    void Leave() override;
    /// The framework's lock, then the "Input locked" line.
    void LockInput() override;
    void UnlockInput() override;
    /// The back button, the reminder restarted, then the rock field.
    void StylusDown(bv::Vector2 p) override;
    void StylusUp(bv::Vector2 p) override;
    /// The manager's hint, then the title layer's.
    void PressedHint() override;

    /// Null before Enter.
    bv::TileAnimation* GetBackground() const { return m_pBackground.get(); }
    /// The clip of a villain event; "" for none.
    std::string PlayFeedback(bv::u32 value);
    /// Plays the clip of a pending event of the series in category.
    void GrawCallbacks(bv::u32 series, bv::u32 category);

    // Read and written by the question manager, the field and the figures.
    const A2Dialogue& GetDialogue() const { return m_Dialogue; }
    const A2Sfx& GetSfx() const { return m_Sfx; }
    A2QuestionManager& GetQuestionManager() { return m_QuestionManager; }
    A2Map& GetMap() { return m_Map; }
    bv::TileAnimation* GetGraw() const { return m_pGraw.get(); }
    bv::TileAnimation* GetSteam() const { return m_pSteam.get(); }
    bv::TileAnimation* GetStylus() const { return m_pStylus.get(); }
    bv::TileAnimation* GetHighlight() const { return m_pHighlight.get(); }
    bv::TileAnimation* GetAmbients() const { return m_pAmbients.get(); }
    bv::Sound* GetLavaLoop() const { return m_pLavaLoop.get(); }
    /// Seconds; the round end sets 1000.0.
    bv::Fixed& SteamTimer() { return m_tSteamTimer; }
    bv::Fixed& ReminderTimer() { return m_tReminderTimer; }

private:
    void QueueStylusPrompt();
    void PuffSteam();

    A2Dialogue m_Dialogue;
    A2Sfx m_Sfx;
    A2QuestionManager m_QuestionManager;
    std::unique_ptr<bv::TileAnimation> m_pBackground;
    std::unique_ptr<bv::TileAnimation> m_pAmbients;
    std::unique_ptr<bv::Sound> m_pLavaLoop;
    A2Map m_Map;
    std::unique_ptr<bv::TileAnimation> m_pGraw;
    std::unique_ptr<bv::TileAnimation> m_pSteam;
    bv::Fixed m_tSteamTimer;
    std::unique_ptr<bv::TileAnimation> m_pStylus;
    std::unique_ptr<bv::TileAnimation> m_pHighlight;
    bv::Fixed m_tReminderTimer;
};

}  // namespace game
