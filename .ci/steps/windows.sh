# The suite cross-built for Windows with mingw-w64, run under Wine, and the ZIP archive.
step windows 70 "the suite cross-built for Windows, run under wine, and the ZIP archive" "cmake=>cmake make=>make x86_64-w64-mingw32-g++-posix=>g++-mingw-w64-x86-64-posix
    x86_64-w64-mingw32-objdump=>binutils-mingw-w64-x86-64 wine=>wine
    /usr/lib/wine/wine64=>wine64 $gtest_source_needs groff=>groff-base tmux=>tmux"
step_windows() {
    # Wine runs with no display, in the environment the build's tests/wine-run gives it (a
    # prefix inside the build folder, so nothing goes to $HOME), with one persistent server
    # warmed up before the build: every test starts Windows programs, and without a warm
    # server each would wait for Wine's services to let go.
    rm -rf build-windows
    cmake -S . -B build-windows -DCMAKE_TOOLCHAIN_FILE=cmake/x86_64-w64-mingw32.cmake \
        -DLOAN_WERROR=ON "${no_debug_info[@]}"
    # wine-run's settings (it exports them), without its last line, which starts the program.
    source <(sed '/^exec /d' build-windows/tests/wine-run)
    mkdir -p "$WINEPREFIX"
    wineserver -p
    wine_started=yes
    wine cmd.exe /c exit >/dev/null 2>&1
    cmake --build build-windows --parallel "$jobs"
    # Now and then (a few times in some forty runs of this suite) a Wine process dies at its
    # start, before the test program runs, with no output at all; such a test is tried again,
    # up to three times in all. A test that fails for a reason of its own fails each time and
    # fails the run.
    ctest --test-dir build-windows --output-on-failure --parallel "$jobs" --repeat until-pass:3
    # loan.exe needs no DLL beyond the system's, and the archive holds it with its three texts
    # in one folder named as the archive, and nothing else.
    local dlls listing top=loan-$version-windows-x86_64
    dlls=$(x86_64-w64-mingw32-objdump -p build-windows/loan.exe | sed -n 's/^\s*DLL Name: //p' |
        LC_ALL=C sort)
    if [ "$(echo "$dlls" | tr '\n' ' ')" != "KERNEL32.dll msvcrt.dll " ]; then
        echo "ci: loan.exe needs other DLLs: $dlls" >&2
        return 1
    fi
    (cd build-windows && cpack -G ZIP)
    listing=$(cmake -E tar tf "build-windows/$top.zip" | LC_ALL=C sort)
    if [ "$(echo "$listing" | tr '\n' ' ')" != \
        "$top/README.txt $top/copyright.txt $top/loan.exe $top/loan.txt " ]; then
        echo "ci: the Windows archive holds: $listing" >&2
        return 1
    fi
    stop_wine
    unset WINEPREFIX WINEDEBUG WINEDLLOVERRIDES
}

# Stops the Wine server this step started, if it is running; also at the end of the run.
wine_started=
stop_wine() {
    if [ -n "$wine_started" ]; then
        wineserver -k || true
    fi
    wine_started=
}
at_exit+=(stop_wine)
