// The three report lines of a loan (its payment, the total interest and the total paid), or the
// line in their place when there is no payment, put together in place to be written at once,
// with room for the text that follows them in the dialogue.
#pragma once

#include <algorithm>
#include <cstddef>
#include <string_view>

#include "arithmetic/fixed3.h"
#include "arithmetic/repayment.h"
#include "streams/byte_sink.h"

namespace loan {

// The longest text that may follow the report lines in the same buffer.
inline constexpr std::size_t report_text_tail = 32;

// The room an amount line takes while it is put together: its text of `text` bytes, the
// amount's whole buffer (copied all), a blank and the line end.
constexpr std::size_t amount_line_room(std::size_t text) {
    return text + sizeof(fixed3_text::chars) + 2;
}

// The report lines, then up to report_text_tail more bytes. Each piece is of a length known
// where it is added, and copied in place (not through the run-time checked memcpy, which would
// call the C library for every piece): this is the one text written in every cycle.
class report_text {
  public:
    void add(std::string_view text) {
        std::copy_n(text.data(), text.size(), chars_ + size_);
        size_ += text.size();
    }
    void clear() { size_ = 0; }
    std::string_view view() const { return {chars_, size_}; }

    // The report lines of `loan`, or the line in their place; the power's range and domain
    // reports go to `errors`. Returns the payment.
    payment add_report(const terms& loan, byte_sink& errors);

  private:
    // `text`, the amount, a blank and the line end.
    void add_amount_line(std::string_view text, float value);

    // The longest lines, the amount lines: their texts and the amount's whole buffer.
    static constexpr std::size_t room =
        amount_line_room(27) + amount_line_room(46) + amount_line_room(44) + report_text_tail;

    char chars_[room];
    std::size_t size_ = 0;
};

}  // namespace loan
