# The whole suite on the software extended format, the portable 128-bit integer and no size
# annotations, so none of the short cuts for the common cases: the arithmetic of the MS-DOS
# build, here with GNU MPFR to judge it.
step soft 50 "the whole suite on the software extended format, the portable 128-bit integer and no short cuts" "$build_needs $gtest_needs $mpfr_needs"
step_soft() {
    suite build-soft -DLOAN_SOFT_EXTENDED=ON -DLOAN_PORTABLE_UINT128=ON \
        -DCMAKE_CXX_FLAGS=-DLOAN_NO_SIZE_ANNOTATIONS "${no_debug_info[@]}"
}
