// Rendering detail lines of a ten-field text form, against writing the same bytes by hand
// with plain string appends.
//
// Both sides write through a 64 KiB string buffer that is handed off (counted and cleared)
// when full, as a buffered file does; so the comparison measures the work per line and not
// the memory system's handling of a 100 MB string. BM_FileRepGen writes a real file.
#include <benchmark/benchmark.h>

#include <array>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <ostream>
#include <streambuf>
#include <string>
#include <vector>

#include "templates/RepGen.h"

namespace {

constexpr int kFields = 10;
constexpr std::size_t kChunk = 64 * 1024;

// The detail line; each field's cell is the field plus the blanks after it.
constexpr const char* kDetail =
    "|~No~  |~Date~    |~Card~        |~Name~                |~Fuel~  |~Liter~  |~Price~ |~Summa~    "
    "|~Disc~ |~Total~    |";
constexpr std::array<const char*, kFields> kNames = {"No",    "Date",  "Card",  "Name", "Fuel",
                                                     "Liter", "Price", "Summa", "Disc", "Total"};

// Values of a record: all fit their cells, as in a real report.
struct Record {
  std::array<std::string, kFields> values;
};

std::vector<Record> MakeRecords() {
  std::vector<Record> records(997);
  for (std::size_t i = 0; i < records.size(); ++i) {
    auto& v = records[i].values;
    v[0] = std::to_string(i + 1);
    v[1] = std::to_string(10 + i % 18) + ".05.2026";
    v[2] = "7788" + std::to_string(100000 + i * 37 % 900000);
    v[3] = i % 3 == 0 ? "Petrov A.V." : (i % 3 == 1 ? "OOO Romashka-Service" : "IP Sidorov");
    v[4] = i % 2 ? "AI-95" : "DT";
    v[5] = std::to_string(i % 90 + 10) + ",00";
    v[6] = std::to_string(45 + i % 10) + ",90";
    v[7] = std::to_string(1000 + i * 13 % 8000) + ",50";
    v[8] = std::to_string(i % 50) + ",00";
    v[9] = std::to_string(900 + i * 11 % 8000) + ",50";
  }
  return records;
}

const std::vector<Record>& Records() {
  static const std::vector<Record> records = MakeRecords();
  return records;
}

// Where the bytes go: a buffer handed off when full (or everything kept, for the check).
struct Device {
  std::string buffer;
  std::size_t handedOff = 0;
  bool keepAll = false;

  void MaybeHandOff() {
    if (!keepAll && buffer.size() >= kChunk) {
      handedOff += buffer.size();
      buffer.clear();
    }
  }
};

class DeviceSink : public std::streambuf {
 public:
  explicit DeviceSink(Device& device) : device_(device) {}

 protected:
  std::streamsize xsputn(const char* s, std::streamsize n) override {
    device_.buffer.append(s, static_cast<std::size_t>(n));
    device_.MaybeHandOff();
    return n;
  }
  int_type overflow(int_type c) override {
    if (c != traits_type::eof()) device_.buffer.push_back(static_cast<char>(c));
    return c;
  }

 private:
  Device& device_;
};

std::string TempPath(const char* name) { return (std::filesystem::temp_directory_path() / name).string(); }

const std::string& FormPath() {
  static const std::string path = [] {
    const std::string file = TempPath("dz-repgen-bench.frm");
    std::ofstream(file, std::ios::binary) << "@Page\r\n@Group\r\n@Repeat\r\n" << kDetail << "\r\n";
    return file;
  }();
  return path;
}

void DriveEngine(dz::TRepGen& gen, int lines) {
  const auto& records = Records();
  for (int n = 0; n < lines; ++n) {
    const Record& record = records[static_cast<std::size_t>(n) % records.size()];
    for (int f = 0; f < kFields; ++f) gen.SetParam(kNames[f], record.values[f]);
    gen.PrintRepeat();
  }
  gen.EndReport();
}

void RenderWithEngine(Device& device, int lines) {
  DeviceSink sink(device);
  std::ostream stream(&sink);
  dz::TRepGen gen(FormPath(), stream, 0, 1);
  DriveEngine(gen, lines);
}

// The same bytes written by hand: each value padded to its cell, bars between cells.
void RenderByHand(Device& device, int lines) {
  static const std::array<std::size_t, kFields> widths = [] {
    std::array<std::size_t, kFields> w{};
    const std::string detail = kDetail;
    std::size_t pos = 1;
    for (std::size_t cell = 0; cell < kFields; ++cell) {
      const std::size_t bar = detail.find('|', pos);
      w[cell] = bar - pos;
      pos = bar + 1;
    }
    return w;
  }();
  const auto& records = Records();
  std::string& out = device.buffer;
  for (int n = 0; n < lines; ++n) {
    const Record& record = records[static_cast<std::size_t>(n) % records.size()];
    out += '|';
    for (int f = 0; f < kFields; ++f) {
      const std::string& value = record.values[f];
      out += value;
      out.append(widths[f] - value.size(), ' ');
      out += '|';
    }
    out += "\r\n";
    device.MaybeHandOff();
  }
}

void CheckSameBytes() {
  Device engine;
  Device hand;
  engine.keepAll = hand.keepAll = true;
  RenderWithEngine(engine, 2000);
  RenderByHand(hand, 2000);
  if (engine.buffer != hand.buffer) {
    std::fprintf(stderr, "engine and hand-written output differ\n");
    std::abort();
  }
}

void BM_RepGenDetailLines(benchmark::State& state) {
  CheckSameBytes();
  const int lines = static_cast<int>(state.range(0));
  Device device;
  device.buffer.reserve(kChunk + 1024);
  for (auto _ : state) {
    RenderWithEngine(device, lines);
    benchmark::DoNotOptimize(device.buffer.data());
  }
  state.SetItemsProcessed(state.iterations() * lines);
}

void BM_PlainAppendsDetailLines(benchmark::State& state) {
  const int lines = static_cast<int>(state.range(0));
  Device device;
  device.buffer.reserve(kChunk + 1024);
  for (auto _ : state) {
    RenderByHand(device, lines);
    benchmark::DoNotOptimize(device.buffer.data());
  }
  state.SetItemsProcessed(state.iterations() * lines);
}

// The engine as builders use it: a real output file.
void BM_FileRepGenDetailLines(benchmark::State& state) {
  const int lines = static_cast<int>(state.range(0));
  const std::string out = TempPath("dz-repgen-bench.txt");
  for (auto _ : state) {
    dz::TFileRepGen gen(FormPath(), out, true, 0, 1);
    DriveEngine(gen, lines);
  }
  std::filesystem::remove(out);
  state.SetItemsProcessed(state.iterations() * lines);
}

BENCHMARK(BM_RepGenDetailLines)->Arg(10'000)->Arg(100'000)->Arg(1'000'000)->MinTime(2.0)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PlainAppendsDetailLines)
    ->Arg(10'000)
    ->Arg(100'000)
    ->Arg(1'000'000)
    ->MinTime(2.0)
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FileRepGenDetailLines)->Arg(10'000)->Arg(100'000)->Arg(1'000'000)->Unit(benchmark::kMillisecond);

}  // namespace
