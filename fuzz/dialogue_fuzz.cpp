// Fuzz target: arbitrary bytes as the dialogue's standard input, run in process. The first byte
// says how many times the continue question is answered with y (0 to 3); the rest is the input.
// Whatever the input, the dialogue must end normally after exactly that many more cycles.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string_view>

#include "dialogue.h"

namespace {

int count(std::string_view text, std::string_view part) {
    int found = 0;
    for (auto at = text.find(part); at != std::string_view::npos;
         at = text.find(part, at + part.size())) {
        ++found;
    }
    return found;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) {
        return 0;
    }
    const int answers = data[0] % 4;
    // fmemopen wants a buffer of at least one byte it may use as its own.
    char* input = static_cast<char*>(std::malloc(size));
    std::memcpy(input, data + 1, size - 1);
    std::FILE* in = size > 1 ? fmemopen(input, size - 1, "r") : std::fopen("/dev/null", "r");
    char* written = nullptr;
    std::size_t written_size = 0;
    std::FILE* out = open_memstream(&written, &written_size);
    std::FILE* errors = std::fopen("/dev/null", "w");

    int asked = 0;
    const int status = loan::run_dialogue(in, out, errors, [&]() {
        ++asked;
        return loan::key_read{asked <= answers ? 'y' : 'n', 0};
    });
    std::fclose(in);
    std::fclose(out);
    std::fclose(errors);

    const std::string_view text(written, written_size);
    if (status != 0 || asked != answers + 1 ||
        count(text, "Continue or not (y/n): ") != answers + 1 ||
        text.rfind("Program to calculate bank loan compound interest\n", 0) != 0) {
        std::abort();
    }
    std::free(written);
    std::free(input);
    return 0;
}
