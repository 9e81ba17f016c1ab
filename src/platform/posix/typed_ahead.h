// The bytes waiting in the terminal's input that the program has not read, kept as runs of
// their kind: those still to be edited and echoed by the program, and those that the
// terminal's own line editing took (and echoed) while the program was stopped or before it
// started. Only the accounting: the session counts what waits and tells it here.
#pragma once

#include <csignal>

namespace loan::platform::posix {

// Oldest first. Each member may run in a signal handler: no system call, no lock, no
// allocation, and the state in volatile sig_atomic_t; the session calls the others with the
// handled signals blocked, so that no handler comes between.
class typed_ahead {
  public:
    // Runs pile up only when the program is stopped and continued again and again without
    // reading; beyond this many, the bytes added are taken as the last run's kind.
    static constexpr int run_limit = 64;

    // The terminal's input holds `waiting` bytes now: those beyond the runs came since the
    // count before and are added as a run of their kind (`edited`: the terminal's own line
    // editing took them), merged into the last run when that is of the same kind. Fewer waiting
    // than the runs hold means the terminal dropped its input meanwhile (a signal key of its
    // own line editing flushes it): the flush drops every run, and all that waits is of the new
    // kind.
    void add_run(int waiting, bool edited) {
        int added = waiting - bytes();
        if (added < 0) {
            run_count_ = 0;
            added = waiting;
        }
        if (added == 0) {
            return;
        }
        const int last = (first_run_ + run_count_ - 1) % run_limit;
        if (run_count_ > 0 && (run_edited_[last] != 0) == edited) {
            run_bytes_[last] = run_bytes_[last] + added;
        } else if (run_count_ == run_limit) {
            run_bytes_[last] = run_bytes_[last] + added;
        } else {
            const int next = (first_run_ + run_count_) % run_limit;
            run_bytes_[next] = added;
            run_edited_[next] = edited ? 1 : 0;
            run_count_ = run_count_ + 1;
        }
    }

    // Takes the byte just read from the oldest run: whether the terminal's own line editing
    // took it. With no run left it is a byte that came in the session mode: false.
    bool take_byte() {
        if (run_count_ == 0) {
            return false;
        }
        const bool edited = run_edited_[first_run_] != 0;
        run_bytes_[first_run_] = run_bytes_[first_run_] - 1;
        if (run_bytes_[first_run_] <= 0) {
            first_run_ = (first_run_ + 1) % run_limit;
            run_count_ = run_count_ - 1;
        }
        return edited;
    }

    // The bytes in the runs, and the runs.
    int bytes() const {
        int total = 0;
        for (int i = 0; i < run_count_; ++i) {
            total += run_bytes_[(first_run_ + i) % run_limit];
        }
        return total;
    }
    int runs() const { return run_count_; }

  private:
    volatile std::sig_atomic_t run_bytes_[run_limit] = {};
    volatile std::sig_atomic_t run_edited_[run_limit] = {};
    volatile std::sig_atomic_t first_run_ = 0;
    volatile std::sig_atomic_t run_count_ = 0;
};

}  // namespace loan::platform::posix
