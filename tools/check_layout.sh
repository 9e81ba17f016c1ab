#!/usr/bin/env bash
# Checks the include rules that keep the program's layers apart, from the project's own includes
# (#include "folder/name.h", all relative to src/):
#   common/ (what every layer may include) includes only common/;  arithmetic/ includes only
#   arithmetic/ and common/;  streams/ includes only streams/ and common/;  keys/ includes only
#   keys/, streams/ and common/;  report/ (one loan's report) includes only report/, arithmetic/,
#   streams/ and common/;  platform/ (with a folder for each host) includes only
#   platform/, keys/, streams/ and common/, and no host's folder includes another's;  only
#   src/main.cpp includes platform/, and a unit test (NAME_test.cpp) the unit it tests (NAME.h);
#   and the README names every file of src/.
# Prints each include that breaks a rule and fails when there is one.
set -euo pipefail
cd "$(dirname "$0")/.."

status=0
# Prints "file:line: include" for each project include in the given files.
includes() {
    grep -Hn '^#include "' "$@" | sed 's/^\([^:]*:[0-9]*\):#include "\([^"]*\)".*/\1: \2/' || true
}
# Fails for each include of the files under src/$1, at any depth, that is not in one of the
# allowed folders.
allow_only() {
    local folder=$1
    shift
    local allowed=$*
    while IFS= read -r line; do
        [ -n "$line" ] || continue
        local target=${line##*: }
        local ok=
        for prefix in $allowed; do
            [[ $target == "$prefix"/* ]] && ok=yes
        done
        if [ -z "$ok" ]; then
            echo "layout: src/$folder may include only $allowed: $line" >&2
            status=1
        fi
    done < <(includes $(find src/"$folder" -type f -name '*.[ch]*' | sort))
}

allow_only common common
allow_only arithmetic arithmetic common
allow_only streams streams common
allow_only keys keys streams common
allow_only report report arithmetic streams common
allow_only platform platform keys streams common
# Each host's folder is built on its own host only: it includes no other host's folder.
for host_folder in src/platform/*/; do
    host=$(basename "$host_folder")
    while IFS= read -r line; do
        [ -n "$line" ] || continue
        echo "layout: src/platform/$host includes another host's folder: $line" >&2
        status=1
    done < <(includes $(find "$host_folder" -type f -name '*.[ch]*' | sort) |
        grep ': platform/[a-z_]*/' | grep -v ": platform/$host/" || true)
done
while IFS= read -r line; do
    [ -n "$line" ] || continue
    file=${line%%:*}
    target=${line##*: }
    case $line in
        src/main.cpp:* | src/platform/*) ;;
        tests/*_test.cpp:*) [ "$(basename "$file" _test.cpp)" = "$(basename "$target" .h)" ] || {
            echo "layout: only src/main.cpp, or a test of that unit, includes platform/: $line" >&2
            status=1
        } ;;
        *) echo "layout: only src/main.cpp includes platform/: $line" >&2; status=1 ;;
    esac
done < <(includes $(git ls-files 'src/*' 'tests/*' 'bench/*' 'fuzz/*.cpp') | grep ': platform/' || true)
# Every include names its folder, so there is one include root (src/).
while IFS= read -r line; do
    [ -n "$line" ] || continue
    echo "layout: an include under src/ names no folder: $line" >&2
    status=1
done < <(includes $(git ls-files 'src/*/*') | grep -v ': [a-z_]*/' || true)
# The README names every file of src/, a header and its source together as NAME.*.
while IFS= read -r file; do
    name=${file#src/}
    stem=${name%.*}
    if ! grep -qF -e "\`$name\`" -e "\`$stem.*\`" README.md; then
        echo "layout: the README's list of the files of src/ does not name $name" >&2
        status=1
    fi
done < <(git ls-files 'src/*')
[ "$status" -eq 0 ] && echo "layout: the include rules hold"
exit "$status"
