#pragma once
// Activity 5's first stage, the map puzzle (scene 16, activity id 16): the
// child rebuilds a torn treasure map by dragging 3, 5 or 7 pieces onto their
// places on the map. The map follows the one last completed (beach, jungle,
// peak, then the beach again); a map's first puzzle has 3 pieces, later ones
// a drawn level that never repeats the last drawn one. The scene picks map
// and level from the save record, sets the device's view frame to the map,
// shows the background, builds the board (A5S1PuzzleMap) and runs the
// question flow (A5S1QuestionManager); it forwards stylus and Hint, lets a
// touch cut short the introduction and the wrong-drop lines, and shows a
// stylus prompt on a D-pad press.
//
// Made by the title's scene factory for scene 16 and deleted when the scene
// manager leaves it. It runs the framework scene's Enter and Update, not the
// common layer's (whose own sequencer does not run here). Pause does nothing
// and Resume drops a held piece where it is; a lock sends a held piece back
// to its start. The frame: input handlers first (only while unlocked), then
// Update. Game thread only.

#include "common/GameActivityScene.h"
#include "common/activity/a5/A5S1Dialogue.h"
#include "common/activity/a5/A5S1QuestionManager.h"
#include "engine/foundation/Types.h"
#include "engine/foundation/Vector2.h"

#include <memory>
#include <string>

namespace bv {
class TileAnimation;
}

namespace game {

class A5S1PuzzleMap;
class GameSaveGame;

class A5S1Scene : public GameActivityScene {
public:
    static constexpr unsigned short kMapCount = 3;

    /// The map after the hunt location (0 to 3): 1, 2, 3, then 1 again; any
    /// larger location is taken as 3.
    static unsigned short ChooseMap(bv::u32 huntLocation);
    /// The level of map for the record: 1 on a fresh record or a map's first
    /// visit (nothing written); otherwise drawn after seeding the generator
    /// with the time, never the saved last level, and saved as it.
    static unsigned short ChooseLevel(GameSaveGame* save, unsigned short map);
    /// "TTHBeach", "TTHJungle", "TTHPeak" for maps 1 to 3.
    static const char* ViewFrameName(unsigned short map);

    /// Sets the device's view frame to the map the record points at.
    explicit A5S1Scene(bool firstVisit);
    /// Empties the script first (its items point at the scene's animations),
    /// then takes each animation out of the engine before deleting it.
    ~A5S1Scene() override;

    void Update(bv::u32 dt) override;
    /// Map, level, background, stylus prompt, board, the introduction; then
    /// the framework scene's Enter.
    void Enter() override;
    void Leave() override;
    /// Nothing: a drag is not paused.
    void Pause() override;
    /// A stylus up at (0, 0): a held piece is judged where it lies.
    void Resume() override;
    /// Also puts a held piece back where it was picked up, unjudged: the
    /// lock would swallow its stylus up.
    void LockInput() override;
    void UnlockInput() override;
    /// The back button, then always the board.
    void StylusDown(bv::Vector2 p) override;
    void StylusUp(bv::Vector2 p) override;
    void PressedHint() override;

    bv::TileAnimation* GetBackground() const { return m_pBackground.get(); }
    /// Null before Enter.
    A5S1PuzzleMap* GetPuzzleMap() const { return m_pPuzzleMap.get(); }
    A5S1QuestionManager& GetQuestionManager() { return m_QuestionManager; }
    const A5S1Dialogue& GetDialogue() const { return m_Dialogue; }
    /// "Level_" and the level: the background's sequence.
    const std::string& GetLevelName() const { return m_LevelName; }
    bv::TileAnimation* GetStylusPrompt() const { return m_pStylusPrompt.get(); }

private:
    /// The tests rebuild the board at a chosen level through it.
    friend struct A5S1SceneInspector;


    A5S1Dialogue m_Dialogue;
    A5S1QuestionManager m_QuestionManager;
    std::string m_LevelName;
    std::unique_ptr<bv::TileAnimation> m_pBackground;
    std::unique_ptr<A5S1PuzzleMap> m_pPuzzleMap;
    std::unique_ptr<bv::TileAnimation> m_pStylusPrompt;
};

}  // namespace game
