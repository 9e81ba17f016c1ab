// The near code's side of the power: rounded_power, for the rest of the program, as a far call.
#include "far_call.h"
#include "power.h"

LOAN_DOS_FAR_POINTER(loan_dos_far_rounded_power);

namespace loan {

ranged_power rounded_power(float r, float n, range_rule rule) {
    const loan_dos_power_question question{r, n, rule};
    ranged_power answer{};
    loan_dos_far_call(loan_dos_far_rounded_power_far_pointer, &question, &answer);
    return answer;
}

}  // namespace loan
