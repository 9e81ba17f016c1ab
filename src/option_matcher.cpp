#include "option_matcher.h"

namespace loan {
namespace {

char upper(char c) {
    return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c;
}

// Whether `text` is `form` in any case.
bool same_in_any_case(std::string_view text, std::string_view form) {
    if (text.size() != form.size()) {
        return false;
    }
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (upper(text[i]) != form[i]) {
            return false;
        }
    }
    return true;
}

// Whether `argument` is `name` joined to a value by `joiner`, and the value after it.
bool joined_value(std::string_view argument, std::string_view name, char joiner, bool any_case,
                  std::string_view& value) {
    const std::size_t size = name.size();
    if (size == 0 || argument.size() <= size || argument[size] != joiner) {
        return false;
    }
    const std::string_view head(argument.data(), size);
    if (any_case ? !same_in_any_case(head, name) : head != name) {
        return false;
    }
    value = {argument.data() + size + 1, argument.size() - size - 1};
    return true;
}

}  // namespace

option_match match_option(std::span<const option_form> table, std::string_view argument,
                          const char* next, bool switches) {
    option_match match;
    if (argument.empty()) {
        return match;
    }
    for (const option_form& row : table) {
        const bool named =
            argument == row.short_form || argument == row.long_form ||
            (switches && !row.switch_form.empty() && same_in_any_case(argument, row.switch_form));
        std::string_view value;
        const bool joined =
            row.takes_value &&
            (joined_value(argument, row.long_form, '=', false, value) ||
             (switches && joined_value(argument, row.switch_form, ':', true, value)));
        if (!named && !joined) {
            continue;
        }
        match.id = row.id;
        if (!row.takes_value) {
            match.result = option_match::outcome::matched;
            return match;
        }
        if (joined) {
            match.value = value;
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

std::string_view first_switch(std::string_view argument, std::string_view& rest) {
    std::size_t end = 1;
    if (!argument.empty() && argument[0] == '/') {
        while (end < argument.size() && argument[end] != '/' && argument[end] != ':') {
            ++end;
        }
        if (end < argument.size() && argument[end] == ':') {
            end = argument.size();  // the value, to the end
        }
    }
    if (argument.empty() || argument[0] != '/' || end >= argument.size()) {
        rest = {};
        return argument;
    }
    rest = {argument.data() + end, argument.size() - end};
    return {argument.data(), end};
}

}  // namespace loan
