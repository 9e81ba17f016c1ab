// The texts that the command line's answers write, as the tests expect them, with line feeds
// for line ends; the version line carries the build's version (LOAN_VERSION, from CMake).
#pragma once

#include <string>

inline const std::string posix_usage =
    "Usage: loan [OPTION]... [AMOUNT RATE YEARS PER_YEAR]\n"
    "       loan --payment PAYMENT [OPTION]... AMOUNT RATE PER_YEAR\n";
inline const std::string windows_usage =
    "Usage: loan [/SWITCH]... [AMOUNT RATE YEARS PER_YEAR]\n"
    "       loan /PAYMENT:PAYMENT [/SWITCH]... AMOUNT RATE PER_YEAR\n";

inline const std::string what_it_does =
    "Calculates the equal payments of a bank loan: asks for the amount borrowed, the\n"
    "yearly interest rate in percent, the number of years and the number of payments\n"
    "each year, prints each payment, the total interest and the total paid, and asks\n"
    "whether to go on (y/n).\n";

inline const std::string help_description =
    what_it_does +
    "The terms and the answers are read from standard input: typed at the terminal,\n"
    "or from a file or a pipe, as in\n"
    "  echo 10000 8 10 12 n | loan\n"
    "Given the four terms as arguments, it prints the report of that loan alone:\n"
    "  loan 10000 8 10 12\n"
    "\n";

inline const std::string schedule_options =
    "  -s, --schedule  after each report, the schedule: each period's payment,\n"
    "                  interest and principal, the balance after it, and the totals\n"
    "      --csv       with the terms: the schedule alone, as CSV\n"
    "  -y, --yearly    the schedule by years, in place of the one by periods\n"
    "      --extra AMOUNT[@PERIOD]\n"
    "                  AMOUNT more toward the principal in every period, or in\n"
    "                  PERIOD alone (the first is 1); repeated, the amounts add up;\n"
    "                  the report then says what they change\n"
    "      --payment PAYMENT\n"
    "                  with the terms AMOUNT RATE PER_YEAR: the term of a loan paid\n"
    "                  PAYMENT each period\n";

inline const std::string posix_help = posix_usage + help_description + "Options:\n" +
                                      schedule_options +
                                      "  -h, --help      print this help and exit\n"
                                      "  -V, --version   print the version and exit\n"
                                      "\n"
                                      "The manual: man loan\n";

inline const std::string switches =
    "Switches, in any case, each also as its - or -- option:\n"
    "  /S          after each report, the schedule: each period's payment,\n"
    "              interest and principal, the balance after it, and the totals\n"
    "              (-s, --schedule)\n"
    "  /CSV        with the terms: the schedule alone, as CSV (--csv)\n"
    "  /Y          the schedule by years, in place of the one by periods\n"
    "              (-y, --yearly)\n"
    "  /EXTRA:AMOUNT[@PERIOD]\n"
    "              AMOUNT more toward the principal in every period, or in\n"
    "              PERIOD alone (the first is 1); repeated, the amounts add up;\n"
    "              the report then says what they change (--extra)\n"
    "  /PAYMENT:PAYMENT\n"
    "              with the terms AMOUNT RATE PER_YEAR: the term of a loan paid\n"
    "              PAYMENT each period (--payment)\n"
    "  /?          print this help and exit (-h, --help)\n"
    "  /V          print the version and exit (-V, --version)\n"
    "Switches may be joined, as in /S/Y, and a value follows its switch after a\n"
    "colon or as the next argument: /EXTRA:100 or /EXTRA 100.\n"
    "\n";

inline const std::string windows_help =
    windows_usage + help_description + switches +
    "The manual is loan.txt, beside loan.exe in the release archive.\n";

// MS-DOS's: the keyboard and DOS redirection.
inline const std::string dos_help =
    windows_usage + what_it_does +
    "The terms and the answers are typed at the keyboard, or read from a file by DOS\n"
    "redirection, the output going to another file if wanted, as in\n"
    "  LOAN < ANSWERS.TXT > OUT.TXT\n"
    "Given the four terms as arguments, it prints the report of that loan alone:\n"
    "  LOAN 10000 8 10 12\n"
    "\n" +
    switches + "The manual is LOAN.TXT, beside LOAN.EXE.\n";

inline const std::string version_line = "loan " LOAN_VERSION "\n";
