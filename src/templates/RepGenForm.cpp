#include "templates/RepGenForm.h"

#include <algorithm>
#include <optional>

#include "platform/Files.h"
#include "runtime/Cp1251.h"
#include "runtime/Exceptions.h"
#include "runtime/StrUtils.h"
#include "templates/RepGenLine.h"
#include "templates/TemplateDirectories.h"

namespace dz {
namespace {

constexpr std::size_t kKeywordLength = 20;
// The column number of "@RepeatColBeg" starts at the 15th character: after the 13 characters
// of the directive and one separator.
constexpr std::size_t kColumnNumberOffset = 14;
// The copied text of a column block is at most this long.
constexpr std::size_t kColumnBlockLength = 255;
// Column numbers with more digits are not numbers we can use.
constexpr std::size_t kMaxColumnDigits = 9;

bool IsKeywordEnd(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\f' || c == ';'; }

std::string DirectiveKeyword(std::string_view line) {
  std::size_t end = 1;
  while (end < line.size() && !IsKeywordEnd(line[end])) ++end;
  return AnsiUpperCase(line.substr(1, std::min(end - 1, kKeywordLength)));
}

// The start column of "@RepeatColBeg": the digits of the first word from the 15th character
// on (leading blanks skipped). Nothing when no number is there.
std::optional<std::size_t> ColumnNumber(std::string_view line) {
  if (line.size() <= kColumnNumberOffset) return std::nullopt;
  std::string_view rest = line.substr(kColumnNumberOffset);
  while (!rest.empty() && (rest.front() == ' ' || rest.front() == '\t')) rest.remove_prefix(1);
  std::size_t end = 0;
  while (end < rest.size() && !IsKeywordEnd(rest[end])) ++end;
  const std::string_view word = rest.substr(0, end);
  if (word.empty() || word.size() > kMaxColumnDigits) return std::nullopt;
  std::size_t number = 0;
  for (char c : word) {
    if (c < '0' || c > '9') return std::nullopt;
    number = number * 10 + static_cast<std::size_t>(c - '0');
  }
  return number;
}

// The line's first column-1 characters, then colCount copies of its text from `column` on,
// copy i with every "~ " turned into "<i>~" (so "~Liter~ " becomes "~Liter<i>~", same width
// below 10 copies).
std::string RebuildColumnLine(std::string_view line, std::size_t column, std::uint8_t colCount) {
  const std::size_t prefixLength = std::min(column > 0 ? column - 1 : 0, line.size());
  const std::string_view block = line.substr(prefixLength, kColumnBlockLength);
  std::string out(line.substr(0, prefixLength));
  out.reserve(prefixLength + (block.size() + 2) * colCount);
  for (unsigned i = 1; i <= colCount; ++i) {
    const std::string number = std::to_string(i);
    for (std::size_t k = 0; k < block.size(); ++k) {
      if (block[k] == '~' && k + 1 < block.size() && block[k + 1] == ' ') {
        out.append(number).push_back('~');
        ++k;
      } else {
        out.push_back(block[k]);
      }
    }
  }
  return out;
}

std::string ExpandTabs(std::string line) {
  if (line.find('\t') == std::string::npos) return line;
  std::string out;
  out.reserve(line.size() + 16);
  for (char c : line) {
    if (c == '\t')
      out.append(8, ' ');
    else
      out.push_back(c);
  }
  return out;
}

// The section a switch keyword leads to and the section it must follow.
struct SectionSwitch {
  std::string_view keyword;
  TFormSection from;
  TFormSection to;
};

constexpr SectionSwitch kSwitches[] = {
    {"PAGE", TFormSection::Title, TFormSection::PageHeader},
    {"GROUP", TFormSection::PageHeader, TFormSection::GroupHeader},
    {"REPEAT", TFormSection::GroupHeader, TFormSection::Detail},
    {"ENDREPEAT", TFormSection::Detail, TFormSection::GroupFooter},
    {"ENDGROUP", TFormSection::GroupFooter, TFormSection::PageFooter},
    {"ENDPAGE", TFormSection::PageFooter, TFormSection::Summary},
};

// The checker's account of a content line: its fields, a tilde that closes none, a field
// name cut to its significant length and a line longer than the engine handles.
void NoteContent(TFormReading& reading, std::size_t lineNo, const std::string& content) {
  TRepGenParams params;
  const TFormLine formLine(content, params);
  formLine.ForEachField([&](const TFormField& field) {
    if (field.kind == TFieldKind::None) {
      reading.Notes.push_back({lineNo, "a \"~\" without its closing \"~\" is printed as it is"});
      return;
    }
    const std::string name(formLine.Name(field));
    if (name.size() > TRepGenParams::kNameLength)
      reading.Notes.push_back({lineNo, "the field name \"" + name + "\" is longer than " +
                                           std::to_string(TRepGenParams::kNameLength) +
                                           " characters: only its first ones count"});
    reading.Fields.push_back({lineNo, name});
  });
}

}  // namespace

TRepForm ParseRepForm(std::string_view formFileName, std::string_view text, std::uint8_t colCount,
                      TFormReading* reading) {
  TRepForm form;
  TFormSection current = TFormSection::Title;
  bool columnMode = false;
  std::size_t column = 1;
  const std::vector<std::string_view> lines = SplitLines(text);
  for (std::size_t index = 0; index < lines.size(); ++index) {
    const std::string_view line = lines[index];
    const std::size_t lineNo = index + 1;
    if (line.empty() || line.front() != '@') {
      std::string content = columnMode ? RebuildColumnLine(line, column, colCount) : std::string(line);
      form[current].push_back(ExpandTabs(std::move(content)));
      if (reading) NoteContent(*reading, lineNo, form[current].back());
      continue;
    }

    const std::string keyword = DirectiveKeyword(line);
    if (keyword == "REM") continue;
    if (keyword == "REPEATCOLBEG") {
      if (const auto number = ColumnNumber(line)) {
        column = *number;
        columnMode = true;
      } else if (reading) {
        reading->Notes.push_back({lineNo, "\"@REPEATCOLBEG\" without a column number is ignored"});
      }
      continue;
    }
    if (keyword == "REPEATCOLEND") {
      columnMode = false;
      continue;
    }
    const auto* sectionSwitch = std::find_if(std::begin(kSwitches), std::end(kSwitches),
                                             [&](const SectionSwitch& s) { return s.keyword == keyword; });
    if (sectionSwitch == std::end(kSwitches)) {
      if (reading) reading->ErrorLine = lineNo;
      throw Exception(std::string("Ошибка формы \""_cp) + std::string(formFileName) +
                      std::string("\" - ключевое слово \""_cp) + keyword + std::string("\" не найдено"_cp));
    }
    // A switch out of order ends the form here: what was read so far stands.
    if (sectionSwitch->from != current) {
      if (reading)
        reading->Notes.push_back(
            {lineNo, "\"@" + keyword + "\" is out of order: this line and every line after it are ignored"});
      break;
    }
    current = sectionSwitch->to;
  }
  return form;
}

TRepForm LoadRepForm(std::string_view formFileName, std::uint8_t colCount) {
  std::string text;
  try {
    // A directory opens as an empty stream; report it as the unreadable file it is.
    if (DirectoryExists(formFileName) && !FileExists(formFileName))
      throw EFOpenError("Cannot open file \"" + std::string(formFileName) + "\". Is a directory");
    text = ReadFileBytes(formFileName, kMaxTemplateFileBytes);
    // A form cut short to nothing (a failed copy) would print an empty report as a success.
    if (text.empty()) throw EFOpenError("Form \"" + std::string(formFileName) + "\" is empty");
  } catch (const std::exception& e) {
    WrapException("ЗагрузкаФайлаFRM"_cp, e, true);
  }
  return ParseRepForm(formFileName, text, colCount);
}

}  // namespace dz
