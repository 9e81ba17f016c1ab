#!/usr/bin/env python3
"""The MS-DOS program's tests, each one DOSBox session run headless.

Usage: dosbox_tests.py TEST --dosbox DOSBOX --programs DIR --host-loan LOAN
                       --expected-output TOOL [--loans N]
DIR holds LOAN.EXE and the helpers KEYS.EXE, SCREEN.EXE, RDONLY.EXE and FEED.EXE; LOAN is the same program built for the build
host, TOOL the host's expected_output. TEST is one of: worked, random, scripts, options,
failed_write, console, interrupt, wrapped. Prints what differs and exits with 1 on a failure.
"""
import argparse
import os
import random
import re
import shutil
import subprocess
import sys
import tempfile
import time

DOSBOX_CONFIG = """\
[sdl]
output=surface
[dosbox]
memsize=16
[cpu]
core=auto
cycles=max
[mixer]
nosound=true
[speaker]
pcspeaker=false
tandy=off
disney=false
[sblaster]
sbtype=none
oplmode=none
[gus]
gus=false
[midi]
mpu401=none
mididevice=none
[serial]
serial1=disabled
serial2=disabled
[dos]
xms=false
ems=false
umb=false
"""

SCREEN_COLUMNS = 80
SCREEN_ROWS = 25


class Session:
    """A folder mounted as C:, a batch file of commands, and DOSBox to run it."""

    def __init__(self, args, folder):
        self.args = args
        self.folder = folder
        self.lines = ["@echo off"]
        self.mounts = []
        for name in ("LOAN.EXE", "KEYS.EXE", "SCREEN.EXE", "RDONLY.EXE", "FEED.EXE"):
            shutil.copy(os.path.join(args.programs, name), os.path.join(folder, name))

    def put(self, name, data):
        with open(os.path.join(self.folder, name), "wb") as f:
            f.write(data)

    def get(self, name):
        for entry in os.listdir(self.folder):
            if entry.upper() == name.upper():
                with open(os.path.join(self.folder, entry), "rb") as f:
                    return f.read()
        return None

    def command(self, line):
        self.lines.append(line)

    def run_status(self, tag, line, statuses=(1, 2, 255)):
        """Runs `line` and keeps its exit status in TAG.ST (each ladder with labels of its own:
        goto finds the first label of a name)."""
        self.lines.append(line)
        for status in sorted(statuses, reverse=True):
            self.lines.append(f"if errorlevel {status} goto {tag}s{status}")
        self.lines += [f"echo 0 > {tag}.ST", f"goto {tag}end"]
        for status in sorted(statuses, reverse=True):
            self.lines += [f":{tag}s{status}", f"echo {status} > {tag}.ST", f"goto {tag}end"]
        self.lines.append(f":{tag}end")

    def status(self, tag):
        text = self.get(f"{tag}.ST")
        return None if text is None else int(text.split()[0])

    def run(self):
        self.put("TESTS.BAT", ("\r\n".join(self.lines) + "\r\n").encode())
        self.put("DOSBOX.CNF", DOSBOX_CONFIG.encode())
        command = [self.args.dosbox, "-conf", os.path.join(self.folder, "DOSBOX.CNF"),
                   "-c", f"mount c {self.folder}"]
        for drive, image in self.mounts:
            command += ["-c", f"imgmount {drive} {image} -t floppy"]
        command += ["-c", "c:", "-c", "call TESTS.BAT", "-c", "exit"]
        environment = dict(os.environ, SDL_VIDEODRIVER="dummy", SDL_AUDIODRIVER="dummy")
        started = time.monotonic()
        subprocess.run(command, env=environment, stdout=subprocess.DEVNULL,
                       stderr=subprocess.DEVNULL, timeout=600, check=False)
        print(f"DOSBox session: {time.monotonic() - started:.2f} s")


def shortened(value):
    return value[:600] if isinstance(value, (bytes, str, list)) else value


class Checks:
    def __init__(self):
        self.failures = 0

    def equal(self, what, got, expected):
        if got != expected:
            self.failures += 1
            print(f"FAILED: {what}")
            print(f"  expected: {shortened(expected)!r}")
            print(f"  got:      {shortened(got)!r}")
            if isinstance(got, bytes) and isinstance(expected, bytes):
                at = next((i for i, (a, b) in enumerate(zip(got, expected)) if a != b),
                          min(len(got), len(expected)))
                print(f"  first difference at byte {at}: got {got[at:at + 80]!r}, "
                      f"expected {expected[at:at + 80]!r}")

    def holds(self, what, condition, detail=""):
        if not condition:
            self.failures += 1
            print(f"FAILED: {what} {detail}")


def with_cr_lf(data):
    return data.replace(b"\n", b"\r\n")


