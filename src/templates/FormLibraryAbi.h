// The interface between the library and its companion form library ("Ravuzuve.dll", built
// from tools/forms), which checks the form directories against the default patterns.
#pragma once

#include <stdint.h>

#include "dezedaza/dezedaza.h"

extern "C" {

// One default form: its file name without extension and its lines (CP1251, no line ends).
struct DzFormPattern {
  const char* name;
  const char* const* lines;
  int32_t lineCount;
};

struct DzFormPatternList {
  const DzFormPattern* patterns;
  int32_t count;
};

// "Check": checks `directory` (CP1251 library path ending with "\") against the text
// patterns, files named name + ".frm". "CheckEx": the same with `extension` (".html").
// `application` is the host application object (none here: null); `sourceName` names the
// pattern source. Both return 0, or -1 when some form could not be written.
typedef int32_t(DZ_CALL* FormCheckFunc)(void* application, const DzFormPatternList* patterns, const char* directory,
                                        const char* sourceName);
typedef int32_t(DZ_CALL* FormCheckExFunc)(void* application, const DzFormPatternList* patterns, const char* directory,
                                          const char* sourceName, const char* extension);

}  // extern "C"
