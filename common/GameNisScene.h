#pragma once
// The title's cut-scene: the framework cut-scene with the title's buttons.
// Home (the Menu button) leaves with exit reason 0 whether or not the
// cut-scene is skippable; the D-pad, B and Hint click; a skip silences every
// sound and clicks before the cut-scene completes. The logos, the title card
// and the films around activities derive from it; the game scene manager's
// factory builds them by scene id and sets their skippable flags.
// Game thread only.

#include "engine/foundation/Types.h"
#include "engine/foundation/Vector2.h"
#include "framework/NisScene.h"

#include <cstddef>
#include <memory>

namespace bv {
class TileAnimData;
class TileAnimation;
}  // namespace bv

namespace game {

class GameNisScene : public bvfw::NisScene {
public:
    /// The name hash of the animation callback series that carries sound cues.
    static constexpr bv::u32 kCueSeries = 0x451252Cu;
    static constexpr const char* kClick = "h_OROM_DefaultClickSfx_6.ogg";
    static constexpr const char* kHomeClick = "h_OROM_HomeSfx_6";

    /// A cue a film may carry and the clip it queues.
    struct Cue {
        const char* value;
        const char* clip;
    };

    ~GameNisScene() override;

    /// Empties the script, stops every sound, clicks, then completes.
    void Skip() override;
    /// The skip test, then Home or a click; always true.
    bool HandleInput(bvfw::NisView& view) override;

protected:
    explicit GameNisScene(const char* animation);

    /// An animation of the cut-scene's own beside the background: owned data
    /// and the animation of it. Remove it from the engine before it goes.
    struct Member {
        std::unique_ptr<bv::TileAnimData> data;
        std::unique_ptr<bv::TileAnimation> animation;
        explicit Member(const char* name);
        ~Member();
        bv::TileAnimation* operator->() const { return animation.get(); }
        bv::TileAnimation* get() const { return animation.get(); }
    };

    /// Empties the script when it holds anything.
    void ClearScript();
    /// Half the main screen's size, whole pixels.
    static bv::Vector2 ScreenCentre();
    /// The background's point in its current sequence at its current frame.
    bv::Vector2 BackgroundPoint(const char* name) const;
    /// Anchored on "Origin", placed, held on frame 0 of the sequence.
    static void Place(bv::TileAnimation* animation, const bv::Vector2& at, const char* sequence);
    /// Reads the film's cue once: a listed cue queues its clip (category 10,
    /// waited for) and the last listed one also completes the cut-scene
    /// after it. Any value is cleared; unknown ones are ignored.
    void PollCues(bv::TileAnimation* film, const Cue* cues, size_t count);
    /// Appends a step that shows or hides the animation.
    void SeqVisible(bv::TileAnimation* animation, bool visible);
};

}  // namespace game
