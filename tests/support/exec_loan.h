// For tests that start the built program: replaces the calling (child) process with it, given
// `arguments` after its name, run through the emulator that the build names when it is
// cross-built.
#pragma once

#include <unistd.h>

#include <sstream>
#include <string>
#include <vector>

[[noreturn]] inline void exec_loan(std::vector<std::string> arguments = {}) {
    std::vector<std::string> words;
    std::istringstream emulator(LOAN_EMULATOR);
    for (std::string word; emulator >> word;) {
        words.push_back(word);
    }
    words.emplace_back(LOAN_EXECUTABLE);
    words.insert(words.end(), arguments.begin(), arguments.end());
    std::vector<char*> argv;
    for (std::string& word : words) {
        argv.push_back(word.data());
    }
    argv.push_back(nullptr);
    execvp(argv[0], argv.data());
    _exit(127);
}
