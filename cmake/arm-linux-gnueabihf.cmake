# Cross-build for 32-bit ARM Linux with hardware floating point (long double is double: the
# software extended format); the tests run under qemu-arm.
set(loan_cross_triple arm-linux-gnueabihf)
set(loan_cross_processor arm)
set(loan_cross_qemu qemu-arm)
include(${CMAKE_CURRENT_LIST_DIR}/linux-cross.cmake)
