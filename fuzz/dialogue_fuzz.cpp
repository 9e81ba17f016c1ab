// Fuzz target: arbitrary bytes as the dialogue's standard input, run in process. The first byte
// says how many times the continue question is answered with y (0 to 3); the rest is the input.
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

#include "dialogue.h"
#include "float_input.h"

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
bool library_misrounds_hexadecimal(const char* input, long from, long to, float own,
                                   float library) {
    const std::string text(input + from, input + to);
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

// Reads `input` to its end with both readers; after a read that stores nothing both skip the
// character they stopped at, so that the next read starts further on.
void compare_readers(char* input, std::size_t size) {
    std::FILE* own = fmemopen(input, size, "r");
    std::FILE* library = fmemopen(input, size, "r");
    for (;;) {
        float own_value = -7.0F;
        float library_value = -7.0F;
        const long from = std::ftell(own);
        const bool own_stored = loan::read_float(own, own_value);
        const bool library_stored = std::fscanf(library, "%f", &library_value) == 1;
        if (own_stored != library_stored || std::ftell(own) != std::ftell(library)) {
            std::abort();
        }
        if (!same_bits(own_value, library_value) &&
            !library_misrounds_hexadecimal(input, from, std::ftell(own), own_value,
                                           library_value)) {
            std::abort();
        }
        if (!own_stored && (std::getc(own) == EOF) != (std::getc(library) == EOF)) {
            std::abort();
        }
        if (std::feof(own) != 0 || std::feof(library) != 0) {
            break;
        }
    }
    if (std::feof(own) == 0 || std::feof(library) == 0) {
        std::abort();
    }
    std::fclose(own);
    std::fclose(library);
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
    if (size > 1) {
        compare_readers(input, size - 1);
    }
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
