#include "api/LoadTextFile.h"

#include "platform/Files.h"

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
  std::size_t pos = 0;
  while (pos < content.size()) {
    std::size_t end = pos;
    while (end < content.size() && content[end] != '\r' && content[end] != '\n') ++end;
    text.append(content, pos, end - pos).append("\r\n");
    if (end < content.size() && content[end] == '\r') ++end;
    if (end < content.size() && content[end] == '\n') ++end;
    pos = end;
  }
}

}  // namespace dz
