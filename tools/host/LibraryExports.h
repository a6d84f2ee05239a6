// The exports of the library, bound by name in a library loaded at run time: the one table of
// the host interface for the reference host and for the tests that load the library the same way.
#pragma once

#include <type_traits>

#include "dezedaza/dezedaza.h"

namespace dzhost {

struct LibraryExports {
  decltype(&InitReports) initReports = nullptr;
  decltype(&GetReportsInStringEx) getReports = nullptr;
  decltype(&UpdateVidOpl) updateVidOpl = nullptr;
  decltype(&DzAlloc) allocate = nullptr;
  decltype(&DzFree) release = nullptr;
  decltype(&DzStringNew) stringNew = nullptr;
  decltype(&DzStringFree) stringFree = nullptr;
  decltype(&DzArrayNew) arrayNew = nullptr;
  decltype(&DzVariantClear) variantClear = nullptr;
  decltype(&DzDataSetFieldCount) fieldCount = nullptr;
  decltype(&DzDataSetFieldName) fieldName = nullptr;
  decltype(&DzDataSetFieldType) fieldType = nullptr;
  decltype(&DzDataSetAppend) append = nullptr;
  decltype(&DzDataSetSetField) setField = nullptr;
  decltype(&DzDataSetPost) post = nullptr;
};

// Looks every export up with `symbol(name)` (the address of an export of the loaded library,
// nullptr when absent). Returns the name of the first export the library lacks, or nullptr when
// it has them all; the ones found are set either way.
template <typename Lookup>
const char* BindExports(Lookup symbol, LibraryExports& exports) {
  const char* missing = nullptr;
  const auto bind = [&](auto& function, const char* name) {
    function = reinterpret_cast<std::remove_reference_t<decltype(function)>>(symbol(name));
    if (function == nullptr && missing == nullptr) missing = name;
  };
  bind(exports.initReports, "InitReports");
  bind(exports.getReports, "GetReportsInStringEx");
  bind(exports.updateVidOpl, "UpdateVidOpl");
  bind(exports.allocate, "DzAlloc");
  bind(exports.release, "DzFree");
  bind(exports.stringNew, "DzStringNew");
  bind(exports.stringFree, "DzStringFree");
  bind(exports.arrayNew, "DzArrayNew");
  bind(exports.variantClear, "DzVariantClear");
  bind(exports.fieldCount, "DzDataSetFieldCount");
  bind(exports.fieldName, "DzDataSetFieldName");
  bind(exports.fieldType, "DzDataSetFieldType");
  bind(exports.append, "DzDataSetAppend");
  bind(exports.setField, "DzDataSetSetField");
  bind(exports.post, "DzDataSetPost");
  return missing;
}

}  // namespace dzhost
