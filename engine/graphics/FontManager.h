#pragma once
// The process-wide registry of bitmap fonts, shared by name and size with
// reference counts. Created at start-up after input and before the debug
// overlay; destroyed at exit, which releases every font still held.
// Every GetFont is paired with one ReleaseFont; the font is deleted when the
// last holder releases it. Game thread only.
//
// A font is found by the hash of its base name "<name>_<size>" cut to 30
// characters, so two long names sharing their first 30 characters share the
// font created first, whatever the sizes. Records are kept in two maps, by
// that hash and by font object, holding the same record.

#include "engine/foundation/Types.h"
#include "engine/graphics/FontData.h"

#include <map>

namespace bv {

class Font;

class FontManager {
public:
    /// Makes the manager unless one exists.
    static void Create();
    /// Deletes the manager, if any, and clears sm_pInstance.
    static void Destroy();
    static FontManager* sm_pInstance;

    /// Releases every font until its count reaches 0.
    virtual ~FontManager();
    FontManager(const FontManager&) = delete;
    FontManager& operator=(const FontManager&) = delete;

    /// Does nothing.
    void Initialize();
    /// The shared font, loaded on first use (a font whose files are refused
    /// is still returned: it measures 0 wide and draws nothing). Never null.
    Font* GetFont(const char* name, u32 size);
    /// Deletes the font when this was its last holder. A font the manager
    /// does not hold (or null) is ignored.
    void ReleaseFont(Font* font);
    /// One white one-frame line per font on the debug overlay:
    /// "F:%s s:%u p:%p h:0x%x #:%u" (name, size, address, hash, count).
    void DebugPrintFonts();
    /// Walks the records and does nothing else.
    void DumpFonts();

    /// The record of a font held; null otherwise.
    const FontData* FindRecord(const Font* font) const;
    u32 GetFontCount() const { return u32(m_byFont.size()); }

private:
    FontManager();

    std::map<u32, FontData> m_byKey;
    std::map<const Font*, FontData> m_byFont;
};

}  // namespace bv
