// The big-number workloads that the JavaScript idle-game libraries are measured on, run on
// GeneralMath, printing one JSON line in their schema so the peers' runner can table them.
//
//   bignum_peer_bench [--runs N] [--min-ms MS]
//
// The data and loops match the peers' exactly; the (m, e) data is moved onto the rung ladder
// before timing, and results are moved back to base ten for the checksums.
#include "engine/device/NumberFormat.h"
#include "game/core/GeneralMath.h"
#include "game/core/Utilities.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <numeric>
#include <string>
#include <vector>

namespace {

// Non-const on purpose: the optimiser must re-read them after every clobber, so a pass cannot
// be hoisted out of the timing loop.
int AddBlocks = 1490, AddTicks = 1000;
double AddGrowth = 1.07;
// 791 steps of 1.15 climb from 1 to about 1e48, which is also the top exponent of the random data.
int MulRounds = 100, MulSteps = 791;
double MulFactor = 1.15;
int CostLevel = 50, CostCount = 100;
double CostBase = 10.0, CostMultiplier = 1.15;
constexpr int CostCalls = 16;
constexpr int Pairs = 4096;
constexpr std::uint32_t SeedCmp = 0x12345678u, SeedSub = 0x9E3779B9u, SeedFmt = 0xDEADBEEFu;

// The empty assembly claims to touch all memory, so earlier stores must really happen and later
// reads must load again.
inline void Clobber() {
    asm volatile("" : : : "memory");
}
template <class T> inline void Keep(const T& value) {
    asm volatile("" : : "r,m"(value) : "memory");
}

// Marsaglia's 32-bit xorshift, 13/17/5.
struct Xorshift {
    // The seed must not be zero: shifts and xors of zero give zero forever.
    std::uint32_t state;
    std::uint32_t Next() {
        state ^= state << 13;
        state ^= state >> 17;
        state ^= state << 5;
        return state;
    }
    // Dividing by 2^32 keeps the result below 1, so Mantissa stays below 10.
    double Unit() { return Next() / 4294967296.0; }
    double Mantissa() { return 1.0 + 9.0 * Unit(); }
    int Exponent() { return static_cast<int>(Next() % 49u); }
};

// m x 10^e with m in [1, 10), onto the ladder: rung 0 below a thousand, else rung 3g - 2.
GeneralMath FromBaseTen(double m, int e) {
    static const double scale[] = {1.0, 10.0, 100.0};
    const int thousands = e / 3;
    return {m * scale[e % 3], thousands == 0 ? 0 : 3 * thousands - 2};
}

struct BaseTen {
    double m;
    int e;
};

// The way back: value 25 on rung 4 has one place of its own plus 4 + 2 from the rung, giving
// 2.5e7.
BaseTen ToBaseTen(GeneralMath x) {
    if (x.value == 0.0) {
        return {0.0, 0};
    }
    int e = static_cast<int>(std::floor(std::log10(std::fabs(x.value))));
    double m = x.value / std::pow(10.0, e);
    // Rounding in log10 or pow can leave the mantissa just outside [1, 10) near a power of ten;
    // one step either way puts it back.
    if (std::fabs(m) >= 10.0) {
        m /= 10.0;
        ++e;
    } else if (std::fabs(m) < 1.0) {
        m *= 10.0;
        --e;
    }
    return {m, e + (x.exponent == 0 ? 0 : x.exponent + 2)};
}

struct PairSet {
    std::vector<GeneralMath> a, b;
};

// One pair in eight is equal, three in eight share only the exponent, and half draw a second
// exponent, so both the quick and the close comparisons occur. Each pair takes four draws in a
// fixed order; changing that would change all the data after it.
PairSet CmpPairs() {
    Xorshift random{SeedCmp};
    PairSet set;
    for (int i = 0; i < Pairs; ++i) {
        const double ma = random.Mantissa();
        const int ea = random.Exponent();
        double mb = random.Mantissa();
        const std::uint32_t t = random.Next();
        const std::uint32_t k = t % 8u;
        int eb = ea;
        if (k == 0) {
            mb = ma;
        } else if (k > 3) {
            // The low three bits already chose the case, so the exponent comes from the bits above
            // them.
            eb = static_cast<int>((t >> 3) % 49u);
        }
        set.a.push_back(FromBaseTen(ma, ea));
        set.b.push_back(FromBaseTen(mb, eb));
    }
    return set;
}

PairSet SubPairs() {
    Xorshift random{SeedSub};
    PairSet set;
    for (int i = 0; i < Pairs; ++i) {
        const double ma = random.Mantissa();
        // The exponent starts at 19 because up to 19 is taken off it below, and FromBaseTen needs
        // zero or more.
        const int ea = 19 + static_cast<int>(random.Next() % 30u);
        const int d = static_cast<int>(random.Next() % 20u);
        const double u = random.Unit();
        // With equal exponents the second mantissa is scaled to be no larger than the first, so no
        // difference is negative; SubChecksum takes logarithms of them.
        const double mb = d == 0 ? 1.0 + (ma - 1.0) * u : 1.0 + 9.0 * u;
        set.a.push_back(FromBaseTen(ma, ea));
        set.b.push_back(FromBaseTen(mb, ea - d));
    }
    return set;
}

std::vector<GeneralMath> FormatValues() {
    Xorshift random{SeedFmt};
    std::vector<GeneralMath> values;
    for (int i = 0; i < Pairs; ++i) {
        // Drawn in its own statement because C++ leaves the order of a call's arguments open, and
        // the two draws must come in this order.
        const double m = random.Mantissa();
        values.push_back(FromBaseTen(m, random.Exponent()));
    }
    return values;
}

// Inputs are built once and each pass starts afresh from them, so the results do not depend on how
// many passes the timer fitted in.
struct Workloads {
    PairSet cmp = CmpPairs();
    PairSet sub = SubPairs();
    std::vector<GeneralMath> subOut = std::vector<GeneralMath>(Pairs);
    std::vector<GeneralMath> formatIn = FormatValues();
    std::vector<std::string> formatOut = std::vector<std::string>(Pairs);
    std::vector<std::uint8_t> addDivisions; // places each add of pass a divides by
    GeneralMath lastAdd, lastMul, lastCost;
    int lastCmp = 0;
    double lastFloor = 0.0;

