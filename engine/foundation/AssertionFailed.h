#pragma once
// The handler the Boost assertion macro calls (with BOOST_ENABLE_ASSERT_HANDLER)
// when an assertion fails: it prints the failure to the diagnostic output,
// shows it in red on the debug overlay and blocks the game thread until the
// user presses Pause or holds the screen for 118 consecutive polls (17 ms
// apart, "two seconds"). Assertions are compiled out of the title, so nothing
// calls it there. Needs the game host and input; uses the overlay and the
// screen manager when they exist.

namespace boost {

/// The signature is Boost's, so the line is a long here.
void assertion_failed(char const* expression, char const* function, char const* file, long line);

}  // namespace boost
