// The text form engine: renders a fixed-pitch text report from a ".frm" form.
//
// A builder creates the engine on a form, sets named values, calls PrintRepeat once per
// detail record, EndGroup at the end of each group and EndReport at the end; the engine
// substitutes the "~Name~" fields of each section with the values current when the section
// is printed, breaks pages when asked to and writes every line, CP1251 bytes + CR LF, to the
// output.
//
// Field layout (see RepGenLine.h): an ordinary field is padded to the width of "~Name~", and a
// longer value overwrites the following characters up to the next field's opening tilde or
// the line's last character, then pushes the rest right; "~Name~@" is the value unpadded;
// "~R~" and "~N~" are the value padded to 1 and 2 characters, the rest of the line following.
#pragma once

#include <array>
#include <cstdint>
#include <fstream>
#include <memory>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include "templates/RepGenForm.h"
#include "templates/RepGenLine.h"
#include "templates/RepGenParams.h"

namespace dz {

class TRepGen {
 public:
  // Reads the form at library path `FormFileName` (see LoadRepForm for its errors) for output
  // to `Output`, which is not owned and must outlive the engine. `PageLength` is lines per
  // page (0: no paging); `ColCount` the number of copies of a column block.
  // Throws Exception "Неверный файл с формой "<form>" - слишком большая длина страницы" when
  // paging is on and page header, page footer, group header and detail together have
  // PageLength lines or more.
  TRepGen(std::string_view FormFileName, std::ostream& Output, std::uint8_t PageLength, std::uint8_t ColCount);
  virtual ~TRepGen() = default;

  TRepGen(const TRepGen&) = delete;
  TRepGen& operator=(const TRepGen&) = delete;

  // Stores Value under Name, upper-cased and cut to 15 characters, replacing an earlier value.
  void SetParam(std::string_view Name, std::string_view Value);
  // The slot of Name's value, valid for the engine's life: a builder that sets a field on
  // every row resolves its name once and sets the value by slot.
  std::size_t FieldSlot(std::string_view Name) { return Params.SlotOf(Name); }
  void SetParam(std::size_t Slot, std::string_view Value) { Params.SetAt(Slot, Value); }
  // Removes every stored value.
  void ClearParams();

  // Prints the detail block once (starting the first page and the group's header if due).
  void PrintRepeat();
  // Closes the current group: its header if not yet printed, then its footer.
  void EndGroup();
  // Finishes the report: closes an open group, prints the summary and the last page footer,
  // and flushes the output. Throws EStreamError when the output could not be written.
  void EndReport();

  // The value a field shows: Name upper-cased and cut to 15 characters; "PAGE" is the current
  // page number, any other name its stored value or "".
  virtual std::string GetValue(std::string_view Name);

 protected:
  // Writes one line and CR LF, starting a page before it or ending the page after it as due.
  // Throws EStreamError (WriteFailureText, by default "Stream write error") when the output fails.
  void WriteLine(std::string_view Line);
  // Starts a page: the title (first page only) and the page header.
  void NewPage();
  // Ends a page: the page footer; the next line starts a new page.
  void EndPage();
  // The message of EStreamError for a failed write, given the system's error (errno) of it.
  virtual std::string WriteFailureText(int errnoValue) const;

 private:
  void PrintSection(TFormSection section);
  const std::string& FieldValue(const TFormLine& line, const TFormField& field);
  // Writes bytes that end with CR LF as one line.
  void PutLine(std::string_view bytes);
  bool UsesOwnGetValue();

  std::ostream& Output;
  TRepGenParams Params;
  std::array<std::vector<TFormLine>, kFormSectionCount> Sections;
  std::string lineBuffer_;   // the line being printed
  std::string valueBuffer_;  // a value that is not in the store
  enum class ValueSource : std::uint8_t { Unknown, Store, GetValue } valueSource_ = ValueSource::Unknown;
  std::uint8_t PageLength;
  [[maybe_unused]] std::uint8_t ColCount;  // the form is laid out with it when read
  std::int32_t PageNo = 1;
  std::int32_t LineNo = 1;
  bool TitlePending = true;
  bool PageBreakPending = true;
  bool GroupHeaderPending = true;
  bool InPageFrame = false;
};

namespace repgen_detail {

// Opens the output file before the form is read (a base constructed ahead of TRepGen), so a
// failing form still leaves the output file created or truncated.
class TRepGenOutput {
 protected:
  TRepGenOutput(std::string_view FormFileName, std::string_view OutFileName, bool Rewrite);

  std::string FormFileName_;
  std::string OutFileName_;
  std::unique_ptr<std::ofstream> OutFile;
};

}  // namespace repgen_detail

// The engine writing to a file of its own.
class TFileRepGen : private repgen_detail::TRepGenOutput, public TRepGen {
 public:
  // Library-wide switch of the text engine (set per request by the dispatcher): when on, a
  // form "a_<name>" (Latin) or else "а_<name>" (Cyrillic) in the directory of the form given
  // is used instead of it when it exists.
  static inline bool UseAlternativeForms = false;

  // Chooses the form (see UseAlternativeForms), opens `OutFileName` (library path) - created
  // empty when `Rewrite` is set or it does not exist, otherwise appended to - and then reads
  // the form as TRepGen does. Throws EFCreateError / EFOpenError for the output file, and the
  // errors of TRepGen. The file is closed when the engine is destroyed.
  TFileRepGen(std::string_view FormFileName, std::string_view OutFileName, bool Rewrite, std::uint8_t PageLength,
              std::uint8_t ColCount);

  // The form file actually used and the output file name.
  const std::string& FormFileName() const { return FormFileName_; }
  const std::string& OutFileName() const { return OutFileName_; }

 protected:
  // Names the output file and its directory, and says when the disk is full.
  std::string WriteFailureText(int errnoValue) const override;
};

}  // namespace dz
