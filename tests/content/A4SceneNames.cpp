// The tangram ship scene: the map, the overlay of every outline, the tray
// with its piece points, the hero's moves, the cannon finish, the outro's
// sets, and every clip the scene and its question flow play.

#include "common/activity/a4/A4Dialogue.h"
#include "common/activity/a4/A4Names.h"
#include "common/activity/a4/A4PAGroups.h"
#include "tests/support/ContentReferences.h"

#include <string>

BV_CONTENT_NAMES(A4Scene)
{
    using game::A4Names;

    // Both the Idle and Outro backgrounds must carry the Origin and Tavi points.
    for (const char* seq : {"Idle", "Outro"})
        refs.Point("A4_Background", seq, "Origin").Point("A4_Background", seq, "Tavi");
    // Each group type is named twice, once with puzzle false and once with true, so the overlay
    // needs twice kGroupTypeCount sequences.
    for (bv::u32 type = 0; type < game::A4PAGroups::kGroupTypeCount; ++type)
        for (bool puzzle : {false, true})
            refs.Sequence("A4_OverlayBackground", A4Names::GetGroupTypeName(type, puzzle));
    // Both HUD states hold the same two object points.
    for (const char* seq : {"On", "Off"})
        refs.Point("A4_Hud", seq, "Object_0").Point("A4_Hud", seq, "Object_1");
    refs.Sequence("A4_Ambients", "Idle").Point("CannonComplete", "Idle", "Origin");
    for (const char* move : {"Idle", "Bob", "OneArm", "Idle10Talk", "TwoArms", "LeanFwd", "Idle8", "Nod"})
        refs.Point("A4_Tavi", move, "Origin");
    refs.Sequence("A4_PA", "Bell").Sequence("Stylus", "Show");

    refs.Sequence("A4_OutroGraw", "Idle").Point("A4_OutroSwells", "Idle", "Grimsail");
    refs.Point("A4_OutroGrimsail", "Idle", "Origin").Sequence("A4_OutroTavi", "Idle");
    refs.Sequence("A4_OutroVessa", "Idle");
    for (const char* seq : {"CloudStart", "CloudLoop", "SwellsStart", "SwellsLoop", "Foreground"})
        refs.Sequence("A4_OutroFG", seq);

    // A default-built record is read, so its names are the ones the record sets up when
    // constructed.
    const game::A4Dialogue dialogue;
    for (const std::string& clip : dialogue.m_sPraise)
        refs.Clip(clip);
    // The single clip fields are listed by hand; a new field in the record is checked only once it
    // is added to this list.
    for (const std::string* clip :
         {&dialogue.m_sLastPuzzle, &dialogue.m_sGrawLine1, &dialogue.m_sGrawLine2, &dialogue.m_sFirstInstruction,
          &dialogue.m_sMissReminder, &dialogue.m_sFirstWrong, &dialogue.m_sSecondWrongFits,
          &dialogue.m_sSecondWrongDistractor, &dialogue.m_sShowPiece, &dialogue.m_sShowArea, &dialogue.m_sHint})
        refs.Clip(*clip);
    // One voice-over per piece type and one effect per group, each derived from its index.
    for (bv::u32 type = 0; type < A4Names::kPieceTypeCount; ++type)
        refs.Clip(A4Names::GetObjectVoByType(type));
    for (bv::u32 group = 0; group < game::A4PAGroups::kGroupCount; ++group)
        refs.Clip(A4Names::GetSFXFromGroupName(group));
    // The scene and its question flow play these by literal name.
    for (const char* clip : {"MUS_RiduVariv", "SFX_ShipWakeLoop", "h_OROM_MenuSelectSfx_6", "SFX_SpyOverlayOpen",
                             "QTNA0118", "QTNA1100", "SFX_VessaHappyBell", "QTNA1055", "QTNA0228", "SFX_WaterCannon",
                             "QTNA1080", "h_OROM_DefaultClickSfx_6", "SFX_SpyOverlayClose",
                             "h_OROM_CorrectAnswerSfx_6", "PEL_WrongAnswerSfx"})
        refs.Clip(clip);
}
