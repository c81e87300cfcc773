#pragma once
// The character skins the child can switch on, each paired with the download
// package that brings it. The main menu and the mods menu read this one table
// so a skin shown in one is the skin allowed in the other.

#include "engine/foundation/HashString.h"
#include "engine/foundation/Types.h"

namespace game {

struct SkinDownload {
    /// The skin's name; its HashString is what the save record keeps.
    const char* name;
    /// The download package id that makes the skin available.
    const char* downloadId;
    /// The main menu's background sequence that leaves room for the skin.
    const char* backgroundSequence;

    static constexpr bv::u32 kCount = 3;
    /// In the order the main menu matches a saved skin; the mods menu's
    /// skin index is the position here.
    static const SkinDownload kTable[kCount];

    /// The row whose name hashes to hash; null when none does.
    static const SkinDownload* FindByHash(bv::u32 hash);
};

// Defined here so other tables can be built from it at compile time.
inline constexpr SkinDownload SkinDownload::kTable[SkinDownload::kCount] = {
    {"CaptainGraw", "000002", "GrawSkin"},
    {"Kivvet", "000003", "KivvetSkin"},
    {"WumzelCroc", "000004", "CrocSkin"},
};

}  // namespace game
