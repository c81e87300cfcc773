// make_monkey_save: writes player 0's save record into a device folder tree
// as the title itself would, past tap training and the first-run tour, so a
// monkey run starts where the activities are.
//
//   make_monkey_save --root DIR
//
// DIR is the host's --root (default grade and package id, as the host uses).

#include "common/GameSaveGame.h"
#include "device/DeviceControl.h"
#include "engine/foundation/PathRegistry.h"

#include <cstdio>
#include <filesystem>
#include <string>
#include <system_error>

int main(int argc, char** argv)
{
    if (argc != 3 || std::string(argv[1]) != "--root") {
        std::fprintf(stderr, "usage: make_monkey_save --root DIR\n");
        return 2;
    }
    device::Reset(device::ClockMode::Virtual);
    device::TeeDebugOutput(false);
    const device::DeviceFolders folders = device::FoldersUnder(argv[2]);
    std::error_code ec;
    std::filesystem::create_directories(folders.playerData, ec);
    if (ec) {
        std::fprintf(stderr, "make_monkey_save: cannot make %s: %s\n", folders.playerData.c_str(), ec.message().c_str());
        return 1;
    }
    device::SetFolders(folders);
    device::SetCurrentPlayer(0);
    device::SetPlayerGrade(0, device::kDefaultPlayerGrade);

    bv::PathRegistry::Create();
    game::GameSaveGame::Create();
    game::GameSaveGame& save = *game::GameSaveGame::s_pSaveGame;
    // A record on file is kept and only moved on.
    (void)save.ReadAllData();
    save.SetData_TapTrainingDone(true);
    save.SetData_FirstActivation(false);
    save.SetData_FirstExplorationVisit(false);
    save.SetData_FirstBadgeBookVisit(false);
    if (save.GetData_TitleStarts() == 0)
        save.SetData_TitleStarts(1);
    const bool written = save.WriteAllData();
    game::GameSaveGame::Destroy();
    bv::PathRegistry::Destroy();
    if (!written) {
        std::fprintf(stderr, "make_monkey_save: the record could not be written under %s\n", argv[2]);
        return 1;
    }
    return 0;
}
