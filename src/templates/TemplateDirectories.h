// Where the station keeps its report templates, and the library paths of single templates.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace dz {

inline constexpr const char* kTextFormsDirectory = "C:\\ZORI\\FORMS\\REPORT\\";
inline constexpr const char* kHtmlTemplatesDirectory = "C:\\ZORI\\FORMS\\WEBREP\\";

// The most one text form or HTML template file may hold, and an HTML template with its
// includes expanded. The default ones hold a few kilobytes and a page saved by a word
// processor a few hundred; the bound keeps a file linked to an endless source or a runaway
// include from filling the memory.
inline constexpr std::size_t kMaxTemplateFileBytes = 8 * 1024 * 1024;

// The library path of text form `fileName` ("history.frm").
inline std::string TextFormPath(std::string_view fileName) { return std::string(kTextFormsDirectory).append(fileName); }

// The library path of HTML template `fileName` (CP1251, ".html" included).
inline std::string HtmlTemplatePath(std::string_view fileName) {
  return std::string(kHtmlTemplatesDirectory).append(fileName);
}

}  // namespace dz
