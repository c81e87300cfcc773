/*
 * Shares Font objects through a reference-counted record that is kept twice: in m_byKey under the
 * hash of "<name>_<size>" for GetFont, and in m_byFont under the Font pointer for ReleaseFont and
 * FindRecord. The two maps hold separate copies, so every count change must be written to both.
 */
#include "engine/graphics/FontManager.h"

#include "engine/foundation/HashString.h"
#include "engine/foundation/Vector3.h"
#include "engine/graphics/DebugOverlay.h"
#include "engine/graphics/Font.h"

#include <cstdio>
#include <cstring>

namespace bv {

FontManager* FontManager::sm_pInstance = nullptr;

void FontManager::Create()
{
    if (sm_pInstance != nullptr)
        return;
    sm_pInstance = new FontManager();
    sm_pInstance->Initialize();
}

void FontManager::Destroy()
{
    delete sm_pInstance;
    sm_pInstance = nullptr;
}

FontManager::FontManager() : m_byKey(), m_byFont() {}

FontManager::~FontManager()
{
    // Each ReleaseFont call either lowers a count or erases the front entry, so the loop ends
    // after as many calls as the counts add up to.
    while (!m_byFont.empty())
        ReleaseFont(const_cast<Font*>(m_byFont.begin()->first));
    // Only records without a font entry could remain; none are ever made.
    m_byKey.clear();
}

void FontManager::Initialize() {}

Font* FontManager::GetFont(const char* name, u32 size)
{
    // 31 bytes: the key covers at most 30 characters of the base name.
    char base[31];
    // snprintf cuts at 30 characters plus the NUL: "ui" at size 12 gives "ui_12", but a
    // 40-character name keeps only its first 30 characters and loses the size.
    std::snprintf(base, sizeof base, "%s_%u", name, unsigned(size));
    const u32 key = HashString(base);

    auto it = m_byKey.find(key);
    if (it == m_byKey.end()) {
        FontData record;
        std::memset(&record, 0, sizeof record);
        std::strncpy(record.name, name, sizeof record.name - 1);
        record.size = size;
        record.font = new Font(name, size);
        // The count starts at 0 so that the shared increment below makes it 1 for the first
        // holder.
        record.referenceCount = 0;
        record.key = key;
        it = m_byKey.emplace(key, record).first;
    }
    FontData& record = it->second;
    ++record.referenceCount;
    m_byFont[record.font] = record;
    return record.font;
}

void FontManager::ReleaseFont(Font* font)
{
    const auto it = m_byFont.find(font);
    if (it == m_byFont.end())
        return;
    FontData record = it->second;
    // The last holder erases both entries before the font is deleted, so neither map keeps a
    // pointer to a deleted font, and a pointer from FindRecord becomes invalid.
    if (record.referenceCount == 1) {
        m_byFont.erase(it);
        m_byKey.erase(record.key);
        record.font->UnLoad();
        delete record.font;
        return;
    }
    // The change is made on a copy and then stored in both maps, which keeps them equal.
    --record.referenceCount;
    it->second = record;
    m_byKey[record.key] = record;
}

const FontData* FontManager::FindRecord(const Font* font) const
{
    const auto it = m_byFont.find(font);
    return it != m_byFont.end() ? &it->second : nullptr;
}

void FontManager::DebugPrintFonts()
{
    DebugOverlay* overlay = DebugOverlay::sm_pInstance;
    if (overlay == nullptr)
        return;
    const Vector3 white(Fixed(1), Fixed(1), Fixed(1));
    for (const auto& entry : m_byFont) {
        const FontData& r = entry.second;
        overlay->AddString(false, white, "F:%s s:%u p:%p h:0x%x #:%u", r.name, unsigned(r.size),
                           static_cast<const void*>(r.font), unsigned(r.key), unsigned(r.referenceCount));
    }
}

void FontManager::DumpFonts()
{
    for (const auto& entry : m_byFont)
        (void)entry;
}

}  // namespace bv
