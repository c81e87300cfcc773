#pragma once
// Child-like input for the desktop host, as a headless script: taps in odd
// places (a share of them on the title's buttons, arrows and portals), walks
// into the activity the seed is drawn to, drags that wander and leave the screen,
// single and chorded buttons, suspend and resume at random moments, Home now
// and then. Everything follows from the seed through the class's own
// generator, so a script is written again byte for byte.
//
// Each seed is drawn to one activity (12 to 20 in turn, from seed 1), so any
// nine seeds in a row aim at all nine, and now and then walks the way in: its
// steps in order (back to the main menu, the menu's button, the exploration's
// arrows and portals; for the clue hunt the map puzzle tried out), with time
// between them for the screen to change, then what the activity's rounds
// need besides taps (sand tracing's shapes traced, the exploration's coconut
// game). A step taken where the title is not lands on something harmless or
// starts a detour; once in the activity, the rest of the input plays it at
// random until the next walk.
//
// Some seeds stay (Stays): they never press Home nor touch down where the
// activity would be left (KeptClear; in the exploration no arrow, no left or
// right either), each step of their walks' way in is skipped when the title
// is in the activity already (a skip-in line before it), and the pauses
// between the steps, the steps played inside the activity and a long spell
// of play before them (ePlay) are played only there (an only-in line). So
// they play the activity for minutes, and end its rounds after a while: a
// round that stops ending only after a while is reached.

#include <cstdint>
#include <string>

namespace bvmonkey {

class MonkeyScript {
public:
    /// Shares of the actions besides the walks, per thousand; together 1000.
    static constexpr uint32_t kTapShare = 700;
    static constexpr uint32_t kDragShare = 100;
    static constexpr uint32_t kButtonShare = 165;
    static constexpr uint32_t kSuspendShare = 30;
    static constexpr uint32_t kHomeShare = 5;
    /// Of the taps, per thousand, those on a button, arrow or portal of the
    /// title; the others land anywhere.
    static constexpr uint32_t kAimedTapShare = 450;
    /// Frames between the end of one action and the start of the next.
    static constexpr uint32_t kMinGap = 2;
    static constexpr uint32_t kMaxGap = 24;
    /// The first walk of a run, once the title could show its main menu
    /// (from frame kFirstWalk, up to kFirstWalkSpread later), and the frames
    /// from the end of one walk to the next.
    static constexpr uint32_t kFirstWalk = 230;
    static constexpr uint32_t kFirstWalkSpread = 30;
    static constexpr uint32_t kMinWalkGap = 300;
    static constexpr uint32_t kMaxWalkGap = 500;
    /// Frames between the steps of a walk: a screen change takes up to four
    /// seconds (a main menu button's spoken line, the fades, a room's first
    /// line before it takes input).
    static constexpr uint32_t kMinStepPause = 110;
    static constexpr uint32_t kMaxStepPause = 130;
    /// Frames more before the map puzzle is tried out.
    static constexpr uint32_t kPuzzleLeadIn = 30;
    /// Frames more before the shapes are traced: the tracing shows its shape
    /// point by point and says how to trace it before it takes the stylus.
    static constexpr uint32_t kTraceLeadIn = 330;

    /// The activities the seeds are drawn to, in turn.
    static constexpr uint32_t kFirstActivity = 12;
    static constexpr uint32_t kActivityCount = 9;
    /// kFirstActivity + (seed - 1) mod kActivityCount.
    static uint32_t ActivityOf(uint32_t seed);
    /// Whether the seed stays in its activity: the third nine seeds of every
    /// 27 (19 to 27, 46 to 54, ...), one for each activity.
    static bool Stays(uint32_t seed);
    /// A screen rectangle, edges included.
    struct Box {
        int16_t left;
        int16_t top;
        int16_t right;
        int16_t bottom;
    };
    /// Where a seed staying in the activity never touches down: the rooms'
    /// back button, and in the exploration every screen's portals and
    /// arrows too.
    static const Box* KeptClear(uint32_t activity, uint32_t& count);

