# The whole suite on the software extended format and the portable 128-bit integer.
step_soft() {
    suite build-soft -DLOAN_SOFT_EXTENDED=ON -DLOAN_PORTABLE_UINT128=ON "${no_debug_info[@]}"
}
