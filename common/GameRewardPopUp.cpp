/*
 * Shows badge and level-up notices by animating one badge with one of two captions. The
 * constructor adds the badge and both captions, hidden, to the engine. ShowBadge and ShowLevelUp
 * queue a notice on the sequencer. Update runs the queue and the engine and keeps the captions on
 * the badge's caption point, and IsNotificationShowing reports a notice until the badge sequence
 * ends.
 */
#include "common/GameRewardPopUp.h"

#include "common/GameUtil.h"
#include "engine/foundation/HashString.h"
#include "engine/foundation/Vector3.h"
#include "engine/graphics/AnimInfo.h"
#include "engine/graphics/TileAnimData.h"
#include "engine/graphics/TileAnimation.h"
#include "framework/ClassFunc.h"
#include "framework/ClassFuncSeqItemWithParam.h"
#include "framework/HoldAnimSequenceSeqItem.h"
#include "framework/PlayAnimSequenceSeqItem.h"
#include "framework/PlayStreamingSoundSeqItem.h"

namespace game {

namespace {

constexpr bv::u32 kJingleCategory = 10;
constexpr bv::u32 kJinglePriority = 50;

bv::Vector3 CaptionPlace(const bv::TileAnimation& badge)
{
    bv::Vector3 p = badge.GetPoint(bv::HashString(GameRewardPopUp::kCaptionPoint), -1, bv::AnimInfo::kCurrentSequence);
    // Captions sit at depth 0, the badge at depth 1.
    p.z = bv::Fixed(0);
    return p;
}

}  // namespace

GameRewardPopUp::GameRewardPopUp() : m_bNotice(false)
{
    m_pBadgeData.reset(new bv::TileAnimData(kBadgeAnimation, false, false));
    m_pBadge.reset(new bv::TileAnimation(m_pBadgeData.get()));
    m_pBadge->SetPosition(bv::Vector3(bv::Fixed(0), bv::Fixed(0), bv::Fixed(1)));
    m_engine.AddAnimation(m_pBadge.get());
    // Frame 0 of the badge sequence, so the caption point can be read before anything plays.
    m_pBadge->Hold(bv::HashString(kBadgeSequence), 0, false, false);

    MakeCaption(kBadgeCaptionAnimation, m_pBadgeCaptionData, m_pBadgeCaption);
    MakeCaption(kLevelUpCaptionAnimation, m_pLevelUpCaptionData, m_pLevelUpCaption);

    m_sequencer.Empty();
}

void GameRewardPopUp::MakeCaption(const char* name, std::unique_ptr<bv::TileAnimData>& data,
                                  std::unique_ptr<bv::TileAnimation>& caption)
{
    data.reset(new bv::TileAnimData(name, false, false));
    caption.reset(new bv::TileAnimation(data.get()));
    caption->SetPosition(bv::Vector3(bv::Fixed(0), bv::Fixed(0), bv::Fixed(0)));
    // The place is read from the badge as it stands, on its first frame.
    const bv::Vector3 place = CaptionPlace(*m_pBadge);
    caption->SetAnchor(bv::HashString("Origin"));
    caption->SetPosition(place);
    m_engine.AddAnimation(caption.get());
    caption->Hold(bv::HashString(kCaptionSequence), 0, caption->GetHFlip(), caption->GetVFlip());
    // Hidden until a notice queues it visible.
    caption->SetVisible(false);
}

GameRewardPopUp::~GameRewardPopUp()
{
    // The queued items point at the animations: end them first.
    m_sequencer.Empty();
    m_engine.RemoveAnimation(m_pBadge.get());
    m_engine.RemoveAnimation(m_pBadgeCaption.get());
    m_engine.RemoveAnimation(m_pLevelUpCaption.get());
    m_pBadge.reset();
    m_pBadgeData.reset();
    m_pBadgeCaption.reset();
    m_pBadgeCaptionData.reset();
    m_pLevelUpCaption.reset();
    m_pLevelUpCaptionData.reset();
}

void GameRewardPopUp::QueueNotice(bv::TileAnimation* caption, const char* jingle, bool holdBadgeFrame, bv::u8 badge)
{
    m_sequencer.AppendItem(GameUtil::SetVisibleItem(caption, true));
    m_sequencer.AppendItem(new bvfw::PlayStreamingSoundSeqItem(jingle, kJingleCategory, 0, true, kJinglePriority));
    // For a badge, the caption is held on the frame numbered by the badge; badge 5 shows frame 5
    // of the caption sequence.
    if (holdBadgeFrame)
        m_sequencer.AppendItem(new bvfw::HoldAnimSequenceSeqItem(caption, bv::HashString(kCaptionSequence), badge));
    // Notices append behind any already queued, so two calls in a row play in turn.
    m_sequencer.AppendItem(new bvfw::PlayAnimSequenceSeqItem(m_pBadge.get(), bv::HashString(kBadgeSequence), 0, 0, false));
    m_sequencer.AppendItem(GameUtil::SetVisibleItem(caption, false));
    m_bNotice = true;
}

void GameRewardPopUp::ShowBadge(bv::u8 badge)
{
    QueueNotice(m_pBadgeCaption.get(), kBadgeJingle, true, badge);
}

void GameRewardPopUp::ShowLevelUp()
{
    QueueNotice(m_pLevelUpCaption.get(), kLevelUpJingle, false, 0);
}

bool GameRewardPopUp::IsNotificationShowing()
{
    // The flag keeps a badge that ended an earlier notice, or never played, from counting as
    // showing.
    return m_bNotice && !m_pBadge->IsAnimEnded();
}

void GameRewardPopUp::Update(bv::u32 ms)
{
    m_sequencer.Update(ms);
    m_engine.Update(ms);

    // Read every frame after the engine has advanced the badge, so both captions follow its
    // caption point as it moves.
    const bv::Vector3 place = CaptionPlace(*m_pBadge);
    m_pBadgeCaption->SetPosition(place);
    m_pLevelUpCaption->SetPosition(place);

    // The flag clears on the first update after the badge sequence ends.
    if (m_bNotice && m_pBadge->IsAnimEnded())
        m_bNotice = false;
}

void GameRewardPopUp::Draw()
{
    m_engine.Draw();
}

}  // namespace game
