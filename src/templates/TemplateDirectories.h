// Where the station keeps its report templates, and the library paths of single templates.
#pragma once

#include <string>
#include <string_view>

namespace dz {

inline constexpr const char* kTextFormsDirectory = "C:\\ZORI\\FORMS\\REPORT\\";
inline constexpr const char* kHtmlTemplatesDirectory = "C:\\ZORI\\FORMS\\WEBREP\\";

// The library path of text form `fileName` ("history.frm").
inline std::string TextFormPath(std::string_view fileName) { return std::string(kTextFormsDirectory).append(fileName); }

// The library path of HTML template `fileName` (CP1251, ".html" included).
inline std::string HtmlTemplatePath(std::string_view fileName) {
  return std::string(kHtmlTemplatesDirectory).append(fileName);
}

}  // namespace dz
