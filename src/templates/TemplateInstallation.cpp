#include "templates/TemplateInstallation.h"

#include <string>
#include <vector>

#include "platform/DynamicLibrary.h"
#include "platform/Files.h"
#include "runtime/Cp1251.h"
#include "templates/FormLibraryAbi.h"
#include "templates/FormPatterns.h"
#include "templates/TemplateDirectories.h"
#include "templates/WebFormPatterns.h"
#include "util/LibraryLog.h"

namespace dz {
namespace {

constexpr std::uint8_t kError = 2;
constexpr std::uint8_t kWarning = 4;

// A pattern list in the form library's layout; owns the NUL-terminated copies it points to.
class PatternList {
 public:
  explicit PatternList(const std::vector<CPattern>& patterns) {
    names_.reserve(patterns.size());
    lines_.reserve(patterns.size());
    for (const CPattern& pattern : patterns) {
      names_.emplace_back(pattern.Name);
      auto& lines = lines_.emplace_back();
      for (const std::string_view line : PatternLines(pattern)) lines.emplace_back(line);
    }
    pointers_.resize(patterns.size());
    for (std::size_t i = 0; i < patterns.size(); ++i) {
      for (const std::string& line : lines_[i]) pointers_[i].push_back(line.c_str());
      entries_.push_back({names_[i].c_str(), pointers_[i].data(), static_cast<int32_t>(pointers_[i].size())});
    }
    list_ = {entries_.data(), static_cast<int32_t>(entries_.size())};
  }
  PatternList(const PatternList&) = delete;
  PatternList& operator=(const PatternList&) = delete;

  const DzFormPatternList* get() const { return &list_; }

 private:
  std::vector<std::string> names_;
  std::vector<std::vector<std::string>> lines_;
  std::vector<std::vector<const char*>> pointers_;
  std::vector<DzFormPattern> entries_;
  DzFormPatternList list_{};
};

// A form or template whose place holds something else than a regular file (a named pipe, a
// directory, a symbolic link to a device or to nowhere) is reported and left alone: neither the
// copy below nor the form library writes there.
bool IsIrregularEntry(const std::string& path) {
  if (FileExists(path) || !PathEntryExists(path)) return false;
  LogLibraryMessage("Template file \"" + path + "\" is not a regular file; left alone", kWarning);
  return true;
}

void ReportIrregularEntries(const std::vector<CPattern>& patterns, const char* directory, std::string_view extension) {
  for (const CPattern& pattern : patterns) IsIrregularEntry(directory + std::string(pattern.Name).append(extension));
}

// A text form missing from the form directory is copied from the host's forms directory
// when it is there. The directory is read again for every missing form.
void CopyMissingTextForms(const std::function<std::string()>& formsSourceDirectory) {
  for (const CPattern& pattern : FormPatterns()) {
    const std::string fileName = std::string(pattern.Name) + ".frm";
    const std::string target = kTextFormsDirectory + fileName;
    if (FileExists(target) || IsIrregularEntry(target)) continue;
    const std::string source = formsSourceDirectory() + fileName;
    if (FileExists(source)) CopyFile(source, target, true);
  }
}

void CheckTextForms(const DynamicLibrary& library, const std::function<std::string()>& formsSourceDirectory) {
  const auto check = reinterpret_cast<FormCheckFunc>(library.Symbol("Check"));
  if (check == nullptr) {
    LogLibraryMessage("Функция библиотеки форм отчетов не найдена."_cp, kError);
    return;
  }
  try {
    const PatternList patterns(FormPatterns());
    CopyMissingTextForms(formsSourceDirectory);
    if (check(nullptr, patterns.get(), kTextFormsDirectory, "FormPatterns") != 0)
      LogLibraryMessage("Ошибка при проверке форм отчетов."_cp, kError);
  } catch (const std::exception&) {
    LogLibraryMessage("Ошибка при проверке форм отчетов."_cp, kError);
  }
}

void CheckHtmlTemplates(const DynamicLibrary& library) {
  const auto checkEx = reinterpret_cast<FormCheckExFunc>(library.Symbol("CheckEx"));
  if (checkEx == nullptr) {
    LogLibraryMessage("Функция библиотеки форм отчетов не найдена."_cp, kError);
    return;
  }
  try {
    const PatternList patterns(WebFormPatterns());
    ReportIrregularEntries(WebFormPatterns(), kHtmlTemplatesDirectory, ".html");
    if (checkEx(nullptr, patterns.get(), kHtmlTemplatesDirectory, "WebFormPatterns", ".html") != 0)
      LogLibraryMessage("Ошибка при проверке форм Web-отчетов."_cp, kError);
  } catch (const std::exception&) {
    LogLibraryMessage("Ошибка при проверке форм Web-отчетов."_cp, kError);
  }
}

}  // namespace

void InstallDefaultTemplates(const std::function<std::string()>& formsSourceDirectory) {
  try {
    const std::unique_ptr<DynamicLibrary> library = DynamicLibrary::Load(kFormLibraryName);
    if (!library) {
      LogLibraryMessage("Библиотека форм отчетов не найдена."_cp, kWarning);
      return;
    }
    CheckTextForms(*library, formsSourceDirectory);
    CheckHtmlTemplates(*library);
  } catch (const std::exception&) {
    // Nothing of the installation may reach InitReports' caller.
  }
}

}  // namespace dz
