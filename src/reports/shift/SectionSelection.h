// Which sections a shift report builds, in which order, with which form and HTML template.
#pragma once

#include <string>
#include <vector>

#include "runtime/Variant.h"

namespace dz {

inline constexpr int kShiftSectionCount = 16;

struct TSectionRequest {
  int Number = 0;    // 0..15 build a section; other numbers build nothing
  std::string Form;  // empty: the section's default form
  std::string Html;  // empty: no template
};

// Reads the selection in its three forms:
// - order numbers (every element an integer; an empty array stands for header, dispensers,
//   tanks and finances): element i is the order number of section i, 0 or less leaves it
//   out, ties go to the lower section;
// - paired triples (element 0 equals element 3): (caption, section, form) followed by
//   (caption, section, HTML template), names as given;
// - triples (caption, section, form): a form without a directory is in the report directory,
//   one on drive S: is read from drive C:.
// Throws EVariantError for a selection that is not an array, an order-number array that does
// not start at 0, or a triple that lacks an element.
std::vector<TSectionRequest> ReadSectionSelection(const Variant& selection);

}  // namespace dz
