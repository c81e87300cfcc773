#pragma once
// A named set of resident memory sounds, loaded once and played many times
// (usually as copies the sound manager starts). Every group registers itself
// by id in one process-wide registry for its whole life, so that a memory
// sound loading a clip finds a resident sound of that name and shares its
// samples. Owns its sounds. Game thread only.

#include "engine/foundation/Types.h"

#include <map>
#include <string>

namespace bv {

class MemorySound;

/// name + ".wav".
std::string AppendSuffix(std::string name);

class SoundGroup {
public:
    /// Registers the group under id, replacing the entry of a group already there.
    SoundGroup(u32 id, const std::string& resourcePath);
    /// Unloads, then removes the registry entry under its id.
    virtual ~SoundGroup();
    SoundGroup(const SoundGroup&) = delete;
    SoundGroup& operator=(const SoundGroup&) = delete;

    /// The resident sound stored under exactly that name (no extension), or null.
    virtual MemorySound* GetSound(const std::string& name);
    /// Reads name + ".wav" from the audio folders into a new bound sound
    /// stored under name (replacing, and deleting, one stored there). Null,
    /// the group unchanged, when the file does not exist.
    virtual MemorySound* Load(const std::string& name);
    /// Deletes every resident sound.
    virtual void Unload();
    virtual bool Contains(const std::string& name) const;
    /// Stored for users; the group's own loading does not read it.
    virtual void SetResourcePath(const std::string& path);
    const std::string& GetResourcePath() const { return m_resourcePath; }

    /// The registered group with that id, or null.
    static SoundGroup* GetGroup(u32 id);
    /// The resident sound of that name in the registered group of lowest id
    /// that holds one, or null.
    static MemorySound* FindSound(const std::string& name);
    static MemorySound* FindSound(const char* name);

private:
    u32 m_id;
    std::map<std::string, MemorySound*> m_sounds;
    std::string m_resourcePath;

    static std::map<u32, SoundGroup*> sm_groups;
};

}  // namespace bv
