#include "reports/shift/Density20.h"

#include <array>
#include <cmath>

namespace dz {
namespace {

constexpr int kEntries = 441;
constexpr double kFirst = 0.6900;
constexpr double kLast = 0.9955;

// Average change of the density of petroleum products per degree Celsius (kg/l per °C), for
// densities in bands of 0.01 from 0.690 to 1.000: the temperature corrections of the standard
// density tables for petroleum products (GOST 3900).
constexpr std::array<double, 31> kCorrectionPerDegree = {
    0.000910, 0.000897, 0.000884, 0.000870, 0.000857, 0.000844, 0.000831, 0.000818, 0.000805, 0.000792, 0.000778,
    0.000765, 0.000752, 0.000738, 0.000725, 0.000712, 0.000699, 0.000686, 0.000673, 0.000660, 0.000647, 0.000633,
    0.000620, 0.000607, 0.000594, 0.000581, 0.000567, 0.000554, 0.000541, 0.000528, 0.000515,
};

constexpr double CorrectionAt(double density) {
  int band = static_cast<int>(density * 100 + 1e-9) - 69;
  if (band < 0) band = 0;
  if (band >= static_cast<int>(kCorrectionPerDegree.size())) band = kCorrectionPerDegree.size() - 1;
  return kCorrectionPerDegree[band];
}

// Entry i + 1 is entry i plus the correction of its band; the rise is then scaled so that the
// last entry is exactly kLast, and every entry is kept in ten-thousandths.
constexpr std::array<int, kEntries> BuildTable() {
  std::array<double, kEntries> rising{};
  rising[1] = kFirst;
  for (int i = 2; i < kEntries; ++i) rising[i] = rising[i - 1] + CorrectionAt(rising[i - 1]);
  const double scale = (kLast - kFirst) / (rising[kEntries - 1] - kFirst);
  std::array<int, kEntries> table{};
  for (int i = 1; i < kEntries; ++i) table[i] = static_cast<int>((kFirst + (rising[i] - kFirst) * scale) * 10000 + 0.5);
  return table;
}

constexpr std::array<int, kEntries> kTable = BuildTable();

static_assert(kTable[0] == 0 && kTable[1] == 6900 && kTable[2] == 6909 && kTable[3] == 6918);
static_assert(kTable[kEntries - 1] == 9955);

constexpr bool RisesByTheTablesSteps() {
  for (int i = 2; i < kEntries; ++i)
    if (kTable[i] - kTable[i - 1] < 1 || kTable[i] - kTable[i - 1] > 17) return false;
  return true;
}
static_assert(RisesByTheTablesSteps());

double T(int index) { return kTable[index] / 10000.0; }

// Delphi's Round: to the nearest integer, halves to even.
int Rnd(double x) { return static_cast<int>(std::nearbyint(x)); }

}  // namespace

double Density20TableEntry(int index) { return T(index); }

double Density20(double d, double t) {
  int i = 1;
  while (i < kEntries - 1 && T(i) < d) ++i;
  const double s = t - 20;
  if (i - 1 + s < 1 || i + s > kEntries - 1 || i < 2) return d;
  const int j0 = Rnd(i - 1 + s);
  const int j1 = Rnd(i + s);
  return T(j0) + (T(j1) - T(j0)) * (d - T(i - 1)) / (T(i) - T(i - 1));
}

}  // namespace dz
