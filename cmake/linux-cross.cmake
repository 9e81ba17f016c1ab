# What every cross-build for a Linux CPU family shares, with Debian's cross compilers
# (g++-<triple>) and qemu-user. The including toolchain file sets loan_cross_triple (such as
# aarch64-linux-gnu), loan_cross_processor (CMAKE_SYSTEM_PROCESSOR) and loan_cross_qemu (the
# emulator that runs the tests). GoogleTest is then built from /usr/src/googletest.
set(CMAKE_SYSTEM_NAME Linux)
set(CMAKE_SYSTEM_PROCESSOR ${loan_cross_processor})

set(CMAKE_C_COMPILER ${loan_cross_triple}-gcc)
set(CMAKE_CXX_COMPILER ${loan_cross_triple}-g++)

set(CMAKE_FIND_ROOT_PATH /usr/${loan_cross_triple})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

set(CMAKE_CROSSCOMPILING_EMULATOR ${loan_cross_qemu} -L /usr/${loan_cross_triple})
