#include "streams/byte_source.h"

namespace loan {

int byte_source::refill() {
    if (ended_) {
        return end;
    }
    // Every byte is taken, so the bytes put back from now on go into the room before the new
    // ones.
    next_ = storage_ + put_back_room;
    const read_result got = read_some(next_, size_ - put_back_room);
    end_ = next_ + got.count;
    if (got.count == 0) {
        ended_ = true;
        if (error_ == 0) {
            error_ = got.error;
        }
        return end;
    }
    return static_cast<unsigned char>(*next_++);
}

}  // namespace loan
