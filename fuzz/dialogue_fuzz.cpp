// Fuzz target: arbitrary bytes as the dialogue's standard input, run in process, or, when the
// first byte has its top bit set, as an argument vector (command_line_fuzz.h). Otherwise the
// first byte says how many times the continue question is answered with y (0 to 3); the rest is
// the input.
// Whatever the input, the dialogue must end normally after exactly that many more cycles. The
// same bytes are also read number by number with the program's reader and with the C library's
// "%f" input, which must store the same values and leave the streams at the same place.
#include <cfenv>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <string_view>

#include "command_line_fuzz.h"
#include "dialogue.h"
#include "float_input.h"
#include "support/dialogue_text.h"
#include "support/memory_streams.h"

namespace {

int count(std::string_view text, std::string_view part) {
    int found = 0;
    for (auto at = text.find(part); at != std::string_view::npos;
         at = text.find(part, at + part.size())) {
        ++found;
    }
    return found;
}

bool same_bits(float a, float b) {
    return std::memcmp(&a, &b, sizeof a) == 0;
}

// The C library here (glibc 2.36) rounds some hexadecimal numbers whose float is subnormal the
// wrong way: 0x4444444p-156 is 559240.53125 times 2^-149, so its nearest float is 559241 times
// 2^-149, but the library gives 559240 times 2^-149. Where the library's float is subnormal (or
// zero) and the text is hexadecimal, the program's value is checked instead against the text
// read in the extended format, where that value is normal: rounded down and rounded up, then
// each rounded to the nearest float. The two agree unless the text lies within one extended
// step of a halfway point between floats; then either is taken.
bool library_misrounds_hexadecimal(const std::string& text, float own, float library) {
    if (text.find_first_of("xX") == std::string::npos ||
        (std::fpclassify(library) != FP_SUBNORMAL && library != 0.0F)) {
        return false;
    }
    const int mode = std::fegetround();
    std::fesetround(FE_DOWNWARD);
    const long double below = std::strtold(text.c_str(), nullptr);
    std::fesetround(FE_UPWARD);
    const long double above = std::strtold(text.c_str(), nullptr);
    std::fesetround(mode);
    return same_bits(own, static_cast<float>(below)) || same_bits(own, static_cast<float>(above));
}

// What is left in `stream`.
std::string rest_of(std::FILE* stream) {
    std::string rest;
    for (int c; (c = std::getc(stream)) != EOF;) {
        rest += static_cast<char>(c);
    }
    return rest;
}

// Reads `input` to its end with both readers, each read from the same text: both must store
// the same value and leave the same rest. After a read that stores nothing both skip the
// character they stopped at, so that the next read starts further on.
void compare_readers(const std::string& input) {
    std::string rest = input;
    while (!rest.empty()) {
        memory_source own(rest);
        // fmemopen wants a buffer of at least one byte it may use as its own.
        std::string library_text = rest;
        std::FILE* library = fmemopen(library_text.data(), library_text.size(), "r");
        float own_value = -7.0F;
        float library_value = -7.0F;
        const bool own_stored = loan::read_float(own, own_value);
        const bool library_stored = std::fscanf(library, "%f", &library_value) == 1;
        const std::string own_rest = own.rest();
        const std::string library_rest = rest_of(library);
        std::fclose(library);
        if (own_stored != library_stored || own_rest != library_rest) {
            std::abort();
        }
        const std::string read = rest.substr(0, rest.size() - own_rest.size());
        if (!same_bits(own_value, library_value) &&
            !library_misrounds_hexadecimal(read, own_value, library_value)) {
            std::abort();
        }
        rest = own_stored || own_rest.empty() ? own_rest : own_rest.substr(1);
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) {
        return 0;
    }
    if ((data[0] & 0x80) != 0) {
        fuzz_command_line(data + 1, size - 1);
        return 0;
    }
    const int answers = data[0] % 4;
    const std::string input(reinterpret_cast<const char*>(data) + 1, size - 1);
    compare_readers(input);

    memory_source in(input);
    memory_sink out(8192);
    memory_sink errors;
    int asked = 0;
    const int status = loan::run_dialogue(in, out, errors, [&]() {
        ++asked;
        return loan::key_read{asked <= answers ? 'y' : 'n', 0};
    });

    const std::string& text = out.written();
    if (status != 0 || asked != answers + 1 || count(text, continue_prompt) != answers + 1 ||
        text.rfind(titles, 0) != 0) {
        std::abort();
    }
    return 0;
}
