// The voice-over helpers: number, letter and time clips, letter sequences and
// the word filter, checked against names spelled out independently, and the
// time reading played through the sound manager and the audio stand-in.

#include "common/GameSoundManager.h"
#include "common/GameUtil.h"
#include "engine/foundation/HashString.h"
#include "engine/sound/SoundManager.h"
#include "framework/Sequencer.h"
#include "tests/common/ClipsHeard.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <string>
#include <vector>

using game::GameUtil;

namespace {

// The clip name returned when no clip matches the input.
const std::string kAlert = "L_OROM_AlertSfx_6";

// The prefix plus the number padded to three digits: ("CANM", 5) gives CANM005, and 100 gives
// CANM100.
std::string Printed(const char* prefix, unsigned n)
{
    char buf[16];
    std::snprintf(buf, sizeof buf, "%s%03u", prefix, n);
    return buf;
}

TEST(GameUtil, NumberClipsCoverZeroToAHundredAndTheHundreds)
{
    int withClip = 0;
    for (unsigned n = 0; n <= 1100; ++n) {
        SCOPED_TRACE(n);
        // 0 to 100 and the hundreds up to 900 have clips: 101 + 8 = 109.
        const bool listed = n <= 100 || (n <= 900 && n % 100 == 0);
        withClip += listed;
        EXPECT_EQ(GameUtil::NumberToSoundStringNa(n, false), listed ? Printed("CANM", n) : kAlert);
        EXPECT_EQ(GameUtil::NumberToSoundStringNa(n, true), listed ? Printed("CANE", n) : kAlert);
    }
    EXPECT_EQ(withClip, 109);
    // Values far past the table, including the top bit set and the maximum, give the alert.
    for (unsigned n : {1000u, 0xFFFFFFFFu, 0x80000000u, 100000u})
        EXPECT_EQ(GameUtil::NumberToSoundStringNa(n, false), kAlert) << n;
    // STREQ compares the returned C string's text.
    EXPECT_STREQ(GameUtil::NumberToSoundStringNa(100, true), "CANE100");
    EXPECT_STREQ(GameUtil::NumberToSoundStringNa(900, false), "CANM900");
}

TEST(GameUtil, OnlyTheFirstByteDecidesALetterClip)
{
    const struct {
        const char* text;
        bool letter;
    } cases[] = {{"a", true}, {"Z", true}, {"m42", true}, {"B!", true}, {"", false}, {"7a", false},
                 {"@", false}, {"[", false}, {"`", false}, {"{", false}, {"\xC3\xA9", false}, {"\x80", false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_STREQ(GameUtil::CharToSoundStringNa(c.text), c.letter ? "" : kAlert.c_str());
    }
}

TEST(GameUtil, LetterSequencesAreNamedByCaseAndKind)
{
    for (char c = 'A'; c <= 'Z'; ++c) {
        // The sequence name always uses the upper-case letter. Case shows only in the Upper or
        // Lower suffix, and the flag appends H.
        const std::string up(1, c), low(1, char(std::tolower(c)));
        SCOPED_TRACE(up);
        EXPECT_EQ(GameUtil::CharToSeq(up.c_str(), false), bv::HashString((up + "_Upper").c_str()));
        EXPECT_EQ(GameUtil::CharToSeq(up.c_str(), true), bv::HashString((up + "_UpperH").c_str()));
        EXPECT_EQ(GameUtil::CharToSeq(low.c_str(), false), bv::HashString((up + "_Lower").c_str()));
        EXPECT_EQ(GameUtil::CharToSeq(low.c_str(), true), bv::HashString((up + "_LowerH").c_str()));
    }
    const struct {
        const char* text;
        const char* name;
    } pairs[] = {{"sh", "SH_Digraph"}, {"ch", "CH_Digraph"}, {"wh", "WH_Digraph"}, {"th", "TH_Digraph"},
                 {"ai", "AI_Digraph"}, {"ea", "EA_Digraph"}, {"ee", "EE_Digraph"}, {"oa", "OA_Digraph"},
                 {"sn", "SN_Blend"},   {"pl", "PL_Blend"},   {"cl", "CL_Blend"},   {"fl", "FL_Blend"},
                 {"sl", "SL_Blend"},   {"gl", "GL_Blend"},   {"tw", "TW_Blend"},   {"tr", "TR_Blend"},
                 {"gr", "GR_Blend"},   {"cr", "CR_Blend"},   {"dr", "DR_Blend"},   {"st", "ST_Blend"},
                 {"sp", "SP_Blend"},   {"sk", "SK_Blend"},   {"sw", "SW_Blend"},   {"ld", "LD_Blend"},
                 {"nk", "NK_Blend"},   {"nt", "NT_Blend"},   {"mp", "MP_Blend"},   {"ng", "NG_Blend"},
                 {"nd", "ND_Blend"}};
    for (const auto& p : pairs) {
        SCOPED_TRACE(p.text);
        // Each listed pair maps to its digraph or blend name, with H appended when the flag is
        // set.
        EXPECT_EQ(GameUtil::CharToSeq(p.text, false), bv::HashString(p.name));
        EXPECT_EQ(GameUtil::CharToSeq(p.text, true), bv::HashString((std::string(p.name) + "H").c_str()));
    }
    // Anything else, including upper or mixed case, the empty string, three letters, a space and
    // ck, falls back to A_Lower whatever the flag.
    const bv::u32 fallback = bv::HashString("A_Lower");
    for (const char* other : {"Sh", "SH", "", "ck", "b ", "bb", "ab", "1", "shh", " s"}) {
        SCOPED_TRACE(other);
        EXPECT_EQ(GameUtil::CharToSeq(other, false), fallback);
        EXPECT_EQ(GameUtil::CharToSeq(other, true), fallback);
    }
}

TEST(GameUtil, OnlyTheListedLowerCasePairsHaveALetterClip)
{
    // 38 pairs, which differ from CharToSeq's list. sc, ck, ll, ss, oi, ou, ow, or, ar and aw have
    // clips but no sequence, and wh has a sequence but no clip.
    const std::vector<std::string> listed = {"th", "ch", "sh", "sn", "pl", "cl", "fl", "sl", "gl", "tw",
                                             "tr", "gr", "cr", "dr", "st", "sp", "sk", "sw", "ld", "nk",
                                             "nt", "mp", "ng", "sc", "ck", "ll", "nd", "ss", "ai", "ea",
                                             "ee", "oa", "oi", "ou", "ow", "or", "ar", "aw"};
    int empty = 0;
    // All 676 lower-case pairs are tried; only the listed ones get the empty name.
    for (char a = 'a'; a <= 'z'; ++a) {
        for (char b = 'a'; b <= 'z'; ++b) {
            const std::string pair{a, b};
            const bool inList = std::find(listed.begin(), listed.end(), pair) != listed.end();
            const std::string clip = GameUtil::LettersToSoundStringNa(pair.c_str());
            EXPECT_EQ(clip, inList ? "" : kAlert) << pair;
            empty += clip.empty();
        }
    }
    EXPECT_EQ(empty, 38);
    // Upper or mixed case, a single letter, three letters or a trailing space give the alert.
    for (const char* other : {"TH", "Th", "t", "", "thh", "th "})
        EXPECT_EQ(GameUtil::LettersToSoundStringNa(other), kAlert) << other;
}

TEST(GameUtil, TheWordFilterMatchesWholeWordsInOneCase)
{
    // 35 three-letter words.
    const char* const words[] = {"cum", "fag", "fck", "sex", "pud", "tit", "koc", "cok", "cox", "kum", "dam", "dic",
                                 "dik", "dix", "dyc", "dyk", "foc", "fok", "fuc", "fuk", "fux", "jap", "lez", "ngr",
                                 "pis", "suc", "suk", "sux", "wop", "wus", "gin", "ale", "dvl", "god", "gay"};
    for (const char* w : words) {
        std::string upper = w, first = w;
        for (char& c : upper)
            c = char(std::toupper(c));
        first[0] = char(std::toupper(first[0]));
        SCOPED_TRACE(w);
        // Only the all-lower and all-upper forms match. A capital first letter, a trailing s and
        // the two-letter prefix do not.
        EXPECT_TRUE(GameUtil::IsBadWord(w));
        EXPECT_TRUE(GameUtil::IsBadWord(upper.c_str()));
        EXPECT_FALSE(GameUtil::IsBadWord(first.c_str()));
        EXPECT_FALSE(GameUtil::IsBadWord((std::string(w) + "s").c_str()));
        EXPECT_FALSE(GameUtil::IsBadWord((upper + "S").c_str()));
        EXPECT_FALSE(GameUtil::IsBadWord(std::string(w).substr(0, 2).c_str()));
    }
    // Mixed case and a leading space do not match either.
    for (const char* clean : {"cat", "", "dog", "Sex", "sEX", " sex"})
        EXPECT_FALSE(GameUtil::IsBadWord(clean)) << clean;
}

// Makes the listed clips available and creates the game's sound manager, through which the time
// reading plays.
class SeqReadTimeTest : public bvtest::ClipsHeardTest {
protected:
    void SetUp() override
    {
        bvtest::ClipsHeardTest::SetUp();
        Clips({"CANM001", "CANM002", "CANM005", "CANM100", "CANA0309", "CANA0310", "CANA0311", "CANA0312", kAlert});
        game::GameSoundManager::Create();
    }
};

TEST_F(SeqReadTimeTest, ClipsReadTheDurationOneAfterAnother)
{
    // Time is read as minutes, then seconds, each a number clip followed by a unit clip. CANA0309
    // follows one minute and CANA0310 more than one; CANA0311 follows one second and CANA0312
    // more. Worked: 125 s is CANM002 CANA0310 CANM005 CANA0312. 6060 s is 101 minutes, which has
    // no number clip, so the alert plays before the unit.
    const struct {
        bv::u32 seconds;
        std::vector<std::string> clips;
    } cases[] = {
        {0, {}},
        {1, {"CANM001", "CANA0311"}},
        {60, {"CANM001", "CANA0309"}},
        {61, {"CANM001", "CANA0309", "CANM001", "CANA0311"}},
        {125, {"CANM002", "CANA0310", "CANM005", "CANA0312"}},
        {6000, {"CANM100", "CANA0310"}},
        {6060, {kAlert, "CANA0310"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.seconds);
        bvfw::Sequencer s;
        GameUtil::SeqReadTimeNa(c.seconds, s);
        // Audio calls are cleared after queueing, so every expected clip must start during the
        // frames below.
        device::ClearAudioCalls();
        int frames = 0;
        // Each frame advances the audio by 33 ms, then updates the sequencer. The cap of 200
        // frames ends a sequence that never empties.
        for (; !s.IsEmpty() && frames < 200; ++frames) {
            Frame(33);
            s.Update(33);
            // At most one voice plays at a time, so each clip waits for the one before it.
            EXPECT_LE(device::PlayingVoiceCount(), 1u) << "clips overlap in frame " << frames;
        }
        EXPECT_TRUE(s.IsEmpty());
        EXPECT_EQ(Started(), c.clips);
        // Each 200 ms clip is waited for: several frames apiece.
        EXPECT_GE(frames, int(c.clips.size()) * 6);
        for (const device::AudioCall& call : device::AudioCalls()) {
            if (call.kind == device::AudioCall::StartFile) {
                // Every clip starts at priority 100.
                EXPECT_EQ(call.priority, 100);
            }
        }
    }
    // No debug line reports a failure across all the cases.
    for (const std::string& line : device::DebugLines())
        EXPECT_EQ(line.find("Failed"), std::string::npos) << line;
}

TEST_F(SeqReadTimeTest, ClipsGoBehindWhatTheSequencerAlreadyHolds)
{
    bvfw::Sequencer s;
    // The second reading, 120 s or two minutes, plays after the first instead of replacing it.
    GameUtil::SeqReadTimeNa(1, s);
    GameUtil::SeqReadTimeNa(120, s);
    device::ClearAudioCalls();
    for (int frames = 0; !s.IsEmpty() && frames < 200; ++frames) {
        Frame(33);
        s.Update(33);
    }
    EXPECT_EQ(Started(), (std::vector<std::string>{"CANM001", "CANA0311", "CANM002", "CANA0310"}));
}

}  // namespace