    /// A place the placeholder title shows something at: its screen position,
    /// how far a touch there strays each way (pixels) and what is there.
    struct Spot {
        int16_t x;
        int16_t y;
        int16_t jitter;
        const char* what;
    };
    /// A step of a way in: a tap at a spot, a press of B, the map puzzle
    /// tried out: each piece's place dragged to each spot in turn
    /// (PuzzlePieces to PuzzleSpots, all pairs), every drag after a tap at
    /// PuzzleGap; a wrong spot sends the piece back; sand tracing tried out:
    /// each of its first shapes' outlines (Outlines) traced in turn, so
    /// whichever of them the tracing shows is drawn whole; the exploration's
    /// coconut game: the palm tree tapped, then every place a coconut falls
    /// to (CoconutTree, Coconuts), twice; or, for a staying seed only, play
    /// frames of play in the activity.
    struct Step {
        enum Kind { eTap, eButtonB, ePuzzle, eTrace, eCoconuts, ePlay } kind;
        const Spot* spot;  ///< eTap only
        /// Played in the activity itself, not on the way there: a staying
        /// seed plays it only there (only-in), where the way's other steps
        /// are skipped (skip-in). A way's steps inside come after the others.
        bool inside;
        uint32_t play;  ///< ePlay only
    };
    struct Way {
        const Step* steps;
        uint32_t count;
    };
    /// The way into an activity 12 to 20; empty for any other id.
    static Way WayInto(uint32_t activity);
    /// A shape of the sand tracing: its points in the order traced.
    struct Point {
        int16_t x;
        int16_t y;
    };
    struct Outline {
        const char* animation;
        const Point* points;
        uint32_t count;
    };
    static constexpr uint32_t kOutlines = 3;
    /// The first shapes, in the order the tracing shows them.
    static const Outline* Outlines();
    /// Pixels a trace moves the stylus at most from one frame to the next.
    static constexpr int32_t kTraceStride = 10;
    static constexpr uint32_t kCoconuts = 6;
    static const Spot& CoconutTree();
    static const Spot* Coconuts();
    /// Frames from the tap on the palm tree to the first coconut tapped.
    static constexpr uint32_t kCoconutFall = 60;
    /// A staying seed's play in its activity before the steps that end a
    /// round there (ePlay): longer than a round takes to be given, so a
    /// round that stops ending only after a while is reached.
    static constexpr uint32_t kStayPlay = 1050;
    /// Its play on arriving, while the exploration's first visit talks.
    static constexpr uint32_t kStaySettle = 450;
    static constexpr uint32_t kPuzzlePieces = 3;
    static const Spot* PuzzlePieces();
    static const Spot* PuzzleSpots();
    static const Spot& PuzzleGap();

    struct Counts {
        uint32_t taps = 0;
        uint32_t drags = 0;
        uint32_t buttons = 0;
        uint32_t suspends = 0;
        uint32_t homes = 0;
        /// The actions besides the walks.
        uint32_t Actions() const { return taps + drags + buttons + suspends + homes; }
        uint32_t walks = 0;
        /// Touches (taps and drags) the walks made.
        uint32_t walkTouches = 0;
    };

    /// stream tells apart scripts of one seed (a restarted title's next run).
    MonkeyScript(uint32_t seed, uint32_t stream);

    /// The script for frames [0, frames): one event per line, every action
    /// finished (stylus up, buttons released, title resumed) before the end.
    /// Its first line names the frames, the activity aimed at and whether
    /// the seed stays there.
    std::string Write(uint32_t frames);
    /// What the last Write produced.
    const Counts& GetCounts() const { return m_counts; }
    uint32_t GetActivity() const { return m_activity; }
    bool GetStays() const { return m_stays; }

private:
    uint32_t Next();
    /// Uniform in [0, n); 0 for n 0.
    uint32_t Below(uint32_t n);
    uint32_t Between(uint32_t lo, uint32_t hi) { return lo + Below(hi - lo + 1); }
    int32_t Jitter(int32_t v, int32_t by) { return v + int32_t(Below(uint32_t(2 * by + 1))) - by; }

    /// A point no touch of a staying seed lands on.
    bool Leaves(int32_t x, int32_t y) const;
    /// One action besides the walks, in the stated mix.
    uint32_t Action(std::string& out, uint32_t frame);
    /// A staying seed's play while a walk pauses, in frames [from, to]: an
    /// only-in line, then actions that end by to.
    void PlayInside(std::string& out, uint32_t from, uint32_t to);
    uint32_t Tap(std::string& out, uint32_t frame);
    /// The way in, step by step; whole false when the script ends first
    /// (then only the steps that fit before frames are written).
    uint32_t Walk(std::string& out, uint32_t frame, uint32_t frames, bool& whole);
    uint32_t TapAt(std::string& out, uint32_t frame, int32_t x, int32_t y, uint32_t hold);
    uint32_t SolvePuzzle(std::string& out, uint32_t frame);
    uint32_t TraceShapes(std::string& out, uint32_t frame);
    uint32_t CoconutGame(std::string& out, uint32_t frame);
    uint32_t Drag(std::string& out, uint32_t frame);
    uint32_t Buttons(std::string& out, uint32_t frame);
    uint32_t SuspendResume(std::string& out, uint32_t frame);
    uint32_t Home(std::string& out, uint32_t frame);

    uint64_t m_state;
    uint32_t m_activity;
    bool m_stays;
    Way m_way;
    Counts m_counts;
};

}  // namespace bvmonkey
