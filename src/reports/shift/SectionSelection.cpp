#include "reports/shift/SectionSelection.h"

#include <algorithm>
#include <cmath>

#include "runtime/Cp1251.h"
#include "runtime/Exceptions.h"
#include "runtime/Format.h"
#include "runtime/StrUtils.h"
#include "templates/TemplateDirectories.h"

namespace dz {
namespace {

// Delphi's Round: to the nearest integer, halves to even.
int Rnd(double x) { return static_cast<int>(std::nearbyint(x)); }

bool AllIntegers(const Variant& selection, int low, int high) {
  for (int i = low; i <= high; ++i) {
    int ignored = 0;
    if (!TryStrToInt(selection[i].AsString(), ignored)) return false;
  }
  return true;
}

std::vector<TSectionRequest> ByOrderNumbers(const Variant& selection, int low, int high) {
  // Order numbers are indexed by section from 0, as the platform reads them.
  if (low != 0) throw EVariantBadIndexError("Variant or safe array index out of bounds");
  std::vector<int> order(kShiftSectionCount, 0);
  if (high < low) {
    for (const int section : {0, 2, 3, 4}) order[section] = 1;
  } else {
    for (int i = 0; i <= std::min(high, kShiftSectionCount - 1); ++i) order[i] = selection[i].AsInteger();
  }
  std::vector<TSectionRequest> requests;
  for (int round = 0; round < kShiftSectionCount; ++round) {
    int next = -1;
    for (int i = 0; i < kShiftSectionCount; ++i)
      if (order[i] > 0 && (next < 0 || order[i] < order[next])) next = i;
    if (next < 0) break;
    requests.push_back({next, {}, {}});
    order[next] = -1;
  }
  return requests;
}

std::vector<TSectionRequest> ByPairedTriples(const Variant& selection, int high) {
  std::vector<TSectionRequest> requests;
  for (int k = 0; k <= Rnd(high / 3.0) - 1; k += 2)
    requests.push_back(
        {selection[3 * k + 1].AsInteger(), selection[3 * k + 2].AsString(), selection[3 * k + 5].AsString()});
  return requests;
}

// A form name of a triple: the report directory for a bare name, drive C: for drive S:; no name
// stays empty, which is the section's default form.
std::string TripleFormPath(const std::string& name) {
  if (name.empty()) return name;
  if (name.find_first_of("\\:") == std::string::npos) return TextFormPath(name);
  std::string path = name;
  const std::size_t drive = AnsiUpperCase(path).find("S:\\");
  if (drive != std::string::npos) path.replace(drive, 3, "C:\\");
  return path;
}

std::vector<TSectionRequest> ByTriples(const Variant& selection, int low, int high) {
  std::vector<TSectionRequest> requests;
  for (int k = Rnd(low / 3.0); k <= Rnd(high / 3.0) - 1; ++k)
    requests.push_back({selection[3 * k + 1].AsInteger(), TripleFormPath(selection[3 * k + 2].AsString()), {}});
  return requests;
}

}  // namespace

std::vector<TSectionRequest> ReadSectionSelection(const Variant& selection) {
  const int low = VarArrayLowBound(selection, 1);
  const int high = VarArrayHighBound(selection, 1);
  if (AllIntegers(selection, low, high)) return ByOrderNumbers(selection, low, high);
  // A single triple has no element 3: it is read as a triple, not refused.
  if (low <= 0 && high >= 3 && selection[0].AsString() == selection[3].AsString())
    return ByPairedTriples(selection, high);
  return ByTriples(selection, low, high);
}

}  // namespace dz
