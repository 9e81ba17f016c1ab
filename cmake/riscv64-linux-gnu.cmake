# Cross-build for 64-bit RISC-V Linux (long double has a 113-bit significand: the software
# extended format); the tests run under qemu-riscv64.
set(loan_cross_triple riscv64-linux-gnu)
set(loan_cross_processor riscv64)
set(loan_cross_qemu qemu-riscv64)
include(${CMAKE_CURRENT_LIST_DIR}/linux-cross.cmake)
