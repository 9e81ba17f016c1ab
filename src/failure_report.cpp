#include "failure_report.h"

#include <algorithm>
#include <cerrno>
#include <cstddef>
#include <cstring>
#include <string_view>

namespace loan {
namespace {

// The line is put together first and written at once, so that it stands whole among other
// output on the same terminal.
int report_failure(byte_sink& errors, std::string_view what, int error) {
    char line[256];
    std::size_t size = 0;
    const auto add = [&](std::string_view text) {
        const std::size_t part = std::min(text.size(), sizeof line - 1 - size);
        std::memcpy(line + size, text.data(), part);
        size += part;
    };
    add("loan: cannot ");
    add(what);
    add(": ");
    add(std::strerror(error != 0 ? error : EIO));
    line[size++] = '\n';
    errors.write(std::string_view(line, size));
    errors.flush();
    return failure_status;
}

}  // namespace

int report_write_failure(byte_sink& errors, int error) {
    return report_failure(errors, "write output", error);
}

int report_read_failure(byte_sink& errors, int error) {
    return report_failure(errors, "read input", error);
}

}  // namespace loan
