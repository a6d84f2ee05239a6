#include "host/LoadTextFile.h"

#include "platform/Files.h"
#include "runtime/StrUtils.h"

namespace dz {

void LoadTextFile(std::string_view fileName, std::string& text) {
  std::string content;
  try {
    content = ReadFileBytes(fileName);
  } catch (const std::exception&) {
    return;
  }
  text.clear();
  text.reserve(content.size() + content.size() / 32);
  for (const std::string_view line : SplitLines(content)) text.append(line).append("\r\n");
}

}  // namespace dz
