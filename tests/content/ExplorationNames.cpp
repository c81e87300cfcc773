// What the exploration's screens, clip records and lip-sync table name, by
// walking the tables themselves.

#include "common/activity/a1/EX1Dialogue.h"
#include "common/activity/a1/EX1Sfx.h"
#include "common/activity/a1/EX2Dialogue.h"
#include "common/activity/a1/EX2Sfx.h"
#include "common/activity/a1/EX3Dialogue.h"
#include "common/activity/a1/EX3Sfx.h"
#include "common/activity/a1/EX4Dialogue.h"
#include "common/activity/a1/EX4Sfx.h"
#include "common/activity/a1/EX5Dialogue.h"
#include "common/activity/a1/EX5Sfx.h"
#include "common/activity/a1/EXNavigation.h"
#include "common/activity/a1/ExplorationLipSync.h"
#include "common/activity/a1/ExplorationObjectRow.h"
#include "tests/support/ContentReferences.h"

#include <cstring>
#include <string>

namespace {

// Record is default-constructed and sm_Names holds pointers to its string members. Empty members
// are skipped, so an unused slot is never checked as a clip.
template <class Record>
void Clips(bvtest::ContentReferences& refs)
{
    const Record r;
    for (auto name : Record::sm_Names)
        if (!(r.*name).empty())
            refs.Clip(r.*name);
}

typedef game::ExplorationObjectRow Row;

// The animation data of the screen object whose name starts the sequence
// name (the longest such): a lip-sync entry moves that object's animation.
const char* DataOfSequence(const std::string& sequence)
{
    // Finds the longest row name that prefixes the sequence. If a 4-character name and an
    // 8-character name both match, n = 8 > best = 4 wins. On equal lengths the strict > keeps the
    // first row found, and with no match the result stays nullptr.
    const char* data = nullptr;
    size_t best = 0;
    for (size_t s = 0; s < Row::kNumScreens; ++s)
        for (size_t i = 0; i < Row::sm_ScreenSizes[s]; ++i) {
            const Row& r = Row::sm_Screens[s][i];
            const size_t n = std::strlen(r.name);
            if (n > best && sequence.compare(0, n, r.name) == 0) {
                best = n;
                data = r.data;
            }
        }
    return data;
}

}  // namespace

// One call per record type; each adds every non-empty clip name its default record holds.
BV_CONTENT_NAMES(ExplorationRecords)
{
    Clips<game::EXNavigation>(refs);
    Clips<game::EX1Dialogue>(refs);
    Clips<game::EX1Sfx>(refs);
    Clips<game::EX2Dialogue>(refs);
    Clips<game::EX2Sfx>(refs);
    Clips<game::EX3Dialogue>(refs);
    Clips<game::EX3Sfx>(refs);
    Clips<game::EX4Dialogue>(refs);
    Clips<game::EX4Sfx>(refs);
    Clips<game::EX5Dialogue>(refs);
    Clips<game::EX5Sfx>(refs);
}

BV_CONTENT_NAMES(ExplorationScreens)
{
    // Indexed by screen, in the order of Row::sm_Screens.
    const char* layouts[Row::kNumScreens] = {"A1_Clickables", "A1_Clickables_EX2", "A1_Clickables_EX3",
                                             "A1_Clickables_EX4_Characters", "A1_Clickables_EX5_Group1"};
    for (size_t s = 0; s < Row::kNumScreens; ++s) {
        // s + 1 numbers the backgrounds from one: screen 0 uses A1_BG1 and its ambient sequence
        // A1_BG1_Idle.
        const std::string bg = "A1_BG" + std::to_string(s + 1);
        refs.Sequence(bg, "Idle").Sequence("A1_Ambients", bg + "_Idle").Animation(layouts[s]);
        for (size_t i = 0; i < Row::sm_ScreenSizes[s]; ++i) {
            const Row& r = Row::sm_Screens[s][i];
            refs.Sequence(r.data, r.name).Rect(r.data, r.name, "Hotspot0").Point(r.data, r.name, "Origin");
            // Arrow rows also need their unlit _Off sequence on the same animation.
            if (r.list == Row::eArrow)
                refs.Sequence(r.data, std::string(r.name) + "_Off");
        }
    }
    // The layout points and the bottle's places are read from sequence 0.
    for (int b = 1; b <= 4; ++b)
        refs.Point("A1_Clickables", "A1_Layout", "Bottle" + std::to_string(b));
    refs.Point("A1_Clickables", "A1_Layout", "HighlightOrigin");
    refs.Point("A1_Clickables", "EX3_Highlight", "HighlightOrigin").Point("A1_Clickables", "EX1_Next", "HighlightOrigin");
    refs.Sequence("A1_Clickables", "EX4_Idle").Sequence("M6_ScreenWipe", "Idle");
    refs.Sequence("A1_Highlight", "EX2_TeamTreasureHunt");
}

BV_CONTENT_NAMES(ExplorationLipSync)
{
    for (const game::ExplorationLipSync& e : game::ExplorationLipSync::sm_Table)
        for (const char* s : e.sequences)
            if (s != nullptr) {
                const char* data = DataOfSequence(s);
                // A lip-sync sequence that no row's name prefixes is checked under the name "(no
                // object)" rather than skipped.
                refs.Sequence(data != nullptr ? data : "(no object)", s);
            }
}
