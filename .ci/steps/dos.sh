# The MS-DOS program, built with the machine's own g++ and binutils; each of its tests is one
# headless DOSBox session, compared with a build of the same sources for this machine.
# dosbox runs the tests headless; objdump (binutils, with g++) looks for x87 code.
step dos 80 "LOAN.EXE built for MS-DOS, its tests run in DOSBox, and the ZIP archive" "$build_needs python3=>python3 dosbox=>dosbox groff=>groff-base"
step_dos() {
    rm -rf build-dos
    cmake -S . -B build-dos -DCMAKE_TOOLCHAIN_FILE=cmake/i386-msdos.cmake -DLOAN_WERROR=ON
    cmake --build build-dos --parallel "$jobs"
    ctest --test-dir build-dos --output-on-failure --parallel "$jobs"
    # Real-mode code for a 386 without a coprocessor: not one x87 instruction.
    local x87 listing
    x87=$(objdump -d -M i8086 build-dos/dos/loan.elf |
        awk -F'\t' 'NF >= 3 { split($3, op, " "); if (op[1] ~ /^f/) print }')
    if [ -n "$x87" ]; then
        echo "ci: LOAN.EXE holds x87 instructions:" >&2
        echo "$x87" | head >&2
        return 1
    fi
    (cd build-dos && cpack -G ZIP)
    listing=$(cmake -E tar tf "build-dos/loan-$version-dos.zip" | LC_ALL=C sort)
    if [ "$(echo "$listing" | tr '\n' ' ')" != "COPYRGHT.TXT LOAN.EXE LOAN.TXT README.TXT " ]; then
        echo "ci: the MS-DOS archive holds: $listing" >&2
        return 1
    fi
    # Its texts fit an 80-column DOS screen: no line wider than 79 (the 80th column wraps).
    mkdir -p "$scratch/dos"
    (cd "$scratch/dos" && cmake -E tar xf "$OLDPWD/build-dos/loan-$version-dos.zip")
    if ! awk '{ sub(/\r$/, "") }
            length($0) > 79 { print FILENAME ":" FNR ": " length($0) " columns"; wide = 1 }
            END { exit wide }' "$scratch"/dos/*.TXT >&2; then
        echo "ci: the MS-DOS archive's texts have lines wider than 79 columns" >&2
        return 1
    fi
    ls -l build-dos/LOAN.EXE
}
