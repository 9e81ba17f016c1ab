// loan_bench: the program's speed beside the host's C library, in one run: powers and whole
// loans per second with the program's power and with powl, numbers read per second by the
// program's reader and by strtof for four kinds of text (loan terms, nine digits with an
// exponent, exact halfway points between floats, 400 digits), and a script of 100,000 loans run
// by loan and by plain_loan (the same dialogue written with stdio, scanf, printf and powl), whose
// outputs must be the same byte for byte. The phases take turns over several rounds, so that a
// change in the machine's load reaches all of them alike, and the medians are printed. Not a
// test: it only measures and prints.
#include <algorithm>
#include <bit>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <random>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "arithmetic/extended.h"
#include "arithmetic/power.h"
#include "arithmetic/repayment.h"
#include "float_input.h"
#include "streams/byte_source.h"

#if !defined(_WIN32)
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fstream>
#include <iterator>
#endif

namespace {

constexpr std::size_t count = 100000;
constexpr int rounds = 7;

double uniform(std::mt19937_64& bits, double low, double high) {
    return low + (high - low) * static_cast<double>(bits() >> 11) * 0x1p-53;
}

// Loan-like terms: ordinary, long and tiny-rate loans.
std::vector<loan::terms> draw_terms() {
    std::mt19937_64 bits(1);
    std::vector<loan::terms> terms;
    for (std::size_t i = 0; i < count; ++i) {
        const auto amount = static_cast<float>(uniform(bits, 1e3, 1e6));
        const auto years = static_cast<float>(std::round(uniform(bits, 1, 40)));
        terms.push_back(
            i % 4 == 3
                ? loan::terms{amount, static_cast<float>(uniform(bits, 0.0001, 0.1)), years, 365}
                : loan::terms{amount, static_cast<float>(uniform(bits, 0.5, 20)), years, 12});
    }
    return terms;
}

double seconds_of(const std::function<void()>& work) {
    const auto start = std::chrono::steady_clock::now();
    work();
    const std::chrono::duration<double> seconds = std::chrono::steady_clock::now() - start;
    return seconds.count();
}

double median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

void ignore_report(const char*, const char*) {}

// The payment and totals as the program computes them, with powl for the power.
std::pair<float, float> loan_with_powl(const loan::terms& t) {
    const long double one = 1.0L;
    const auto n = static_cast<float>(static_cast<long double>(t.y) * t.m);
    const auto r = static_cast<float>(t.ir / (t.m * 100.0L) + one);
    const long double g = std::pow(static_cast<long double>(r), static_cast<long double>(n));
    const auto x = static_cast<float>(g * t.p * (r - one) / (g - one));
    const auto total = static_cast<float>(static_cast<long double>(x) * n);
    return {x, static_cast<float>(total - static_cast<long double>(t.p))};
}

// A text of numbers, one to a line, read by the program's reader from memory.
class text_source final : public loan::byte_source {
  public:
    explicit text_source(const std::string& text)
        : byte_source(storage_, sizeof storage_), text_(text) {}

  private:
    read_result read_some(char* into, std::size_t room) override {
        const std::size_t n = std::min(room, text_.size() - at_);
        std::memcpy(into, text_.data() + at_, n);
        at_ += n;
        return {n, 0};
    }

