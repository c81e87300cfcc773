#pragma once
// The window that announces a new badge or a level-up over whatever scene
// runs: one pass of "Badge" of the animation "RewardPopUp" with a caption
// following its "BadgeText" point ("Achieved" of "RewardPopUpText" on the
// badge's frame, or "LevelUpText") and a jingle. Notices queue on the
// pop-up's own sequencer, so notices asked for together play one after the
// other.
//
// The game scene manager owns one for the whole run and opens it once as a
// top window; the window manager then updates and draws it every frame. It
// takes no input (the window's HandleInput), so the windows below keep it.
// Game thread only.

#include "engine/foundation/Types.h"
#include "engine/graphics/AnimationEngine.h"
#include "engine/graphics/Window.h"
#include "framework/Sequencer.h"

#include <memory>

namespace bv {
class TileAnimData;
class TileAnimation;
}  // namespace bv

namespace game {

class GameRewardPopUp : public bv::Window {
public:
    static constexpr const char* kBadgeAnimation = "RewardPopUp";
    static constexpr const char* kBadgeCaptionAnimation = "RewardPopUpText";
    static constexpr const char* kLevelUpCaptionAnimation = "LevelUpText";
    static constexpr const char* kBadgeSequence = "Badge";
    static constexpr const char* kCaptionSequence = "Achieved";
    static constexpr const char* kCaptionPoint = "BadgeText";
    static constexpr const char* kBadgeJingle = "h_OROM_BadgeSfx_6";
    static constexpr const char* kLevelUpJingle = "h_OROM_Level_Up_6";

    /// Loads the three animations; the window is left closed for the owner
    /// to open.
    GameRewardPopUp();
    /// Ends a notice in progress, then deletes the animations and their data.
    ~GameRewardPopUp() override;

    /// Queues a badge notice; the caption shows frame `badge` of "Achieved"
    /// (wrapping past the frame count, as Hold does).
    void ShowBadge(bv::u8 badge);
    /// Queues a level-up notice.
    void ShowLevelUp();
    /// A notice was queued and the current "Badge" pass has not ended.
    bool IsNotificationShowing();

    /// The notices, the animations, then the captions follow "BadgeText".
    void Update(bv::u32 ms) override;
    void Draw() override;

protected:
    bv::AnimationEngine m_engine;
    std::unique_ptr<bv::TileAnimData> m_pBadgeData;
    std::unique_ptr<bv::TileAnimation> m_pBadge;
    std::unique_ptr<bv::TileAnimData> m_pBadgeCaptionData;
    std::unique_ptr<bv::TileAnimation> m_pBadgeCaption;
    std::unique_ptr<bv::TileAnimData> m_pLevelUpCaptionData;
    std::unique_ptr<bv::TileAnimation> m_pLevelUpCaption;
    bvfw::Sequencer m_sequencer;
    bool m_bNotice;

private:
    /// Appends a notice: show the caption, the jingle (not waited for), an
    /// optional hold of the caption, one pass of "Badge", hide the caption.
    void QueueNotice(bv::TileAnimation* caption, const char* jingle, bool holdBadgeFrame, bv::u8 badge);
    void MakeCaption(const char* name, std::unique_ptr<bv::TileAnimData>& data,
                     std::unique_ptr<bv::TileAnimation>& caption);
};

}  // namespace game
