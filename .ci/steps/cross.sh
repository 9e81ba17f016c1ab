# The suite cross-built for the Linux CPU family $1 and run under the qemu-user emulator its
# toolchain file names. Most of a test's time is the emulator's start: the cases run in four
# processes, as every build under an emulator does by default.
step_cross() {
    local triple=$1
    suite "build-$triple" -DCMAKE_TOOLCHAIN_FILE="cmake/$triple.cmake" "${no_debug_info[@]}"
}
