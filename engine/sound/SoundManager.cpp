/*
 * Runs the singleton that admits sounds into categories and enforces their limits. Play passes a
 * sound through the pre-slot rules, then the category's maximum (with replacement by priority or
 * by replacement rules), then the global limit (stopping the quietest sound of a category of no
 * higher priority), then the pre-play rules. Only then does it list the sound, possibly as a copy,
 * and start it; categories call back for post-play rules when sounds end. Update ramps every
 * listed sound and the background music and rebuilds the active count. One rule pointer may sit in
 * several categories and is deleted once at destruction.
 */
#include "engine/sound/SoundManager.h"

#include "engine/foundation/Settings.h"
#include "engine/graphics/DebugOverlay.h"
#include "engine/sound/MemorySound.h"
#include "engine/sound/Sound.h"
#include "engine/sound/SoundGroup.h"
#include "engine/sound/SoundRule.h"
#include "engine/sound/StreamingSound.h"

#include <algorithm>
#include <set>

namespace bv {

SoundManager* SoundManager::sm_pInstance = nullptr;

void SoundManager::Create(u32 count, u32* ids, u32* maxima)
{
    // A second Create is ignored.
    if (sm_pInstance != nullptr)
        return;
    sm_pInstance = new SoundManager();
    sm_pInstance->Initialise(count, ids, maxima);
}

void SoundManager::Destroy()
{
    // sm_pInstance stays set while the destructor stops the sounds: their
    // categories run post-play rules through it.
    delete sm_pInstance;
    sm_pInstance = nullptr;
}

SoundManager::SoundManager() : m_globalLimit(0), m_pBackgroundMusic(nullptr), m_activeCount(0) {}

SoundManager::~SoundManager()
{
    // Stops first, while the rules and categories still exist, so the categories delete their
    // copies and run post-play rules.
    StopAll();
    std::set<SoundRule*> deleted;
    // The set makes a rule shared by several categories be deleted only once.
    for (std::map<u32, SoundCategoryData*>::value_type& entry : m_categories) {
        for (SoundRule* rule : entry.second->m_rules)
            if (deleted.insert(rule).second)
                delete rule;
        delete entry.second;
    }
    m_categories.clear();
    m_categoriesByPriority.clear();
}

void SoundManager::Initialise(u32 count, u32* ids, u32* maxima)
{
    for (u32 i = 0; i < count; ++i) {
        SoundCategoryData* category = new SoundCategoryData(ids[i], maxima[i]);
        m_categories[ids[i]] = category;
        // The priority list starts in creation order; every category starts at priority 50.
        m_categoriesByPriority.push_back(category);
    }
}

bool SoundManager::CategoryPriorityCompare(SoundCategoryData* a, SoundCategoryData* b)
{
    return a->m_priority < b->m_priority;
}

void SoundManager::SetCategoryPriority(u32 id, u32 priority)
{
    SoundCategoryData* category = GetCategory(id);
    if (category == nullptr)
        return;
    category->m_priority = priority;
    // Sorted ascending, lowest priority first; a stable sort keeps equal priorities in their
    // current order.
    std::stable_sort(m_categoriesByPriority.begin(), m_categoriesByPriority.end(), CategoryPriorityCompare);
}

SoundCategoryData* SoundManager::GetCategory(u32 id)
{
    std::map<u32, SoundCategoryData*>::iterator it = m_categories.find(id);
    return it != m_categories.end() ? it->second : nullptr;
}

Sound* SoundManager::GetSound(u32 id)
{
    SoundCategoryData* category = GetCategory(id);
    // The earliest started sound still listed.
    return category == nullptr || category->m_sounds.empty() ? nullptr : category->m_sounds.front().sound;
}

bool SoundManager::ApplyRules(Sound* sound, SoundCategoryData* category, u32 stage)
{
    bool allowed = true;
    for (SoundRule* rule : category->m_rules) {
        if (rule->m_stage != stage || (rule->m_typeFilter != SoundRule::kAny && rule->m_typeFilter != sound->GetType()))
            continue;
        // A kAny target applies the rule against every category, its own included.
        if (rule->m_target == SoundRule::kAny) {
            for (std::map<u32, SoundCategoryData*>::value_type& entry : m_categories) {
                SoundRuleResult result;
                rule->Apply(sound, category, entry.second, result);
                // Every matching rule runs even after a veto; any veto denies.
                allowed = allowed && !result.veto;
            }
        } else if (SoundCategoryData* target = GetCategory(rule->m_target)) {
            SoundRuleResult result;
            rule->Apply(sound, category, target, result);
            allowed = allowed && !result.veto;
        }
    }
    return allowed;
}

bool SoundManager::ExecutePreSlotCheckRules(Sound* sound, SoundCategoryData* category)
{
    return ApplyRules(sound, category, SoundRule::kPreSlot);
}

void SoundManager::ExecutePrePlayRules(Sound* sound, SoundCategoryData* category)
{
    // Vetoes are ignored at this stage.
    ApplyRules(sound, category, SoundRule::kPrePlay);
}

void SoundManager::ExecutePostPlayRules(Sound* sound, SoundCategoryData* category)
{
    ApplyRules(sound, category, SoundRule::kPostPlay);
}

bool SoundManager::ExecuteReplacementCheckRules(Sound* sound, SoundCategoryData* category)
{
    const u32 priority = sound->GetPriority();
    for (const SoundData& listed : category->m_sounds) {
        // Stops the oldest listed sound whose priority is at most the new one's. For example, with
        // new priority 100 and listed 120 then 90, the 90 is stopped.
        if (priority >= listed.sound->GetPriority()) {
            // Stop erases the entry and invalidates the loop's reference, so the loop ends right
            // after.
            listed.sound->Stop();  // leaves the list
            if (category->m_sounds.size() < category->m_maximum)
                return true;
            // If the stopped sound was not playing, the list is still full and the rules are
            // tried.
            break;
        }
    }
    for (SoundRule* rule : category->m_rules) {
        if (rule->m_stage != SoundRule::kReplacement ||
            (rule->m_typeFilter != SoundRule::kAny && rule->m_typeFilter != sound->GetType()))
            continue;
        SoundRuleResult result;
        rule->Apply(sound, category, category, result);
        // The first rule that stops something and leaves room admits the sound.
        if (result.stopped != 0 && category->m_sounds.size() < category->m_maximum)
            return true;
    }
    return false;
}

bool SoundManager::ExecuteGlobalLimitReplacement(Sound* sound, SoundCategoryData* category)
{
    // A limit of 0 means no global limit.
    if (m_globalLimit == 0 || m_activeCount < m_globalLimit)
        return true;
    const u32 volume = sound->GetVolume();
    for (SoundCategoryData* candidate : m_categoriesByPriority) {
        // Categories are searched lowest priority first, and only those not above the sound's own
        // category.
        if (candidate->m_priority > category->m_priority || candidate->m_sounds.empty())
            continue;
        if (Sound* quietest = candidate->QuietestBelow(volume)) {
            quietest->Stop();
            return true;
        }
    }
    return false;
}

bool SoundManager::Play(Sound* sound, u32 categoryId, bool copy)
{
    // A sound at volume 0 is never admitted.
    if (sound->GetVolume() == 0)
        return false;
    SoundCategoryData* category = GetCategory(categoryId);
    if (category == nullptr)
        return false;
    if (!ExecutePreSlotCheckRules(sound, category))
        return false;
    // A count above the maximum goes on unchecked.
    if (category->m_sounds.size() == category->m_maximum && !ExecuteReplacementCheckRules(sound, category))
        return false;
    if (!ExecuteGlobalLimitReplacement(sound, category))
        return false;
    ExecutePrePlayRules(sound, category);
    sound->Stop();
    if (copy)
        sound = sound->Copy();
    SoundData entry = {sound, copy};
    category->Add(entry);
    // A failed start drops the entry (and deletes a copy) inside Play.
    sound->Play();
    // Raised on every admission; Update rebuilds the count from the lists each frame.
    ++m_activeCount;
    return true;
}

bool SoundManager::PlayFromGroup(const std::string& name, u32 category, u32 volume)
{
    MemorySound* resident = SoundGroup::FindSound(name);
    if (resident == nullptr)
        return false;
    // Sets the resident sound's own volume, which its copy takes over.
    resident->SetVolume(volume);
    return Play(resident, category, true);
}

bool SoundManager::PlayFromGroup(const char* name, u32 category, u32 volume)
{
    return PlayFromGroup(std::string(name != nullptr ? name : ""), category, volume);
}

void SoundManager::Stop(u32 id)
{
    SoundCategoryData* category = GetCategory(id);
    if (category == nullptr)
        return;
    category->StopAll();
}

void SoundManager::StopAll()
{
    for (std::map<u32, SoundCategoryData*>::value_type& entry : m_categories)
        Stop(entry.first);
}

void SoundManager::Pause(u32 id)
{
    SoundCategoryData* category = GetCategory(id);
    if (category == nullptr)
        return;
    // Each call adds one to every listed sound's pause nesting.
    for (const SoundData& listed : category->m_sounds)
        listed.sound->Pause();
}

void SoundManager::Resume(u32 id)
{
    SoundCategoryData* category = GetCategory(id);
    if (category == nullptr)
        return;
    // A sound paused twice needs two Resume calls.
    for (const SoundData& listed : category->m_sounds)
        if (listed.sound->IsPaused())
            listed.sound->Resume();
}

bool SoundManager::IsPlaying(u32 id)
{
    SoundCategoryData* category = GetCategory(id);
    if (category == nullptr)
        return false;
    for (const SoundData& listed : category->m_sounds)
        if (listed.sound->IsPlaying())
            return true;
    return false;
}

void SoundManager::Update(u32 frameDelta)
{
    // Rebuilt each frame. The background music counts whenever it is set.
    m_activeCount = 0;
    for (std::map<u32, SoundCategoryData*>::value_type& entry : m_categories) {
        for (const SoundData& listed : entry.second->m_sounds) {
            listed.sound->Update(frameDelta);
            ++m_activeCount;
        }
    }
    if (m_pBackgroundMusic != nullptr) {
        m_pBackgroundMusic->Update(frameDelta);
        ++m_activeCount;
    }
}

void SoundManager::AddRule(SoundRule* rule)
{
    // A kAny owner puts the same pointer into every category, hence the once-only delete in the
    // destructor.
    if (rule->m_owner == SoundRule::kAny) {
        for (std::map<u32, SoundCategoryData*>::value_type& entry : m_categories)
            entry.second->m_rules.push_back(rule);
    } else if (SoundCategoryData* category = GetCategory(rule->m_owner)) {
        category->m_rules.push_back(rule);
    }
}

void SoundManager::RemoveRule(SoundRule* rule)
{
    for (std::map<u32, SoundCategoryData*>::value_type& entry : m_categories)
        entry.second->m_rules.remove(rule);
}

void SoundManager::SetBackgroundMusic(StreamingSound* music)
{
    // The manager never deletes the music.
    m_pBackgroundMusic = music;
}

void SoundManager::PlayBackgroundMusic(const std::string& name, bool restart)
{
    StreamingSound* music = m_pBackgroundMusic;
    if (music == nullptr)
        return;
    // Without settings, the level is 0.
    const u32 level = Settings::s_pSettings != nullptr ? Settings::s_pSettings->GetU32Value("Background Music Level") : 0;
    music->SetVolume(level);
    music->SetIsDucked(false);
    // Stopping first makes the same name play from the start instead of resuming.
    if (restart || name.empty())
        music->Stop();
    // For the same name, a paused track resumes, a playing one is left alone, and a stopped one
    // plays again.
    if (music->GetName() == name) {
        if (music->IsPaused()) {
            music->Resume();
            return;
        }
        if (music->IsPlaying())
            return;
    } else {
        // A different name is loaded; an empty name is loaded but not played.
        music->Load(name);
        if (name.empty())
            return;
    }
    music->Play();
}

void SoundManager::StopBackgroundMusic()
{
    if (m_pBackgroundMusic != nullptr)
        m_pBackgroundMusic->Stop();
}

void SoundManager::DebugPrintPlayingSounds()
{
    DebugOverlay* overlay = DebugOverlay::sm_pInstance;
    if (overlay == nullptr)
        return;
    const Vector3 green(Fixed(0), Fixed(1), Fixed(0));
    // One overlay line per listed sound, giving its category id and priority.
    for (const auto& entry : m_categories)
        for (const SoundData& listed : entry.second->m_sounds)
            overlay->AddString(false, green, "S: %s [c:%u p:%u]", listed.sound->GetName().c_str(),
                               unsigned(entry.second->m_id), unsigned(listed.sound->GetPriority()));
}

}  // namespace bv
