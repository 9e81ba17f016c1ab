// The far segment's side of the power: its entry, and the call of rounded_power.
#include "power.h"

#include "far_call.h"

extern "C" [[gnu::regparm(3)]] void loan_dos_far_rounded_power(
    const loan_dos_power_question* question, loan::ranged_power* answer) {
    *answer = loan::rounded_power(question->r, question->n, question->rule);
}

LOAN_DOS_FAR_ENTRY(loan_dos_far_rounded_power);
