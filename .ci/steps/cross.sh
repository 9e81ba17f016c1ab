# The suite cross-built for the Linux CPU family $1 and run under the qemu-user emulator its
# toolchain file names. Most of a test's time is the emulator's start: the cases run in four
# processes, as every build under an emulator does by default.
# The Linux CPU families, each with its toolchain file cmake/<triple>.cmake, and the qemu-user
# emulators that run their tests: a step each, with its cross compiler and its emulator.
linux_families=(i686-linux-gnu arm-linux-gnueabihf aarch64-linux-gnu powerpc64le-linux-gnu
    s390x-linux-gnu riscv64-linux-gnu)
cross_order=60
for triple in "${linux_families[@]}"; do
    emulator=$(sed -n 's/^set(loan_cross_qemu \(.*\))$/\1/p' "cmake/$triple.cmake")
    step "cross-$triple" "$((cross_order++))" "the suite cross-built for $triple, run under qemu" \
        "cmake=>cmake make=>make $triple-g++=>g++-$triple
        ${emulator:?cmake/$triple.cmake names no emulator}=>qemu-user $gtest_source_needs" \
        "step_cross $triple"
done
step_cross() {
    local triple=$1
    suite "build-$triple" -DCMAKE_TOOLCHAIN_FILE="cmake/$triple.cmake" "${no_debug_info[@]}"
}