    // A running total takes the same production 1,000 times, then production grows by 7%. The
    // total ends near 8.6e47, so most of the climb is spent adding numbers on different rungs.
    void Add() {
        GeneralMath total(1, 0);
        GeneralMath production(1, 0);
        const int blocks = AddBlocks, ticks = AddTicks;
        const double growth = AddGrowth;
        for (int s = 0; s < blocks; ++s) {
            for (int j = 0; j < ticks; ++j) {
                total = total + production;
            }
            production = production * growth;
        }
        lastAdd = total;
        Keep(lastAdd);
    }

    void Mul() {
        const int rounds = MulRounds, steps = MulSteps;
        const double factor = MulFactor;
        GeneralMath last;
        for (int r = 0; r < rounds; ++r) {
            GeneralMath cost(1, 0);
            for (int k = 0; k < steps; ++k) {
                cost = cost * factor;
            }
            last = cost;
            // Rounds are identical, so without this all but the last could be optimised away.
            Keep(last);
        }
        lastMul = last;
    }

    void Cmp() {
        int count = 0;
        for (int i = 0; i < Pairs; ++i) {
            count += cmp.a[i] >= cmp.b[i];
        }
        lastCmp = count;
        Keep(lastCmp);
    }

    void Sub() {
        for (int i = 0; i < Pairs; ++i) {
            subOut[i] = sub.a[i] - sub.b[i];
        }
        Clobber();
    }

    void Format() {
        for (int i = 0; i < Pairs; ++i) {
            formatOut[i] = Utilities::Abbreviate(formatIn[i]);
        }
        Clobber();
    }

    // The price of `count` purchases in a row, by repeated multiplication rather than a closed
    // formula. From level 2, two items at base 10 and factor 1.15 cost 13.225 + 15.20875 =
    // 28.43375. The first item is always in the sum, so count is at least 1.
    static GeneralMath CostSum(int level, int count, double base, double multiplier) {
        GeneralMath cost(1, 0);
        for (int i = 0; i < level; ++i) {
            cost = cost * multiplier;
        }
        cost = cost * base;
        GeneralMath sum = cost;
        for (int k = 1; k < count; ++k) {
            cost = cost * multiplier;
            sum = sum + cost;
        }
        return sum;
    }

    void Cost() {
        GeneralMath result;
        for (int i = 0; i < CostCalls; ++i) {
            result = CostSum(CostLevel, CostCount, CostBase, CostMultiplier);
            Keep(result);
            // Forces the globals to be read again, so the next call cannot reuse this one's sum.
            Clobber();
        }
        lastCost = result;
    }

