/*
 * Maintains the process-wide id-to-group registry and each group's name-to-sound map. A group
 * enters the registry on construction and leaves it on destruction, after deleting its sounds.
 * Load resolves a file through the path registry and the audio folders before creating a memory
 * sound, and FindSound searches the registered groups in ascending id order.
 */
#include "engine/sound/SoundGroup.h"

#include "engine/foundation/AutomationPrintf.h"
#include "engine/foundation/FileSystem.h"
#include "engine/foundation/PathRegistry.h"
#include "engine/sound/MemorySound.h"

namespace bv {

std::map<u32, SoundGroup*> SoundGroup::sm_groups;

std::string AppendSuffix(std::string name)
{
    return name + ".wav";
}

SoundGroup::SoundGroup(u32 id, const std::string& resourcePath) : m_id(id), m_resourcePath(resourcePath)
{
    sm_groups[id] = this;
}

SoundGroup::~SoundGroup()
{
    Unload();
    sm_groups.erase(m_id);
}

MemorySound* SoundGroup::GetSound(const std::string& name)
{
    std::map<std::string, MemorySound*>::iterator it = m_sounds.find(name);
    return it != m_sounds.end() ? it->second : nullptr;
}

bool SoundGroup::Contains(const std::string& name) const
{
    return m_sounds.count(name) != 0;
}

MemorySound* SoundGroup::Load(const std::string& name)
{
    const PathRegistry* registry = PathRegistry::sm_pInstance;
    if (registry == nullptr)
        return nullptr;
    std::string file = AppendSuffix(name);
    // This is a substring search: the extension found anywhere in the file name counts as present.
    if (file.find(registry->m_memorySoundExtension) == std::string::npos)
        file += registry->m_memorySoundExtension;
    std::string path;
    // The file must be found in the audio folders and must also exist.
    if (!PathRegistry::FindFile(registry->m_audioPaths, file, path) || !FileSystem::FileExists(path.c_str())) {
        AutomationPrintf("SOUND: [%s] not found in the audio folders", file.c_str());
        return nullptr;
    }
    // The sound is given name + ".wav", not the resolved path.
    MemorySound* sound = new MemorySound(name + ".wav", true);
    // For a new name, operator[] makes a null slot, and deleting null does nothing.
    MemorySound*& slot = m_sounds[name];
    // A name loaded again replaces its sound; the old one would otherwise leak.
    delete slot;
    slot = sound;
    return sound;
}

void SoundGroup::Unload()
{
    for (std::map<std::string, MemorySound*>::value_type& entry : m_sounds)
        delete entry.second;
    m_sounds.clear();
}

void SoundGroup::SetResourcePath(const std::string& path)
{
    m_resourcePath = path;
}

SoundGroup* SoundGroup::GetGroup(u32 id)
{
    std::map<u32, SoundGroup*>::iterator it = sm_groups.find(id);
    return it != sm_groups.end() ? it->second : nullptr;
}

MemorySound* SoundGroup::FindSound(const std::string& name)
{
    // std::map iterates by ascending id, so the group with the lowest id that holds the name wins.
    for (std::map<u32, SoundGroup*>::value_type& entry : sm_groups)
        if (entry.second->Contains(name))
            return entry.second->GetSound(name);
    return nullptr;
}

MemorySound* SoundGroup::FindSound(const char* name)
{
    // A null name is searched as an empty string.
    return FindSound(std::string(name != nullptr ? name : ""));
}

}  // namespace bv