def host_output(args, script):
    """The build host's program on `script`: its standard output."""
    return subprocess.run([args.host_loan], input=script, capture_output=True,
                          check=True).stdout


def dos_text(script):
    """What a DOS text stream makes of a script: no carriage return, nothing after a Ctrl-Z."""
    return script.split(b"\x1a", 1)[0].replace(b"\r", b"")


def expected_file(args, *what):
    with tempfile.TemporaryDirectory() as scratch:
        names = [os.path.join(scratch, f"file{i}") for i in range(2 if what[0] == "worked" else 1)]
        subprocess.run([args.expected_output, *what, *names], check=True)
        contents = []
        for name in names:
            with open(name, "rb") as f:
                contents.append(f.read())
        return contents


def screen_of(text):
    """The 80 x 25 text screen, cleared first, after `text` is written at the console: its
    rows without trailing blanks and the cursor's row and column."""
    rows = [[" "] * SCREEN_COLUMNS for _ in range(SCREEN_ROWS)]
    row = column = 0
    for byte in text:
        c = chr(byte)
        if c == "\r":
            column = 0
        elif c == "\n":
            row += 1
        elif c == "\b":
            column = max(0, column - 1)
        elif c == "\a":
            pass
        else:
            rows[row][column] = c
            column += 1
            if column == SCREEN_COLUMNS:
                column = 0
                row += 1
        if row == SCREEN_ROWS:
            rows = rows[1:] + [[" "] * SCREEN_COLUMNS]
            row -= 1
    lines = ["".join(r).rstrip() for r in rows]
    return lines, (row, column)


def parse_screen(dump):
    lines = dump.decode("cp437").split("\r\n")
    cursor = lines[SCREEN_ROWS].split()
    return lines[:SCREEN_ROWS], (int(cursor[1]), int(cursor[2]))


def test_worked(args, session, checks):
    script, expected = expected_file(args, "worked")
    session.put("WORKED.IN", script)
    session.run_status("w", "LOAN.EXE < WORKED.IN > WORKED.OUT")
    session.run()
    checks.equal("the worked loans' output", session.get("WORKED.OUT"), expected)
    checks.equal("the worked loans' status", session.status("w"), 0)


def random_loans(count, seed):
    rng = random.Random(seed)
    terms = []
    for _ in range(count):
        amount = rng.choice([f"{rng.randint(1, 2000000)}", f"{rng.uniform(-1e5, 1e7):.2f}"])
        rate = rng.choice([f"{rng.uniform(0, 30):.3f}", f"{rng.randint(-5, 40)}",
                           f"{rng.uniform(0, 1):.5f}"])
        years = rng.choice([f"{rng.randint(1, 40)}", f"{rng.uniform(0.1, 50):.1f}"])
        payments = rng.choice(["1", "2", "4", "12", "26", "52", f"{rng.randint(1, 400)}"])
        terms.append(f"{amount} {rate} {years} {payments}")
    return ("\ny\n".join(terms) + "\nn\n").encode()


def test_random(args, session, checks):
    script = random_loans(args.loans, 20240101)
    session.put("RANDOM.IN", script)
    session.run_status("r", "LOAN.EXE < RANDOM.IN > RANDOM.OUT")
    session.run()
    checks.equal(f"{args.loans} random loans, byte for byte as the host's with CR LF",
                 session.get("RANDOM.OUT"), with_cr_lf(host_output(args, script)))
    checks.equal("the random loans' status", session.status("r"), 0)


SCRIPTS = [
    ("crlf", b"10000 8 10 12\r\ny\r\n100000 5 30 12\r\nn\r\n"),
    ("blanks", b"10000 8 10 12 \r\n\r\n  y \r\n5000\t12 2 4\r\n\r\nn"),
    ("zkey", b"10000 8 10 12\x1ay 100000 5 30 12 n"),
    ("zterms", b"10000 8 10 12 y\x1a100000 5 30 12 y"),
    ("bom", b"\xef\xbb\xbf5000 12 2 4\r\nn\r\n"),
    ("empty", b""),
    ("letters", b"abc\r\ny\r\nn\r\n"),
]


def test_scripts(args, session, checks):
    for name, script in SCRIPTS:
        session.put(f"{name}.IN", script)
        session.run_status(name, f"LOAN.EXE < {name}.IN > {name}.OUT")
    # (A file named NUL, with any extension, is the device: hence "nd".)
    session.run_status("nd", "LOAN.EXE < NUL > FROMNUL.OUT")
    session.run()
    for name, script in SCRIPTS:
        checks.equal(f"script {name}", session.get(f"{name}.OUT"),
                     with_cr_lf(host_output(args, dos_text(script))))
        checks.equal(f"script {name}'s status", session.status(name), 0)
    checks.equal("input from NUL", session.get("FROMNUL.OUT"),
                 with_cr_lf(host_output(args, b"")))
    checks.equal("input from NUL: status", session.status("nd"), 0)


