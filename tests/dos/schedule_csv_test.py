#!/usr/bin/env python3
"""The MS-DOS program's schedule, in one headless DOSBox session: LOAN.EXE --csv with the
arguments of each drawn loan of tests/schedule_drawn.txt (its four terms, or the what-if options
with the terms), whose CSV tools/schedule_tables.py worked out with exact fractions, byte for
byte with CR LF line ends; and the table after a report, from the terms and in the dialogue, as
the same program built for the build host writes it.

Usage: schedule_csv_test.py schedule with the arguments of dosbox_tests.py, whose sessions and
checks it uses.
"""
import os
import subprocess
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import dosbox_tests  # noqa: E402
from dosbox_tests import with_cr_lf  # noqa: E402

DRAWN = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "schedule_drawn.txt")


def drawn_loans():
    """The drawn loans: (arguments after --csv, CSV) for each, the CSV with line feeds."""
    with open(DRAWN, "rb") as f:
        blocks = f.read().split(b"\n\n")
    loans = []
    for block in blocks:
        if block.strip():
            arguments, csv = block.split(b"\n", 1)
            loans.append((arguments.decode(), csv + b"\n"))
    return loans


def host_output(args, arguments, script=b""):
    return subprocess.run([args.host_loan, *arguments], input=script, capture_output=True,
                          check=True).stdout


def test_schedule(args, session, checks):
    loans = drawn_loans()
    checks.equal("the drawn loans", len(loans), 500)
    for arguments, _ in loans:
        session.command(f"LOAN.EXE --csv {arguments} >> DRAWN.OUT")
    session.run_status("t", "LOAN.EXE --schedule 10000 8 10 12 > TABLE.OUT")
    script = b"1000 10 1 1\r\ny\r\n10000 8 0 12\r\nn\r\n"
    session.put("LOANS.IN", script)
    session.run_status("d", "LOAN.EXE -s < LOANS.IN > DIALOGUE.OUT")
    session.run_status("c", "LOAN.EXE --csv > NOCSV.OUT")
    # The same request by switches, in any case and joined.
    session.run_status("w", "LOAN.EXE /s/Y /EXTRA:100 /Payment 150 10000 8 12 > SWITCHES.OUT")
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
    checks.equal("switches: the same as the options", session.get("SWITCHES.OUT"),
                 with_cr_lf(host_output(args, ["-s", "-y", "--extra", "100", "--payment", "150",
                                               "10000", "8", "12"])))
    checks.equal("switches: status 0", session.status("w"), 0)


if __name__ == "__main__":
    dosbox_tests.TESTS["schedule"] = test_schedule
    dosbox_tests.main()
