#include "failure_report.h"

#include <cerrno>
#include <cstring>
#include <string_view>

#include "streams/fixed_text.h"

namespace loan {
namespace {

int report_failure(byte_sink& errors, std::string_view what, int error) {
    fixed_text<256> line;
    line.add("loan: cannot ");
    line.add(what);
    line.add(": ");
    line.add(std::strerror(error != 0 ? error : EIO));
    line.add("\n");
    errors.write(line.view());
    errors.flush();
    return failure_status;
}

}  // namespace

int report_write_failure(byte_sink& errors, int error) {
    return report_failure(errors, "write output", error);
}

int finish_output(byte_sink& out, byte_sink& errors) {
    out.flush();
    return out.failed() ? report_write_failure(errors, out.error()) : 0;
}

int report_read_failure(byte_sink& errors, int error) {
    return report_failure(errors, "read input", error);
}

}  // namespace loan
