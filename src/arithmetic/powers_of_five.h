// 5^q for q from powers_of_five_first to powers_of_five_last, each as a 128-bit significand
// T from 2^127 to 2^128 with 5^q = T 2^(floor(q log2 5) - 127): exact for q >= 0, rounded
// down for q < 0. Written by tools/powers_of_five.py; do not edit.
#pragma once

#include <cstdint>

namespace loan {

inline constexpr int powers_of_five_first = -64;
inline constexpr int powers_of_five_last = 38;

// floor(q log2 5) for every q of the table.
constexpr int floor_log2_power_of_five(int q) {
    return (q * 152170) >> 16;
}

// The significand's high and low 64 bits.
struct power_of_five {
    std::uint64_t high;
    std::uint64_t low;
};

inline constexpr power_of_five powers_of_five[103] = {
    {0xa87fea27a539e9a5U, 0x3f2398d747b36224U},  // 5^-64
    {0xd29fe4b18e88640eU, 0x8eec7f0d19a03aadU},  // 5^-63
    {0x83a3eeeef9153e89U, 0x1953cf68300424acU},  // 5^-62
    {0xa48ceaaab75a8e2bU, 0x5fa8c3423c052dd7U},  // 5^-61
    {0xcdb02555653131b6U, 0x3792f412cb06794dU},  // 5^-60
    {0x808e17555f3ebf11U, 0xe2bbd88bbee40bd0U},  // 5^-59
    {0xa0b19d2ab70e6ed6U, 0x5b6aceaeae9d0ec4U},  // 5^-58
    {0xc8de047564d20a8bU, 0xf245825a5a445275U},  // 5^-57
    {0xfb158592be068d2eU, 0xeed6e2f0f0d56712U},  // 5^-56
    {0x9ced737bb6c4183dU, 0x55464dd69685606bU},  // 5^-55
    {0xc428d05aa4751e4cU, 0xaa97e14c3c26b886U},  // 5^-54
    {0xf53304714d9265dfU, 0xd53dd99f4b3066a8U},  // 5^-53
    {0x993fe2c6d07b7fabU, 0xe546a8038efe4029U},  // 5^-52
    {0xbf8fdb78849a5f96U, 0xde98520472bdd033U},  // 5^-51
    {0xef73d256a5c0f77cU, 0x963e66858f6d4440U},  // 5^-50
    {0x95a8637627989aadU, 0xdde7001379a44aa8U},  // 5^-49
    {0xbb127c53b17ec159U, 0x5560c018580d5d52U},  // 5^-48
    {0xe9d71b689dde71afU, 0xaab8f01e6e10b4a6U},  // 5^-47
    {0x9226712162ab070dU, 0xcab3961304ca70e8U},  // 5^-46
    {0xb6b00d69bb55c8d1U, 0x3d607b97c5fd0d22U},  // 5^-45
    {0xe45c10c42a2b3b05U, 0x8cb89a7db77c506aU},  // 5^-44
    {0x8eb98a7a9a5b04e3U, 0x77f3608e92adb242U},  // 5^-43
    {0xb267ed1940f1c61cU, 0x55f038b237591ed3U},  // 5^-42
    {0xdf01e85f912e37a3U, 0x6b6c46dec52f6688U},  // 5^-41
    {0x8b61313bbabce2c6U, 0x2323ac4b3b3da015U},  // 5^-40
    {0xae397d8aa96c1b77U, 0xabec975e0a0d081aU},  // 5^-39
    {0xd9c7dced53c72255U, 0x96e7bd358c904a21U},  // 5^-38
    {0x881cea14545c7575U, 0x7e50d64177da2e54U},  // 5^-37
    {0xaa242499697392d2U, 0xdde50bd1d5d0b9e9U},  // 5^-36
    {0xd4ad2dbfc3d07787U, 0x955e4ec64b44e864U},  // 5^-35
    {0x84ec3c97da624ab4U, 0xbd5af13bef0b113eU},  // 5^-34
    {0xa6274bbdd0fadd61U, 0xecb1ad8aeacdd58eU},  // 5^-33
    {0xcfb11ead453994baU, 0x67de18eda5814af2U},  // 5^-32
    {0x81ceb32c4b43fcf4U, 0x80eacf948770ced7U},  // 5^-31
    {0xa2425ff75e14fc31U, 0xa1258379a94d028dU},  // 5^-30
    {0xcad2f7f5359a3b3eU, 0x096ee45813a04330U},  // 5^-29
    {0xfd87b5f28300ca0dU, 0x8bca9d6e188853fcU},  // 5^-28
    {0x9e74d1b791e07e48U, 0x775ea264cf55347dU},  // 5^-27
    {0xc612062576589ddaU, 0x95364afe032a819dU},  // 5^-26
    {0xf79687aed3eec551U, 0x3a83ddbd83f52204U},  // 5^-25
    {0x9abe14cd44753b52U, 0xc4926a9672793542U},  // 5^-24
    {0xc16d9a0095928a27U, 0x75b7053c0f178293U},  // 5^-23
    {0xf1c90080baf72cb1U, 0x5324c68b12dd6338U},  // 5^-22
    {0x971da05074da7beeU, 0xd3f6fc16ebca5e03U},  // 5^-21
    {0xbce5086492111aeaU, 0x88f4bb1ca6bcf584U},  // 5^-20
    {0xec1e4a7db69561a5U, 0x2b31e9e3d06c32e5U},  // 5^-19
    {0x9392ee8e921d5d07U, 0x3aff322e62439fcfU},  // 5^-18
    {0xb877aa3236a4b449U, 0x09befeb9fad487c2U},  // 5^-17
    {0xe69594bec44de15bU, 0x4c2ebe687989a9b3U},  // 5^-16
    {0x901d7cf73ab0acd9U, 0x0f9d37014bf60a10U},  // 5^-15
    {0xb424dc35095cd80fU, 0x538484c19ef38c94U},  // 5^-14
    {0xe12e13424bb40e13U, 0x2865a5f206b06fb9U},  // 5^-13
    {0x8cbccc096f5088cbU, 0xf93f87b7442e45d3U},  // 5^-12
    {0xafebff0bcb24aafeU, 0xf78f69a51539d748U},  // 5^-11
    {0xdbe6fecebdedd5beU, 0xb573440e5a884d1bU},  // 5^-10
    {0x89705f4136b4a597U, 0x31680a88f8953030U},  // 5^-9
    {0xabcc77118461cefcU, 0xfdc20d2b36ba7c3dU},  // 5^-8
    {0xd6bf94d5e57a42bcU, 0x3d32907604691b4cU},  // 5^-7
    {0x8637bd05af6c69b5U, 0xa63f9a49c2c1b10fU},  // 5^-6
    {0xa7c5ac471b478423U, 0x0fcf80dc33721d53U},  // 5^-5
    {0xd1b71758e219652bU, 0xd3c36113404ea4a8U},  // 5^-4
    {0x83126e978d4fdf3bU, 0x645a1cac083126e9U},  // 5^-3
    {0xa3d70a3d70a3d70aU, 0x3d70a3d70a3d70a3U},  // 5^-2
    {0xccccccccccccccccU, 0xccccccccccccccccU},  // 5^-1
    {0x8000000000000000U, 0x0000000000000000U},  // 5^0
    {0xa000000000000000U, 0x0000000000000000U},  // 5^1
    {0xc800000000000000U, 0x0000000000000000U},  // 5^2
    {0xfa00000000000000U, 0x0000000000000000U},  // 5^3
    {0x9c40000000000000U, 0x0000000000000000U},  // 5^4
    {0xc350000000000000U, 0x0000000000000000U},  // 5^5
    {0xf424000000000000U, 0x0000000000000000U},  // 5^6
    {0x9896800000000000U, 0x0000000000000000U},  // 5^7
    {0xbebc200000000000U, 0x0000000000000000U},  // 5^8
    {0xee6b280000000000U, 0x0000000000000000U},  // 5^9
    {0x9502f90000000000U, 0x0000000000000000U},  // 5^10
    {0xba43b74000000000U, 0x0000000000000000U},  // 5^11
    {0xe8d4a51000000000U, 0x0000000000000000U},  // 5^12
    {0x9184e72a00000000U, 0x0000000000000000U},  // 5^13
    {0xb5e620f480000000U, 0x0000000000000000U},  // 5^14
    {0xe35fa931a0000000U, 0x0000000000000000U},  // 5^15
    {0x8e1bc9bf04000000U, 0x0000000000000000U},  // 5^16
    {0xb1a2bc2ec5000000U, 0x0000000000000000U},  // 5^17
    {0xde0b6b3a76400000U, 0x0000000000000000U},  // 5^18
    {0x8ac7230489e80000U, 0x0000000000000000U},  // 5^19
    {0xad78ebc5ac620000U, 0x0000000000000000U},  // 5^20
    {0xd8d726b7177a8000U, 0x0000000000000000U},  // 5^21
    {0x878678326eac9000U, 0x0000000000000000U},  // 5^22
    {0xa968163f0a57b400U, 0x0000000000000000U},  // 5^23
    {0xd3c21bcecceda100U, 0x0000000000000000U},  // 5^24
    {0x84595161401484a0U, 0x0000000000000000U},  // 5^25
    {0xa56fa5b99019a5c8U, 0x0000000000000000U},  // 5^26
    {0xcecb8f27f4200f3aU, 0x0000000000000000U},  // 5^27
    {0x813f3978f8940984U, 0x4000000000000000U},  // 5^28
    {0xa18f07d736b90be5U, 0x5000000000000000U},  // 5^29
    {0xc9f2c9cd04674edeU, 0xa400000000000000U},  // 5^30
    {0xfc6f7c4045812296U, 0x4d00000000000000U},  // 5^31
    {0x9dc5ada82b70b59dU, 0xf020000000000000U},  // 5^32
    {0xc5371912364ce305U, 0x6c28000000000000U},  // 5^33
    {0xf684df56c3e01bc6U, 0xc732000000000000U},  // 5^34
    {0x9a130b963a6c115cU, 0x3c7f400000000000U},  // 5^35
    {0xc097ce7bc90715b3U, 0x4b9f100000000000U},  // 5^36
    {0xf0bdc21abb48db20U, 0x1e86d40000000000U},  // 5^37
    {0x96769950b50d88f4U, 0x1314448000000000U},  // 5^38
};

}  // namespace loan
