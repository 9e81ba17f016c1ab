// The dialogue's texts as the tests expect them, with line feeds for line ends; with_cr_lf
// gives them as a terminal shows them and as Windows writes them.
#pragma once

#include <string>

inline const std::string titles =
    "Program to calculate bank loan compound interest\n"
    "*****By Tarbrook*****\n";
inline const std::string amount_prompt = "Input amount of bank loan to borrow: ";
inline const std::string rate_prompt = "Input interest rate in percent: ";
inline const std::string years_prompt = "Input number of years to settle: ";
inline const std::string payments_prompt = "Input number of payment (usually 12) each year: ";
// The four prompts of a cycle, after the empty line that begins it.
inline const std::string prompts =
    "\n" + amount_prompt + rate_prompt + years_prompt + payments_prompt;
inline const std::string continue_prompt = "Continue or not (y/n): ";

inline std::string payment_line(const std::string& payment) {
    return "Amount for each payment is " + payment + " \n";
}

inline std::string report(const std::string& payment, const std::string& interest,
                          const std::string& total) {
    return payment_line(payment) + "Total amount of interest that you will pay is " + interest +
           " \n" + "Total amount that you will finally spend is " + total + " \n";
}

inline std::string cycle(const std::string& payment, const std::string& interest,
                         const std::string& total) {
    return prompts + report(payment, interest, total) + continue_prompt;
}

// In place of the report when the number of payments is zero.
inline const std::string no_payment_line =
    "No payment can be computed: years x payments each year is zero\n";

inline const std::string default_cycle = cycle("121.328", "4559.307", "14559.307");

// The lines that name a failed write or read, with the system's reason.
inline std::string write_failure(const std::string& reason) {
    return "loan: cannot write output: " + reason + "\n";
}
inline std::string read_failure(const std::string& reason) {
    return "loan: cannot read input: " + reason + "\n";
}

// `text` with each line feed as CR LF.
inline std::string with_cr_lf(const std::string& text) {
    std::string converted;
    for (const char c : text) {
        converted += c == '\n' ? "\r\n" : std::string(1, c);
    }
    return converted;
}
