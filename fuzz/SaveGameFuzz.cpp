// The save record from arbitrary files: the input is split into the main copy
// and, when its first byte is odd, a companion (".bak"). Whatever they hold,
// reading leaves a record of this title, every accessor answers, and a save
// afterwards leaves a whole record of this title on file.

#include "common/GameSaveGame.h"
#include "device/DeviceControl.h"
#include "engine/foundation/PathRegistry.h"
#include "fuzz/FuzzInputFile.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

namespace {

// The player's data folder inside the input's folder (player 0, grade 3).
// Made after the input file, so it goes first at exit and the input's folder
// is empty when that goes.
struct PlayerFolder {
    explicit PlayerFolder(const std::string& root)
    {
        device::DeviceFolders folders;
        folders.playerData = root;
        device::SetFolders(folders);
        device::SetCurrentPlayer(0);
        device::SetPlayerGrade(0, 3);
        bv::PathRegistry::Create();
        const std::string folder = bv::PathRegistry::sm_pInstance->m_playerDataPath;
        top = root + "/0";
        main = std::filesystem::relative(folder + "/SaveGame.bin", root).string();
        companion = main + ".bak";
    }
    ~PlayerFolder()
    {
        std::error_code ignored;
        std::filesystem::remove_all(top, ignored);
    }
    std::string top;
    /// Relative to the input's folder.
    std::string main;
    std::string companion;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static bvfuzz::FuzzInputFile input("savefuzz", "unused");
    static const PlayerFolder folder(input.Folder());
    const std::string bak = input.Folder() + "/" + folder.companion;
    std::remove(bak.c_str());
    std::string path;
    if (size > 0 && (data[0] & 1) != 0) {
        const size_t half = size / 2;
        path = input.WriteSibling(folder.main.c_str(), data, half);
        input.WriteSibling(folder.companion.c_str(), data + half, size - half);
    } else {
        path = input.WriteSibling(folder.main.c_str(), data, size);
    }

    game::GameSaveGame::Create();
    game::GameSaveGame& save = *game::GameSaveGame::s_pSaveGame;
    save.ReadAllData();
    if (!save.ValidateData())
        std::abort();
    volatile uint32_t sink = 0;
    for (int i = -1; i <= 41; ++i) {
        sink = sink + save.GetData_ActivityLevel(i) + save.GetData_ActivitySublevel(i) + save.GetData_ActivityRound(i) +
               save.GetData_ActivityCa(i) + save.GetData_ActivityWa(i) + save.GetData_Badge(i) +
               save.GetData_SceneCount(i) + save.GetData_SceneCompleted(i) + save.GetData_Achievements(i) +
               save.GetData_ModUsed(i) + save.GetData_FirstLocationVisit(i) + save.GetData_ActivityEntries(i);
    }
    sink = sink + save.GetData_Dubloons() + save.GetData_PlayTime() + save.GetData_MusicHash() + save.IsNewGame();
    (void)sink;
    save.SetData_Dubloons(save.GetData_Dubloons() + 1);
    if (!save.WriteAllData())
        std::abort();
    game::GameSaveGame::Destroy();

    // Whatever was read, the file now holds a whole record of this title.
    FILE* f = std::fopen(path.c_str(), "rb");
    if (f == nullptr)
        std::abort();
    unsigned char stored[405];
    const size_t got = std::fread(stored, 1, sizeof(stored), f);
    std::fclose(f);
    if (got != 404 || stored[0] != 'V' || stored[1] != 'U' || stored[2] != 'X' || stored[3] != 0)
        std::abort();
    return 0;
}