def test_options(args, session, checks):
    (help_text,) = expected_file(args, "help")
    (version,) = expected_file(args, "version")
    answers = [("q", "/?", help_text), ("h", "-h", help_text), ("hh", "--help", help_text),
               ("v", "-V", version), ("vv", "--version", version)]
    for tag, option, _ in answers:
        session.run_status(tag, f"LOAN.EXE {option} < NUL > {tag}.OUT")
    session.run_status("dd", "LOAN.EXE -- < NUL > dd.OUT")
    session.command("cls")
    session.run_status("x", "LOAN.EXE -x > x.OUT")
    session.run_status("xx", "LOAN.EXE -V extra > xx.OUT")
    session.command("SCREEN.EXE > REFUSED.SCR")
    session.run()
    for tag, option, text in answers:
        checks.equal(f"{option}: its text", session.get(f"{tag}.OUT"), text)
        checks.equal(f"{option}: its status", session.status(tag), 0)
    checks.equal("--: the dialogue", session.get("dd.OUT"), with_cr_lf(host_output(args, b"")))
    checks.equal("--: status", session.status("dd"), 0)
    checks.equal("-x: nothing on standard output", session.get("x.OUT"), b"")
    checks.equal("-x: status 2", session.status("x"), 2)
    checks.equal("-V extra: version first, status 0", session.status("xx"), 0)
    # The usage: the help's first two lines.
    usage = [line.decode() for line in help_text.split(b"\r\n")[:2]]
    lines, _ = parse_screen(session.get("REFUSED.SCR"))
    checks.equal("-x: the refusal on the screen (standard error)", lines[:3],
                 ["loan: unexpected argument '-x'"] + usage)


def test_failed_write(args, session, checks):
    # Standard output on a file open for reading: DOS refuses each write on it.
    session.put("LOANS.IN", b"10000 8 10 12\r\nn\r\n")
    session.command("cls")
    session.run_status("f", "RDONLY.EXE LOAN.EXE < LOANS.IN")
    session.run_status("g", "RDONLY.EXE LOAN.EXE --help")
    session.run_status("h", "RDONLY.EXE LOAN.EXE -x")
    session.command("SCREEN.EXE > WRITES.SCR")
    session.run()
    checks.equal("the dialogue with output refused: status 1", session.status("f"), 1)
    checks.equal("the help with output refused: status 1", session.status("g"), 1)
    checks.equal("a refusal needs no output: status 2", session.status("h"), 2)
    lines, _ = parse_screen(session.get("WRITES.SCR"))
    usage = [line.decode() for line in expected_file(args, "help")[0].split(b"\r\n")[:2]]
    # The output is buffered, so the dialogue runs to its end, where the answer n is echoed on
    # the console, before the write fails.
    checks.equal("each failed write named on the screen (standard error)", lines[:6],
                 ["nloan: cannot write output: Permission denied",
                  "loan: cannot write output: Permission denied"] +
                 ["loan: unexpected argument '-x'"] + usage + [""])


def test_console(args, session, checks):
    (first,) = expected_file(args, "console-typed")
    (second,) = expected_file(args, "console-edited")
    # Row 6 of the worked loans typed at the prompts, answered with n; then the first line
    # typed 7, Escape, 9, Backspace, 10000 and Ctrl-Z (the end of the input, so the other
    # terms keep their start values), answered with Ctrl-C, which is the key 3 here.
    session.command("cls")
    session.command("KEYS.EXE 1000\\r10\\r1\\r1\\rn")
    session.run_status("c", "LOAN.EXE")
    session.command("SCREEN.EXE > TYPED.SCR")
    session.command("cls")
    session.command("KEYS.EXE 7\\e9\\b10000\\z\\r\\c")
    session.run_status("d", "LOAN.EXE")
    session.command("SCREEN.EXE > EDITED.SCR")
    session.run()
    for name, tag, stream in (("typed", "c", first), ("edited", "d", second)):
        dump = session.get(f"{name.upper()}.SCR")
        checks.holds(f"console {name}: the screen was read", dump is not None)
        if dump is None:
            continue
        checks.equal(f"console {name}: the screen", parse_screen(dump), screen_of(stream))
        checks.equal(f"console {name}: status", session.status(tag), 0)


def dialogue_texts(args):
    """The titles (with the empty line under them) and the four prompts, as the host's
    program writes them on an empty input, each line end as CR LF."""
    text = with_cr_lf(host_output(args, b""))
    first = text.index(b"Input ")
    prompts = re.findall(rb"Input [^:]*: ", text[first:])[:4]
    return text[:first], prompts


