/*
 * Defines the constant scene tables the scene code reads: the story-mode and activity-mode scene
 * lists of bvfw::SceneData, and a per-scene music table of the title's own SceneData type. Each
 * row begins with a scene id. Rows are not sorted by id; in the story list, ids 9 to 11 come after
 * 20. The tables are const and are set up at static initialization.
 */
#include "common/GameSceneData.h"

namespace game {

// Stands in the music column of scenes that play no track; every such row shares this one pointer.
const char* const GameSceneData::kNoMusic = "NONE";

// The array's length comes from kStoryCount. If that is more than the 30 rows here, the rest are
// value-initialized; if it is fewer, the build fails. Ids 16 and 17 share the name
// TeamTreasureHunt.
const bvfw::SceneData GameSceneData::StoryMode[kStoryCount] = {
    {12, "Exploration", {31, 31, 12, 0, 0, 12, 12}, 0},
    {13, "DiraDeza", {12, 12, 20, 0, 0, 12, 0}, 0},
    {14, "ZimbleValley", {12, 12, 20, 0, 0, 12, 0}, 0},
    {15, "RiduVariv", {12, 12, 20, 0, 0, 12, 0}, 0},
    {16, "TeamTreasureHunt", {12, 12, 17, 0, 0, 12, 0}, 0},
    {17, "TeamTreasureHunt", {12, 12, 30, 0, 0, 12, 0}, 0},
    {18, "TreasureRoom", {12, 12, 12, 0, 0, 12, 0}, 0},
    {19, "NumberMystery", {12, 12, 12, 0, 0, 12, 0}, 0},
    {20, "TreasureChest", {12, 12, 12, 0, 0, 12, 0}, 0},
    {9, "Brevant", {0, 31, 10, 0, 0, 31, 0}, 0},
    {10, "Title", {0, 31, 31, 0, 0, 31, 0}, 0},
    {11, "PelmarJr", {0, 31, 10, 0, 0, 31, 0}, 0},
    {31, "MainMenu", {31, 31, 12, 0, 0, 0, 0}, 0},
    {32, "ActivityPicker", {31, 31, 31, 0, 0, 31, 0}, 0},
    {33, "BadgeMenu", {31, 31, 31, 0, 0, 31, 0}, 0},
    {34, "DedidereMenu", {31, 31, 31, 0, 0, 31, 0}, 0},
    {36, "TapTraining", {31, 31, 31, 0, 0, 31, 0}, 0},
    {21, "A1Intro", {31, 12, 12, 0, 0, 31, 0}, 0},
    {22, "A1Outro", {31, 12, 12, 0, 0, 31, 0}, 0},
    {23, "A2Intro", {12, 12, 13, 0, 0, 31, 0}, 0},
    {24, "A2Outro", {12, 12, 13, 0, 0, 31, 0}, 0},
    {25, "A3Intro", {12, 12, 14, 0, 0, 31, 0}, 0},
    {26, "A3Outro", {12, 12, 14, 0, 0, 31, 0}, 0},
    {27, "A4Intro", {12, 12, 15, 0, 0, 31, 0}, 0},
    {28, "A4Outro", {12, 12, 15, 0, 0, 31, 0}, 0},
    {29, "A5Intro", {12, 12, 16, 0, 0, 31, 0}, 0},
    {30, "A5Outro", {12, 12, 20, 0, 0, 31, 0}, 0},
    {37, "PlayAgain - A1", {32, 32, 32, 0, 0, 32, 21}, 0},
    {38, "PlayAgain - A2", {32, 32, 32, 0, 0, 32, 23}, 0},
    {39, "PlayAgain - A3", {32, 32, 32, 0, 0, 32, 25}, 0},
};

// Nine rows with ids 12 to 20, the same ids as the first nine story rows, but with activity names
// and their own seven-number lists.
const bvfw::SceneData GameSceneData::ActivityMode[kActivityCount] = {
    {12, "Activity1", {31, 31, 14, 0, 0, 12, 12}, 0},
    {13, "Activity2", {32, 32, 32, 0, 0, 12, 0}, 0},
    {14, "Activity3", {12, 12, 20, 0, 0, 12, 0}, 0},
    {15, "Activity4", {12, 12, 20, 0, 0, 12, 0}, 0},
    {16, "Activity5S1", {32, 32, 17, 0, 0, 12, 0}, 0},
    {17, "Activity5S2", {32, 32, 32, 0, 0, 12, 0}, 0},
    {18, "TreasureRoom", {12, 12, 32, 0, 0, 12, 0}, 0},
    {19, "NumberMystery", {12, 12, 32, 0, 0, 12, 0}, 0},
    {20, "TreasureChest", {12, 12, 32, 0, 0, 12, 0}, 0},
};

// Uses the title's SceneData type, not bvfw::SceneData: each row pairs a scene id with a music
// file name or kNoMusic, a flag and a string. Ids 29, 30 and 37 to 39 from the story list have no
// row here, while 35 appears only here.
const SceneData GameSceneData::GameData[kMusicCount] = {
    {12, "MUS_Exploring.ogg", false, ""},
    {13, "MUS_DiraDeza.ogg", true, "1"},
    {14, kNoMusic, false, "2"},
    {15, kNoMusic, false, "3"},
    {16, "MUS_TeamTreasureHunt", true, ""},
    {17, "MUS_TeamTreasureHunt", true, ""},
    {18, kNoMusic, false, ""},
    {19, kNoMusic, false, ""},
    {20, kNoMusic, false, ""},
    {31, "MUS_Menu.ogg", false, ""},
    {32, kNoMusic, false, ""},
    {33, kNoMusic, false, ""},
    {34, kNoMusic, false, ""},
    {35, "MUS_Exploring.ogg", false, ""},
    {36, "MUS_Exploring.ogg", false, ""},
    {21, kNoMusic, false, ""},
    {22, kNoMusic, false, ""},
    {23, kNoMusic, false, ""},
    {24, kNoMusic, false, ""},
    {25, kNoMusic, false, ""},
    {26, kNoMusic, false, ""},
    {27, kNoMusic, false, ""},
    {28, kNoMusic, false, ""},
};

}  // namespace game
