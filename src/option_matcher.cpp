#include "option_matcher.h"

namespace loan {

option_match match_option(std::span<const option_form> table, std::string_view argument,
                          const char* next) {
    option_match match;
    for (const option_form& row : table) {
        const bool named = argument == row.short_form || argument == row.long_form;
        const std::size_t name = row.long_form.size();
        const bool joined = row.takes_value && name != 0 && argument.size() > name &&
                            std::string_view(argument.data(), name) == row.long_form &&
                            argument[name] == '=';
        if ((!named || argument.empty()) && !joined) {
            continue;
        }
        match.id = row.id;
        if (!row.takes_value) {
            match.result = option_match::outcome::matched;
            return match;
        }
        if (joined) {
            match.value = {argument.data() + name + 1, argument.size() - name - 1};
        } else if (next != nullptr) {
            match.value = next;
            match.arguments_used = 2;
        }
        match.result = match.value.empty() ? option_match::outcome::missing_value
                                           : option_match::outcome::matched;
        return match;
    }
    return match;
}

}  // namespace loan
