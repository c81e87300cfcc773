#pragma once
// The doubloon purse an activity shows: the "DubloonCounterAssets" animation
// centred on the screen with the saved doubloon total printed on it, a
// count-up of one doubloon per half second whenever doubloons are won, and
// the total spoken when the child taps it. The total lives in the save record
// (game::GameSaveGame::s_pSaveGame, which must exist); adding to it runs the
// record's doubloon-badge check.
//
// Embedded in an activity scene, which builds it once its animation-data map
// and animation engine exist, calls Update every frame, StylusDown for every
// stylus-down point and AddDubloons when doubloons are won, and destroys it
// before its engine. Needs the screen manager, the font manager and, for
// speech, the sound manager. Game thread only.
//
// Count-up: an amount won while no count-up runs is queued and committed to
// the saved total when the next count-up starts; an amount won while one runs
// (counting or holding) is committed at once and lengthens it. Either way
// the shown count ends equal to the saved total. Steps wait while the
// counter's animation still plays a sequence (a tap's "Highlight").
//
// Speech reads totals up to 999; a larger total is spoken as 999.

#include "engine/foundation/FixedPoint.h"
#include "engine/foundation/Types.h"
#include "engine/foundation/Vector2.h"
#include "engine/graphics/TextProperties.h"
#include "engine/graphics/TextSurface.h"
#include "framework/Sequencer.h"

#include <memory>
#include <string>

namespace bv {
class AnimDataMap;
class AnimationEngine;
class Font;
class TileAnimation;
}  // namespace bv

namespace game {

class DubloonCounter {
public:
    /// The highest total the clip tables can speak.
    static constexpr bv::u32 kMaxSpokenTotal = 999;

    /// The counter animation and the text surface go into the engine, which
    /// must outlive the counter.
    DubloonCounter(bv::AnimDataMap& animData, bv::AnimationEngine* engine);
    /// Takes the counter animation and the text surface out of the engine.
    ~DubloonCounter();
    DubloonCounter(const DubloonCounter&) = delete;
    DubloonCounter& operator=(const DubloonCounter&) = delete;

    void AddDubloons(bv::u32 amount);
    /// dt: the frame time in seconds. Runs the speech, redraws the number
    /// and drives the count-up.
    void Update(bv::Fixed dt);
    /// Queues the shown count on the text surface at the counter's "Dubloon"
    /// point; nothing while the counter is hidden.
    void Draw();
    /// A point on the counter animation speaks the saved total from the start.
    void StylusDown(bv::Vector2 point);
    /// Stops the speech and plays "Idle" from frame 0.
    void ClearSequencer();
    void SetVisible(bool visible);
    /// The clip for the last two digits of the spoken total: remainder 0 for
    /// a total of 0, empty for a non-zero multiple of 100.
    std::string GetVoFromDoubloonAmount();
    /// The "en-gb" lead-in form unless exact (nothing follows the hundreds).
    /// Empty for a count outside 1 to 9.
    std::string GetHundredNumberVo(bv::u32 hundreds, bool exact);

    /// A count-up (counting or holding) is in progress.
    bool IsRunning() const { return m_bRunning; }
    bv::u32 GetShownCount() const { return m_ShownCount; }
    bv::TileAnimation* GetCounterAnimation() const { return m_pCounterAnim.get(); }
    const bv::TextSurface& GetTextSurface() const { return m_TextSurface; }

private:
    /// The saved total, capped at what the clip tables can speak.
    static bv::u32 SpokenTotal();
    void AppendClip(const std::string& clip);

    std::unique_ptr<bv::TileAnimation> m_pCounterAnim;
    bv::Fixed m_StepInterval;
    bv::Fixed m_StepTimer;
    bv::Fixed m_HoldTimer;
    bv::Fixed m_HoldTime;
    bv::u32 m_ShownCount;
    bv::u32 m_StepsLeft;
    /// Won while idle, committed when the next count-up starts.
    bv::u32 m_QueuedAmount;
    bool m_bRunning;
    /// Borrowed from the owning scene.
    bv::AnimationEngine* m_pEngine;
    bv::TextSurface m_TextSurface;
    bv::TextProperties m_TextStyle;
    /// Held through the font manager; released in the destructor.
    bv::Font* m_pFont;
    std::string m_RemainderClips[100];
    /// Index 1 to 9.
    std::string m_HundredsClips[10];
    std::string m_HundredsAndClips[10];
    bvfw::Sequencer m_Sequencer;
};

}  // namespace game
