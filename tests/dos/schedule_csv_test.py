#!/usr/bin/env python3
"""The MS-DOS program's schedule, in one headless DOSBox session: LOAN.EXE --csv on each drawn
loan of tests/schedule_drawn.txt, whose CSV tools/schedule_tables.py worked out with exact
fractions, byte for byte with CR LF line ends; and the table after a report, from the terms and
in the dialogue, as the same program built for the build host writes it.

Usage: schedule_csv_test.py --dosbox DOSBOX --programs DIR --host-loan LOAN --drawn FILE
"""
import argparse
import os
import shutil
import subprocess
import sys
import tempfile

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from dosbox_tests import Checks, Session, with_cr_lf  # noqa: E402


def drawn_loans(path):
    """The drawn loans: (terms, CSV) for each, the CSV with line feeds."""
    with open(path, "rb") as f:
        blocks = f.read().split(b"\n\n")
    loans = []
    for block in blocks:
        if block.strip():
            terms, csv = block.split(b"\n", 1)
            loans.append((terms.decode(), csv + b"\n"))
    return loans


def host_output(args, arguments, script=b""):
    return subprocess.run([args.host_loan, *arguments], input=script, capture_output=True,
                          check=True).stdout


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--dosbox", required=True)
    parser.add_argument("--programs", required=True)
    parser.add_argument("--host-loan", required=True)
    parser.add_argument("--drawn", required=True)
    args = parser.parse_args()
    checks = Checks()
    loans = drawn_loans(args.drawn)
    checks.equal("the drawn loans", len(loans), 300)
    folder = tempfile.mkdtemp(prefix="dos-schedule-")
    try:
        session = Session(args, folder)
        for terms, _ in loans:
            session.command(f"LOAN.EXE --csv {terms} >> DRAWN.OUT")
        session.run_status("t", "LOAN.EXE --schedule 10000 8 10 12 > TABLE.OUT")
        script = b"1000 10 1 1\r\ny\r\n10000 8 0 12\r\nn\r\n"
        session.put("LOANS.IN", script)
        session.run_status("d", "LOAN.EXE -s < LOANS.IN > DIALOGUE.OUT")
        session.run_status("c", "LOAN.EXE --csv > NOCSV.OUT")
        session.run()
        checks.equal("--csv of every drawn loan", session.get("DRAWN.OUT"),
                     b"".join(with_cr_lf(csv) for _, csv in loans))
        checks.equal("--schedule with terms", session.get("TABLE.OUT"),
                     with_cr_lf(host_output(args, ["--schedule", "10000", "8", "10", "12"])))
        checks.equal("--schedule with terms: status 0", session.status("t"), 0)
        checks.equal("-s in the dialogue", session.get("DIALOGUE.OUT"),
                     with_cr_lf(host_output(args, ["-s"], script.replace(b"\r", b""))))
        checks.equal("-s in the dialogue: status 0", session.status("d"), 0)
        checks.equal("--csv without terms: nothing on standard output", session.get("NOCSV.OUT"),
                     b"")
        checks.equal("--csv without terms: status 2", session.status("c"), 2)
    finally:
        if os.environ.get("LOAN_DOS_KEEP"):
            print(f"the session's folder: {folder}")
        else:
            shutil.rmtree(folder)
    if checks.failures:
        sys.exit(1)
    print("schedule: passed")


if __name__ == "__main__":
    main()
