# The test command exactly as the README shows it, in its own build folder, build/. The
# project's warnings come to it through CXXFLAGS, the way a developer would pass them; this
# build uses the system's GoogleTest, so they reach only the project's own code.
step_readme() {
    local test_command
    test_command='cmake -S . -B build && cmake --build build --parallel && ctest --test-dir build --output-on-failure'
    if ! grep -qxF "    $test_command" README.md; then
        echo "ci: README.md no longer shows the test command this script runs" >&2
        return 1
    fi
    rm -rf build
    CXXFLAGS="-Werror" bash -c "$test_command"
}
