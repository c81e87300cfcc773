/*
 * A linear search over the three rows; the first row whose name hashes to hash is returned.
 */
#include "common/SkinDownload.h"

namespace game {

const SkinDownload* SkinDownload::FindByHash(bv::u32 hash)
{
    for (const SkinDownload& row : kTable)
        if (bv::HashString(row.name) == hash)
            return &row;
    return nullptr;
}

}  // namespace game
