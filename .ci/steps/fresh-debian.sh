# The README on a fresh minimal Debian 12, made by debootstrap from the archive this machine's apt
# uses, in a chroot: the README's install line as it stands, its two commands, its MS-DOS lines,
# then its packaging lines. The base system is kept in /var/cache/loan-ci for a week. Only /proc
# and a private /dev/pts are mounted (debootstrap makes the few device nodes); both are
# unmounted on every path, and the folder is removed only when nothing is mounted in it.
fresh_root=
fresh_mounts=()
fresh_suite=bookworm
fresh_cache=/var/cache/loan-ci

step fresh-debian 120 "the README's install lines and commands on a fresh minimal Debian 12 (its test command with warnings as errors)" "debootstrap=>debootstrap git=>git"
step_fresh_debian() {
    local arch base status=0
    arch=$(dpkg --print-architecture)
    base=$fresh_cache/debian-$fresh_suite-$arch-minbase.tar
    make_fresh_base "$base" "$arch"
    lay_out_fresh_root "$base"
    { run_fresh_readme && run_fresh_dos && run_fresh_packaging; } || status=$?
    leave_fresh_debian
    return "$status"
}

# Stops what runs in the fresh Debian and removes it, if there is one: at the step's end, and at
# the end of the run if the step did not get there.
leave_fresh_debian() {
    [ -n "$fresh_root" ] || return 0
    stop_fresh_processes
    unmount_fresh
}
at_exit+=(leave_fresh_debian)

