/*
 * Drives one tile animation as an on-screen button whose state is a sequence name: SetState stores
 * the name and plays the sequence hashed from it, starting at frame 0. The constructor adds the
 * animation to the borrowed engine and the destructor takes it out again. Prompt toggles between
 * the "Prompt" sequence and the stored state, and HitTest measures the "Hotspot0" rectangle of the
 * frame showing.
 */
#include "framework/Button.h"

#include "engine/foundation/HashString.h"
#include "engine/foundation/Rectangle.h"
#include "engine/graphics/AnimationEngine.h"
#include "engine/graphics/TileAnimation.h"

namespace bvfw {

namespace {
// State names double as sequence names, since SetState hashes the stored text to choose what
// plays.
const char kActive[] = "Active";
const char kInactive[] = "Inactive";
const char kTrigger[] = "Trigger";
// Hashed at compile time: Prompt compares the playing sequence with the first, the constructor
// anchors on the second, and HitTest measures the third.
constexpr bv::u32 kPromptHash = bv::HashString("Prompt");
constexpr bv::u32 kOriginHash = bv::HashString("Origin");
constexpr bv::u32 kHotspotHash = bv::HashString("Hotspot0");
}  // namespace

Button::Button(bv::TileAnimData* data, bv::AnimationEngine& engine, const bv::Vector3& position)
    : m_id(0), m_engine(engine), m_pAnimation(new bv::TileAnimation(data)), m_bEnabled(false), m_bLocked(false)
{
    m_engine.AddAnimation(m_pAnimation.get());
    m_pAnimation->SetPosition(position);
    m_pAnimation->SetAnchor(kOriginHash);
}

// The engine holds only the raw pointer, so it is removed here. The unique_ptr member deletes the
// animation after this body has run.
Button::~Button() { m_engine.RemoveAnimation(m_pAnimation.get()); }

void Button::Enable()
{
    m_bEnabled = true;
    SetState(kActive);
}

void Button::Disable()
{
    m_bEnabled = false;
    SetState(kInactive);
}

void Button::Prompt()
{
    // A toggle. The first call plays "Prompt" from frame 0, and a call while it plays restarts the
    // stored state from frame 0. m_state itself never becomes "Prompt".
    if (m_pAnimation->GetCurrentSequenceHash() == kPromptHash)
        SetState(m_state);
    else
        m_pAnimation->Play(kPromptHash, 0);
}

void Button::Trigger() {}

bool Button::IsActive() { return m_state == kActive; }

bool Button::IsTriggered() { return m_state == kTrigger; }

bool Button::IsEnabled() { return m_bEnabled; }

void Button::SetLocked(bool locked) { m_bLocked = locked; }

bool Button::IsLocked() const { return m_bLocked; }

void Button::SetState(const std::string& name)
{
    m_state = name;
    m_pAnimation->Play(bv::HashString(m_state.c_str()), 0);
}

void Button::SetState(const char* name) { SetState(std::string(name)); }

bool Button::HitTest(bv::Vector2 point, bool visibleOnly, bool respectLock)
{
    // The visibility and lock checks come before the rectangle lookup, so a rejected button never
    // reads its frame.
    if (visibleOnly && !m_pAnimation->IsVisible())
        return false;
    if (respectLock && m_bLocked)
        return false;
    const bv::Rectangle r = m_pAnimation->GetRect(kHotspotHash, -1, bv::AnimInfo::kCurrentSequence);
    return point.x >= r.left && point.x <= r.right && point.y >= r.top && point.y <= r.bottom;
}

void Button::Update(bv::u32) {}

void Button::SetPosition(const bv::Vector3& position) { m_pAnimation->SetPosition(position); }

void Button::SetPosition(const bv::Vector2& position) { m_pAnimation->SetPosition(position); }

void Button::SetPosition(bv::Fixed x, bv::Fixed y) { m_pAnimation->SetPosition(x, y); }

bv::Vector3 Button::GetPosition() const { return m_pAnimation->GetPosition(); }

void Button::SetVisible(bool visible) { m_pAnimation->SetVisible(visible); }

bool Button::IsVisible() const { return m_pAnimation->IsVisible(); }

}  // namespace bvfw
