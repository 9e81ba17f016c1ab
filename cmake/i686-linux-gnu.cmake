# Cross-build for 32-bit x86 Linux (long double is the x87 extended format: the hardware does
# the arithmetic); the tests run under qemu-i386.
set(loan_cross_triple i686-linux-gnu)
set(loan_cross_processor i686)
set(loan_cross_qemu qemu-i386)
include(${CMAKE_CURRENT_LIST_DIR}/linux-cross.cmake)

# Under qemu-i386 a forked child of a dynamically linked program can hang in the emulator, and
# the tests fork: every program is linked statically.
set(CMAKE_EXE_LINKER_FLAGS_INIT -static)