    const std::string& text_;
    std::size_t at_ = 0;
    char storage_[1 << 16];
};

// The numbers of a kind of text, each on a line of its own.
struct reader_class {
    const char* name;
    std::string text;
    std::size_t numbers;
};

std::string line_of(const char* format, double value) {
    char line[128];
    std::snprintf(line, sizeof line, format, value);
    return line;
}

std::vector<reader_class> draw_reader_classes() {
    std::mt19937_64 bits(3);
    std::vector<reader_class> classes;
    constexpr std::size_t numbers = 100000;
    // The terms of the script below: amounts, rates, years and payments a year.
    reader_class terms{"loan terms", "", numbers};
    for (std::size_t i = 0; i < numbers / 4; ++i) {
        terms.text += line_of("%.2f\n", static_cast<float>(uniform(bits, 1e3, 1e6)));
        terms.text += line_of("%.4g\n", static_cast<float>(uniform(bits, 0.5, 20)));
        terms.text += line_of("%.0f\n", std::round(uniform(bits, 1, 40)));
        terms.text += i % 4 == 3 ? "365\n" : "12\n";
    }
    classes.push_back(terms);
    // d.dddddddde+XX with the exponent anywhere in the range of normal floats.
    reader_class nine{"9 digits, exponent", "", numbers};
    for (std::size_t i = 0; i < numbers; ++i) {
        const double exponent = std::round(uniform(bits, -37, 38));
        nine.text += line_of("%.8e\n", uniform(bits, 1, 10) * std::pow(10.0, exponent));
    }
    classes.push_back(nine);
    // The midpoint between a float and the next one up, written out exactly (a double holds
    // it), for floats from 2^-30 to 2^30.
    reader_class halfway{"halfway points", "", numbers};
    for (std::size_t i = 0; i < numbers; ++i) {
        const auto f = static_cast<float>(std::exp2(uniform(bits, -30, 30)));
        const double midpoint =
            (static_cast<double>(f) + static_cast<double>(std::nextafter(f, 2 * f))) / 2;
        halfway.text += line_of("%.60g\n", midpoint);
    }
    classes.push_back(halfway);
    // 400 random digits with a point after the first few.
    constexpr std::size_t long_numbers = 10000;
    reader_class long_digits{"400 digits", "", long_numbers};
    for (std::size_t i = 0; i < long_numbers; ++i) {
        const std::size_t point = 1 + bits() % 8;
        std::string number(1, static_cast<char>('1' + bits() % 9));
        for (std::size_t d = 1; d < 400; ++d) {
            if (d == point) {
                number += '.';
            }
            number += static_cast<char>('0' + bits() % 10);
        }
        long_digits.text += number + "\n";
    }
    classes.push_back(long_digits);
    return classes;
}

struct phase {
    const char* name;
    std::function<void()> work;
};

#if !defined(_WIN32)
// Runs `program` with standard input from `in_path` and standard output to `out_path`, with
// no controlling terminal (so loan's key echo goes nowhere) and standard error discarded.
bool run_program(const char* program, const std::string& in_path, const char* out_path) {
    const pid_t child = fork();
    if (child == 0) {
        setsid();
        dup2(open(in_path.c_str(), O_RDONLY), 0);
        dup2(open(out_path, O_WRONLY | O_CREAT | O_TRUNC, 0600), 1);
        dup2(open("/dev/null", O_WRONLY), 2);
        execl(program, program, static_cast<char*>(nullptr));
        _exit(127);
    }
    int status = 0;
    return child > 0 && waitpid(child, &status, 0) == child && WIFEXITED(status) &&
           WEXITSTATUS(status) == 0;
}

// loan with `arguments` (a schedule), its output written to `out_path`. Started with
// posix_spawn, which does not copy this process's page tables as fork does (a cost that grows
// with this process, not with loan's work).
bool run_schedule(const char* out_path, const std::vector<const char*>& arguments) {
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, out_path, O_WRONLY | O_CREAT | O_TRUNC, 0600);
    std::vector<char*> argv{const_cast<char*>(LOAN_BENCH_PROGRAM)};
    for (const char* argument : arguments) {
        argv.push_back(const_cast<char*>(argument));
    }
    argv.push_back(nullptr);
    pid_t child = 0;
    const int failed =
        posix_spawn(&child, LOAN_BENCH_PROGRAM, &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    int status = 0;
    return failed == 0 && waitpid(child, &status, 0) == child && WIFEXITED(status) &&
           WEXITSTATUS(status) == 0;
}

// The schedules timed: 40 years of daily payments (14,600 rows); the same with an extra
// payment of 1000 at the end of the first year; and the term of a daily payment of 0.293 on
// 10000 at 1 percent, 99,812 rows.
const std::vector<const char*> plain_schedule{"--schedule", "250000", "6.5", "40", "365"};
const std::vector<const char*> extra_schedule{"--schedule", "--extra", "1000@365", "250000",
                                              "6.5",        "40",      "365"};
const std::vector<const char*> payment_schedule{"--schedule", "--payment", "0.293",
                                                "10000",      "1",         "365"};

// `rows` rows of five figures, each with printf's "%.3f", from a plain C loop over a daily loan
// in double precision, to a file (in this process: no start-up to pay).
void print_schedule_rows(const char* out_path, int rows) {
    std::FILE* out = std::fopen(out_path, "w");
    const double rate = 0.065 / 365;
    const double payment = 250000 * rate / (1 - std::pow(1 + rate, -rows));
    double balance = 250000;
    for (int period = 1; period <= rows; ++period) {
        const double interest = balance * rate;
        const double principal = payment - interest;
        balance -= principal;
        std::fprintf(out, "%.3f %.3f %.3f %.3f %.3f\n", static_cast<double>(period), payment,
                     interest, principal, balance);
    }
    std::fclose(out);
}

std::string contents(const std::string& path) {
    std::ifstream file(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
}

// Ordinary loans as a person would type them, each loan on a line and each answer on the next:
// rates from 0.5 to 20 percent, one loan in four with daily payments. (A rate too small to
// register makes loan repay in equal parts where plain C divides 0 by 0.)
std::string draw_script() {
    std::mt19937_64 bits(2);
    std::string script;
    char line[128];
    for (std::size_t i = 0; i < count; ++i) {
        const loan::terms t{
            static_cast<float>(uniform(bits, 1e3, 1e6)), static_cast<float>(uniform(bits, 0.5, 20)),
            static_cast<float>(std::round(uniform(bits, 1, 40))), i % 4 == 3 ? 365.0F : 12.0F};
        std::snprintf(line, sizeof line, "%.2f %.4g %.0f %.0f\n%c\n", static_cast<double>(t.p),
                      static_cast<double>(t.ir), static_cast<double>(t.y), static_cast<double>(t.m),
                      i + 1 < count ? 'y' : 'n');
        script += line;
    }
    return script;
}
#endif

}  // namespace

int main() {
    const std::vector<loan::terms> terms = draw_terms();
    std::vector<std::pair<float, float>> powers;
    for (const loan::terms& t : terms) {
        const loan::payment pay = loan::compute_payment(t, ignore_report);
        powers.emplace_back(pay.r, pay.n);
    }
    volatile long double power_sink = 0;
    volatile float loan_sink = 0;

    std::vector<phase> phases;
    phases.push_back({"own power", [&] {
                          loan::extended sum(0.0F);
                          for (const auto& [r, n] : powers) {
                              sum = sum + loan::checked_pow<loan::extended>(r, n, ignore_report);
                          }
                          power_sink = static_cast<long double>(static_cast<double>(sum));
                      }});
    phases.push_back({"powl", [&] {
                          long double sum = 0;
                          for (const auto& [r, n] : powers) {
                              sum += std::pow(static_cast<long double>(r),
                                              static_cast<long double>(n));
                          }
                          power_sink = sum;
                      }});
    phases.push_back({"own loans", [&] {
                          float sum = 0;
                          for (const loan::terms& t : terms) {
                              const loan::payment pay = loan::compute_payment(t, ignore_report);
                              sum += loan::compute_totals(pay.x, pay.n, t.p).t;
                          }
                          loan_sink = sum;
                      }});
    phases.push_back({"loans with powl", [&] {
                          float sum = 0;
                          for (const loan::terms& t : terms) {
                              sum += loan_with_powl(t).first;
                          }
                          loan_sink = sum;
                      }});

    const std::vector<reader_class> reader_classes = draw_reader_classes();
    const std::size_t first_reader_phase = phases.size();
    bool same_numbers = true;
    for (const reader_class& c : reader_classes) {
        // Both readers' numbers, compared once before the timing.
        text_source in(c.text);
        const char* at = c.text.c_str();
        for (std::size_t i = 0; i < c.numbers; ++i) {
            float own = 0;
            char* end = nullptr;
            same_numbers = loan::read_float(in, own) &&
                           std::bit_cast<std::uint32_t>(own) ==
                               std::bit_cast<std::uint32_t>(std::strtof(at, &end)) &&
                           same_numbers;
            at = end;
        }
        phases.push_back({c.name, [&c, &loan_sink] {
                              text_source in(c.text);
                              float sum = 0;
                              for (float value = 0; loan::read_float(in, value);) {
                                  sum += value;
                              }
                              loan_sink = sum;
                          }});
        phases.push_back({c.name, [&c, &loan_sink] {
                              const char* at = c.text.c_str();
                              float sum = 0;
                              for (std::size_t i = 0; i < c.numbers; ++i) {
                                  char* end = nullptr;
                                  sum += std::strtof(at, &end);
                                  at = end;
                              }
                              loan_sink = sum;
                          }});
    }

#if !defined(_WIN32)
    char dir_template[] = "/tmp/loan-bench-XXXXXX";
    const std::string dir = mkdtemp(dir_template);
    const std::string script_path = dir + "/script";
    std::ofstream(script_path, std::ios::binary) << draw_script();
    // Both programs' outputs of the script, compared once before the timing.
    const std::string own_out = dir + "/loan.out", plain_out = dir + "/plain_loan.out";
    const bool both_ran = run_program(LOAN_BENCH_PROGRAM, script_path, own_out.c_str()) &&
                          run_program(LOAN_BENCH_PLAIN, script_path, plain_out.c_str());
    const bool same_output = both_ran && contents(own_out) == contents(plain_out);
    for (const std::string& path : {own_out, plain_out}) {
        std::remove(path.c_str());
    }
    phases.push_back(
        {"loan script", [&] { run_program(LOAN_BENCH_PROGRAM, script_path, "/dev/null"); }});
    phases.push_back(
        {"plain_loan script", [&] { run_program(LOAN_BENCH_PLAIN, script_path, "/dev/null"); }});
    // Each schedule's rows (its lines less the header and totals and the lines before), run
    // once before the timing; and the C loop printing as many.
    const std::string schedule_path = dir + "/schedule";
    struct timed_schedule {
        const char* name;
        const std::vector<const char*>* arguments;
        int lines_before;  // the report's lines
        long rows;
    };
    timed_schedule schedules[] = {{"14,600-row schedule", &plain_schedule, 3, 0},
                                  {"with --extra", &extra_schedule, 7, 0},
                                  {"--payment, 99,812 rows", &payment_schedule, 4, 0}};
    const std::size_t first_schedule_phase = phases.size();
    for (timed_schedule& schedule : schedules) {
        const bool ran = run_schedule(schedule_path.c_str(), *schedule.arguments);
        const std::string text = contents(schedule_path);
        schedule.rows =
            ran ? std::count(text.begin(), text.end(), '\n') - schedule.lines_before - 2 : -1;
        const std::vector<const char*>* const arguments = schedule.arguments;
        const int rows = static_cast<int>(schedule.rows);
        phases.push_back({schedule.name, [=] { run_schedule(schedule_path.c_str(), *arguments); }});
        phases.push_back(
            {"printf rows", [=] { print_schedule_rows(schedule_path.c_str(), rows); }});
    }
#endif

    std::vector<std::vector<double>> seconds(phases.size());
    for (int round = 0; round < rounds; ++round) {
        for (std::size_t i = 0; i < phases.size(); ++i) {
            seconds[i].push_back(seconds_of(phases[i].work));
        }
    }
    std::vector<double> medians;
    for (const std::vector<double>& times : seconds) {
        medians.push_back(median(times));
    }
    const auto per_second = [&](std::size_t index) { return count / medians[index]; };

    std::printf("medians of %d rounds, the phases taking turns\n", rounds);
    std::printf("%-24s %16s %16s %8s\n", "", "program", "C library", "ratio");
    std::printf("%-24s %16.0f %16.0f %8.3f\n", "powers per second", per_second(0), per_second(1),
                medians[0] / medians[1]);
    std::printf("%-24s %16.0f %16.0f %8.3f\n", "loans per second", per_second(2), per_second(3),
                medians[2] / medians[3]);
    std::printf("numbers read per second: the reader against strtof\n");
    for (std::size_t i = 0; i < reader_classes.size(); ++i) {
        const std::size_t own = first_reader_phase + 2 * i;
        const double numbers = static_cast<double>(reader_classes[i].numbers);
        std::printf("  %-22s %16.0f %16.0f %8.3f\n", reader_classes[i].name, numbers / medians[own],
                    numbers / medians[own + 1], medians[own] / medians[own + 1]);
    }
    std::printf("(reader: its numbers %s strtof's bit for bit)\n",
                same_numbers ? "are" : "DIFFER from");
#if !defined(_WIN32)
    const std::size_t script = first_reader_phase + 2 * reader_classes.size();
    std::printf("%-24s %16.1f %16.1f %8.3f\n", "100,000-loan script, ms", 1000 * medians[script],
                1000 * medians[script + 1], medians[script] / medians[script + 1]);
    std::printf("(script: loan against plain_loan; their outputs %s)\n",
                same_output ? "are the same byte for byte" : "DIFFER");
    for (std::size_t i = 0; i < std::size(schedules); ++i) {
        const std::size_t own = first_schedule_phase + 2 * i;
        std::printf("%-24s %16.2f %16.2f %8.3f\n", schedules[i].name, 1000 * medians[own],
                    1000 * medians[own + 1], medians[own] / medians[own + 1]);
        std::printf("  (loan");
        for (const char* argument : *schedules[i].arguments) {
            std::printf(" %s", argument);
        }
        std::printf(" to a file, ms: %ld rows)\n", schedules[i].rows);
    }
    std::printf(
        "(schedules: against a C loop printing as many rows of five figures with \"%%.3f\")\n");
    std::remove(schedule_path.c_str());
    std::remove(script_path.c_str());
    rmdir(dir.c_str());
#endif
    std::printf(
        "(%s format; powl is the host's long double power; ratio: program's time / C library's)\n",
        std::is_same_v<loan::extended, long double> ? "hardware extended" : "software extended");
    return 0;
}
