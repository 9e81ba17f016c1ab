# The whole suite under address and undefined-behaviour sanitizers.
step sanitize 40 "the whole suite under address and undefined-behaviour sanitizers" "$build_needs $gtest_needs $mpfr_needs"
step_sanitize() {
    suite build-sanitize -DLOAN_STATIC_RUNTIME=OFF -DLOAN_BUILD_BENCH=OFF \
        -DCMAKE_CXX_FLAGS_RELWITHDEBINFO="-O2 -g1 -DNDEBUG" \
        "-DCMAKE_CXX_FLAGS=-fsanitize=address,undefined -fno-sanitize-recover=all"
}
