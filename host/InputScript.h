#pragma once
// Scripted input for headless runs: events by frame, read from the small text
// format --help describes ("<frame> <buttons>", "<frame> down x y", ...).

#include <cstdint>
#include <string>
#include <vector>

namespace host {

class InputScript {
public:
    struct Event {
        /// SkipIn (OnlyIn): when the title's scene is (is not) scene as this
        /// event comes, the events after it up to frame last are dropped.
        enum Kind : uint8_t { Buttons, Down, Move, Up, Suspend, Resume, Exit, SkipIn, OnlyIn };
        uint32_t frame = 0;
        Kind kind = Buttons;
        uint32_t buttons = 0;
        int16_t x = 0;
        int16_t y = 0;
        uint32_t scene = 0;
        uint32_t last = 0;
    };

    /// Parses text; false with "line N: ..." in error on the first bad line.
    bool Parse(const std::string& text, std::string& error);
    /// Reads and parses a file.
    bool Load(const std::string& path, std::string& error);

    /// The events of frame, in the order written. Call with frames rising.
    std::vector<Event> Take(uint32_t frame);
    const std::vector<Event>& Events() const { return events_; }

    /// The script used when none is given: waits for the title to reach its
    /// main menu, then presses Home there.
    static const char* BuiltIn();

private:
    std::vector<Event> events_;  // sorted by frame, stable
    size_t next_ = 0;
};

}  // namespace host
