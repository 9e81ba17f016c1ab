// The numbers typed at the DOS console: each key read without DOS's echo and edited and echoed
// by the program (dos_line_editor), each line handed on as a byte source when Enter ends it.
#pragma once

#include <cstddef>
#include <string_view>

#include "keys/dos_line_editor.h"
#include "platform/console.h"
#include "streams/byte_source.h"

namespace loan::platform::dos {

// Reads key by key, so that no key beyond the line is taken: the answer key after the last
// number stays for the one-key read. A key without a character (a function or cursor key) is
// passed over whole. Ctrl-C ends the program at once with interrupted_status, after its echo,
// without calling DOS's Ctrl-C handler. A line that holds a Ctrl-Z ends the input there.
class console_line_input final : public byte_source {
  public:
    explicit console_line_input(const echo_terminal& echo)
        : byte_source(storage_, sizeof storage_), echo_(echo) {}

  private:
    read_result read_some(char* into, std::size_t room) override;
    dos_line_editor::finished next_line();

    const echo_terminal& echo_;
    dos_line_editor line_;
    std::string_view ready_;  // a finished line, not yet all handed on
    bool input_ended_ = false;
    char storage_[put_back_room + dos_line_editor::longest_line + 1];
};

}  // namespace loan::platform::dos
