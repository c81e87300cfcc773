/*
 * Runs the doubloon purse. The constructor puts the counter animation and a text surface into the
 * engine and builds the clip tables. Update runs the speech, redraws the number and drives the
 * count-up, and StylusDown queues the spoken total. The saved total is the real count. While a
 * count-up runs, AddDubloons keeps m_ShownCount plus m_StepsLeft equal to it. AddDubloons and
 * Update share m_QueuedAmount, m_StepsLeft and m_bRunning, so an amount won while idle reaches the
 * save record only at the next Update.
 */
#include "common/DubloonCounter.h"

#include "common/GameSaveGame.h"
#include "device/CSystem.h"
#include "engine/foundation/HashString.h"
#include "engine/graphics/AnimDataMap.h"
#include "engine/graphics/AnimInfo.h"
#include "engine/graphics/AnimationEngine.h"
#include "engine/graphics/FontManager.h"
#include "engine/graphics/Screen.h"
#include "engine/graphics/ScreenManager.h"
#include "engine/graphics/TileAnimation.h"
#include "framework/PlayAnimSequenceSeqItem.h"
#include "framework/PlayStreamingSoundSeqItem.h"

#include <cstdio>

namespace game {

namespace {

constexpr bv::u32 kIdle = bv::HashString("Idle");
constexpr bv::u32 kHighlight = bv::HashString("Highlight");
constexpr bv::u32 kOrigin = bv::HashString("Origin");
constexpr bv::u32 kDubloonPoint = bv::HashString("Dubloon");

const char kLeadInClip[] = "QTNA0224";
const char kClosingClip[] = "QTNA0225";

// Dereferenced without a check: the save record must exist before any counter method that reads or
// writes the total.
GameSaveGame& Save()
{
    return *GameSaveGame::s_pSaveGame;
}

// For example ("QTNA0", 229) gives "QTNA0229". A result longer than the 32-byte buffer is cut
// short.
std::string Numbered(const char* prefix, bv::u32 n, const char* suffix = "")
{
    char buf[32];
    std::snprintf(buf, sizeof buf, "%s%u%s", prefix, unsigned(n), suffix);
    return buf;
}

}  // namespace

DubloonCounter::DubloonCounter(bv::AnimDataMap& animData, bv::AnimationEngine* engine)
    : m_StepInterval(0.5),
      m_StepTimer(0),
      m_HoldTimer(0),
      m_HoldTime(2),
      m_ShownCount(0),
      m_StepsLeft(0),
      m_QueuedAmount(0),
      m_bRunning(false),
      m_pEngine(engine),
      m_pFont(nullptr)
{
    // Without a main screen, width and height are 0: the counter sits at the origin and the text
    // surface has no size.
    const bv::Screen* screen = bv::ScreenManager::GetMainScreen();
    const bv::u32 width = screen != nullptr ? screen->GetDeviceWidth() : 0;
    const bv::u32 height = screen != nullptr ? screen->GetDeviceHeight() : 0;

    m_pCounterAnim.reset(new bv::TileAnimation(animData.GetAnimData("DubloonCounterAssets")));
    m_pEngine->AddAnimation(m_pCounterAnim.get());
    m_pCounterAnim->SetAnchor(kOrigin);
    m_pCounterAnim->Play(kIdle, 0);
    m_pCounterAnim->SetDepth(bv::Fixed(1));
    m_pCounterAnim->SetPosition(bv::Fixed(width / 2), bv::Fixed(height / 2));

    // The count starts at the saved total, so nothing counts up when the counter is built.
    m_ShownCount = Save().GetData_Dubloons();

    m_pFont = bv::FontManager::sm_pInstance->GetFont("QVCurry", 9);
    m_TextStyle.colour = bv::Vector3(bv::Fixed::FromRaw(9804), bv::Fixed::FromRaw(18835), bv::Fixed::FromRaw(29929));
    m_TextStyle.alpha = bv::Fixed(1);
    m_TextStyle.hAlign = bv::TextProperties::eHCentre;
    m_TextStyle.vAlign = bv::TextProperties::eVCentre;

    m_TextSurface.SetClearAlpha(bv::Fixed(255));
    m_TextSurface.SetClearColor(bv::Vector3(bv::Fixed(0), bv::Fixed(0), bv::Fixed(0)));
    m_TextSurface.Initialise(width, height, 3000);
    m_pEngine->AddAnimation(&m_TextSurface);

    // Remainders 1 to 70 are clips 229 to 298, 71 to 99 are 300 to 328:
    // there is no clip 299.
    m_RemainderClips[0] = "QTNA0228b";
    for (bv::u32 n = 1; n < 100; ++n)
        m_RemainderClips[n] = Numbered("QTNA0", n <= 70 ? 228 + n : 229 + n);
    // Count 1 has plain names. Counts 2 to 9 add one letter from 'a' to 'h', so 3 gives
    // "QTNA0329b". Index 0 stays empty.
    m_HundredsClips[1] = "QTNA0329";
    m_HundredsAndClips[1] = "QTNA0330";
    for (bv::u32 h = 2; h <= 9; ++h) {
        const char suffix[2] = {char('a' + h - 2), '\0'};
        m_HundredsClips[h] = Numbered("QTNA0", 329, suffix);
        m_HundredsAndClips[h] = Numbered("QTNA0", 330, suffix);
    }
}

DubloonCounter::~DubloonCounter()
{
    if (m_pCounterAnim) {
        // Taken out of the engine before the animation is deleted.
        m_pEngine->RemoveAnimation(m_pCounterAnim.get());
        m_pCounterAnim.reset();
    }
    // The font manager may already be gone, so it is checked before the font is released.
    if (m_pFont != nullptr && bv::FontManager::sm_pInstance != nullptr)
        bv::FontManager::sm_pInstance->ReleaseFont(m_pFont);
    m_pFont = nullptr;
    // The engine would otherwise draw a surface that is gone.
    m_pEngine->RemoveAnimation(&m_TextSurface);
}

void DubloonCounter::AddDubloons(bv::u32 amount)
{
    if (!m_bRunning) {
        // Committed when the next count-up starts, which shows it from the
        // total as it is now.
        m_QueuedAmount += amount;
        m_StepsLeft += amount;
        return;
    }
    // A running count-up gets the amount now, with the badge check on the new total. If it was
    // holding, the new steps make it count again.
    const bv::u32 total = Save().GetData_Dubloons() + amount;
    Save().SetData_Dubloons(total);
    Save().CheckBadgeDubloons(total);
    m_StepsLeft += amount;
}

void DubloonCounter::Update(bv::Fixed dt)
{
    // The sequencer takes milliseconds: a 0.016 s frame gives 16.
    m_Sequencer.Update(bv::u32((dt * bv::Fixed(1000)).ToInt()));

    // Cleared and redrawn every frame, idle or not.
    m_TextSurface.Clear();
    Draw();

    if (!m_bRunning) {
        if (m_StepsLeft == 0)
            return;
        m_bRunning = true;
        // Worked example: with a saved total of 40 and 5 queued, the display starts at 40, the
        // save record gets 45, and five steps follow.
        m_ShownCount = Save().GetData_Dubloons();
        const bv::u32 total = m_ShownCount + m_QueuedAmount;
        Save().SetData_Dubloons(total);
        Save().CheckBadgeDubloons(total);
        m_HoldTimer = m_HoldTime;
        // The step timer keeps what it gathered.
    }

    // Steps and the hold both wait while a sequence plays, such as "Highlight" after a tap.
    if (!m_pCounterAnim->IsAnimEnded())
        return;
    if (m_StepsLeft != 0) {
        m_StepTimer += dt;
        // The comparison is strict. With an interval of 0.5 and 0.1 s frames, the step lands on
        // the sixth frame. Resetting to zero drops the excess.
        if (m_StepTimer > m_StepInterval) {
            m_StepTimer = bv::Fixed(0);
            --m_StepsLeft;
            ++m_ShownCount;
        }
    } else {
        // After the last step, the final number stays up for m_HoldTime seconds. Only then is the
        // queue cleared and the counter idle again.
        m_HoldTimer -= dt;
        if (m_HoldTimer <= bv::Fixed(0)) {
            m_QueuedAmount = 0;
            m_bRunning = false;
        }
    }
}

void DubloonCounter::Draw()
{
    if (!m_pCounterAnim || !m_pCounterAnim->IsVisible())
        return;
    const bv::Vector3 at = m_pCounterAnim->GetPoint(kDubloonPoint, -1, bv::AnimInfo::kCurrentSequence);
    char text[16];
    std::snprintf(text, sizeof text, "%u", unsigned(m_ShownCount));
    // Keeps x and y but forces z to 0 on every draw.
    m_TextSurface.SetPosition(bv::Vector3(m_TextSurface.GetPosition().x, m_TextSurface.GetPosition().y, bv::Fixed(0)));
    m_TextSurface.DrawText(text, m_pFont, at.x, at.y, m_TextStyle);
}

void DubloonCounter::StylusDown(bv::Vector2 point)
{
    // Taps elsewhere are ignored. A tap on the counter drops any speech in progress and starts
    // again.
    if (!m_pCounterAnim->HitTest(point))
        return;
    m_Sequencer.Empty();
    m_Sequencer.AppendItem(new bvfw::PlayAnimSequenceSeqItem(m_pCounterAnim.get(), kHighlight, 0, 0, true));
    AppendClip(kLeadInClip);
    // Worked examples: 250 speaks hundreds 2 (not exact), then the clip for 50. 300 speaks only
    // hundreds 3 (exact). 0 speaks remainder clip 0. 45 speaks only its remainder clip. 1500 is
    // spoken as 999.
    const bv::u32 total = SpokenTotal();
    if (total > 99)
        AppendClip(GetHundredNumberVo(total / 100, total % 100 == 0));
    if (total == 0 || total % 100 != 0)
        AppendClip(GetVoFromDoubloonAmount());
    AppendClip(kClosingClip);
    m_Sequencer.AppendItem(new bvfw::PlayAnimSequenceSeqItem(m_pCounterAnim.get(), kIdle, 0, 0, true));
}

void DubloonCounter::ClearSequencer()
{
    m_Sequencer.Empty();
    m_pCounterAnim->Play(kIdle, 0);
}

void DubloonCounter::SetVisible(bool visible)
{
    m_pCounterAnim->SetVisible(visible);
}

std::string DubloonCounter::GetVoFromDoubloonAmount()
{
    const bv::u32 total = SpokenTotal();
    if (total == 0)
        return m_RemainderClips[0];
    if (total % 100 == 0)
        return std::string();
    return m_RemainderClips[total % 100];
}

std::string DubloonCounter::GetHundredNumberVo(bv::u32 hundreds, bool exact)
{
    if (hundreds < 1 || hundreds > 9)
        return std::string();
    // Only "en-gb" uses the joining form. Other locales take the plain hundreds clip even when a
    // remainder follows.
    const bool leadsIn = !exact && ZKP::CSystem().GetLocale() == "en-gb";
    return leadsIn ? m_HundredsAndClips[hundreds] : m_HundredsClips[hundreds];
}

bv::u32 DubloonCounter::SpokenTotal()
{
    const bv::u32 total = Save().GetData_Dubloons();
    return total < kMaxSpokenTotal ? total : kMaxSpokenTotal;
}

void DubloonCounter::AppendClip(const std::string& clip)
{
    // Every spoken clip is queued in category 1 at priority 100.
    m_Sequencer.AppendItem(new bvfw::PlayStreamingSoundSeqItem(clip.c_str(), 1, 0, false, 100));
}

}  // namespace game
