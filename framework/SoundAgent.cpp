/*
 * Turns action keys into operations on one resident sound. The file-name key resolves a string id
 * through the world scene's string table and looks the sound up by that name; the other keys play,
 * stop, pause, resume or adjust that sound. Each binding first clears the old name and sound, so a
 * failed lookup leaves nothing bound.
 */
#include "framework/SoundAgent.h"

#include "engine/agent/ContextPool.h"
#include "engine/agent/Scene.h"
#include "engine/foundation/AutomationPrintf.h"
#include "engine/sound/MemorySound.h"
#include "engine/sound/SoundGroup.h"
#include "engine/sound/SoundManager.h"
#include "framework/WorldScene.h"

namespace bvfw {

// Each key constant must equal the hash of its key word; a mismatch fails the build instead of
// letting the key go unanswered.
static_assert(bv::HashString("fname") == SoundAgent::kActionFileName, "action hash");
static_assert(bv::HashString("play") == SoundAgent::kActionPlay, "action hash");
static_assert(bv::HashString("stop") == SoundAgent::kActionStop, "action hash");
static_assert(bv::HashString("pause") == SoundAgent::kActionPause, "action hash");
static_assert(bv::HashString("resume") == SoundAgent::kActionResume, "action hash");
static_assert(bv::HashString("vol") == SoundAgent::kActionVolume, "action hash");
static_assert(bv::HashString("pan") == SoundAgent::kActionPan, "action hash");
static_assert(bv::HashString("pri") == SoundAgent::kActionPriority, "action hash");
static_assert(bv::HashString("loop") == SoundAgent::kActionLoop, "action hash");

void SoundAgent::Bind(bv::u32 stringId)
{
    m_fileName.clear();
    m_pSound = nullptr;
    // The pool's scene may be absent or of another kind; only a world scene supplies the string
    // table.
    bv::Scene* scene = m_pool.m_pScene;
    if (scene == nullptr || !scene->IsA(WorldScene::typeInfo)) {
        bv::AutomationPrintf("SOUNDAGENT: [%u] the agent's scene is not a world scene", unsigned(stringId));
        return;
    }
    const WorldScene& world = *static_cast<WorldScene*>(scene);
    // Ids index the table from zero, so an id equal to the count is already out of range: with 5
    // strings, ids 0 to 4 bind.
    if (stringId >= world.GetStringTable().GetCount()) {
        bv::AutomationPrintf("SOUNDAGENT: [%u] no such string in the level's table (%u strings)",
                             unsigned(stringId), unsigned(world.GetStringTable().GetCount()));
        return;
    }
    m_fileName = world.GetStringById(stringId);
    m_pSound = bv::SoundGroup::FindSound(m_fileName);
}

bool SoundAgent::HandleAction(bv::u32 key, bv::u32 value)
{
    switch (key) {
    case kActionFileName:
        Bind(value);
        return true;
    case kActionPlay:
        // Also needs the manager to exist; copy is false, so the bound sound itself plays in the
        // category, not a copy.
        if (m_pSound != nullptr && m_bEnabled && bv::SoundManager::sm_pInstance != nullptr)
            bv::SoundManager::sm_pInstance->Play(m_pSound, kCategory, false);
        return true;
    case kActionStop:
        if (m_pSound != nullptr && m_bEnabled)
            m_pSound->Stop();
        return true;
    case kActionPause:
        if (m_pSound != nullptr && m_bEnabled)
            m_pSound->Pause();
        return true;
    case kActionResume:
        if (m_pSound != nullptr && m_bEnabled)
            m_pSound->Resume();
        return true;
    case kActionVolume:
        // The setters skip the enabled check, so a disabled agent can still be configured.
        if (m_pSound != nullptr)
            m_pSound->SetVolume(value);
        return true;
    case kActionPan:
        // The value arrives unsigned; the cast lets a negative pan written in the record come
        // through as negative.
        if (m_pSound != nullptr)
            m_pSound->SetPan(bv::s32(value));
        return true;
    case kActionPriority:
        if (m_pSound != nullptr)
            m_pSound->SetPriority(value);
        return true;
    case kActionLoop:
        if (m_pSound != nullptr)
            m_pSound->SetLoop(value != 0);
        return true;
    default:
        // Unknown keys go to the base agent, whose answer is returned.
        return bv::Agent::HandleAction(key, value);
    }
}

void SoundAgent::DisableImpl()
{
    // Stops regardless of the enabled flag and keeps the binding.
    if (m_pSound != nullptr)
        m_pSound->Stop();
}

}  // namespace bvfw
