/*
 * Builds the treasure room and runs it frame by frame. The constructor lays the four pages side by
 * side, one screen width apart, and puts each collectible at its catalogue page's origin. When the
 * record holds no treasure, it also queues the highlight, the two no-treasure lines and a call
 * that hides the highlight. Update drives the question manager's sequencer, a running scroll and
 * the idle reminder. The arrows and the D-pad start a scroll through StartScroll, and ScrollStep
 * then moves both pages each frame until the new one is centred. A tap on a piece cuts the queue
 * and replaces it with the click and that piece's line; the pop-up closes when the queue runs dry.
 */
#include "common/activity/a6/A6Scene.h"

#include "common/ClipSound.h"
#include "common/GameSaveGame.h"
#include "common/activity/a6/TreasurePiece.h"
#include "engine/foundation/HashString.h"
#include "engine/foundation/Rectangle.h"
#include "engine/graphics/AnimInfo.h"
#include "engine/graphics/Screen.h"
#include "engine/graphics/ScreenManager.h"
#include "engine/graphics/TileAnimation.h"
#include "engine/sound/SoundManager.h"
#include "framework/ClassFunc.h"
#include "framework/ClassFuncSeqItem.h"

#include <string>

namespace game {

namespace {

// Sound categories of the title's configuration.
constexpr bv::u32 kVoiceCategory = 1;
constexpr bv::u32 kEffectCategory = 10;

constexpr bv::u32 kOrigin = bv::HashString("Origin");
constexpr bv::u32 kIdle = bv::HashString("Idle");
constexpr bv::u32 kHighlightSequence = bv::HashString("EX2_TeamTreasureHunt_Open");

const char* const kClick = "h_OROM_MenuSelectSfx_6";
const char* const kNoTreasureLines[2] = {"QTNA0221", "QTNA0222"};
const char* const kReminderLine = "QTNA1105";

// Milliseconds. Update adds dt to the count each frame and calls Reminder once it passes
// kIdleReminder with the queue empty, so the first reminder comes just over 10000 ms in.
constexpr bv::u32 kIdleStart = 20000;
// The no-treasure-yet prompt brings the first reminder this much nearer.
constexpr bv::u32 kIdlePromptCredit = 10000;
constexpr bv::u32 kIdleReminder = 30000;
// The record's treasure value is compared with this after conversion to s32.
constexpr bv::s32 kNoTreasure = -1;

// Assumes the save record exists; only the destructor checks for its absence.
GameSaveGame& Record()
{
    return *GameSaveGame::s_pSaveGame;
}

/// All four edges inclusive.
bool InRect(const bv::TileAnimation& animation, const char* name, bv::Vector2 p)
{
    const bv::Rectangle r = animation.GetRect(bv::HashString(name), -1, bv::AnimInfo::kCurrentSequence);
    return p.x >= r.left && p.x <= r.right && p.y >= r.top && p.y <= r.bottom;
}

}  // namespace

// Each name is also the sequence that the piece and the pop-up play. Page 0 holds 6 pieces, page 1
// holds 8, page 2 holds 9 and page 3 holds 8, for 31 in all.
const A6Scene::CatalogueRow A6Scene::s_Catalogue[kPieceCount] = {
    {"Skateboard", 0},    {"Scooter", 0},      {"SoccerBall", 0},    {"TennisRacket", 0}, {"Boomerang", 0},
    {"Surfboard", 0},     {"Guitar", 1},       {"PogoStick", 1},     {"HockeyStick", 1},  {"BaseballGlove", 1},
    {"Basketball", 1},    {"HulaHoop", 1},     {"RollerSkates", 1},  {"Kite", 1},         {"BoogieBoard", 2},
    {"SwimFins", 2},      {"Goggles", 2},      {"Snorkel", 2},       {"Volleyball", 2},   {"FlyingDisc", 2},
    {"SkimBoard", 2},     {"GolfClub", 2},     {"FishingRod", 2},    {"Unicycle", 3},     {"Football", 3},
    {"Drum", 3},          {"Binoculars", 3},   {"Maracas", 3},       {"Tambourine", 3},   {"SwimRing", 3},
    {"TeamworkTrophy", 3},
};

A6Scene::A6Scene(bool firstVisit)
    : GameActivityScene(firstVisit),
      m_QuestionManager(this),
      m_iCurrentPage(0),
      m_ScrollSpeed(500),
      m_bScrolling(false),
      m_iOtherPage(0),
      m_iTreasureIndex(kNoTreasure),
      m_iIdleTime(kIdleStart),
      m_iScreenWidth(0),
      m_PageY()
{
    // The music needs a sound manager; the room is still built without one.
    if (bv::SoundManager* sounds = bv::SoundManager::sm_pInstance)
        sounds->PlayBackgroundMusic("MUS_TreasureRoom", true);

    bv::u32 w = 0;
    bv::u32 h = 0;
    // Without a main screen, width and height stay 0, so everything sits at 0 and a scroll ends on
    // its first step.
    if (const bv::Screen* screen = bv::ScreenManager::GetMainScreen()) {
        w = screen->GetDeviceWidth();
        h = screen->GetDeviceHeight();
    }
    m_iScreenWidth = w;
    const bv::s32 halfW = bv::s32(w >> 1);
    // Pages and pieces share this y, the screen's middle; MovePage and PlacePage put y back to it.
    m_PageY = bv::Fixed(bv::s32(h >> 1));

    for (bv::u32 i = 0; i < kPageCount; ++i) {
        m_pPages[i].reset(AddWorldAnimation("A6_Background", bv::Fixed(100)));
        m_pPages[i]->SetAnchor(kOrigin);
        // Page i starts i screen widths right of the centre. On a 256-wide screen pages 0 to 3 sit
        // at x 128, 384, 640 and 896, so only page 0 is on screen.
        m_pPages[i]->SetPosition(bv::Fixed(bv::s32(halfW + i * w)), m_PageY);
        const std::string idle = "Idle_" + std::to_string(i);
        // Each page is held on its own frame, Idle_0 to Idle_3, rather than played.
        m_pPages[i]->Hold(bv::HashString(idle.c_str()), 0, m_pPages[i]->GetHFlip(), m_pPages[i]->GetVFlip());
    }

    for (bv::u32 i = 0; i < kPieceCount; ++i) {
        bv::TileAnimation* animation = AddWorldAnimation("A6_Object", bv::Fixed(2));
        m_pPieces[i].reset(new TreasurePiece(animation));
        animation->SetAnchor(kOrigin);
        // GetObjectInfo reads the record again for each piece and stores the treasure index that
        // UpdateSparkle later reads.
        m_pPieces[i]->Setup(GetObjectInfo(i));
        const bv::s32 page = m_pPieces[i]->GetInfo().page;
        // A piece sits at its page's origin, so its artwork keeps its spot on the page. On a
        // 256-wide screen, a page-2 piece goes to 128 + 2 × 256 = 640.
        m_pPieces[i]->SetPosition(bv::Vector2(bv::Fixed(bv::s32(bv::u32(halfW) + bv::u32(page) * w)), m_PageY));
    }

    const bv::Vector2 centre(bv::Fixed(halfW), m_PageY);
    m_pArrows.reset(AddWorldAnimation("A6_Arrows", bv::Fixed(0)));
    m_pArrows->SetAnchor(kOrigin);
    m_pArrows->SetPosition(centre);
    m_pArrows->Hold(kIdle, 0, m_pArrows->GetHFlip(), m_pArrows->GetVFlip());

    m_pPopUp.reset(AddWorldAnimation("A5_TreasureForPopUp", bv::Fixed(0)));
    m_pPopUp->SetAnchor(kOrigin);
    m_pPopUp->SetPosition(centre);
    // Built holding the Maracas sequence and hidden; StylusDown plays the tapped treasure's own
    // sequence before showing it.
    m_pPopUp->Hold(bv::HashString("Maracas"), 0, m_pPopUp->GetHFlip(), m_pPopUp->GetVFlip());
    m_pPopUp->SetVisible(false);

    m_pHighlight.reset(AddWorldAnimation("A1_Highlight", bv::Fixed(0)));
    m_pHighlight->SetAnchor(bv::HashString("OriginZero"));
    m_pHighlight->SetPosition(bv::Vector2());
    m_pHighlight->Hold(kHighlightSequence, 0, m_pHighlight->GetHFlip(), m_pHighlight->GetVFlip());
    m_pHighlight->SetVisible(false);

    m_pSparkle.reset(AddWorldAnimation("A3_PixieDust", bv::Fixed(1)));
    m_pSparkle->SetAnchor(kOrigin);
    m_pSparkle->SetLoop(true);
    m_pSparkle->Play(kIdle, 0);
    m_pSparkle->SetVisible(false);

    // With no treasure yet, the highlight stays visible until the queue reaches HideHighlight
    // after the two lines. A piece tap also queues HideHighlight after its click.
    if (bv::s32(Record().GetData_CurrentTreasure()) == kNoTreasure) {
        m_pHighlight->SetVisible(true);
        m_QuestionManager.SeqAnim(m_pHighlight.get(), kHighlightSequence, true);
        for (const char* line : kNoTreasureLines)
            QueueVo(line);
        m_QuestionManager.SeqFunction(
            new bvfw::ClassFuncSeqItem(&bvfw::ClassFunc<A6Scene, &A6Scene::HideHighlight>, this));
        // The count now starts at 10000, so the first reminder needs just over 20000 ms, and it
        // also waits for the no-treasure lines to end.
        m_iIdleTime -= kIdlePromptCredit;
    }
}

A6Scene::~A6Scene()
{
    // The sequence's items point at the scene's animations and call its members.
    m_QuestionManager.GetSequencer().Empty();
    if (bv::SoundManager* sounds = bv::SoundManager::sm_pInstance)
        sounds->StopAll();
    // The flag is cleared only on leaving, not when the newest piece is tapped, so its sparkle
    // lasts the whole visit.
    if (GameSaveGame* record = GameSaveGame::s_pSaveGame)
        record->SetData_NewRoomTreasure(false);
    UnloadAnims();
    for (auto& page : m_pPages)
        RemoveAnimation(page);
    for (auto& piece : m_pPieces) {
        if (!piece)
            continue;
        // Each piece owns its animation, but the engine still holds it, so the animation is taken
        // out of the engine before reset deletes it.
        m_worldAnimationEngine.RemoveAnimation(piece->GetAnimation());
        piece.reset();
    }
    RemoveAnimation(m_pArrows);
    RemoveAnimation(m_pPopUp);
    RemoveAnimation(m_pHighlight);
    RemoveAnimation(m_pSparkle);
}

// Voice lines stream one after another in category 1, behind anything already queued.
void A6Scene::QueueVo(const std::string& clip)
{
    m_QuestionManager.SeqStreamingSound(clip, false, kVoiceCategory);
}

// ---------------------------------------------------------------------------
// The catalogue

ObjectInfo A6Scene::Catalogue(bv::u32 index, bv::s32 treasureIndex, bool trophy)
{
    ObjectInfo info;
    info.index = index;
    if (index >= kPieceCount)
        return info;
    info.name = s_Catalogue[index].name;
    info.page = s_Catalogue[index].page;
    // With treasure index 4, pieces 0 to 4 are found and 5 to 29 are locked; with -1, none is
    // found. The trophy at 30 follows only its flag, so a record index of 30 does not unlock it.
    info.unlocked = index == kTrophy ? trophy : bv::s32(index) <= treasureIndex;
    return info;
}

ObjectInfo A6Scene::GetObjectInfo(bv::u32 index)
{
    const GameSaveGame& record = Record();
    // The last call's value is the one UpdateSparkle reads.
    m_iTreasureIndex = bv::s32(record.GetData_CurrentTreasure());
    return Catalogue(index, m_iTreasureIndex, record.GetData_TeamworkTrophy());
}

std::string A6Scene::GetVoFromDoubloonAmount() const
{
    // A count of 0 gives QTNA0228b. A count of 5 gives the number line QTNA0 followed by 233 (228
    // + 5). A count of 100 gives the empty line, because 100 mod 100 is 0.
    return m_Dialogue.DoubloonLine(Record().GetData_Dubloons());
}

std::string A6Scene::GetHundredNumberVo(bv::u32 h) const
{
    return m_Dialogue.HundredLine(h);
}

// ---------------------------------------------------------------------------
// The frame

void A6Scene::Update(bv::u32 dt)
{
    // A shown pop-up lasts as long as its tap's queue: the click, HideHighlight, then the name
    // line.
    bvfw::Sequencer& sequence = m_QuestionManager.GetSequencer();
    if (sequence.IsEmpty())
        m_pPopUp->SetVisible(false);
    if (IsPaused())
        return;

    sequence.Update(dt);
    GameActivityScene::Update(dt);
    // m_bScrolling is set by StartScroll and cleared by the arrival branch of ScrollStep.
    if (m_bScrolling)
        ScrollStep(dt);

    // The count keeps climbing while lines play or a scroll runs, so the reminder comes on the
    // first frame with an empty queue after them.
    m_iIdleTime += dt;
    if (m_iIdleTime > kIdleReminder && sequence.IsEmpty())
        Reminder();
    // Runs after the scroll step, so the sparkle follows its piece's moved point in the same
    // frame.
    UpdateSparkle();
}

void A6Scene::ScrollStep(bv::u32 dt)
{
    // Single precision, as the room has always scrolled: the step in pixels
    // and both edges of the arrival window are floats truncated to 16.16.
    const float s = float(bv::u32(m_ScrollSpeed.ToInt()) * dt) * 0.001f;
    const float halfW = float(m_iScreenWidth) * 0.5f;
    const bv::s32 c = m_pPages[m_iCurrentPage]->GetPosition().x.raw;
    bv::Fixed step;
    // A page left of the window moves right by s, and one right of it moves left by s. Speed 500
    // and dt 16 give s = 8 px, so on a 256-wide screen a page arriving from 384 moves left 8 px a
    // frame until it is within 8 of 128.
    if (bv::s32((halfW - s) * 65536.0f) > c) {
        step = bv::Fixed::FromRaw(bv::s32(s * 65536.0f));
    } else if (bv::s32((halfW + s) * 65536.0f) < c) {
        step = bv::Fixed::FromRaw(bv::s32(-s * 65536.0f));
    } else {
        m_bScrolling = false;
        m_pArrows->Play(kIdle, 0);
        // On arrival, every page but the current one is hidden; pieces are not hidden.
        for (bv::s32 i = 0; i < bv::s32(kPageCount); ++i)
            if (i != m_iCurrentPage)
                m_pPages[i]->SetVisible(false);
        // The last step is the exact remainder to the centre in raw 16.16, so the page ends at w/2
        // whatever rounding the float steps left.
        step = bv::Fixed(bv::s32(m_iScreenWidth >> 1)) - bv::Fixed::FromRaw(c);
    }
    // Both pages move by the same step, so the outgoing page stays one screen width from the
    // incoming one.
    MovePage(m_iOtherPage, step);
    MovePage(m_iCurrentPage, step);
}

void A6Scene::MovePage(bv::s32 page, bv::Fixed step)
{
    bv::TileAnimation& animation = *m_pPages[page];
    // Adding to x keeps the sub-pixel part of each step.
    animation.SetPosition(animation.GetPosition().x + step, m_PageY);
    for (auto& piece : m_pPieces)
        if (piece->GetInfo().page == page)
            piece->SetPosition(bv::Vector2(piece->GetPosition().x + step, m_PageY));
}

void A6Scene::PlacePage(bv::s32 page, bv::Fixed x)
{
    m_pPages[page]->SetPosition(x, m_PageY);
    for (auto& piece : m_pPieces)
        if (piece->GetInfo().page == page)
            piece->SetPosition(bv::Vector2(x, m_PageY));
}

void A6Scene::StartScroll(bool left)
{
    const bv::s32 pages = bv::s32(kPageCount);
    const bv::s32 w = bv::s32(m_iScreenWidth);
    ClipSound::PlayNow(kClick, kEffectCategory);
    m_pArrows->Play(bv::HashString(left ? "Left" : "Right"), 0);
    m_bScrolling = true;
    if (left) {
        // Going left wraps 0 to 3, since (0 + 4 - 1) % 4 = 3. The new page is placed one width
        // left of centre, at -w/2, and slides right.
        m_iCurrentPage = (m_iCurrentPage + pages - 1) % pages;
        PlacePage(m_iCurrentPage, bv::Fixed(-(w >> 1)));
        // The outgoing page is the one just left, already centred from the last arrival, so only
        // the incoming page is repositioned.
        m_iOtherPage = (m_iCurrentPage + 1) % pages;
    } else {
        m_iCurrentPage = (m_iCurrentPage + 1) % pages;
        // Going right wraps 3 to 0, and the new page starts one width right of centre, at w + w/2.
        PlacePage(m_iCurrentPage, bv::Fixed(w + (w >> 1)));
        m_iOtherPage = (m_iCurrentPage + pages - 1) % pages;
    }
    // Both pages show during the slide; the arrival in ScrollStep hides all but the current one.
    m_pPages[m_iCurrentPage]->SetVisible(true);
    m_pPages[m_iOtherPage]->SetVisible(true);
}

void A6Scene::Reminder()
{
    // Cleared first, so the next reminder needs another full span.
    m_iIdleTime = 0;
    // The button keeps its Select look until the queue reaches BackButtonActive, after the line.
    m_pBackButton->SetState("Select");
    QueueVo(kReminderLine);
    // Kept: a tap on a piece cuts the line, not the button's way back.
    (*m_QuestionManager.SeqFunction(
         new bvfw::ClassFuncSeqItem(&bvfw::ClassFunc<A6Scene, &A6Scene::BackButtonActive>, this)))
        ->Keep();
}

void A6Scene::BackButtonActive()
{
    m_pBackButton->SetState("Active");
}

void A6Scene::HideHighlight()
{
    m_pHighlight->SetVisible(false);
}

void A6Scene::UpdateSparkle()
{
    // Hidden first each frame, so every early return leaves the sparkle hidden.
    m_pSparkle->SetVisible(false);
    // A damaged record may hold an index past the catalogue: no piece sparkles.
    if (!Record().GetData_NewRoomTreasure() || m_pPopUp->IsVisible() || m_iTreasureIndex < 0 ||
        m_iTreasureIndex >= bv::s32(kPieceCount))
        return;
    const bv::TileAnimation& piece = *m_pPieces[m_iTreasureIndex]->GetAnimation();
    if (!piece.IsVisible())
        return;
    // The sparkle goes to the piece's TreasureHighlight point in its current sequence, with z set
    // to 0.
    const bv::Vector3 at =
        piece.GetPoint(bv::HashString("TreasureHighlight"), -1, bv::AnimInfo::kCurrentSequence);
    m_pSparkle->SetVisible(true);
    m_pSparkle->SetPosition(bv::Vector3(at.x, at.y, bv::Fixed()));
}

// ---------------------------------------------------------------------------
// Input

void A6Scene::StylusDown(bv::Vector2 position)
{
    // While the pop-up shows, a tap only closes it with a click; the queued name line keeps
    // playing.
    if (m_pPopUp->IsVisible()) {
        m_pPopUp->SetVisible(false);
        ClipSound::PlayNow(kClick, kEffectCategory);
        return;
    }
    // Taps during a scroll are dropped whole: no base handling and no idle reset.
    if (m_bScrolling)
        return;
    GameActivityScene::StylusDown(position);
    m_QuestionManager.StylusDown(position);
    m_iIdleTime = 0;

    const bv::TileAnimation& page = *m_pPages[m_iCurrentPage];
    // The arrow regions are read from the current page's animation, so they move with it.
    if (InRect(page, "LeftButton", position)) {
        StartScroll(true);
        return;
    }
    if (InRect(page, "RightButton", position)) {
        StartScroll(false);
        return;
    }
    // Overlapping hot spots: every hit piece starts its lines afresh, so the
    // last one hit is heard.
    bvfw::Sequencer& sequence = m_QuestionManager.GetSequencer();
    for (auto& piece : m_pPieces) {
        const ObjectInfo& info = piece->GetInfo();
        // Only pieces on the current page can be hit, through the Hotspot0 region of each piece's
        // current sequence.
        if (info.page != m_iCurrentPage || !InRect(*piece->GetAnimation(), "Hotspot0", position))
            continue;
        // Interrupt drops the queue except for kept items, such as a reminder's BackButtonActive,
        // so the click and this piece's line start at once.
        sequence.Interrupt();
        // The click goes through the voice queue, so the name line waits for it.
        m_QuestionManager.SeqStreamingSound(kClick, false, kVoiceCategory);
        m_QuestionManager.SeqFunction(
            new bvfw::ClassFuncSeqItem(&bvfw::ClassFunc<A6Scene, &A6Scene::HideHighlight>, this));
        if (info.unlocked) {
            // The pop-up plays the sequence named after the treasure, the same name the piece
            // itself uses.
            m_pPopUp->Play(bv::HashString(info.name.c_str()), 0);
            m_pPopUp->SetVisible(true);
            QueueVo(m_Dialogue.NameLine(info.index));
        } else {
            QueueVo(m_Dialogue.m_LockedLine);
        }
    }
}

void A6Scene::PressedDpad(bool left, bool right, bool, bool)
{
    if (m_bScrolling)
        return;
    if (left)
        StartScroll(true);
    else if (right)
        StartScroll(false);
}

void A6Scene::PressedHint()
{
    m_iIdleTime = 0;
    GameActivityScene::PressedHint();
    // A hint while lines play only resets the count; with the queue empty, it gives the reminder
    // at once.
    if (m_QuestionManager.GetSequencer().IsEmpty())
        Reminder();
}

}  // namespace game
