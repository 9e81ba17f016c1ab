// The small job-control shell of a terminal test: it leads the terminal's session, runs the
// program as a job in its own foreground process group, and stops, continues and waits for it
// as the test asks, one command byte at a time, as a shell does.
#pragma once

#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>

#include <csignal>
#include <cstdlib>
#include <functional>

namespace terminal_testing {

// The commands the shell of a job-control session takes, one byte each; each answers an int.
constexpr char wait_for_change = 'w';  // waitpid with WUNTRACED: the wait status
constexpr char take_terminal = 'f';    // the shell's group becomes the foreground
constexpr char continue_in_foreground = 'g';
constexpr char continue_in_background = 'b';  // SIGCONT only, the shell keeps the terminal

// The shell: leads the session, starts the program in its own foreground group, then does
// what the test asks, as a job-control shell does. Runs in a child process only.
[[noreturn]] inline void run_shell(int commands, int answers, const std::function<void()>& start) {
    for (const int stop : {SIGTSTP, SIGTTIN, SIGTTOU}) {
        signal(stop, SIG_IGN);  // as shells do, so it may hand the terminal over
    }
    const pid_t job = fork();
    if (job == 0) {
        setpgid(0, 0);
        tcsetpgrp(0, getpid());
        for (const int stop : {SIGTSTP, SIGTTIN, SIGTTOU}) {
            signal(stop, SIG_DFL);
        }
        start();
    }
    setpgid(job, job);
    tcsetpgrp(0, job);
    int answer = job;
    if (write(answers, &answer, sizeof answer) != sizeof answer) {
        _exit(1);
    }
    char command = 0;
    while (read(commands, &command, 1) == 1) {
        answer = 0;
        if (command == wait_for_change) {
            waitpid(job, &answer, WUNTRACED);
        } else if (command == take_terminal) {
            tcsetpgrp(0, getpgrp());
        } else if (command == continue_in_foreground) {
            tcsetpgrp(0, job);
            kill(-job, SIGCONT);
        } else if (command == continue_in_background) {
            kill(-job, SIGCONT);
        }
        if (write(answers, &answer, sizeof answer) != sizeof answer) {
            break;
        }
    }
    _exit(0);
}

}  // namespace terminal_testing
