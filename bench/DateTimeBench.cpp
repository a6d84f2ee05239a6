// FormatDateTime("dd.mm.yyyy hh:nn:ss") against snprintf of the same decoded fields: the floor
// that report benchmarks can compare with.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <string>

#include "runtime/DateTime.h"

namespace {

// A spread of moments so that neither side profits from one value in the cache.
dz::TDateTime Moment(std::size_t i) {
  return dz::EncodeDate(2024, 1, 1) + static_cast<double>(i % 1000) * 0.3137 + (i % 7) * 0.01;
}

void BM_FormatDateTime(benchmark::State& state) {
  const dz::TFormatSettings settings = dz::RussianFormatSettings();
  std::size_t i = 0;
  for (auto _ : state) {
    std::string text = dz::FormatDateTime("dd.mm.yyyy hh:nn:ss", Moment(i++), settings);
    benchmark::DoNotOptimize(text);
  }
}
BENCHMARK(BM_FormatDateTime);

// The same work with the C library: decode, then print the six fields into a string.
void BM_Snprintf(benchmark::State& state) {
  std::size_t i = 0;
  for (auto _ : state) {
    const dz::DecodedDateTime d = dz::DecodeDateTime(Moment(i++));
    char buffer[32];
    const int length = std::snprintf(buffer, sizeof buffer, "%02d.%02d.%04d %02d:%02d:%02d", d.date.day, d.date.month,
                                     d.date.year, d.time.hour, d.time.minute, d.time.second);
    std::string text(buffer, length > 0 ? static_cast<std::size_t>(length) : 0);
    benchmark::DoNotOptimize(text);
  }
}
BENCHMARK(BM_Snprintf);

void BM_StrToDateTime(benchmark::State& state) {
  const dz::TFormatSettings settings = dz::RussianFormatSettings();
  for (auto _ : state) {
    dz::TDateTime value = dz::StrToDateTime("05.03.2024 14:07:09", settings);
    benchmark::DoNotOptimize(value);
  }
}
BENCHMARK(BM_StrToDateTime);

}  // namespace
