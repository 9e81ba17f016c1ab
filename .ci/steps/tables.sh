# The power's constants come from tools/power_tables.py, the reader's powers of five from
# tools/powers_of_five.py and the schedules' tables from tools/schedule_tables.py; the table of
# MPFR powers that hosts without MPFR check comes from power_table_generator, built here
# against MPFR.
step tables 30 "the generated tables are what their generators write" "python3=>python3 $build_needs $gtest_needs $mpfr_needs"
step_tables() {
    python3 tools/power_tables.py >"$scratch/power_tables.h"
    if ! cmp "$scratch/power_tables.h" src/arithmetic/power_tables.h; then
        echo "ci: src/arithmetic/power_tables.h differs from what tools/power_tables.py writes" >&2
        return 1
    fi
    python3 tools/powers_of_five.py >"$scratch/powers_of_five.h"
    if ! cmp "$scratch/powers_of_five.h" src/arithmetic/powers_of_five.h; then
        echo "ci: src/arithmetic/powers_of_five.h differs from what tools/powers_of_five.py writes" >&2
        return 1
    fi
    # The schedules worked out with exact fractions.
    local table
    for table in cases.inc drawn.txt whatif.inc; do
        python3 tools/schedule_tables.py "${table%.*}" >"$scratch/schedule_$table"
        if ! cmp "$scratch/schedule_$table" "tests/schedule_$table"; then
            echo "ci: tests/schedule_$table differs from what tools/schedule_tables.py writes" >&2
            return 1
        fi
    done
    rm -rf build-tables
    cmake -S . -B build-tables -DLOAN_WERROR=ON -DLOAN_BUILD_BENCH=OFF
    cmake --build build-tables --parallel "$jobs" --target power_table_generator
    build-tables/tests/power_table_generator >"$scratch/power_table.inc"
    if ! cmp "$scratch/power_table.inc" tests/power_table.inc; then
        echo "ci: tests/power_table.inc differs from what power_table_generator writes" >&2
        return 1
    fi
    echo "ci: the tables are as their generators write them"
}
