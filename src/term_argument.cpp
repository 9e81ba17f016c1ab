#include "term_argument.h"

#include "streams/text_source.h"

namespace loan {

bool read_term(std::string_view argument, typed_number& value) {
    text_source in(argument);
    typed_number read{};
    if (!read_number(in, read) || in.get() != byte_source::end) {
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
