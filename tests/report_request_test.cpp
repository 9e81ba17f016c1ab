// The extras of a request: every period's and single periods' summed, kept in order of period,
// each period's together below 10^15, and at most most_single_extras single periods.
#include "report/report_request.h"

#include <gtest/gtest.h>

namespace {

using loan::extra_added;

TEST(report_request, adds_the_extras_in_order_of_period) {
    loan::report_request request;
    EXPECT_FALSE(request.has_extras());
    EXPECT_EQ(loan::add_extra(request, 12, 5000), extra_added::added);
    EXPECT_EQ(loan::add_extra(request, 3, 100), extra_added::added);
    EXPECT_EQ(loan::add_extra(request, 12, 1), extra_added::added);
    EXPECT_EQ(loan::add_extra(request, 0, 7), extra_added::added);
    EXPECT_EQ(loan::add_extra(request, 0, 3), extra_added::added);
    EXPECT_TRUE(request.has_extras());
    const loan::schedule_extras extras = request.extras();
    EXPECT_EQ(extras.every, 10);
    ASSERT_EQ(extras.single.size(), 2U);
    EXPECT_EQ(extras.single[0].period, 3);
    EXPECT_EQ(extras.single[0].amount, 100);
    EXPECT_EQ(extras.single[1].period, 12);
    EXPECT_EQ(extras.single[1].amount, 5001);
}

TEST(report_request, refuses_a_period_whose_extras_reach_the_limit) {
    constexpr std::int64_t limit = loan::schedule_figure_limit;
    loan::report_request request;
    EXPECT_EQ(loan::add_extra(request, 5, limit - 10), extra_added::added);
    EXPECT_EQ(loan::add_extra(request, 0, 10), extra_added::too_large);  // with period 5's
    EXPECT_EQ(loan::add_extra(request, 0, 9), extra_added::added);
    EXPECT_EQ(loan::add_extra(request, 5, 1), extra_added::too_large);
    EXPECT_EQ(loan::add_extra(request, 6, limit - 9), extra_added::too_large);
    EXPECT_EQ(loan::add_extra(request, 6, limit - 10), extra_added::added);
    EXPECT_EQ(request.extra_every, 9);
    EXPECT_EQ(request.single_extra_count, 2U);
}

TEST(report_request, has_room_for_a_bounded_number_of_single_periods) {
    loan::report_request request;
    for (std::size_t i = 0; i < loan::most_single_extras; ++i) {
        EXPECT_EQ(loan::add_extra(request, static_cast<std::int32_t>(100 - i), 1),
                  extra_added::added);
    }
    EXPECT_EQ(loan::add_extra(request, 1, 1), extra_added::too_many);
    EXPECT_EQ(loan::add_extra(request, 100, 1), extra_added::added);  // a period it has
    EXPECT_EQ(request.extras().single.front().period,
              static_cast<std::int32_t>(100 - loan::most_single_extras + 1));
}

}  // namespace
