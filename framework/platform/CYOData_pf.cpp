// Platform side of the word store: who is playing decides whether a
// curriculum file is kept.

#include "framework/CYOData.h"

#include "device/CSystem.h"
#include "engine/foundation/AutomationPrintf.h"
#include "engine/foundation/BackupFile.h"

namespace bvfw {

void CYOData::OpenBackupFile(CYOStoreData* records, uint32_t count)
{
    if (m_pBackupFile)
        return;
    tPlayerID player;
    {
        ZKP::CSystem system;
        player = system.GetCurrentPlayerID();
    }
    // The guest (-1) and player 3 keep no curriculum file.
    m_bNoFile = player == -1 || player == 3;
    if (m_bNoFile)
        return;
    const std::string path = FilePath();
    if (path.empty()) {
        bv::AutomationPrintf("CYO: [CYOData.bin] no player data folder");
        return;
    }
    const uint64_t bytes = uint64_t(count) * sizeof(CYOStoreData);
    if (bytes > UINT32_MAX) {
        bv::AutomationPrintf("CYO: [%s] %u records do not fit a file", path.c_str(), unsigned(count));
        return;
    }
    m_pBackupFile.reset(new bv::BackupFile(path, uint32_t(bytes), records));
}

}  // namespace bvfw
