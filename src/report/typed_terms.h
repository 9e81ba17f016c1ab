// A loan's four terms as typed: each as the float the report computes with, and as the exact
// value the schedule computes with.
#pragma once

#include "arithmetic/repayment.h"
#include "arithmetic/schedule.h"

namespace loan {

struct typed_terms {
    terms stored;
    exact_terms exact;
};

}  // namespace loan
