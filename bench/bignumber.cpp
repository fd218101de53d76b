// Big-number throughput: add, multiply, compare and the short text form, on
// operands that bench/peer/bignumber.js rebuilds identically for break_infinity.js.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <string>
#include <vector>

#include "game/foundation/BigNumber.h"

namespace {

constexpr std::size_t kOperands = 1024;

// The same 32-bit generator and mapping as the peer script: mantissa in
// [1, 1000), exponent a multiple of 3 from 0 to 57 (normal form).
struct Operands {
    std::vector<game::BigNumber> a;
    std::vector<game::BigNumber> b;

    Operands() {
        std::uint32_t x = 12345u;
        const auto next = [&x] {
            x = x * 1664525u + 1013904223u;
            return x;
        };
        const auto make = [&] {
            const double mantissa = 1.0 + static_cast<double>(next() >> 8) / 16777216.0 * 999.0;
            const int exp = 3 * static_cast<int>((next() >> 8) % 20u);
            return game::BigNumber::FromParts(mantissa, exp);
        };
        for (std::size_t i = 0; i < kOperands; ++i) {
            a.push_back(make());
            b.push_back(make());
        }
    }
};

const Operands& Data() {
    static const Operands data;
    return data;
}

void BM_Add(benchmark::State& state) {
    const Operands& d = Data();
    std::size_t i = 0;
    for (auto _ : state) {
        game::BigNumber r = d.a[i];
        r.Add(d.b[i]);
        benchmark::DoNotOptimize(r);
        i = (i + 1) % kOperands;
    }
}
BENCHMARK(BM_Add);

void BM_Multiply(benchmark::State& state) {
    const Operands& d = Data();
    std::size_t i = 0;
    for (auto _ : state) {
        game::BigNumber r = d.a[i] * d.b[i];
        benchmark::DoNotOptimize(r);
        i = (i + 1) % kOperands;
    }
}
BENCHMARK(BM_Multiply);

void BM_Compare(benchmark::State& state) {
    Operands d = Data();  // IsBigger normalises in place (a no-op here): a private copy
    std::size_t i = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(d.a[i].IsBigger(d.b[i]));
        i = (i + 1) % kOperands;
    }
}
BENCHMARK(BM_Compare);

void BM_ToString(benchmark::State& state) {
    Operands d = Data();
    std::size_t i = 0;
    for (auto _ : state) {
        std::string s = d.a[i].ToString();
        benchmark::DoNotOptimize(s);
        i = (i + 1) % kOperands;
    }
}
BENCHMARK(BM_ToString);

}  // namespace

BENCHMARK_MAIN();
