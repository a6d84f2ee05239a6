#include "TemplateCheckCommand.h"

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <stdexcept>
#include <string>
#include <tuple>

#include "HostValues.h"
#include "platform/Paths.h"
#include "reports/FormFieldCheck.h"
#include "reports/ReportForms.h"
#include "templates/TemplateCheck.h"

namespace dzhost {
namespace {

namespace fs = std::filesystem;

constexpr std::string_view kBorrowedDrive = "Z:\\";

// The station path the library reads `file` by: a station path as it is; a path of this
// machine under one of the station's drives as that drive's path; any other file of this
// machine through drive Z:, which the check points at the file's directory (includes then
// resolve beside the file, as they do on the station).
std::string StationPath(const std::string& file) {
  const std::string given = ToCp1251(file);
  if (dz::IsWindowsPath(given)) return given;
  const fs::path native = fs::absolute(fs::path(file)).lexically_normal();
  for (char letter = 'a'; letter <= 'z'; ++letter) {
    const fs::path root = fs::path(dz::DriveDirectory(letter)).lexically_normal();
    const fs::path relative = native.lexically_relative(root);
    if (relative.empty() || *relative.begin() == "..") continue;
    std::string path = std::string(1, static_cast<char>(letter - 'a' + 'A')) + ":";
    for (const fs::path& part : relative) path.append("\\").append(ToCp1251(part.string()));
    return path;
  }
#ifdef _WIN32
  return given;
#else
  setenv("DEZEDAZA_DRIVE_Z", native.parent_path().string().c_str(), 1);
  return std::string(kBorrowedDrive) + ToCp1251(native.filename().string());
#endif
}

}  // namespace

int CheckTemplate(const std::string& file, std::optional<int> code, std::ostream& out) {
  const dz::TReportCode* entry = nullptr;
  if (code) {
    entry = dz::FindReportCode(*code);
    if (entry == nullptr) throw std::invalid_argument("report code " + std::to_string(*code) + " builds no report");
  }
  const std::string path = StationPath(file);
  dz::TTemplateCheck check = dz::CheckTemplateFile(path);
  std::vector<dz::TTemplateFinding> findings = std::move(check.Findings);
  for (dz::TTemplateFinding& finding : dz::CheckFormFields(check, path, entry)) findings.push_back(std::move(finding));
  // In the order an editor goes through the file: what is wrong before the notes, the checked
  // file before its includes, by line, and what concerns a whole file after its lines.
  std::stable_sort(findings.begin(), findings.end(), [&](const dz::TTemplateFinding& a, const dz::TTemplateFinding& b) {
    const auto key = [&](const dz::TTemplateFinding& f) {
      return std::tuple(f.Note, f.File != path, f.File, f.Line == 0, f.Line);
    };
    return key(a) < key(b);
  });

  // Files are named as the user knows them: the checked one as given, the borrowed drive as
  // the directory it stands for.
  const auto named = [&](std::string text) {
    const std::string given = ToCp1251(file);
    for (std::size_t at = text.find(path); at != std::string::npos; at = text.find(path, at + given.size()))
      text.replace(at, path.size(), given);
    if (path.starts_with(kBorrowedDrive)) {
      const std::string directory =
          ToCp1251(fs::absolute(fs::path(file)).lexically_normal().parent_path().string()) + "/";
      for (std::size_t at = text.find(kBorrowedDrive); at != std::string::npos;
           at = text.find(kBorrowedDrive, at + directory.size()))
        text.replace(at, kBorrowedDrive.size(), directory);
    }
    return ToUtf8(text);
  };
  bool wrong = false;
  for (const dz::TTemplateFinding& finding : findings) {
    out << named(finding.File);
    if (finding.Line > 0) out << ":" << finding.Line;
    out << ": " << (finding.Note ? "note: " : "") << named(finding.Text) << "\n";
    wrong = wrong || !finding.Note;
  }
  return wrong ? 1 : 0;
}

}  // namespace dzhost
