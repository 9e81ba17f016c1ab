// The points of a terminal session on POSIX hosts where a stop signal or a typed byte may come
// between two steps, named so that a build for the tests can act at each one and make the race
// repeatable. In the program each is an empty call.
#pragma once

namespace loan::platform::posix {

enum class race_point {
    after_poll,     // a byte found waiting, not yet read
    after_read,     // a byte read in the session mode, not yet counted
    within_switch,  // a switch of mode begun, the terminal's own count of its bytes not taken
};

#ifdef LOAN_RACE_POINTS
// Acts at `point`, as the build for the tests defines it.
void reach(race_point point);
#else
inline void reach(race_point) {}
#endif

}  // namespace loan::platform::posix
