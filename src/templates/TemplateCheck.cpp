#include "templates/TemplateCheck.h"

#include <algorithm>
#include <utility>

#include "platform/Files.h"
#include "platform/Paths.h"
#include "runtime/Exceptions.h"
#include "runtime/StrUtils.h"
#include "templates/HTMLIncludes.h"
#include "templates/HTMLJet.h"
#include "templates/HTMLJetFuncUnit.h"
#include "templates/RepGenForm.h"
#include "templates/TemplateDirectories.h"

namespace dz {
namespace {

// Nested includes deeper than this are the engine's loop.
constexpr int kMaxIncludeDepth = 29;

// The line (from 1) of byte `offset` of `text`.
std::size_t LineOf(std::string_view text, std::size_t offset) {
  return 1 + static_cast<std::size_t>(std::count(text.begin(), text.begin() + std::min(offset, text.size()), '\n'));
}

// The length of the UTF-8 sequence at `pos`, 0 when the bytes there are not one.
std::size_t Utf8SequenceAt(std::string_view text, std::size_t pos) {
  const auto lead = static_cast<unsigned char>(text[pos]);
  const std::size_t length = lead >= 0xF0 && lead <= 0xF4 ? 4 : lead >= 0xE0 ? 3 : lead >= 0xC2 && lead <= 0xDF ? 2 : 0;
  if (length == 0 || pos + length > text.size() || lead >= 0xF5) return 0;
  for (std::size_t i = 1; i < length; ++i)
    if ((static_cast<unsigned char>(text[pos + i]) & 0xC0) != 0x80) return 0;
  return length;
}

// Bytes that are no Windows-1251 text: a UTF-8 file (what many editors save), the one byte the
// code page leaves undefined, and control characters.
void CheckEncoding(std::string_view text, const std::string& file, std::vector<TTemplateFinding>& findings) {
  if (text.substr(0, 3) == "\xEF\xBB\xBF") {
    findings.push_back(
        {file, 1, "the file is saved as UTF-8 (it begins with a byte order mark); save it in Windows-1251"});
    return;
  }
  bool sawHigh = false, allUtf8 = true;
  std::size_t firstHigh = 0;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (static_cast<unsigned char>(text[i]) < 0x80) continue;
    if (!sawHigh) firstHigh = i;
    sawHigh = true;
    const std::size_t length = Utf8SequenceAt(text, i);
    if (length == 0) {
      allUtf8 = false;
      break;
    }
    i += length - 1;
  }
  if (sawHigh && allUtf8) {
    findings.push_back({file, LineOf(text, firstHigh),
                        "the file is saved as UTF-8, not Windows-1251: its Russian letters will print as pairs "
                        "of wrong letters; save it in Windows-1251"});
    return;
  }
  int reported = 0;
  for (std::size_t i = 0; i < text.size() && reported < 5; ++i) {
    const auto c = static_cast<unsigned char>(text[i]);
    const bool control = c < 0x20 && c != '\t' && c != '\r' && c != '\n' && c != '\f';
    if (c != 0x98 && !control) continue;
    ++reported;
    findings.push_back({file, LineOf(text, i),
                        c == 0x98 ? std::string("the byte 0x98 is no Windows-1251 character")
                                  : "the control character 0x" + std::string(1, "0123456789ABCDEF"[c >> 4]) +
                                        std::string(1, "0123456789ABCDEF"[c & 15]) + " is no text"});
  }
}

// The file's bytes, or nothing with a finding saying why.
bool ReadChecked(std::string_view fileName, std::string& text, std::vector<TTemplateFinding>& findings) {
  const std::string file(fileName);
  try {
    if (!FileExists(fileName)) {
      findings.push_back({file, 0, "the file does not exist"});
      return false;
    }
    if (FileSize(fileName) > static_cast<long long>(kMaxTemplateFileBytes)) {
      findings.push_back({file, 0,
                          "the file is larger than the limit of " + std::to_string(kMaxTemplateFileBytes) +
                              " bytes: the engine will not read it"});
      return false;
    }
    text = ReadFileBytes(fileName, kMaxTemplateFileBytes);
  } catch (const std::exception& e) {
    findings.push_back({file, 0, "the file cannot be read: " + ExceptionMessage(e)});
    return false;
  }
  CheckEncoding(text, file, findings);
  return true;
}

void CheckForm(std::string_view fileName, TTemplateCheck& check) {
  std::string text;
  check.Read = ReadChecked(fileName, text, check.Findings);
  if (!check.Read) return;
  const std::string file(fileName);
  if (text.empty()) check.Findings.push_back({file, 0, "the form is empty: the report would print nothing"});
  TFormReading reading;
  try {
    ParseRepForm(fileName, text, 1, &reading);
  } catch (const std::exception& e) {
    check.Findings.push_back({file, reading.ErrorLine, ExceptionMessage(e)});
  }
  for (TFormNote& note : reading.Notes) check.Findings.push_back({file, note.Line, std::move(note.Text)});
  for (TFormFieldUse& use : reading.Fields) check.Fields.push_back({file, use.Line, std::move(use.Name)});
}

// What a directive of a template is, by its word.
enum class TDirectiveKind { Include, Option, Structure, Variable };

TDirectiveKind KindOf(std::string_view body) {
  if (MatchesAtNoCase(body, 0, "include")) return TDirectiveKind::Include;
  if (MatchesAtNoCase(body, 0, "paramrep")) return TDirectiveKind::Option;
  const std::string word = LowerCase(Trim(body));
  for (const std::string_view marker : {"group", "endgroup"})
    if (word.starts_with(marker)) return TDirectiveKind::Structure;
  for (const std::string_view marker : {"repeat", "endrepeat", "itog", "enditog", "allitog", "endallitog"})
    if (word == marker) return TDirectiveKind::Structure;
  return TDirectiveKind::Variable;
}

// The directives of one template file (and, through its includes, of the files it includes).
void ScanTemplate(std::string_view fileName, const std::string& text, int depth, TTemplateCheck& check) {
  const std::string file(fileName);
  std::vector<std::size_t> opens;
  ForEachDirective(text, [&](std::size_t open, std::size_t close) {
    opens.push_back(open);
    const std::size_t line = LineOf(text, open);
    const std::string directive =
        CleanDirectives(std::string_view(text).substr(open, close + kDirectiveClose.size() - open));
    const std::string_view body = std::string_view(directive).substr(
        kDirectiveOpen.size(), directive.size() - kDirectiveOpen.size() - kDirectiveClose.size());
    switch (KindOf(body)) {
      case TDirectiveKind::Include: {
        const std::string name(Trim(body.substr(7)));
        if (name.empty()) {
          check.Findings.push_back({file, line, "the include names no file: nothing is included"});
          break;
        }
        const std::string path = IncludedFilePath(fileName, name);
        try {
          CheckWindowsPath(path);
        } catch (const std::exception& e) {
          check.Findings.push_back({file, line,
                                    "the include \"" + name + "\" leaves the station's drives: " + ExceptionMessage(e) +
                                        "; the report shows this error"});
          break;
        }
        if (!FileExists(path)) {
          check.Findings.push_back(
              {file, line, "the include \"" + name + "\" names no file (" + path + "): nothing is included"});
          break;
        }
        if (depth >= kMaxIncludeDepth) {
          check.Findings.push_back({file, line, "the includes go round in a loop: the report shows the loop message"});
          break;
        }
        std::string included;
        if (ReadChecked(path, included, check.Findings)) ScanTemplate(path, included, depth + 1, check);
        break;
      }
      case TDirectiveKind::Option: {
        const std::string_view content = Trim(body.substr(8));
        const std::size_t eq = content.find('=');
        // The options themselves are the engine's reading (CheckHtml); here only what it drops.
        if (content.empty())
          check.Findings.push_back({file, line, "an empty option is ignored"});
        else if (eq != std::string_view::npos && Trim(content.substr(0, eq)).empty())
          check.Findings.push_back({file, line, "an option without a name is ignored"});
        break;
      }
      case TDirectiveKind::Structure:
        break;
      case TDirectiveKind::Variable: {
        const std::string_view name = Trim(body.substr(0, body.find_first_of("(^")));
        if (name.empty())
          check.Findings.push_back({file, line, "an empty directive \"" + directive + "\" shows as a blank"});
        else
          check.Fields.push_back({file, line, std::string(name)});
        break;
      }
    }
  });
  // What an editor makes of a directive typed in its markup view, or escaped twice: markup the
  // browser hides, or text that shows as the directive itself.
  for (const auto& [damaged, why] : {std::pair<std::string_view, std::string_view>{
                                         "<#", "written as markup, not as text: the engine does not see it"},
                                     {"&amp;lt;#", "escaped twice: the page shows it as text instead of a value"}})
    for (std::size_t at = FindNoCase(text, damaged); at != std::string::npos; at = FindNoCase(text, damaged, at + 1))
      check.Findings.push_back({file, LineOf(text, at), "a directive " + std::string(why)});
  // A "&lt;#" the engine does not take as a directive stays in the page as text.
  for (std::size_t open = FindNoCase(text, kDirectiveOpen); open != std::string::npos;
       open = FindNoCase(text, kDirectiveOpen, open + 1))
    if (!std::binary_search(opens.begin(), opens.end(), open))
      check.Findings.push_back({file, LineOf(text, open),
                                "\"&lt;#\" without its \"&gt;\" (or with another directive opening first) is not a "
                                "directive: it shows as text"});
}

void CheckHtml(std::string_view fileName, TTemplateCheck& check) {
  std::string text;
  check.Read = ReadChecked(fileName, text, check.Findings);
  if (!check.Read) return;
  const std::string file(fileName);
  ScanTemplate(fileName, text, 0, check);

  // This file, never its alternative.
  const bool alternative = std::exchange(THTML_Jet::UseAlternativeForms, false);
  THTML_Jet engine(fileName, "", false, 0);
  THTML_Jet::UseAlternativeForms = alternative;
  try {
    engine.Prepare();
  } catch (const std::exception& e) {
    check.Findings.push_back({file, 0, "the engine refuses the template's structure: " + ExceptionMessage(e)});
    return;
  }
  if (engine.ReadProblem()) {
    check.Findings.push_back({file, 0, "the report will show only this message: " + engine.TemplateText()});
    return;
  }
  for (const std::string& option : engine.ParamRep().Lines()) {
    const std::size_t eq = option.find('=');
    check.Options.emplace_back(option.substr(0, eq), eq == std::string::npos ? std::string() : option.substr(eq + 1));
  }
  const std::string& expanded = engine.TemplateText();
  const bool groups = FindNoCase(expanded, "&lt;#group") != std::string::npos;
  const bool groupEnds = FindNoCase(expanded, "&lt;#endgroup") != std::string::npos;
  if (groups && !groupEnds)
    check.Findings.push_back({file, 0,
                              "\"&lt;#Group&gt;\" without \"&lt;#EndGroup&gt;\": the template is shown as one page "
                              "and the report's rows do not appear"});
  const bool repeat = FindNoCase(expanded, "&lt;#repeat&gt;") != std::string::npos;
  const bool repeatEnd = FindNoCase(expanded, "&lt;#endrepeat&gt;") != std::string::npos;
  if (repeat != repeatEnd)
    check.Findings.push_back(
        {file, 0,
         repeat ? "\"&lt;#Repeat&gt;\" without \"&lt;#EndRepeat&gt;\": the report's rows do not appear"
                : "\"&lt;#EndRepeat&gt;\" without \"&lt;#Repeat&gt;\": the report's rows do not appear"});
}

}  // namespace

bool IsHtmlTemplateName(std::string_view fileName) {
  const std::string lower = LowerCase(fileName);
  return lower.ends_with(".html") || lower.ends_with(".htm");
}

TTemplateCheck CheckTemplateFile(std::string_view fileName) {
  TTemplateCheck check;
  check.Html = IsHtmlTemplateName(fileName);
  if (check.Html)
    CheckHtml(fileName, check);
  else
    CheckForm(fileName, check);
  return check;
}

}  // namespace dz
