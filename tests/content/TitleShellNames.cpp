// What the reward and exit pop-ups and the title's cut-scenes load by name.

#include "common/BrevantLogoNis.h"
#include "common/GameExitPopUp.h"
#include "common/GameNisScene.h"
#include "common/GameRewardPopUp.h"
#include "common/GameTitleCardNis.h"
#include "common/IntroA1Scene.h"
#include "common/IntroA2Scene.h"
#include "common/IntroA3Scene.h"
#include "common/IntroA4Scene.h"
#include "common/OutroA5Scene.h"
#include "common/PelmarJrLogoNis.h"
#include "tests/support/ContentReferences.h"

#include <string>

// Each block names, through refs, what one part of the title loads by name. For the reward pop-up
// the caption point is looked up inside the badge sequence, so the badge animation must hold both.
BV_CONTENT_NAMES(RewardPopUp)
{
    using game::GameRewardPopUp;
    refs.Sequence(GameRewardPopUp::kBadgeAnimation, GameRewardPopUp::kBadgeSequence)
        .Point(GameRewardPopUp::kBadgeAnimation, GameRewardPopUp::kBadgeSequence, GameRewardPopUp::kCaptionPoint);
    // Both caption animations use the same sequence name, so each of the two must hold a sequence
    // called by it.
    refs.Sequence(GameRewardPopUp::kBadgeCaptionAnimation, GameRewardPopUp::kCaptionSequence);
    refs.Sequence(GameRewardPopUp::kLevelUpCaptionAnimation, GameRewardPopUp::kCaptionSequence);
    refs.Clip(GameRewardPopUp::kBadgeJingle).Clip(GameRewardPopUp::kLevelUpJingle);
}

BV_CONTENT_NAMES(ExitPopUp)
{
    using game::GameExitPopUp;
    refs.Sequence(GameExitPopUp::kBackground, "Idle");
    // The text and both button points are looked up in the background's Idle sequence, which must
    // carry all three.
    for (const char* point : {"Text", "YesButton", "NoButton"})
        refs.Point(GameExitPopUp::kBackground, "Idle", point);
    for (const char* question : {"Exit", "Main", "Activity"})
        refs.Sequence(GameExitPopUp::kCaptionAnimation, question);
    // Each of the two button animations must have all six state sequences, twelve names in all.
    for (const char* button : {GameExitPopUp::kYesAnimation, GameExitPopUp::kNoAnimation})
        for (const char* state : {"Active", "Inactive", "Select", "Trigger", "Activate", "Prompt"})
            refs.Sequence(button, state);
    refs.Clip(GameExitPopUp::kSelectClick).Clip(GameExitPopUp::kDefaultClick).Clip(GameExitPopUp::kBackClick);
}

BV_CONTENT_NAMES(TitleCutScenes)
{
    using namespace game;
    // GameNisScene::kClick is a file name, and the clip is named by the text before its last
    // ".ogg". A value such as "Tap.ogg" gives "Tap"; without ".ogg", rfind gives npos and substr
    // keeps the whole text.
    std::string click = GameNisScene::kClick;
    refs.Clip(click.substr(0, click.rfind(".ogg"))).Clip(GameNisScene::kHomeClick);
    for (const char* logo : {BrevantLogoNis::kAnimation, PelmarJrLogoNis::kAnimation, GameTitleCardNis::kAnimation})
        refs.Sequence(logo, "Idle");
    refs.Clip("QTNA0005");
    // One animation holds both the A1_Intro1 and the A5_Intro1 sequence.
    refs.Sequence(IntroA1Scene::kAnimation, "A1_Intro1").Sequence(IntroA1Scene::kAnimation, "A5_Intro1");
    refs.Sequence(OutroA5Scene::kAnimation, "Idle").Clip(OutroA5Scene::kSong);

    refs.Sequence(IntroA2Scene::kAnimation, "Idle").Sequence(IntroA2Scene::kFilmAnimation, "Idle");
    // Every cue in the scene's cue table adds its clip here, so a new cue is checked with no edit
    // to this list.
    for (const GameNisScene::Cue& cue : IntroA2Scene::kCues)
        refs.Clip(cue.clip);

    refs.Sequence(IntroA3Scene::kAnimation, "Idle").Sequence(IntroA3Scene::kAnimation, "CloseUp");
    for (const char* point : {"Bug0", "Bug1", "Bug2", "IntroBubble1", "IntroBubble2"})
        refs.Point(IntroA3Scene::kAnimation, "Idle", point);
    refs.Sequence("A3_Intro", "A3_Intro");
    for (const char* s : {"Idle", "IdleTalk", "ArmsFront", "Point", "Idle18Talk", "OneArm"})
        refs.Sequence("A3_Tollo", s);
    // Three bug animations with six sequences each give eighteen names.
    for (const char* bugs : {"A3_Bugs", "A3_BugsMid", "A3_BugsSml"})
        for (const char* s : {"Idle0", "Idle1", "Idle2", "Lookaround0", "Lookaround1", "Lookaround2"})
            refs.Sequence(bugs, s);
    refs.Sequence("A3_Bubble_Blue", "Blue_Spawn").Sequence("A3_Bubble_Blue", "Blue_Hover");
    refs.Sequence("A3_Gems", "Idle");
    for (const GameNisScene::Cue& cue : IntroA3Scene::kCues)
        refs.Clip(cue.clip);
    refs.Clip("SFX_BubblesFloatUp").Clip(IntroA3Scene::kMusic);

    // Unlike the other scenes, IntroA4's animation is checked for Intro and CloseUp, and its Tavi
    // point sits in the Intro sequence.
    refs.Sequence(IntroA4Scene::kAnimation, "Intro").Sequence(IntroA4Scene::kAnimation, "CloseUp");
    refs.Point(IntroA4Scene::kAnimation, "Intro", "Tavi");
    refs.Sequence("A4_Intro", "Idle").Sequence("A4_PA", "Bell");
    for (const char* s : {"LeanBack", "IdleTalk", "OneArm", "Nod", "Idle10Talk", "LeanFwd", "TwoArms", "LookUp", "Idle"})
        refs.Sequence("A4_Tavi", s);
    for (const GameNisScene::Cue& cue : IntroA4Scene::kCues)
        refs.Clip(cue.clip);
    refs.Clip(IntroA4Scene::kMusic);
}
