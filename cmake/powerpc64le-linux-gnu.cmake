# Cross-build for 64-bit little-endian POWER Linux (long double is IBM's double-double: the
# software extended format); the tests run under qemu-ppc64le.
set(loan_cross_triple powerpc64le-linux-gnu)
set(loan_cross_processor ppc64le)
set(loan_cross_qemu qemu-ppc64le)
include(${CMAKE_CURRENT_LIST_DIR}/linux-cross.cmake)
