// The station's form library ("Ravuzuve.dll"): writes every default form or template that is
// missing from its directory, from the pattern the report library hands over. A form that
// exists is never touched, so the staff's edits survive every check; nor is anything else that
// stands in a form's place (a pipe, a symbolic link), which the report library reports.
#include <string>

#include "platform/Files.h"
#include "runtime/Exceptions.h"
#include "templates/FormLibraryAbi.h"

namespace {

// The pattern's text with CR LF line ends, as the forms are kept on disk.
std::string PatternText(const DzFormPattern& pattern) {
  std::string text;
  for (int32_t i = 0; i < pattern.lineCount; ++i) {
    if (pattern.lines[i] != nullptr) text += pattern.lines[i];
    text += "\r\n";
  }
  return text;
}

int32_t WriteMissing(const DzFormPatternList* list, const char* directory, const char* extension) {
  if (list == nullptr || directory == nullptr || extension == nullptr) return -1;
  int32_t status = 0;
  for (int32_t i = 0; i < list->count; ++i) {
    const DzFormPattern& pattern = list->patterns[i];
    if (pattern.name == nullptr || *pattern.name == '\0') continue;
    const std::string path = std::string(directory) + pattern.name + extension;
    try {
      // Anything standing there, also a pipe or a dangling link, counts as the form: a new
      // file is only ever created where nothing is.
      if (!dz::PathEntryExists(path)) dz::CreateNewFile(path, PatternText(pattern));
    } catch (const std::exception&) {
      status = -1;  // the other forms are still written
    }
  }
  return status;
}

}  // namespace

extern "C" {

DZ_API int32_t DZ_CALL Check(void*, const DzFormPatternList* patterns, const char* directory, const char*) {
  return WriteMissing(patterns, directory, ".frm");
}

DZ_API int32_t DZ_CALL CheckEx(void*, const DzFormPatternList* patterns, const char* directory, const char*,
                               const char* extension) {
  return WriteMissing(patterns, directory, extension);
}

}  // extern "C"
