# Cross-build for IBM Z Linux, big-endian (long double has a 113-bit significand: the software
# extended format); the tests run under qemu-s390x.
set(loan_cross_triple s390x-linux-gnu)
set(loan_cross_processor s390x)
set(loan_cross_qemu qemu-s390x)
include(${CMAKE_CURRENT_LIST_DIR}/linux-cross.cmake)
