#pragma once
// Reads a level file as a stream of elements: an unsigned decimal element
// type id (the HashString of the element kind's name), then the element's
// body. The loader knows only that outer grammar; its owner's callback knows
// every element kind and reads the body from the same stream, by formatted
// extraction of numbers and words. Elements are separated by white space
// only; the text ends at its end or at any text, at an element boundary,
// that does not read as a number.
//
// The file is outside input. A callback rejects a malformed body by leaving
// the stream failed (a failed extraction does so by itself, or it sets
// failbit), having built nothing for that element; the loader then stops.
// The level ends at the end of the text or at a word where an id belongs,
// both at an element boundary. Text that stops inside an element (an id with
// no body, a malformed body) is reported in one diagnostic line naming the
// file and the byte, and Load answers false: the owner refuses the whole
// level, since the elements already handed over are not all of it. A
// callback that reads a count checks it against what remains of the text
// (rdbuf()->in_avail()) before it reserves room for that many records.
//
// Not re-entrant: a callback must not call Load of the loader that called it.
// Game thread only.

#include "engine/foundation/Types.h"

#include <memory>
#include <sstream>
#include <string>

namespace bv {

class LevelLoader {
public:
    /// Reads one element's body from the stream, leaving it after the body.
    using Callback = void (*)(void* context, LevelLoader* loader, u32 elementTypeId, std::istringstream& stream);

    /// context is handed back to the callback unchanged.
    LevelLoader(void* context, Callback callback);
    ~LevelLoader();
    LevelLoader(const LevelLoader&) = delete;
    LevelLoader& operator=(const LevelLoader&) = delete;

    /// False, with no callback, when the file cannot be read; false too when
    /// the text stopped inside an element (the callback has been called for
    /// the elements before it); true otherwise.
    [[nodiscard]] bool Load(const std::string& path);
    /// The whole file as the stream. False when it cannot be read.
    [[nodiscard]] bool BufferStream(const std::string& path);
    /// The element loop over the stream. True when it ended at an element
    /// boundary; false when the text stopped inside an element, or there is
    /// no stream.
    bool CreateElements();
    /// Hands one element to the callback.
    void LoadElement(u32 elementTypeId);

private:
    /// The level text, only while Load runs.
    std::unique_ptr<std::istringstream> m_pStream;
    void* m_pContext;
    Callback m_pCallback;
    /// The file being read, for diagnostics; empty outside Load.
    std::string m_path;
};

}  // namespace bv