# Ctrl-C at each number prompt, on an empty line and after typed digits: the keys before it,
# each line as typed with Enter.
INTERRUPTED = [
    ("ia", []), ("ib", ["123"]), ("ic", ["10000", ""]), ("id", ["1", "2", "3", ""]),
    ("ie", ["1", "2", "3", "45"]),
]
INTERRUPTED_STATUS = 130


def test_interrupt(args, session, checks):
    titles, prompts = dialogue_texts(args)
    for tag, lines in INTERRUPTED:
        session.command("cls")
        session.command("KEYS.EXE " + "\\r".join(lines) + "\\c")
        session.run_status(tag, "LOAN.EXE", statuses=(1, 2, INTERRUPTED_STATUS, 255))
        session.command(f"SCREEN.EXE > {tag}.SCR")
    # The batch file goes on after the last one: DOS's prompt is back.
    session.command("echo carried on> AFTER.TXT")
    session.run()
    for tag, lines in INTERRUPTED:
        typed = lines[:-1] if lines else []
        stream = titles
        for prompt, line in zip(prompts, typed):
            stream += prompt + line.encode() + b"\r\n"
        stream += prompts[len(typed)] + (lines[-1].encode() if lines else b"") + b"^C\r\n"
        dump = session.get(f"{tag}.SCR")
        checks.holds(f"Ctrl-C after {lines}: the screen was read", dump is not None)
        if dump is not None:
            checks.equal(f"Ctrl-C after {lines}: the screen", parse_screen(dump),
                         screen_of(stream))
        checks.equal(f"Ctrl-C after {lines}: status", session.status(tag), INTERRUPTED_STATUS)
    checks.equal("the batch file after the last Ctrl-C", session.get("AFTER.TXT"),
                 b"carried on\r\n")


# A first line of 60 digits, which wraps after the first prompt, erased with Escape or with
# 50 Backspaces and followed by 5000, then the rest of the loan 5000 12 2 4 and the answer n.
# The screen shows what the line holds: nothing of the digits is left on either row.
WRAPPED = [
    ("wesc", "1234567890" * 6 + "\\e" + "5000", b"5000"),
    ("wbs", "0" * 10 + "9" * 50 + "\\b" * 50 + "5000", b"00000000005000"),
]


def test_wrapped(args, session, checks):
    titles, prompts = dialogue_texts(args)
    for tag, first, _ in WRAPPED:
        session.put(f"{tag}.KEY", (first + "\\r12\\r2\\r4\\rn").encode())
        session.command("cls")
        session.run_status(tag, f"FEED.EXE {tag}.KEY LOAN.EXE")
        session.command(f"SCREEN.EXE > {tag}.SCR")
    session.run()
    for tag, _, shown in WRAPPED:
        lines = [shown, b"12", b"2", b"4"]
        report = with_cr_lf(host_output(args, b"\n".join(lines) + b"\nn\n"))
        report = report[len(titles) + len(b"".join(prompts)):]
        stream = titles + b"".join(p + line + b"\r\n" for p, line in zip(prompts, lines))
        dump = session.get(f"{tag}.SCR")
        checks.holds(f"wrapped line {tag}: the screen was read", dump is not None)
        if dump is not None:
            checks.equal(f"wrapped line {tag}: the screen", parse_screen(dump),
                         screen_of(stream + report + b"n"))
        checks.equal(f"wrapped line {tag}: status", session.status(tag), 0)


TESTS = {
    "worked": test_worked,
    "random": test_random,
    "scripts": test_scripts,
    "options": test_options,
    "failed_write": test_failed_write,
    "console": test_console,
    "interrupt": test_interrupt,
    "wrapped": test_wrapped,
}


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("test", choices=sorted(TESTS))
    parser.add_argument("--dosbox", required=True)
    parser.add_argument("--programs", required=True)
    parser.add_argument("--host-loan", required=True)
    parser.add_argument("--expected-output", required=True)
    parser.add_argument("--loans", type=int, default=3000)
    args = parser.parse_args()
    checks = Checks()
    # LOAN_DOS_KEEP=1 keeps the session's folder, to look into after a failure.
    folder = tempfile.mkdtemp(prefix=f"dos-{args.test}-")
    try:
        TESTS[args.test](args, Session(args, folder), checks)
    finally:
        if os.environ.get("LOAN_DOS_KEEP"):
            print(f"the session's folder: {folder}")
        else:
            shutil.rmtree(folder)
    if checks.failures:
        sys.exit(1)
    print(f"{args.test}: passed")


if __name__ == "__main__":
    main()
