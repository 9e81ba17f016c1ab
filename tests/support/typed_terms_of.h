// The four terms of a loan as typed, read by the program's reader: the floats the report
// computes with and the exact values the schedule computes with.
#pragma once

#include <gtest/gtest.h>

#include <array>

#include "report/typed_terms.h"
#include "term_argument.h"

inline loan::typed_terms typed_terms_of(const std::array<const char*, 4>& texts) {
    loan::typed_terms loan{};
    float* const places[] = {&loan.stored.p, &loan.stored.ir, &loan.stored.y, &loan.stored.m};
    loan::exact_value* const exact[] = {&loan.exact.p, &loan.exact.ir, &loan.exact.y,
                                        &loan.exact.m};
    for (std::size_t i = 0; i < texts.size(); ++i) {
        loan::typed_number number{};
        EXPECT_TRUE(loan::read_term(texts[i], number)) << texts[i];
        *places[i] = number.value;
        *exact[i] = number.exact;
    }
    return loan;
}
