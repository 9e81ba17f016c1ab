# MS-DOS: an MZ program (LOAN.EXE) for a 386 or later, with or without a maths coprocessor,
# small-model but for a second code segment that the rest of the code calls far (dos/far),
# built with this machine's own g++ and binutils. The compiler makes 16-bit real-mode code
# (-m16) without any x87 instruction and without the host's C library; the program's own
# runtime (dos/runtime) stands in for it, ld links it with dos/loan.ld and dos/mz_exe.py
# writes the DOS header.
set(CMAKE_SYSTEM_NAME Generic)
set(CMAKE_SYSTEM_PROCESSOR i386)
set(LOAN_HOST_DOS ON CACHE BOOL "Build the MS-DOS program" FORCE)

set(CMAKE_C_COMPILER gcc)
set(CMAKE_CXX_COMPILER g++)
set(CMAKE_TRY_COMPILE_TARGET_TYPE STATIC_LIBRARY)

# The headers of the host's C and C++ libraries serve for declarations and inline templates
# only; -m16 takes them on their 32-bit path, which asks for gnu/stubs-32.h, stood in for by an
# empty one (dos/include). Up to three arguments are passed in registers (-mregparm=3), in every
# function of the program and of its runtime, the compiler's helpers included, all of which
# this build compiles; asm that calls a function says how (dos/runtime/start.cpp).
set(loan_dos_flags "-m16 -march=i386 -mno-80387 -mregparm=3 -ffreestanding -fno-pic -fno-pie \
-fno-stack-protector -fno-asynchronous-unwind-tables -fno-unwind-tables -ffunction-sections \
-fdata-sections --param=min-pagesize=0 -isystem ${CMAKE_CURRENT_LIST_DIR}/../dos/include")
set(CMAKE_C_FLAGS_INIT "${loan_dos_flags}")
set(CMAKE_CXX_FLAGS_INIT "${loan_dos_flags} -fno-threadsafe-statics -fno-use-cxa-atexit")
# Small before fast: the code has two 64 KB segments, the data one. With the whole program seen
# at link time (dos/CMakeLists.txt), a function called once stays a function: inlined into its
# caller, the code came out larger (by about 500 bytes).
set(CMAKE_CXX_FLAGS_RELEASE "-Os -fno-inline-functions-called-once"
    CACHE STRING "Flags of the release build")
set(CMAKE_C_FLAGS_RELEASE "-Os -fno-inline-functions-called-once"
    CACHE STRING "Flags of the release build")
set(CMAKE_BUILD_TYPE Release CACHE STRING "Build type")

# The program is linked by ld, through the compiler's driver (which hands it the compile flags
# too, for link-time optimisation), with the linker script of dos/CMakeLists.txt in the
# target's link options and without any of the host's start files or libraries; what comes out
# is an ELF file that mz_exe.py turns into the program.
set(loan_dos_link_flags "-nostdlib -static -no-pie -Wl,--gc-sections,--build-id=none")
set(CMAKE_CXX_LINK_EXECUTABLE "<CMAKE_CXX_COMPILER> <FLAGS> <CMAKE_CXX_LINK_FLAGS> \
${loan_dos_link_flags} <LINK_FLAGS> <OBJECTS> -o <TARGET> <LINK_LIBRARIES>")
set(CMAKE_C_LINK_EXECUTABLE "<CMAKE_C_COMPILER> <FLAGS> <CMAKE_C_LINK_FLAGS> \
${loan_dos_link_flags} <LINK_FLAGS> <OBJECTS> -o <TARGET> <LINK_LIBRARIES>")
