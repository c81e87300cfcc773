#pragma once
// Menu M4, the window of scene 34: the six downloadable mods (the extra
// treasures, three character skins, replacement music, the teamwork trophy),
// each a picture with a check icon and, for those that can be switched off,
// a cross icon. Tapping a picture describes the mod (or says it is not
// available), the check switches it on, the cross off. A mod is available
// when its download package is installed or "Unlock All Unlockables" is on.
//
// Everything a mod does lives in the save record (skin and music hashes,
// the treasure and trophy switches, one used flag per mod), changed at once
// and written by the scene manager when the scene ends. Building the menu
// withdraws saved effects whose package has gone. Using two different mods
// earns achievement 5. Leaving (Home, B, the back button) ends the scene
// with exit reason 0. Game thread only.
//
// Script item ids: voice lines, flashes and waits carry 0 and are cancelled
// together by a new tap; an icon's final state carries 1 and survives that.

#include "common/M4Dialogue.h"
#include "common/ModData.h"
#include "common/MusicData.h"
#include "engine/sound/StreamingSound.h"
#include "framework/Menu.h"

#include <memory>
#include <vector>

namespace bv {
class TileAnimData;
}  // namespace bv

namespace bvfw {
class Button;
}  // namespace bvfw

namespace game {

/// Set by every construction of the mods menu; false at program start. The
/// "nothing available" introduction plays only while it is clear.
extern bool enteredDedideresMenuDuringThisSession;

class DedidEreMenu : public bvfw::Menu {
public:
    static constexpr bv::u32 kModCount = 6;
    static constexpr bv::u32 kBackButtonId = 1;

    /// One row of the mod table; lines are indices into M4Dialogue.
    struct ModRow {
        const char* name;
        const char* downloadId;
        bv::u16 group;
        bv::u16 index;
        bool hasOffSwitch;
        int lockedLine;
        int descriptionLine;
        /// Used when the platform locale is "en-gb".
        int descriptionLineGb;
    };
    static const ModRow kModTable[kModCount];

    /// Neither argument is used.
    DedidEreMenu(const char* unused1, const char* unused2);
    ~DedidEreMenu() override;

    /// True when the input was taken: always while paused or locked, for
    /// Home, B, Hint and the buttons that only click; the rest (touches after
    /// the mods have answered them) as the base menu answers.
    bool HandleInput() override;
    /// The base activation, then the script is dropped; the back button leaves.
    void Activate() override;
    /// The back sound, then the scene ends with exit reason 0.
    void Back() override;

    /// Describes the mod, or says it is not available; a mod that can be
    /// switched off shows how with a flashing demonstration, the others are
    /// switched on.
    void SayMod(ModData& mod);
    void ActivateMod(ModData& mod);
    void DeactivateMod(ModData& mod);
    /// Withdraws saved effects whose package has gone (unless everything is
    /// unlocked), then sets every mod's icons.
    void SetDedidereIconStates();
    /// Sets the icons of the mod and of the other mods of its group.
    void ActivateDedidereIconStates(ModData& mod);
    /// Plays the record's clip through the menu's own streaming sound.
    void PlayMusic(MusicData& record);

    const std::vector<ModData>& GetMods() const { return m_Mods; }
    bvfw::Button* GetBackButton() const { return m_pBackButton.get(); }
    bv::u32 GetModsUsed() const { return m_uModsUsed; }

private:
    /// The check icon holds "Locked".
    static bool IsLocked(const ModData& mod);
    static bool IsAvailable(const ModData& mod);
    /// The mod's switched-on state as the save record has it.
    static bool IsOn(const ModData& mod);
    /// Check "UnlitY", cross "LitX", at once.
    static void ShowOff(ModData& mod);
    /// Queues check and cross states with id 1.
    void QueueIconStates(ModData& mod, bool on);
    /// Queued at the end of a demonstration: the icons show the mod's state
    /// as it is by then.
    void ShowModState(ModData* mod);

    M4Dialogue m_Dialogue;
    bv::u32 m_uModsUsed;
    std::vector<ModData> m_Mods;
    bv::StreamingSound m_Music;
    std::unique_ptr<bvfw::Button> m_pBackButton;
    std::unique_ptr<bv::TileAnimData> m_pBackButtonData;
};

}  // namespace game
