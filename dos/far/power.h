// The power of the repayment calculation (arithmetic/rounded_power.h) in the far code segment,
// which it fills for the most part: the question and the answer each behind one pointer.
#pragma once

#include "arithmetic/rounded_power.h"

struct loan_dos_power_question {
    float r;
    float n;
    loan::range_rule rule;
};

// In the far segment: loan::rounded_power(question.r, question.n, question.rule), in answer.
extern "C" [[gnu::regparm(3)]] void loan_dos_far_rounded_power(
    const loan_dos_power_question* question, loan::ranged_power* answer);
