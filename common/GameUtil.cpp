/*
 * Holds the title's clip and sequence naming rules over tables fixed at compile time, comparing
 * every text whole and byte for byte. Number clip names are built into kNumberClips by
 * MakeNumberClips, and NumberToSoundStringNa reaches them through the inverse of NumberAt. Letter
 * sequences are hashed piece by piece in SequenceHash, so no joined string is built. SeqReadTimeNa
 * turns a duration into number and unit names and queues each through AppendClip.
 */
#include "common/GameUtil.h"

#include "engine/foundation/HashString.h"
#include "engine/graphics/TileAnimation.h"
#include "framework/ClassFunc.h"
#include "framework/ClassFuncSeqItemWithParam.h"
#include "framework/PlayStreamingSoundSeqItem.h"
#include "framework/Sequencer.h"

#include <cstring>

namespace game {

namespace {

// Numbers with a clip: 0 to 100, then the hundreds 200 to 900.
constexpr bv::u32 kNumberCount = 109;

// Maps a table index to its number: 0..100 map to themselves and 101..108 to 200..900. Example:
// index 103 gives (103 - 99) * 100 = 400.
constexpr bv::u32 NumberAt(bv::u32 index)
{
    return index <= 100 ? index : (index - 99) * 100;
}

struct NumberClips {
    char name[2][kNumberCount][8];  ///< [0] "CANM…", [1] "CANE…"
};

constexpr NumberClips MakeNumberClips()
{
    // Zero-initialised, then filled. Every name is 7 characters plus its terminator, using all 8
    // bytes. Example: form 1 and index 105 give n = 600, so the bytes are C, A, N, E, 6, 0, 0.
    NumberClips t{};
    for (bv::u32 form = 0; form < 2; ++form) {
        for (bv::u32 i = 0; i < kNumberCount; ++i) {
            char* s = t.name[form][i];
            const bv::u32 n = NumberAt(i);
            s[0] = 'C';
            s[1] = 'A';
            s[2] = 'N';
            s[3] = form != 0 ? 'E' : 'M';
            s[4] = char('0' + n / 100);
            s[5] = char('0' + n / 10 % 10);
            s[6] = char('0' + n % 10);
            s[7] = '\0';
        }
    }
    return t;
}

constexpr NumberClips kNumberClips = MakeNumberClips();
// Checked at compile time: index 100 holds 100, so its last digit is '0', and index 108 holds 900,
// so its first digit is '9'.
static_assert(kNumberClips.name[1][100][6] == '0' && kNumberClips.name[0][108][4] == '9', "number table");

// No entry appears in both kDigraphs and kBlends, so CharToSeq's check order does not change its
// result.
const char* const kDigraphs[] = {"sh", "ch", "wh", "th", "ai", "ea", "ee", "oa"};
const char* const kBlends[] = {"sn", "pl", "cl", "fl", "sl", "gl", "tw", "tr", "gr", "cr", "dr",
                               "st", "sp", "sk", "sw", "ld", "nk", "nt", "mp", "ng", "nd"};
// Holds every blend and every digraph except "wh". So "wh" has a letter sequence in CharToSeq but
// gets the alert clip from LettersToSoundStringNa.
const char* const kLetterPairs[] = {"th", "ch", "sh", "sn", "pl", "cl", "fl", "sl", "gl", "tw",
                                    "tr", "gr", "cr", "dr", "st", "sp", "sk", "sw", "ld", "nk",
                                    "nt", "mp", "ng", "sc", "ck", "ll", "nd", "ss", "ai", "ea",
                                    "ee", "oa", "oi", "ou", "ow", "or", "ar", "aw"};
static_assert(sizeof(kLetterPairs) / sizeof(kLetterPairs[0]) == 38, "letter pairs");

// Each matched in lower case and in capitals.
const char* const kBadWords[] = {"cum", "fag", "fck", "sex", "pud", "tit", "koc", "cok", "cox",
                                 "kum", "dam", "dic", "dik", "dix", "dyc", "dyk", "foc", "fok",
                                 "fuc", "fuk", "fux", "jap", "lez", "ngr", "pis", "suc", "suk",
                                 "sux", "wop", "wus", "gin", "ale", "dvl", "god", "gay"};
static_assert(sizeof(kBadWords) / sizeof(kBadWords[0]) == 35, "filter words");

const char kNoClip[] = "";

char Upper(char c)
{
    // ASCII letters only; every other byte is returned unchanged.
    return c >= 'a' && c <= 'z' ? char(c - 'a' + 'A') : c;
}

template <size_t N>
bool InList(const char* text, const char* const (&list)[N])
{
    for (const char* entry : list)
        if (std::strcmp(text, entry) == 0)
            return true;
    return false;
}

// Ends early if text is shorter, since its '\0' never equals a capital. Example against "ale":
// "ALE" matches, "Ale" fails at the second byte, and "ALES" fails the final terminator check.
bool EqualsInCapitals(const char* text, const char* lowerWord)
{
    for (; *lowerWord != '\0'; ++text, ++lowerWord)
        if (*text != Upper(*lowerWord))
            return false;
    return *text == '\0';
}

// HashString(<letters in capitals> + suffix [+ "H"]).
bv::u32 SequenceHash(const char* letters, const char* suffix, bool hForm)
{
    // Capitals are fed in first, then the suffix, then an optional 'H'. Example: "sh", "_Digraph"
    // and true give the hash of "SH_DigraphH".
    bv::u32 hash = bv::kHashStart;
    for (; *letters != '\0'; ++letters)
        hash = bv::HashAppend(hash, Upper(*letters));
    hash = bv::HashAppend(hash, suffix);
    return hForm ? bv::HashAppend(hash, 'H') : hash;
}

void AppendClip(bvfw::Sequencer& sequencer, const char* clip)
{
    sequencer.AppendItem(new bvfw::PlayStreamingSoundSeqItem(clip, 1, 0, false, 100));
}

}  // namespace

const char* GameUtil::CharToSoundStringNa(const char* text)
{
    // Cast to unsigned so bytes above 127 compare as non-letters; an empty text has '\0' here and
    // gets the alert clip.
    const unsigned char c = static_cast<unsigned char>(text[0]);
    const bool letter = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
    return letter ? kNoClip : kAlertClip;
}

const char* GameUtil::NumberToSoundStringNa(bv::u32 number, bool eForm)
{
    // Inverts NumberAt: 400 gives 99 + 4 = 103. 100 takes the first branch, at index 100. Numbers
    // 101 to 199, uneven hundreds and anything above 900 get the alert clip.
    bv::u32 index;
    if (number <= 100)
        index = number;
    else if (number % 100 == 0 && number >= 200 && number <= 900)
        index = 99 + number / 100;
    else
        return kAlertClip;
    return kNumberClips.name[eForm ? 1 : 0][index];
}

bv::u32 GameUtil::CharToSeq(const char* text, bool hForm)
{
    const char c = text[0];
    // A single ASCII letter is hashed with its case as the suffix: "b" gives "B_Lower". Longer
    // texts and single non-letters go on to the lists, and an empty text matches neither.
    if (c != '\0' && text[1] == '\0') {
        if (c >= 'A' && c <= 'Z')
            return SequenceHash(text, "_Upper", hForm);
        if (c >= 'a' && c <= 'z')
            return SequenceHash(text, "_Lower", hForm);
    }
    if (InList(text, kDigraphs))
        return SequenceHash(text, "_Digraph", hForm);
    if (InList(text, kBlends))
        return SequenceHash(text, "_Blend", hForm);
    return bv::HashString("A_Lower");
}

const char* GameUtil::LettersToSoundStringNa(const char* text)
{
    return InList(text, kLetterPairs) ? kNoClip : kAlertClip;
}

bool GameUtil::IsBadWord(const char* text)
{
    // Two exact tests per word, the lower-case entry and its all-capitals form, so mixed case such
    // as "Ale" is not caught.
    for (const char* word : kBadWords)
        if (std::strcmp(text, word) == 0 || EqualsInCapitals(text, word))
            return true;
    return false;
}

void GameUtil::SeqReadTimeNa(bv::u32 seconds, bvfw::Sequencer& sequencer)
{
    // Example: 125 s gives 2 minutes and 5 seconds, queued as number 2, "minutes", number 5,
    // "seconds". 0 s queues nothing. Minute counts above 100 that are not round hundreds read as
    // the alert clip.
    const bv::u32 minutes = seconds / 60;
    const bv::u32 rest = seconds % 60;
    if (minutes != 0) {
        AppendClip(sequencer, NumberToSoundStringNa(minutes, false));
        // The singular unit is used only for exactly 1.
        AppendClip(sequencer, minutes == 1 ? kMinuteClip : kMinutesClip);
    }
    if (rest != 0) {
        AppendClip(sequencer, NumberToSoundStringNa(rest, false));
        AppendClip(sequencer, rest == 1 ? kSecondClip : kSecondsClip);
    }
}

bvfw::SequencerItem* GameUtil::SetVisibleItem(bv::TileAnimation* animation, bool visible)
{
    // Through bv::Animation: the binding converts the object back to that type.
    return new bvfw::ClassFuncSeqItemWithParam<bool>(
        &bvfw::ClassFuncWithParam<bv::Animation, bool, &bv::Animation::SetVisible>,
        static_cast<bv::Animation*>(animation), visible);
}

bvfw::SequencerItem* GameUtil::SetLoopItem(bv::TileAnimation* animation, bool loop)
{
    // The item keeps the animation pointer, so the animation must outlive the sequencer that runs
    // it.
    return new bvfw::ClassFuncSeqItemWithParam<bool>(
        &bvfw::ClassFuncWithParam<bv::TileAnimation, bool, &bv::TileAnimation::SetLoop>, animation, loop);
}

}  // namespace game
