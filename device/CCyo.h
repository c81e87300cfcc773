#pragma once
// A curriculum list the platform offers titles (a "CYO" list): the words a
// player practises spelling, each with a voice clip, or the math-fact levels,
// each entry with a mastery status, and the number of correct answers that
// masters an entry. Built for one curriculum type and used while it lives;
// it reads and changes the device's list of that type, so a status set here
// is what the next object of the type sees. The lists are set through
// device/DeviceControl.h (SetCurriculumList); power-on: none. Indices past
// the end read as empty text and status 0, and are not set.

#include <glibmm/ustring.h>

#include <cstdint>

namespace ZKP {

/// Curriculum types: 0 the word list, 2 the math-fact levels.
enum tCyoCurricType : uint32_t {
    kCyoCurricWords = 0,
    kCyoCurricMathFacts = 2,
};

/// 0 not mastered, 1 mastered; other values are the platform's own.
typedef uint32_t tCyoStatus;

class CCyo {
public:
    explicit CCyo(tCyoCurricType type);
    ~CCyo() = default;
    CCyo(const CCyo&) = delete;
    CCyo& operator=(const CCyo&) = delete;

    /// The device has a list of this type.
    bool IsLoaded() const;
    /// Correct answers that master an entry; 0 when no list is loaded.
    uint32_t GetCompletionParameters() const;
    /// Entries; 0 when no list is loaded.
    uint32_t size() const;
    Glib::ustring GetID() const;
    /// The word, or the level text ("1.2").
    Glib::ustring GetValue(uint32_t index) const;
    /// The word's voice clip.
    Glib::ustring GetAudio(uint32_t index) const;
    tCyoStatus GetStatus(uint32_t index) const;
    /// False, changing nothing, when no entry has that index.
    bool SetStatus(uint32_t index, tCyoStatus status);

private:
    tCyoCurricType m_type;
};

}  // namespace ZKP
