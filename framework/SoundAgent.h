#pragma once
// A level-placed handle on one resident sound (a sound group's memory
// sound, found by name), driven entirely by action keys: "fname" binds the
// sound named by a string of the world scene's string table, then "play",
// "stop", "pause" and "resume" act while the agent is enabled and "vol",
// "pan", "pri" and "loop" set the sound whether or not it is. Keys apply in
// record order, so a "play" before "fname" plays nothing. Disabling stops
// the sound. The sound belongs to its group: the agent neither stops nor
// frees it when it dies. It answers bv::Agent's type record. Game thread only.

#include "engine/agent/Agent.h"
#include "engine/foundation/Types.h"

#include <string>

namespace bv {
class Sound;
}  // namespace bv

namespace bvfw {

class SoundAgent : public bv::Agent {
public:
    static constexpr bv::u32 kActionFileName = 0x0F72C04Cu;  ///< "fname"
    static constexpr bv::u32 kActionPlay = 0x7C9C525Bu;      ///< "play"
    static constexpr bv::u32 kActionStop = 0x7C9E1B4Bu;      ///< "stop"
    static constexpr bv::u32 kActionPause = 0x1020EA43u;     ///< "pause"
    static constexpr bv::u32 kActionResume = 0x192FD716u;    ///< "resume"
    static constexpr bv::u32 kActionVolume = 0x0B88B796u;    ///< "vol"
    static constexpr bv::u32 kActionPan = 0x0B889C44u;       ///< "pan"
    static constexpr bv::u32 kActionPriority = 0x0B889E70u;  ///< "pri"
    static constexpr bv::u32 kActionLoop = 0x7C9A2F5Fu;      ///< "loop"
    /// The sound manager's category "play" uses.
    static constexpr bv::u32 kCategory = 4;

    explicit SoundAgent(bv::ContextPool& pool) : bv::Agent(pool), m_fileName(), m_pSound(nullptr) {}

    /// The keys above answer true (also when there is no sound to act on);
    /// anything else goes to bv::Agent. "fname" binds nothing, with one
    /// diagnostic line, unless the pool's scene is a world scene whose
    /// string table holds the id.
    bool HandleAction(bv::u32 key, bv::u32 value) override;
    void Update(bv::u32) override {}
    /// Stops the sound (when there is one).
    void DisableImpl() override;

    const std::string& GetFileName() const { return m_fileName; }
    /// Borrowed from its sound group; null when none is bound.
    bv::Sound* GetSound() const { return m_pSound; }

private:
    /// The name from the string table and the resident sound of that name.
    void Bind(bv::u32 stringId);

    std::string m_fileName;
    bv::Sound* m_pSound;
};

}  // namespace bvfw
