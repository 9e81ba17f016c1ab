# The sources follow .clang-format.
step format 10 "the sources follow .clang-format" "git=>git clang-format=>clang-format"
step_format() {
    git ls-files -z '*.cpp' '*.h' | xargs -0 clang-format --dry-run --Werror
}
