#include "host/LoadTextFile.h"

#include "platform/Files.h"
#include "platform/LargeBuffers.h"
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
  ReserveLarge(text, content.size() + content.size() / 32);
  ForEachLine(content, [&text](std::string_view line) { text.append(line).append("\r\n"); });
}

}  // namespace dz
