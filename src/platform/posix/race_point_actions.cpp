// The race points of the terminal session (race_points.h) as the program built for the race
// tests acts at them; compiled into that build only, never into the program. LOAN_RACE_AT
// names one point, the pass at which to act and the action, as "after_read 1 stop": "stop"
// raises SIGTSTP there, a stop signal that comes at that moment; "pause" raises SIGSTOP, so
// that the program is held at that moment while the test types, until the test continues it.
// Read once, before main.
#include <signal.h>

#include <csignal>
#include <cstdlib>
#include <cstring>

#include "platform/posix/race_points.h"

namespace loan::platform::posix {
namespace {

struct race_plan {
    int point = -1;
    long pass = 0;
    int signal_number = 0;
    volatile std::sig_atomic_t passed = 0;  // reached in the signal handlers too
};

race_plan read_plan() {
    race_plan plan;
    const char* const text = std::getenv("LOAN_RACE_AT");
    if (text == nullptr) {
        return plan;
    }
    const char* const names[] = {"after_poll ", "after_read ", "within_switch "};
    for (int i = 0; i < 3; ++i) {
        if (std::strncmp(text, names[i], std::strlen(names[i])) == 0) {
            char* action = nullptr;
            plan.pass = std::strtol(text + std::strlen(names[i]), &action, 10);
            plan.point = i;
            plan.signal_number = std::strcmp(action, " pause") == 0 ? SIGSTOP : SIGTSTP;
        }
    }
    return plan;
}

race_plan plan = read_plan();

}  // namespace

void reach(race_point point) {
    if (static_cast<int>(point) != plan.point) {
        return;
    }
    plan.passed = plan.passed + 1;
    if (plan.passed == plan.pass) {
        raise(plan.signal_number);
    }
}

}  // namespace loan::platform::posix
