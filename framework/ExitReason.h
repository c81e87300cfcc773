#pragma once
// How a scene ends. Values 0 to 6 index a scene record's next-scene slots;
// 7 sends the flow to scene 1 at once, without a transition.

namespace bvfw {

struct ExitReason {
    enum eExitReason {
        /// Back out of the scene.
        eLeave = 0,
        /// Quit, or the debug-settings request.
        eQuit = 1,
        eDone = 2,
        /// The question flow ended without a correct answer.
        eNoCorrectAnswer = 3,
        /// Passed by nothing.
        eFree = 4,
        /// Back, from a menu.
        eBack = 5,
        /// The same scene again.
        eSameScene = 6,
        /// Scene 1 without a transition; passed by nothing.
        eMainNow = 7,
    };
    /// The number of next-scene slots (reasons 0 to 6).
    static constexpr unsigned kSlotCount = 7;
};

}  // namespace bvfw
