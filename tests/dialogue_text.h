// The dialogue's texts as the tests expect them, with line feeds for line ends.
#pragma once

#include <string>

inline const std::string titles =
    "Program to calculate bank loan compound interest\n"
    "*****By Tarbrook*****\n";
inline const std::string prompts =
    "\nInput amount of bank loan to borrow: "
    "Input interest rate in percent: "
    "Input number of years to settle: "
    "Input number of payment (usually 12) each year: ";
inline const std::string continue_prompt = "Continue or not (y/n): ";

inline std::string report(const std::string& payment, const std::string& interest,
                          const std::string& total) {
    return "Amount for each payment is " + payment + " \n" +
           "Total amount of interest that you will pay is " + interest + " \n" +
           "Total amount that you will finally spend is " + total + " \n";
}

inline std::string cycle(const std::string& payment, const std::string& interest,
                         const std::string& total) {
    return prompts + report(payment, interest, total) + continue_prompt;
}

inline const std::string default_cycle = cycle("121.328", "4559.307", "14559.307");
