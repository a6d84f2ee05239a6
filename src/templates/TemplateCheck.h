// A text form or an HTML template read the way the engines read it, for the people who edit
// them: what will go wrong or be ignored, by file and line, and the fields the file names.
// What a report sets is not known here; the report layer compares (see FormFieldCheck.h).
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace dz {

struct TTemplateFinding {
  std::string File;      // library path of the file (an included one for an include's own)
  std::size_t Line = 0;  // from 1; 0 for the whole file
  std::string Text;      // CP1251
  // Worth knowing, not wrong: a field the report sets that the file leaves out.
  bool Note = false;
};

struct TTemplateFieldUse {
  std::string File;
  std::size_t Line = 0;
  std::string Name;  // a form's field; a template's variable without its format or index
};

struct TTemplateCheck {
  bool Html = false;
  bool Read = false;  // whether the file itself could be read (its findings say why not)
  std::vector<TTemplateFinding> Findings;
  std::vector<TTemplateFieldUse> Fields;
  // The template's options ("&lt;#paramrep Name=Value&gt;") as the engine keeps them: name and
  // value, a name given twice with its last value.
  std::vector<std::pair<std::string, std::string>> Options;
};

// Whether the file is an HTML template (".htm", ".html"); otherwise it is a text form.
bool IsHtmlTemplateName(std::string_view fileName);

// Reads the file at library path `fileName` as the engine of its kind does and lists what
// that reading meets: a file it cannot read or over the size limit, bytes outside
// Windows-1251, directives the engine refuses, ignores or leaves as text, blocks without their
// end, includes that are missing or leave the station's drives, and every field named.
TTemplateCheck CheckTemplateFile(std::string_view fileName);

}  // namespace dz