    // What pass a costs with nothing but its divisions by ten: the same production mantissas
    // divided the same number of times, summed in one chain as the total is.
    void RecordAddDivisions() {
        GeneralMath total(1, 0);
        GeneralMath production(1, 0);
        for (int s = 0; s < AddBlocks; ++s) {
            for (int j = 0; j < AddTicks; ++j) {
                const int gap = total.exponent - production.exponent;
                // Rungs run 0, 1, 4, 7, so a gap between two rungs above 0 is already the number
                // of places, while one from rung 0 falls two short: 0 to 4 is six places. It is
                // taken before the add, which can move the total up a rung.
                addDivisions.push_back(static_cast<std::uint8_t>(gap % 3 == 0 ? gap : gap + 2));
                total = total + production;
            }
            production = production * AddGrowth;
        }
    }

    void AddFloor() {
        double sink = 0.0;
        double mantissa = 1.0;
        // One entry is consumed per add, so RecordAddDivisions must have run once with the same
        // block and tick counts, or the pointer would leave the array.
        const std::uint8_t* places = addDivisions.data();
        const int blocks = AddBlocks, ticks = AddTicks;
        for (int s = 0; s < blocks; ++s) {
            for (int j = 0; j < ticks; ++j) {
                double aligned = mantissa;
                for (unsigned n = *places++; n != 0; --n) {
                    aligned /= 10.0;
                }
                sink += aligned;
            }
            // Only the value is kept and the rung is set back to 0, so the mantissa goes through
            // the same growth step as production without its exponent.
            mantissa = (GeneralMath(mantissa, 0) * AddGrowth).value;
        }
        lastFloor = sink;
        Keep(lastFloor);
    }
};

using Clock = std::chrono::steady_clock;

// Repeats the pass until minNs has gone by, at least once, and divides by all operations done: 3
// passes of 4,096 in 1,228,800 ns are 100 ns each. The clock is read after every pass, so a pass
// should be long beside that read.
template <class Pass> double NsPerOp(Pass&& pass, double ops, double minNs) {
    const auto start = Clock::now();
    long passes = 0;
    double elapsed = 0.0;
    do {
        pass();
        ++passes;
        elapsed = static_cast<double>(
            std::chrono::duration_cast<std::chrono::nanoseconds>(Clock::now() - start).count());
    } while (elapsed < minNs);
    return elapsed / (static_cast<double>(passes) * ops);
}

// Takes a copy, so the caller's runs stay in the order they were measured. An even count gives the
// lower of the middle two, and the list must not be empty.
double Median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    return values[(values.size() - 1) / 2];
}

// Four significant digits, printed as JavaScript prints such a number.
std::string Figure(double x) {
    // The first print rounds and the second drops the exponent form: 12345.6 becomes 1.235e+04,
    // then 12350.
    char text[32];
    std::snprintf(text, sizeof text, "%.4g", x);
    std::snprintf(text, sizeof text, "%.15g", std::strtod(text, nullptr));
    return text;
}

std::string BigText(GeneralMath x) {
    const BaseTen b = ToBaseTen(x);
    char text[64];
    std::snprintf(text, sizeof text, "\"%.11fe%d\"", b.m, b.e);
    return text;
}

std::string Fnv1a(const std::vector<std::string>& texts) {
    std::uint32_t hash = 0x811c9dc5u;
    for (const std::string& text : texts) {
        for (const char c : text) {
            // The cast matters for bytes above 127, which a signed char would widen with ones
            // across the whole hash.
            hash = (hash ^ static_cast<std::uint8_t>(c)) * 0x01000193u;
        }
        // A newline closes each text, so moving a character from one text to the next changes the
        // hash.
        hash = (hash ^ 10u) * 0x01000193u;
    }
    char out[16];
    std::snprintf(out, sizeof out, "\"%08x\"", hash);
    return out;
}

std::string SubChecksum(const std::vector<GeneralMath>& out) {
    double sum = 0.0;
    for (const GeneralMath& x : out) {
        const BaseTen b = ToBaseTen(x);
        // Adds base-ten logarithms, as the plain values differ too much in size for the small ones
        // to count in a sum. Each value must be above zero.
        sum += b.e + std::log10(b.m);
    }
    char text[64];
    std::snprintf(text, sizeof text, "\"%.6f\"", sum);
    return text;
}

struct Item {
    const char* key;
    double ops;
    void (Workloads::*pass)();
};

// Values are pasted in as they are, so strings must bring their own quotes, as the checksum
// functions do. Both lists are matched by index.
std::string JsonObject(const std::vector<std::string>& keys,
                       const std::vector<std::string>& values) {
    std::string text = "{";
    for (std::size_t i = 0; i < keys.size(); ++i) {
        text += (i ? ",\"" : "\"") + keys[i] + "\":" + values[i];
    }
    return text + "}";
}

