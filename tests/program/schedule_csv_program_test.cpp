// The built program's --csv on the drawn loans of schedule_drawn.txt, whose CSV
// tools/schedule_tables.py worked out with exact fractions: byte for byte the same on every
// host (CR LF for each line end on Windows), so every host writes what the native build
// writes. The loans are run a batch at a time from one shell (cmd.exe on Windows), each its own
// process, their outputs one after another.
#include <gtest/gtest.h>

#include <cstdio>
#include <sstream>
#include <string>
#include <vector>

#ifdef _WIN32
#include <windows.h>
#endif

#include "support/dialogue_text.h"

namespace {

// The drawn loans: each its arguments after --csv on a line (the four terms, or the options of
// what if and their terms), its CSV and an empty line.
const char* const drawn_text =
#include "schedule_drawn.inc"
    ;

struct drawn_loan {
    std::string terms;
    std::string csv;
};

std::vector<drawn_loan> drawn_loans() {
    std::vector<drawn_loan> loans;
    std::istringstream text(drawn_text);
    for (std::string line; std::getline(text, line);) {
        if (line.empty()) {
            continue;
        }
        drawn_loan loan{line, {}};
        while (std::getline(text, line) && !line.empty()) {
            loan.csv += line + "\n";
        }
        loans.push_back(loan);
    }
    return loans;
}

#ifdef _WIN32
std::string program() {
    char path[MAX_PATH];
    std::string folder(path, GetModuleFileNameA(nullptr, path, MAX_PATH));
    folder.erase(folder.find_last_of("\\/") + 1);
    for (const char c : std::string(LOAN_EXECUTABLE_FROM_TESTS)) {
        folder += c == '/' ? '\\' : c;
    }
    return folder;
}
constexpr const char* between_commands = " & ";
std::FILE* open_pipe(const std::string& command) {
    return _popen(command.c_str(), "rb");
}
int close_pipe(std::FILE* pipe) {
    return _pclose(pipe);
}
std::string as_written(const std::string& text) {
    return with_cr_lf(text);
}
#else
std::string program() {
    return std::string(LOAN_EMULATOR) + " " + LOAN_EXECUTABLE;
}
constexpr const char* between_commands = "; ";
std::FILE* open_pipe(const std::string& command) {
    return popen(command.c_str(), "r");
}
int close_pipe(std::FILE* pipe) {
    return pclose(pipe);
}
std::string as_written(const std::string& text) {
    return text;
}
#endif

std::string output_of(const std::string& command) {
    std::FILE* pipe = open_pipe(command);
    if (pipe == nullptr) {
        ADD_FAILURE() << "cannot run " << command;
        return {};
    }
    std::string out;
    char chunk[4096];
    for (std::size_t count; (count = std::fread(chunk, 1, sizeof chunk, pipe)) > 0;) {
        out.append(chunk, count);
    }
    EXPECT_EQ(close_pipe(pipe), 0) << command;
    return out;
}

TEST(schedule_csv_program, writes_the_exact_csv_of_each_drawn_loan) {
    const std::vector<drawn_loan> loans = drawn_loans();
    ASSERT_EQ(loans.size(), 500U);
    const std::string loan = program();
    constexpr std::size_t batch = 25;  // within cmd.exe's longest command line
    for (std::size_t first = 0; first < loans.size(); first += batch) {
        std::string command;
        std::string expected;
        std::vector<std::size_t> ends;
        for (std::size_t i = first; i < loans.size() && i < first + batch; ++i) {
            command +=
                (command.empty() ? "" : between_commands) + loan + " --csv " + loans[i].terms;
            expected += as_written(loans[i].csv);
            ends.push_back(expected.size());
        }
        const std::string out = output_of(command);
        if (out == expected) {
            continue;
        }
        // The first loan whose CSV differs.
        std::size_t at = 0;
        while (at < out.size() && at < expected.size() && out[at] == expected[at]) {
            ++at;
        }
        std::size_t index = 0;
        while (index + 1 < ends.size() && ends[index] <= at) {
            ++index;
        }
        const std::size_t start = index == 0 ? 0 : ends[index - 1];
        ADD_FAILURE() << "loan --csv " << loans[first + index].terms << ": expected\n"
                      << expected.substr(start, ends[index] - start) << "got from byte " << start
                      << "\n"
                      << out.substr(start, ends[index] - start);
        return;
    }
}

}  // namespace
