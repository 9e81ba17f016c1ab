# The package and the archive, each check its own function: built twice, in two folders, the
# same bytes; lintian reports no tag at all; the package holds its files, and its manual page
# names the version; hardening-check finds every feature; no .comment section; the program it
# holds answers a loan.
# CPack's Debian packages need file, and git dates the files by the last commit.
step package 110 "the package and the archive, hardened, lintian-silent, the same bytes twice" "$build_needs git=>git dpkg-shlibdeps=>dpkg-dev file=>file lintian=>lintian
    hardening-check=>devscripts readelf=>binutils"
step_package() {
    pack_in build-package
    pack_in "$scratch/again/deeper/build-package"
    local deb=build-package/out/$deb_name archive=build-package/out/$archive_name
    check_same_bytes "$deb" "$archive" || return 1
    check_lintian "$deb" || return 1
    rm -rf "$scratch/root"
    dpkg-deb -x "$deb" "$scratch/root"
    check_package_files "$scratch/root" || return 1
    check_hardening "$scratch/root/usr/bin/loan" || return 1
    check_no_comment_section "$scratch/root/usr/bin/loan" || return 1
    printf '10000 8 10 12\nn' | "$scratch/root/usr/bin/loan" >"$scratch/report"
    answers_worked_loan "$scratch/report" "the packaged program" || return 1
}

# Makes the package and the archive as the README does, in the build folder $1, into $1/out,
# with SOURCE_DATE_EPOCH unset (so taken from the last commit).
pack_in() {
    local dir=$1
    rm -rf "$dir"
    cmake -S . -B "$dir" -DLOAN_BUILD_TESTS=OFF -DLOAN_BUILD_BENCH=OFF -DLOAN_WERROR=ON
    cmake --build "$dir" --parallel "$jobs"
    (cd "$dir" && env -u SOURCE_DATE_EPOCH cpack -G DEB -B "$PWD/out" &&
        env -u SOURCE_DATE_EPOCH cpack -G TGZ -B "$PWD/out")
}

# Whether the package $1 and the archive $2 (made in build-package) are there and the same bytes
# as the second build's.
check_same_bytes() {
    local name
    for name in "$@"; do
        [ -f "$name" ] || { echo "ci: no $name" >&2; return 1; }
        if ! cmp "$name" "$scratch/again/deeper/$name"; then
            echo "ci: two builds of $(basename "$name") differ" >&2
            return 1
        fi
    done
    echo "ci: two builds give the same $(basename "$1") and $(basename "$2")"
}

# Whether lintian reports no tag at all on the package $1 (its whole output is the tags; what
# it says on its error output is about its own run).
check_lintian() {
    local tags lintian_status=0
    tags=$(lintian -I -E --pedantic --display-experimental "$1" 2>/dev/null) ||
        lintian_status=$?
    if [ -n "$tags" ] || [ "$lintian_status" -ne 0 ]; then
        echo "ci: lintian reports:" >&2
        echo "$tags" >&2
        return 1
    fi
    echo "ci: lintian -I -E --pedantic --display-experimental reports no tag"
}

# Whether the unpacked package $1 holds the program, its manual page, the copyright file and the
# changelog, and the manual page names this version.
check_package_files() {
    local root=$1 file
    for file in usr/bin/loan usr/share/man/man1/loan.1.gz usr/share/doc/loan/copyright \
        usr/share/doc/loan/changelog.gz; do
        [ -f "$root/$file" ] || { echo "ci: the package has no /$file" >&2; return 1; }
    done
    gzip -dc "$root/usr/share/man/man1/loan.1.gz" >"$scratch/loan.1"
    names_version "$scratch/loan.1"
}

# Whether hardening-check finds every feature in the program $1. Control-flow protection is
# passed to the compiler where it has it, but no program linked on Debian 12 can carry it: the
# C library's start files have no IBT and SHSTK marks.
check_hardening() {
    local report feature
    report=$(hardening-check --nocfprotection "$1") || { echo "$report" >&2; return 1; }
    for feature in "Position Independent Executable" "Stack protected" \
        "Fortify Source functions" "Read-only relocations" "Immediate binding"; do
        if ! grep -q "^ $feature: yes" <<<"$report"; then
            echo "ci: hardening-check does not find $feature:" >&2
            echo "$report" >&2
            return 1
        fi
    done
    echo "ci: hardening-check finds every feature"
}

# Whether the program $1 has no .comment section (the section table's line of one, if any).
check_no_comment_section() {
    local sections
    sections=$(readelf -W -S "$1")
    if grep -E '^ *\[ *[0-9]+\] \.comment ' <<<"$sections" >&2; then
        echo "ci: the packaged program has a .comment section" >&2
        return 1
    fi
}