# Unmounts what is mounted in the fresh Debian, the last mount first, and removes it.
unmount_fresh() {
    local at i
    for ((i = ${#fresh_mounts[@]} - 1; i >= 0; i--)); do
        at=${fresh_mounts[i]}
        umount "$at" || echo "ci: could not unmount $at" >&2
    done
    fresh_mounts=()
    [ -n "$fresh_root" ] || return 0
    if grep -qF " $fresh_root/" /proc/mounts; then
        echo "ci: $fresh_root still has mounts; it is left in place" >&2
    else
        rm -rf "$fresh_root"
    fi
    fresh_root=
}

# Kills what is left running inside the chroot (none of it belongs to anyone else).
stop_fresh_processes() {
    local link pid
    for link in /proc/[0-9]*/root; do
        pid=${link#/proc/}
        pid=${pid%/root}
        [ "$(readlink "$link" 2>/dev/null)" = "$fresh_root" ] && kill -9 "$pid" 2>/dev/null
    done
    return 0
}

# Makes $1, the tar of a minimal Debian for the architecture $2 from the mirror this machine's
# apt uses, unless it is there and at most a week old.
make_fresh_base() {
    local base=$1 arch=$2 mirror made=$SECONDS
    [ ! -f "$base" ] || [ -n "$(find "$base" -mtime +7)" ] || return 0
    mirror=$({ cat /etc/apt/sources.list /etc/apt/sources.list.d/*.list \
        /etc/apt/sources.list.d/*.sources 2>/dev/null || true; } |
        sed -n 's/^URIs: *\(http[^ ]*debian\)\/*$/\1/p; s/^deb \(http[^ ]*debian\)\/* .*/\1/p' |
        head -n 1)
    mirror=${mirror:-http://deb.debian.org/debian}
    echo "ci: making a minimal Debian $fresh_suite from $mirror"
    mkdir -p "$fresh_cache"
    rm -rf "$fresh_cache/root.new"
    debootstrap --variant=minbase --arch="$arch" "$fresh_suite" "$fresh_cache/root.new" "$mirror" \
        >"$fresh_cache/debootstrap.log" || { cat "$fresh_cache/debootstrap.log" >&2; return 1; }
    tar -C "$fresh_cache/root.new" -cf "$base.new" .
    rm -rf "$fresh_cache/root.new"
    mv "$base.new" "$base"
    echo "ci: the minimal Debian took $((SECONDS - made)) s"
}

# Unpacks the base $1 as fresh_root, with this machine's name servers, apt set to answer yes by
# itself, the sources in /root/loan, and /proc and /dev/pts mounted.
lay_out_fresh_root() {
    fresh_root=$scratch/fresh-debian
    mkdir "$fresh_root"
    tar -C "$fresh_root" -xf "$1"
    cp /etc/resolv.conf "$fresh_root/etc/resolv.conf"
    # The install line runs as written: apt answers yes by itself, and with no recommended
    # packages, the least a machine can have.
    printf 'APT::Get::Assume-Yes "true";\nAPT::Install-Recommends "false";\n' \
        >"$fresh_root/etc/apt/apt.conf.d/90loan-ci"
    mkdir -p "$fresh_root/root/loan"
    git ls-files -z | tar --null -T - -cf - | tar -C "$fresh_root/root/loan" -xf -
    mount -t proc proc "$fresh_root/proc"
    fresh_mounts+=("$fresh_root/proc")
    mount -t devpts -o newinstance,ptmxmode=0666,mode=0620 devpts "$fresh_root/dev/pts"
    fresh_mounts+=("$fresh_root/dev/pts")
}

# The README's lines, as they stand, in the fresh Debian: the first install line, then the run
# command, whose program must answer the loan, and the test command, both with warnings as
# errors.
run_fresh_readme() {
    local install_line run_command test_command
    install_line=$(sed -n 's/^    \(apt-get update && apt-get install .*\)$/\1/p' README.md | head -n 1)
    run_command=$(sed -n 's/^    \(cmake -S \. -B build && .* && \.\/build\/loan\)$/\1/p' README.md)
    test_command=$(sed -n 's/^    \(cmake -S \. -B build && .* && ctest --test-dir build .*\)$/\1/p' \
        README.md)
    if [ -z "$install_line" ] || [ -z "$run_command" ] || [ -z "$test_command" ]; then
        echo "ci: README.md shows no install line, run command or test command" >&2
        return 1
    fi
    echo "ci: in a fresh Debian: $install_line"
    in_fresh_debian "$install_line" || return
    # The project's warnings come to both commands through CXXFLAGS, the way a developer would
    # pass them (CMake takes them when it first configures build/); the system's GoogleTest is
    # used, so they reach only the project's own code.
    echo "ci: in a fresh Debian, with CXXFLAGS=-Werror: $run_command"
    printf '10000 8 10 12\nn' | in_fresh_debian "export CXXFLAGS=-Werror && $run_command" \
        >"$scratch/fresh-report" || return
    answers_worked_loan "$scratch/fresh-report" "the program in a fresh Debian" || return 1
    echo "ci: in a fresh Debian, with CXXFLAGS=-Werror: $test_command"
    in_fresh_debian "export CXXFLAGS=-Werror && $test_command"
}

# The README's indented command lines from the line that begins with $1 to the next heading that
# begin with one of the words $3... (extended regular expressions), joined by " && " into one
# command line; there must be $2 of them.
joined_readme_lines() {
    local from=$1 count=$2 lines line joined=
    shift 2
    lines=$(sed -n "/^$from/,/^## /p" README.md |
        sed -n -E "s/^    (($(IFS='|'; echo "$*")) .*)\$/\1/p")
    [ "$(grep -c . <<<"$lines")" -eq "$count" ] || return 1
    while IFS= read -r line; do
        joined+=${joined:+ && }$line
    done <<<"$lines"
    echo "$joined"
}

# The README's MS-DOS lines in the fresh Debian, as one command line: its install line and its
# command, which builds, tests and packs LOAN.EXE.
run_fresh_dos() {
    local dos
    dos=$(joined_readme_lines 'For MS-DOS' 2 'apt-get install' 'cmake -S \. -B build-dos') || {
        echo "ci: README.md shows no MS-DOS install line and command" >&2
        return 1
    }
    echo "ci: in a fresh Debian: $dos"
    in_fresh_debian "$dos" || return
    if [ ! -f "$fresh_root/root/loan/build-dos/loan-$version-dos.zip" ]; then
        echo "ci: the README's MS-DOS lines made no loan-$version-dos.zip in a fresh Debian" >&2
        return 1
    fi
}

# The README's packaging lines in the fresh Debian, as one command line: its install line and
# its two commands, which must make the package and the archive.
run_fresh_packaging() {
    local packaging
    packaging=$(joined_readme_lines '## Packages' 3 'apt-get install' 'cmake -S \. -B build-package' \
        'cd build-package') || {
        echo "ci: README.md shows no packaging install line and two commands" >&2
        return 1
    }
    echo "ci: in a fresh Debian: $packaging"
    in_fresh_debian "$packaging" || return
    local made=$fresh_root/root/loan/build-package name
    for name in "$deb_name" "$archive_name"; do
        if [ ! -f "$made/$name" ]; then
            echo "ci: the README's packaging lines made no $name in a fresh Debian" >&2
            return 1
        fi
    done
}

# Runs a shell command line in the fresh Debian's copy of the sources, as root with a clean
# environment.
in_fresh_debian() {
    local start=$SECONDS status=0
    chroot "$fresh_root" /usr/bin/env -i HOME=/root PATH=/usr/sbin:/usr/bin:/sbin:/bin \
        LANG=C.UTF-8 DEBIAN_FRONTEND=noninteractive /bin/bash -c "cd /root/loan && $1" ||
        status=$?
    echo "ci: in a fresh Debian: $((SECONDS - start)) s, status $status" >&2
    return "$status"
}
