#include "host/LoadTextFile.h"

#include "platform/Files.h"
#include "platform/LargeBuffers.h"
#include "runtime/StrUtils.h"

namespace dz {
namespace {

// Whether every line of `text` already ends with CR LF, and no CR or LF stands alone: then
// the text is what reading it line by line would give.
bool EndsEveryLineWithCrLf(std::string_view text) {
  if (text.empty()) return true;
  if (!text.ends_with("\r\n")) return false;
  std::size_t pairs = 0;
  for (std::size_t cr = text.find('\r'); cr != std::string_view::npos; cr = text.find('\r', cr + 2)) {
    if (cr + 1 == text.size() || text[cr + 1] != '\n') return false;
    ++pairs;
  }
  // Counted a line at a time: the search runs over a line's bytes faster than a count byte by byte.
  std::size_t lineFeeds = 0;
  for (std::size_t lf = text.find('\n'); lf != std::string_view::npos; lf = text.find('\n', lf + 1)) ++lineFeeds;
  return lineFeeds == pairs;
}

}  // namespace

void LoadTextFile(std::string_view fileName, std::string& text) {
  std::string content;
  try {
    content = ReadFileBytes(fileName);
  } catch (const std::exception&) {
    return;
  }
  // The report engines write CR LF throughout: their files are taken as they are.
  if (EndsEveryLineWithCrLf(content)) {
    text = std::move(content);
    return;
  }
  text.clear();
  ReserveLarge(text, content.size() + content.size() / 32);
  ForEachLine(content, [&text](std::string_view line) { text.append(line).append("\r\n"); });
}

}  // namespace dz
