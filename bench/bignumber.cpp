// Big-number throughput: add, multiply, compare and the short text form, on
// operands that bench/peer/bignumber.js rebuilds identically for break_infinity.js.
//
// Each benchmark is one operation in a loop of its own, shaped like the peer's:
// an iteration is one round over all operand pairs, each result feeding a sum,
// and the figure is the time per operation (items_per_second counts operations).
#include <benchmark/benchmark.h>

#include <cstddef>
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

void Count(benchmark::State& state) { state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(kOperands)); }

// r = a + b, a new number, as the peer's a.add(b).
void BM_Add(benchmark::State& state) {
    const Operands& d = Data();
    for (auto _ : state) {
        int sum = 0;
        for (std::size_t i = 0; i < kOperands; ++i) {
            game::BigNumber r = d.a[i];
            r.Add(d.b[i]);
            sum += r.exp;
            benchmark::DoNotOptimize(r.value);
        }
        benchmark::DoNotOptimize(sum);
    }
    Count(state);
}
BENCHMARK(BM_Add);

void BM_Multiply(benchmark::State& state) {
    const Operands& d = Data();
    for (auto _ : state) {
        int sum = 0;
        for (std::size_t i = 0; i < kOperands; ++i) {
            const game::BigNumber r = d.a[i] * d.b[i];
            sum += r.exp;
            benchmark::DoNotOptimize(r.value);
        }
        benchmark::DoNotOptimize(sum);
    }
    Count(state);
}
BENCHMARK(BM_Multiply);

void BM_Compare(benchmark::State& state) {
    Operands d = Data();  // IsBigger normalises in place (a no-op here): a private copy
    for (auto _ : state) {
        int sum = 0;
        for (std::size_t i = 0; i < kOperands; ++i) sum += d.a[i].IsBigger(d.b[i]) ? 1 : 0;
        benchmark::DoNotOptimize(sum);
    }
    Count(state);
}
BENCHMARK(BM_Compare);

// The text as a std::string, what the interface asks for (and what the
// peer's toString returns).
void BM_ToString(benchmark::State& state) {
    Operands d = Data();
    for (auto _ : state) {
        std::size_t sum = 0;
        for (std::size_t i = 0; i < kOperands; ++i) sum += d.a[i].ToString().size();
        benchmark::DoNotOptimize(sum);
    }
    Count(state);
}
BENCHMARK(BM_ToString);

// The same text left in its own buffer.
void BM_ToText(benchmark::State& state) {
    Operands d = Data();
    for (auto _ : state) {
        std::size_t sum = 0;
        for (std::size_t i = 0; i < kOperands; ++i) {
            const game::BigNumber::Text text = d.a[i].ToText();
            sum += text.size + static_cast<unsigned char>(text.data[0]);
        }
        benchmark::DoNotOptimize(sum);
    }
    Count(state);
}
BENCHMARK(BM_ToText);

}  // namespace

BENCHMARK_MAIN();
