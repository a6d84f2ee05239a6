// Format("%12.2n") against snprintf("%12.2f") of the same value: the floor that report
// benchmarks build on.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <string>

#include "runtime/Format.h"

namespace {

// Values a money column sees: mixed magnitudes and signs.
constexpr double kValues[] = {1234567.891, -0.5, 0.0, 12345678.9, 99.995, -31415.9265, 7.0, 450000.25};
constexpr std::size_t kValueCount = sizeof kValues / sizeof kValues[0];

void BM_Format_12_2n(benchmark::State& state) {
  const dz::TFormatSettings settings = dz::RussianFormatSettings();
  std::size_t i = 0;
  for (auto _ : state) {
    std::string text = dz::Format("%12.2n", {kValues[i++ % kValueCount]}, settings);
    benchmark::DoNotOptimize(text);
  }
}
BENCHMARK(BM_Format_12_2n);

// Long double values that are not doubles take the general 18-digit route.
void BM_Format_12_2n_Extended(benchmark::State& state) {
  const dz::TFormatSettings settings = dz::RussianFormatSettings();
  std::size_t i = 0;
  for (auto _ : state) {
    const long double value = static_cast<long double>(kValues[i++ % kValueCount]) / 3;
    std::string text = dz::Format("%12.2n", {value}, settings);
    benchmark::DoNotOptimize(text);
  }
}
BENCHMARK(BM_Format_12_2n_Extended);

void BM_Snprintf_12_2f(benchmark::State& state) {
  std::size_t i = 0;
  for (auto _ : state) {
    char buffer[64];
    const int n = std::snprintf(buffer, sizeof buffer, "%12.2f", kValues[i++ % kValueCount]);
    std::string text(buffer, static_cast<std::size_t>(n));
    benchmark::DoNotOptimize(text);
  }
}
BENCHMARK(BM_Snprintf_12_2f);

void BM_Format_Integer(benchmark::State& state) {
  int i = 0;
  for (auto _ : state) {
    std::string text = dz::Format("%5d", {i++});
    benchmark::DoNotOptimize(text);
  }
}
BENCHMARK(BM_Format_Integer);

void BM_FormatFloat_Grouped(benchmark::State& state) {
  const dz::TFormatSettings settings = dz::RussianFormatSettings();
  std::size_t i = 0;
  for (auto _ : state) {
    std::string text = dz::FormatFloat("#,##0.00", kValues[i++ % kValueCount], settings);
    benchmark::DoNotOptimize(text);
  }
}
BENCHMARK(BM_FormatFloat_Grouped);

}  // namespace
