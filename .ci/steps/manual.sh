# The manual page as the build configures it: mandoc finds nothing to say, its header names the
# version, and every figure its EXAMPLES name is one that the scripted examples there print.
step manual 100 "the manual page: mandoc -Tlint, and its examples print what it says" "mandoc=>mandoc $build_needs"
step_manual() {
    rm -rf build-manual
    cmake -S . -B build-manual -DLOAN_BUILD_TESTS=OFF -DLOAN_BUILD_BENCH=OFF -DLOAN_WERROR=ON
    local page=build-manual/man/loan.1
    mandoc -Tlint "$page"
    names_version "$page" || return 1
    cmake --build build-manual --parallel "$jobs" --target loan
    local examples commands command outputs= figure
    examples=$(sed -n '/^\.SH EXAMPLES/,/^\.SH SEE ALSO/p' "$page")
    commands=$(sed -n 's/^\$ \(echo .* | loan\)$/\1/p' <<<"$examples")
    [ -n "$commands" ] || { echo "ci: the manual page shows no scripted example" >&2; return 1; }
    while IFS= read -r command; do
        outputs+=$(PATH="$PWD/build-manual:$PATH" bash -c "$command")
    done <<<"$commands"
    for figure in $(grep -o '[0-9][0-9]*\.[0-9][0-9][0-9]' <<<"$examples" | sort -u); do
        if ! grep -qF "is $figure " <<<"$outputs"; then
            echo "ci: the manual page's examples name $figure, which they do not print" >&2
            return 1
        fi
    done
    echo "ci: the manual page is lint-free and its examples print what it says"
}
