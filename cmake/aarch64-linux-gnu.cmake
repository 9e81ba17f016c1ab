# Cross-build for 64-bit ARM Linux (long double has a 113-bit significand: the software
# extended format); the tests run under qemu-aarch64.
set(loan_cross_triple aarch64-linux-gnu)
set(loan_cross_processor aarch64)
set(loan_cross_qemu qemu-aarch64)
include(${CMAKE_CURRENT_LIST_DIR}/linux-cross.cmake)
