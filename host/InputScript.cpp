/*
 * Turns the text input script into a list of events ordered by frame and hands them out frame by
 * frame. Parse splits each line into words after dropping '#' comments, checks the frame number
 * and the verb's arguments, and expands tap into a Down and an Up. The list is then stable-sorted,
 * so events of one frame keep their written order. Take walks a cursor through that list, so each
 * event is handed out once; Parse starts the list and cursor over.
 */
#include "host/InputScript.h"

#include "device/CButtonMPI.h"

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <fstream>
#include <sstream>

namespace host {

namespace {

using namespace Quorvale::Oskil;

struct ButtonName {
    const char* name;
    uint32_t bit;
};
// Names a script may use in a button word; matching is case-sensitive, so "home" is not Home.
const ButtonName kButtonNames[] = {
    {"Up", kButtonUp},     {"Down", kButtonDown},        {"Right", kButtonRight},       {"Left", kButtonLeft},
    {"A", kButtonA},       {"B", kButtonB},              {"L", kButtonLeftShoulder},    {"R", kButtonRightShoulder},
    {"Home", kButtonMenu}, {"Hint", kButtonHint},        {"Pause", kButtonPause},
};

// Base 0 as in strtoll, so "0x110" and "16" both work. The value must also lie in lo..hi, which
// callers use both for type ranges and for rules such as a last frame not before its own.
bool ParseNumber(const std::string& text, long long lo, long long hi, long long& out)
{
    if (text.empty())
        return false;
    errno = 0;
    char* end = nullptr;
    out = std::strtoll(text.c_str(), &end, 0);
    return errno == 0 && *end == '\0' && out >= lo && out <= hi;
}

// A button word is "none", a number up to kButtonAll, or names joined by '+': "A+B" gives
// kButtonA|kButtonB. A number above kButtonAll falls through to the names and fails there, and an
// empty piece, as in "A+" or "A++B", matches no name and fails the word.
bool ParseButtons(const std::string& text, uint32_t& out)
{
    long long n = 0;
    if (text == "none") {
        out = 0;
        return true;
    }
    if (ParseNumber(text, 0, kButtonAll, n)) {
        out = uint32_t(n);
        return true;
    }
    out = 0;
    size_t start = 0;
    while (start <= text.size()) {
        const size_t plus = text.find('+', start);
        const std::string name = text.substr(start, plus == std::string::npos ? std::string::npos : plus - start);
        bool found = false;
        for (const ButtonName& b : kButtonNames) {
            if (name == b.name) {
                out |= b.bit;
                found = true;
            }
        }
        if (!found)
            return false;
        if (plus == std::string::npos)
            break;
        start = plus + 1;
    }
    return true;
}

}  // namespace

const char* InputScript::BuiltIn()
{
    // The logo and the title card play out on their own (neither can be
    // skipped); by frame 450 (15 s at 30 fps) the main menu is up.
    return "# built-in: wait for the main menu, then Home\n"
           "450 Home\n"
           "452 none\n";
}

bool InputScript::Parse(const std::string& text, std::string& error)
{
    events_.clear();
    next_ = 0;
    std::istringstream in(text);
    std::string line;
    int lineNo = 0;
    while (std::getline(in, line)) {
        ++lineNo;
        // Comments are cut before the words are split, so "450 Home # press" yields two words.
        const size_t hash = line.find('#');
        if (hash != std::string::npos)
            line.resize(hash);
        std::istringstream words(line);
        std::vector<std::string> w;
        for (std::string s; words >> s;)
            w.push_back(s);
        if (w.empty())
            continue;
        auto fail = [&](const std::string& why) {
            error = "line " + std::to_string(lineNo) + ": " + why;
            return false;
        };
        long long frame = 0;
        if (!ParseNumber(w[0], 0, 0xFFFFFFFFll, frame))
            return fail("a frame number first, not \"" + w[0] + "\"");
        if (w.size() < 2)
            return fail("an event after the frame number");
        Event e;
        e.frame = uint32_t(frame);
        const std::string& verb = w[1];
        auto point = [&](Event& ev) {
            long long x = 0;
            long long y = 0;
            // Exactly x and y after the verb, each within int16_t; extra words fail.
            if (w.size() != 4 || !ParseNumber(w[2], -32768, 32767, x) || !ParseNumber(w[3], -32768, 32767, y))
                return false;
            ev.x = int16_t(x);
            ev.y = int16_t(y);
            return true;
        };
        if (verb == "down" || verb == "move" || verb == "tap") {
            if (!point(e))
                return fail(verb + " needs x and y");
            // A tap is stored as Down, with its Up one frame later added beside it; the sort at
            // the end moves that Up into place.
            e.kind = verb == "move" ? Event::Move : Event::Down;
            events_.push_back(e);
            if (verb == "tap") {
                Event up = e;
                up.kind = Event::Up;
                up.frame = e.frame + 1;
                events_.push_back(up);
            }
            continue;
        }
        if (verb == "skip-in" || verb == "only-in") {
            long long scene = 0;
            long long last = 0;
            if (w.size() != 4 || !ParseNumber(w[2], 0, 0xFFFFFFFFll, scene) ||
                !ParseNumber(w[3], frame, 0xFFFFFFFFll, last))
                return fail(verb + " needs a scene id and a last frame not before its own");
            e.kind = verb == "skip-in" ? Event::SkipIn : Event::OnlyIn;
            e.scene = uint32_t(scene);
            e.last = uint32_t(last);
            events_.push_back(e);
            continue;
        }
        // The remaining verbs take no arguments, so any third word is an error.
        if (w.size() != 2)
            return fail("unexpected words after \"" + verb + "\"");
        if (verb == "up")
            e.kind = Event::Up;
        else if (verb == "suspend")
            e.kind = Event::Suspend;
        else if (verb == "resume")
            e.kind = Event::Resume;
        else if (verb == "exit")
            e.kind = Event::Exit;
        else if (ParseButtons(verb, e.buttons))
            e.kind = Event::Buttons;
        else
            return fail("unknown event \"" + verb + "\"");
        events_.push_back(e);
    }
    // Stable, so same-frame events keep file order: a tap's Up at frame f+1 comes after f+1 events
    // written on earlier lines and before those on later ones.
    std::stable_sort(events_.begin(), events_.end(), [](const Event& a, const Event& b) { return a.frame < b.frame; });
    return true;
}

bool InputScript::Load(const std::string& path, std::string& error)
{
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        error = "cannot read " + path;
        return false;
    }
    std::ostringstream text;
    text << in.rdbuf();
    if (!Parse(text.str(), error)) {
        error = path + ": " + error;
        return false;
    }
    return true;
}

// Returns every event at or before frame that has not been handed out yet, so events of frames
// never asked for come out with the next call.
std::vector<InputScript::Event> InputScript::Take(uint32_t frame)
{
    std::vector<Event> out;
    while (next_ < events_.size() && events_[next_].frame <= frame)
        out.push_back(events_[next_++]);
    return out;
}

}  // namespace host
