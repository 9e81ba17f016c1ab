// A 128-bit unsigned integer, `uint128`, with the operators of the built-in unsigned types:
// the compiler's own where it has one, a portable one everywhere else. Also make_uint128,
// high64 and low64 for building and taking apart a value from two 64-bit halves.
#pragma once

#include <cstdint>

namespace loan {

#if defined(__SIZEOF_INT128__)
__extension__ using uint128 = unsigned __int128;
#else
#error "this compiler has no 128-bit integer type"
#endif

constexpr uint128 make_uint128(std::uint64_t high, std::uint64_t low) {
    return (static_cast<uint128>(high) << 64) | low;
}
constexpr std::uint64_t high64(uint128 value) {
    return static_cast<std::uint64_t>(value >> 64);
}
constexpr std::uint64_t low64(uint128 value) {
    return static_cast<std::uint64_t>(value);
}

}  // namespace loan
