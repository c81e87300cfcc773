// The bubble-popping scene: its scenery, Tollo's moves, the tally, Graw, the
// bubbles of every colour with their content and pop sequences, its sounds;
// and the common activity layer's prompts that every activity scene loads.

#include "common/activity/a3/A3Scene.h"
#include "common/activity/a3/BubbleObject.h"
#include "tests/support/ContentReferences.h"

#include <string>

BV_CONTENT_NAMES(A3Scene)
{
    using game::A3Scene;
    using game::BubbleObject;

    refs.Sequence("A3_Background", "Idle");
    // The scene reads each of these points from the background's Idle sequence.
    for (const char* point : {"Origin", "Bug0", "Bug1", "Bug2", "MIN", "MAX", "SpawnMIN", "SpawnMAX"})
        refs.Point("A3_Background", "Idle", point);
    refs.Sequence("A3_Ambients", "A1_BG3_Idle").Sequence("A3_Gems", "Idle").Sequence("A3_PixieDust", "Idle");
    // Three bug sets times three idles give nine sequences.
    for (const char* bugs : {"A3_BugsMid", "A3_Bugs", "A3_BugsSml"})
        for (const char* idle : {"Idle0", "Idle1", "Idle2"})
            refs.Sequence(bugs, idle);
    refs.Sequence("A3_BonusRoundFog", "Idle");

    refs.Sequence("A3_Tollo", "Idle").Sequence("A3_Tollo", "Nod");
    // Both tables have four rows, read by index 0 to 3; a row's moves array may end in null
    // entries, and those are skipped, so a row can list fewer moves than the array holds.
    for (const auto* table : {A3Scene::s_WrongAnswerLines, A3Scene::s_RightAnswerLines})
        for (int choice = 0; choice < 4; ++choice)
            for (const char* move : table[choice].moves)
                if (move != nullptr)
                    refs.Sequence("A3_Tollo", move);

    for (const char* seq : {"Idle", "on", "score", "off"})
        refs.Sequence("A3_SpinningTally", seq);
    refs.Point("A3_SpinningTally", "Idle", "left").Point("A3_SpinningTally", "Idle", "right");
    // Digits 0 to 9 give Number0 through Number9.
    for (int digit = 0; digit < 10; ++digit)
        refs.Sequence("A3_SpinningTally", "Number" + std::to_string(digit));

    for (const char* seq : {"FlyIn", "Hover", "FlyOut", "EndOfGame"})
        refs.Sequence("A3_Graw", seq);

    // Colours run from 0 to 12 inclusive, thirteen in all; each colour's set is "A3_Bubble_" plus
    // its name, and its seven sequences each need both points, fourteen point names per colour.
    for (bv::u32 colour = 0; colour <= 12; ++colour) {
        const std::string name = BubbleObject::GetAnimBGFromColour(colour);
        const std::string set = "A3_Bubble_" + name;
        for (const char* suffix : {"", "_Spawn", "_Hover", "_Bounce0", "_Bounce1", "_Bounce2", "_Bounce3"})
            refs.Point(set, name + suffix, "Origin").Point(set, name + suffix, "TypeOrigin");
        // The popped name comes from a separate lookup, so it can differ from the colour's set
        // name.
        refs.Sequence("A3_BubblePopped", BubbleObject::GetAnimPoppedBGFromColour(colour) + "_Pop");
    }
    // Types 0 to 53 inclusive are tried; a type whose name is empty adds nothing.
    for (bv::u32 type = 0; type <= 53; ++type) {
        const std::string name = BubbleObject::GetAnimTypeString(type);
        if (!name.empty())
            refs.Sequence("A3_BubbleAssets", name);
    }

    refs.Sequence("Stylus", "Show");
    refs.Clip("SFX_GasPop").Clip("SFX_BubblesFloatUp").Clip("SFX_PixieDust").Clip("SFX_GrawPropLoop");
    refs.Clip("SFX_SwampAmbientLoop").Clip("QTNA0228");
}

// The prompts are listed apart from any one scene; Stylus Show appears here and in the scene list
// above.
BV_CONTENT_NAMES(ActivityScenePrompts)
{
    refs.Sequence("DPad", "Idle").Sequence("DPad", "IdleHighlight");
    refs.Sequence("Stylus", "Show").Sequence("Stylus", "Blank");
    refs.Sequence("TrainingOverlay", "Idle").Sequence("TrainingOverlay", "Flash");
    refs.Sequence("BackButton", "Active");
}