void Run(int runs, double minMs) {
    NumberFormat::SetDecimalSeparator("."); // the peers write in the C locale
    Workloads w;
    w.RecordAddDivisions();
    const double minNs = minMs * 1e6;
    const double addOps = double(AddBlocks) * AddTicks;
    const Item items[] = {
        {"add", addOps, &Workloads::Add},
        {"mul", double(MulRounds) * MulSteps, &Workloads::Mul},
        {"cmp", Pairs, &Workloads::Cmp},
        {"sub", Pairs, &Workloads::Sub},
        {"format", Pairs, &Workloads::Format},
        {"costsum", CostCalls, &Workloads::Cost},
        {"add_division_floor", addOps, &Workloads::AddFloor},
    };
    constexpr int count = sizeof items / sizeof items[0];
    std::vector<double> figures[count];
    // A warm-up round whose figures are thrown away, so the first measured run does not pay for
    // cold caches.
    for (const Item& item : items) {
        NsPerOp([&] { (w.*item.pass)(); }, item.ops, minNs);
    }
    // Each run goes through all the workloads, so a slow spell of the machine is spread over them
    // instead of spoiling one.
    for (int r = 0; r < runs; ++r) {
        for (int i = 0; i < count; ++i) {
            figures[i].push_back(NsPerOp([&] { (w.*items[i].pass)(); }, items[i].ops, minNs));
        }
    }
    for (const Item& item : items) {
        (w.*item.pass)();
    }

    std::vector<std::string> keys, medians, minima, allRuns, opsPerPass;
    // The last item is the division floor, not a GeneralMath operation, so it is left out here and
    // reported under "extra".
    for (int i = 0; i + 1 < count; ++i) {
        keys.push_back(items[i].key);
        medians.push_back(Figure(Median(figures[i])));
        minima.push_back(Figure(*std::min_element(figures[i].begin(), figures[i].end())));
        std::string list = "[";
        for (std::size_t k = 0; k < figures[i].size(); ++k) {
            list += (k ? "," : "") + Figure(figures[i][k]);
        }
        allRuns.push_back(list + "]");
        opsPerPass.push_back(Figure(items[i].ops));
        std::fprintf(stderr, "  GeneralMath %s: %s ns/op\n", items[i].key, medians.back().c_str());
    }
    // The order must follow the items above, since the keys are joined to these by position.
    const std::vector<std::string> checksums = {
        BigText(w.lastAdd),    BigText(w.lastMul), std::to_string(w.lastCmp),
        SubChecksum(w.subOut), Fnv1a(w.formatOut), BigText(w.lastCost),
    };
    std::string sample = "[";
    for (int i = 0; i < 4; ++i) {
        sample += (i ? ",\"" : "\"") + w.formatOut[i] + "\"";
    }
    sample += "]";
    const double meanDivisions =
        std::accumulate(w.addDivisions.begin(), w.addDivisions.end(), 0.0) /
        static_cast<double>(w.addDivisions.size());
    // Progress went to stderr, so stdout holds just this one line. The temporary strings live
    // until the call ends, which keeps their c_str() pointers valid.
    std::printf("{\"lib\":\"GeneralMath\",\"version\":\"g++ %s RelWithDebInfo -ffp-contract=off\","
                "\"runtime\":\"native\",\"ns_per_op\":%s,\"min_ns_per_op\":%s,\"runs_ns\":%s,"
                "\"checksum\":%s,\"ops_per_pass\":%s,\"format_sample\":%s,"
                "\"extra\":{\"add_division_floor_ns_per_op\":%s,\"add_mean_divisions\":%.3f},"
                "\"min_ms_per_run\":%g,\"runs\":%d}\n",
                __VERSION__, JsonObject(keys, medians).c_str(), JsonObject(keys, minima).c_str(),
                JsonObject(keys, allRuns).c_str(), JsonObject(keys, checksums).c_str(),
                JsonObject(keys, opsPerPass).c_str(), sample.c_str(),
                Figure(Median(figures[count - 1])).c_str(), meanDivisions, minMs, runs);
    std::fflush(stdout);
}

} // namespace

// With the defaults, the warm-up and five runs of seven workloads at 300 ms each take at least
// 12.6 seconds.
int main(int argc, char** argv) {
    int runs = 5;
    double minMs = 300;
    for (int i = 1; i < argc; ++i) {
        // An option given last, without its value, fails this test and ends as an unknown argument
        // with exit code 2.
        if (!std::strcmp(argv[i], "--runs") && i + 1 < argc) {
            runs = std::atoi(argv[++i]);
        } else if (!std::strcmp(argv[i], "--min-ms") && i + 1 < argc) {
            minMs = std::atof(argv[++i]);
        } else {
            std::fprintf(stderr, "unknown argument %s\n", argv[i]);
            return 2;
        }
    }
    Run(runs, minMs);
    return 0;
}
