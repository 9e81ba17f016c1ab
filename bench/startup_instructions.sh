#!/usr/bin/env bash
# The instructions of one scripted cycle, from the program's start to its end, of loan and of
# plain_loan (the same dialogue in plain C), counted by valgrind's callgrind, and the dynamic
# relocations each executable asks of the loader; and, as the floor under both, those of
# empty_program, which does nothing (the loader, the C library's start and exit). Not run by the
# tests.
#   bash bench/startup_instructions.sh [BUILD_FOLDER]    (default: build)
set -euo pipefail
build=${1:-build}
command -v valgrind >/dev/null || { echo "startup_instructions: needs valgrind" >&2; exit 1; }
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
printf '10000\n8\n10\n12\nn\n' >"$scratch/script"

# Instructions counted by callgrind for one run of the program given.
instructions() {
    setsid valgrind --tool=callgrind --callgrind-out-file="$scratch/out" "$1" \
        <"$scratch/script" >/dev/null 2>"$scratch/log"
    sed -n 's/^==[0-9]*== Collected : //p' "$scratch/log"
}
# The entries of the relocation sections: relocations with symbols, and relative ones (one
# entry of a packed .relr.dyn section stands for up to 63 of them).
relocations() {
    readelf -r "$1" | sed -n "s/^Relocation section '\([^']*\)'.* contains \([0-9]*\) entr.*/\1 \2/p" |
        tr '\n' ' '
}
own=$(instructions "$build/loan")
plain=$(instructions "$build/plain_loan")
empty=$(instructions "$build/empty_program")
printf '%-14s %14s  %s\n' "" instructions "relocation entries"
printf '%-14s %14s  %s\n' loan "$own" "$(relocations "$build/loan")"
printf '%-14s %14s  %s\n' plain_loan "$plain" "$(relocations "$build/plain_loan")"
printf '%-14s %14s  %s\n' empty_program "$empty" "$(relocations "$build/empty_program")"
awk -v a="$own" -v b="$plain" -v e="$empty" 'BEGIN {
    printf "ratio %.3f (the floor, empty_program against plain_loan: %.3f)\n", a / b, e / b }'
