#include "common/SkinDownload.h"

namespace game {

const SkinDownload SkinDownload::kTable[kCount] = {
    {"CaptainGraw", "000002", "GrawSkin"},
    {"Kivvet", "000003", "KivvetSkin"},
    {"WumzelCroc", "000004", "CrocSkin"},
};

const SkinDownload* SkinDownload::FindByHash(bv::u32 hash)
{
    for (const SkinDownload& row : kTable)
        if (bv::HashString(row.name) == hash)
            return &row;
    return nullptr;
}

}  // namespace game
