// The store of a loan value: an extended intermediate rounded to single precision, to nearest
// with ties to even, made for certain whatever the compiler does with excess precision.
#pragma once

namespace loan {

// The value rounded to single precision. The result passes through a volatile float in memory,
// so it is rounded even where the compiler carries float expressions in a wider format (x87
// with GCC's fast excess precision, where a cast alone may be skipped), and the unrounded value
// is never used in its place.
template <class Extended>
float store_single(const Extended& value) {
    volatile float stored = static_cast<float>(value);
    return stored;
}

}  // namespace loan
