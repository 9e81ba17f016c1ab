# The dialogue fuzzed with clang's libFuzzer for LOAN_FUZZ_SECONDS (60).
# clang with libFuzzer.
step fuzz 90 "the dialogue and the command line fuzzed for ${LOAN_FUZZ_SECONDS:-60} s" "cmake=>cmake make=>make clang++=>clang
    /usr/lib/llvm-*/lib/clang/*/lib/linux/libclang_rt.fuzzer-*.a=>libclang-rt-14-dev"
step_fuzz() {
    if ! command -v clang++ >/dev/null; then
        echo "ci: clang++ not found: the dialogue cannot be fuzzed" >&2
        return 1
    fi
    rm -rf build-fuzz
    CXX=clang++ cmake -S . -B build-fuzz -DLOAN_FUZZ=ON -DLOAN_BUILD_TESTS=OFF \
        -DLOAN_BUILD_BENCH=OFF -DLOAN_STATIC_RUNTIME=OFF -DLOAN_WERROR=ON
    cmake --build build-fuzz --parallel "$jobs" --target loan_fuzz
    # New inputs go to a scratch folder; the kept corpus (seeds and past faults) is only read.
    mkdir -p "$scratch/fuzz"
    build-fuzz/fuzz/loan_fuzz -max_total_time="${LOAN_FUZZ_SECONDS:-60}" -timeout=10 \
        -print_final_stats=1 "$scratch/fuzz" fuzz/corpus
}
