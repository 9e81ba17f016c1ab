#include "term_argument.h"

#include "streams/text_source.h"

namespace loan {

namespace {

// Whether the number read to the end of `argument` stops in its exponent: a letter (e, or p
// after 0x), perhaps a sign, and no digit, which the reader takes and drops.
bool ends_in_an_empty_exponent(std::string_view argument) {
    std::size_t end = argument.size();
    if (end > 0 && (argument[end - 1] == '+' || argument[end - 1] == '-')) {
        --end;
    }
    if (end == 0) {
        return false;
    }
    const char letter = argument[end - 1];
    std::size_t start = 0;
    while (start < argument.size() &&
           (argument[start] == ' ' || (argument[start] >= '\t' && argument[start] <= '\r'))) {
        ++start;
    }
    start += start < argument.size() && (argument[start] == '+' || argument[start] == '-') ? 1 : 0;
    const bool hex = argument.size() > start + 1 && argument[start] == '0' &&
                     (argument[start + 1] == 'x' || argument[start + 1] == 'X');
    return hex ? letter == 'p' || letter == 'P' : letter == 'e' || letter == 'E';
}

}  // namespace

bool read_term(std::string_view argument, typed_number& value) {
    text_source in(argument);
    typed_number read{};
    if (!read_number(in, read.value, read.exact) || in.get() != byte_source::end ||
        ends_in_an_empty_exponent(argument)) {
        return false;
    }
    value = read;
    return true;
}

bool begins_with_number(std::string_view argument) {
    text_source in(argument);
    float read = 0.0F;
    return read_float(in, read);
}

}  // namespace loan
