#pragma once
// The title's naming rules for voice clips of numbers, letters and times, the
// letter-animation sequence names, and the three-letter word filter. Static
// operations over tables fixed in code; never instantiated by the title.
// Returned names point into those tables and stay valid for the whole run.
// Texts are compared whole, byte for byte, case-sensitively; a null text is
// not accepted. Also the script items several scenes queue. Game thread only
// (SeqReadTimeNa queues on a sequencer).

#include "engine/foundation/Types.h"

namespace bv {
class TileAnimation;
}

namespace bvfw {
class Sequencer;
class SequencerItem;
}

namespace game {

class GameUtil {
public:
    /// What every text or number without a clip of its own gets.
    static constexpr const char* kAlertClip = "L_OROM_AlertSfx_6";
    /// "minute", "minutes", "second", "seconds", spoken after the count.
    static constexpr const char* kMinuteClip = "CANA0309";
    static constexpr const char* kMinutesClip = "CANA0310";
    static constexpr const char* kSecondClip = "CANA0311";
    static constexpr const char* kSecondsClip = "CANA0312";

    GameUtil() {}
    virtual ~GameUtil() {}

    /// Only the first byte counts: a letter gives "", anything else (an
    /// empty text included) the alert clip.
    static const char* CharToSoundStringNa(const char* text);
    /// "CANE" + three digits (eForm) or "CANM" + three digits for 0 to 100
    /// and the hundreds 200 to 900; the alert clip for every other number.
    static const char* NumberToSoundStringNa(bv::u32 number, bool eForm);
    /// HashString of the letter sequence ("B_Lower", "SH_DigraphH", ...);
    /// "A_Lower" for a text in no table, whatever hForm says.
    static bv::u32 CharToSeq(const char* text, bool hForm);
    /// "" for the 38 lower-case letter pairs, the alert clip otherwise.
    static const char* LettersToSoundStringNa(const char* text);
    /// The whole text is one of the filter words, all lower case or all capitals.
    static bool IsBadWord(const char* text);
    /// Appends clips reading the duration aloud (minutes, then seconds, each
    /// followed by its unit word; a zero part is left out), each waited for,
    /// in category 1 at priority 100.
    static void SeqReadTimeNa(bv::u32 seconds, bvfw::Sequencer& sequencer);
    /// A new script item that shows (true) or hides the animation.
    static bvfw::SequencerItem* SetVisibleItem(bv::TileAnimation* animation, bool visible);
    /// A new script item that sets whether the animation loops.
    static bvfw::SequencerItem* SetLoopItem(bv::TileAnimation* animation, bool loop);
};

}  // namespace game
