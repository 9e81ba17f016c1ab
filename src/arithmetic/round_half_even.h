// The decision of rounding to nearest with ties to even, for any unsigned type with < and ==
// (the built-in ones, uint128, multiword): whether a value cut to its kept part rounds up.
#pragma once

namespace loan {

// Whether the kept part goes one up, given the dropped part `rest` and `half`, half a unit of
// the kept part: when rest is above half, or exactly half and the kept part is odd.
template <class Unsigned>
constexpr bool rounds_up_half_even(const Unsigned& rest, const Unsigned& half, bool kept_odd) {
    return half < rest || (rest == half && kept_odd);
}

}  // namespace loan
