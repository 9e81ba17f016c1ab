# The power's constants come from tools/power_tables.py; the table of MPFR powers that hosts
# without MPFR check comes from power_table_generator, built here against MPFR.
step_tables() {
    python3 tools/power_tables.py >"$scratch/power_tables.h"
    if ! cmp "$scratch/power_tables.h" src/arithmetic/power_tables.h; then
        echo "ci: src/arithmetic/power_tables.h differs from what tools/power_tables.py writes" >&2
        return 1
    fi
    rm -rf build-tables
    cmake -S . -B build-tables -DLOAN_WERROR=ON -DLOAN_BUILD_BENCH=OFF
    cmake --build build-tables --parallel "$jobs" --target power_table_generator
    build-tables/tests/power_table_generator >"$scratch/power_table.inc"
    if ! cmp "$scratch/power_table.inc" tests/power_table.inc; then
        echo "ci: tests/power_table.inc differs from what power_table_generator writes" >&2
        return 1
    fi
    echo "ci: both tables are as their generators write them"
}
