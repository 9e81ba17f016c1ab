// The fuzz target's second part: an argument vector drawn from the bytes (options of every
// kind, terms, extras and payments), run through the command line in process on each host's
// conventions. Whatever the arguments, the answer has status 0 or 2, and every schedule they
// ask for is sound: its table's rows are its CSV's, its totals are the sums of its rows, and its
// balance never crosses zero and ends at 0.000.
#pragma once

#include <cstddef>
#include <cstdint>

void fuzz_command_line(const std::uint8_t* data, std::size_t size);
