#include "report/report_request.h"

namespace loan {

extra_added add_extra(report_request& request, std::int32_t period, std::int64_t amount) {
    request.extras_given = true;
    const std::span<extra_payment> single(request.single_extras, request.single_extra_count);
    if (period == 0) {
        // Every period's extras with the largest single one stay below the limit.
        std::int64_t largest = 0;
        for (const extra_payment& extra : single) {
            largest = extra.amount > largest ? extra.amount : largest;
        }
        if (amount >= schedule_figure_limit - request.extra_every - largest) {
            return extra_added::too_large;
        }
        request.extra_every += amount;
        return extra_added::added;
    }
    std::size_t at = 0;
    while (at < single.size() && single[at].period < period) {
        ++at;
    }
    if (at < single.size() && single[at].period == period) {
        if (amount >= schedule_figure_limit - request.extra_every - single[at].amount) {
            return extra_added::too_large;
        }
        single[at].amount += amount;
        return extra_added::added;
    }
    if (amount >= schedule_figure_limit - request.extra_every) {
        return extra_added::too_large;
    }
    if (request.single_extra_count == most_single_extras) {
        return extra_added::too_many;
    }
    for (std::size_t i = request.single_extra_count; i > at; --i) {
        request.single_extras[i] = request.single_extras[i - 1];
    }
    request.single_extras[at] = {period, amount};
    ++request.single_extra_count;
    return extra_added::added;
}

}  // namespace loan
