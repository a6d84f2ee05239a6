// THTML_Jet: the HTML template engine. A template (an HTML page edited in a visual editor, with
// directives written escaped: "&lt;#Name&gt;") is split around one main table into parts; the
// report builder substitutes values into the parts, adds detail rows and groups, and gets the
// joined HTML.
//
// Use: construct, Prepare, then per record the value operations and AddRow, per in-table group
// EndGroup, per table EndTable, then Finish once and GetResult (or TakeResult). Values set into a working part stay
// until the part is restored from its pristine copy (detail rows after AddRow, group rows after
// EndGroup, header and footer parts after EndTable).
#pragma once

#include <array>
#include <cstdint>
#include <deque>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "runtime/DateTime.h"
#include "templates/HTMLNameIndex.h"
#include "templates/HTMLParamList.h"
#include "templates/HTMLPart.h"
#include "templates/HTMLProcess.h"
#include "templates/HTMLRowLog.h"
#include "templates/HTMLText.h"

namespace dz {

class THTML_Jet {
  struct TNamed;

 public:
  // The HTML engine's switch, set by the dispatcher on every request: when on, an alternative
  // template file is preferred (see AlternativeForms.h). Not synchronised.
  static inline bool UseAlternativeForms = false;

  // Stores the template file name (with UseAlternativeForms on, an existing "а_" or "a_"
  // prefixed file in the same directory is taken instead). `outFileName` is not used.
  // A negative `colCount` turns column repetition off and stores 0.
  THTML_Jet(std::string_view templateFileName, std::string_view outFileName, bool colRepeat, int colCount);
  THTML_Jet(const THTML_Jet&) = delete;
  THTML_Jet& operator=(const THTML_Jet&) = delete;

  // Reads and splits the template. A missing or unreadable file, an empty name and broken
  // include or option directives become the template text (shown as the report); structural
  // faults raise EHTMLError. With the file name "TempNotUse" nothing is read and the text given
  // to SetTemplateText (empty by default) is split.
  void Prepare();
  void SetTemplateText(std::string text) { templateText_ = std::move(text); }

  // A variable named once: the setters that take it skip looking the name up. Valid for the
  // engine's life, across Prepare.
  class TVariable {
   public:
    TVariable() = default;

   private:
    friend class THTML_Jet;
    explicit TVariable(TNamed* named) : named_(named) {}
    TNamed* named_ = nullptr;
  };
  TVariable Variable(std::string_view name);

  // Value operations. Names are matched without regard to case.
  // SetParam: every "&lt;#Name&gt;" of the main parts becomes Value ("&nbsp;" when empty).
  void SetParam(std::string_view name, std::string_view value);
  // Number: "&lt;#Name&gt;" becomes NoBr(Format(format, value)), "&lt;#Name(fmt)&gt;" uses its
  // own format (falling back to `format`); a NaN value prints `format` itself, without NoBr.
  // Non-NaN values are added to the running sum of Name (used by ApplyTotals).
  // An invalid `format` raises EConvertError when a plain token is present.
  void SetNumParam(std::string_view name, std::string_view format, double value);
  void SetIntParam(std::string_view name, double value);
  // The same by variable; `rendered`, when given, is Format(format, value) already made.
  void SetParam(TVariable variable, std::string_view value);
  void SetNumParam(TVariable variable, std::string_view format, double value, const std::string* rendered = nullptr);
  // Date: formatted with `format` when value >= 0, `format` itself when value < 0, empty text
  // when `format` is empty; "&lt;#Name(fmt)&gt;" uses its own format.
  void SetDateParam(std::string_view name, std::string_view format, TDateTime value);
  // `rendered`, when given, is FormatDateTime(format, value) already made.
  void SetDateParam(TVariable variable, std::string_view format, TDateTime value,
                    const std::string* rendered = nullptr);
  // Number substitution into the grand total rows only; no sum.
  void SetAllItogNumParam(std::string_view name, std::string_view format, double value);
  // Replaces the first "&lt;#Name&gt;" of the group (grand) total rows by Value as it is, when
  // the first "#Name" there is exactly that token; otherwise nothing.
  void SetItogParam(std::string_view name, std::string_view value);
  void SetAllItogParam(std::string_view name, std::string_view value);
  // Writes every running sum into the group total rows, with its last format or `defaultFormat`.
  void ApplyTotals(std::string_view defaultFormat);
  // Item i replaces the i-th "&lt;#Name&gt;" / "&lt;#Name^k^^&gt;" of the detail rows, then of
  // the head rows.
  void SetListParam(std::string_view name, const std::vector<std::string>& values);
  // Fills the variables of the group total rows with the column sums of the group's detail rows.
  void SumColumns();
  // "<nobr>" + text + "</nobr>".
  static std::string NoBr(std::string_view text);

  // Row and group protocol.
  void AddRow();
  void EndGroup();
  void EndTable();
  // Joins the document; GetResult and TakeResult give it. Called once: the rows, groups and
  // tables move into the document.
  void Finish();
  void GetResult(std::string& html) const;
  std::string GetResult() const;
  // The finished document, moved out: a later GetResult gives empty text.
  std::string TakeResult();

  const std::string& TemplateText() const { return templateText_; }
  // Whether the last Prepare met a reading problem, whose message is then the template text.
  bool ReadProblem() const { return readProblem_; }
  const std::string& TemplateFileName() const { return templateFileName_; }
  const THTMLParamList& ParamRep() const { return paramRep_; }
  bool GroupOutside() const { return groupOutside_; }
  bool GroupInside() const { return groupInside_; }
  bool ColRepeat() const { return colRepeat_; }
  int ColCount() const { return colCount_; }
  int BlockStart() const { return block_.start; }
  int BlockWidth() const { return block_.width; }
  int RowNo() const { return rowNo_; }
  int RepeatRowCount() const { return repeatRowCount_; }

  // The working parts, for inspection.
  const std::string& Before() const { return before_.Text(); }
  const std::string& After() const { return after_.Text(); }
  const std::string& TableTag() const { return tableTag_; }
  const std::string& TableEnd() const { return tableEnd_.working.Text(); }
  const std::string& HeadRows() const { return headRows_.working.Text(); }
  const std::string& GroupHeader() const { return groupHeader_.working.Text(); }
  const std::string& GroupFooter() const { return groupFooter_.working.Text(); }
  const std::string& GroupHeadRows() const { return groupHeadRows_.working.Text(); }
  const std::string& GroupFootRows() const { return groupFootRows_.working.Text(); }
  const std::string& RepeatRows() const { return repeatRows_.working.Text(); }
  const std::string& ItogRows() const { return itogRows_.working.Text(); }
  const std::string& AllItogRows() const { return allItogRows_.working.Text(); }

 private:
  struct RunningSum {
    std::string name;
    double sum = 0;
    std::string format;
  };

  // A variable named by Variable: its index entry, and the running sum it added to last.
  struct TNamed {
    THTMLNameIndex::Pinned* pinned = nullptr;
    std::size_t sum = 0;  // its index in sums_ while sumEpoch is sumsEpoch_
    std::uint64_t sumEpoch = ~std::uint64_t{0};
  };

  void Reset();
  bool ReadTemplate();
  bool ExpandIncludes();
  bool ReadOptions();
  void SplitTemplate();
  void RepeatColumns();
  void FixPristineParts();

  // Number and date substitution into each of `parts`.
  static void SubstituteNumber(std::span<THTMLPart* const> parts, std::string_view name, std::string_view format,
                               double value);
  static void SubstituteDate(std::span<THTMLPart* const> parts, std::string_view name, std::string_view format,
                             TDateTime value);
  // Sets a number or a date into the main parts through the name index: render() appends the
  // text (called once, and only for a part holding an unset slot of the name; `renderedInert`
  // when that text is known to hold no piece of a directive); a part the index cannot serve
  // (plain text, a function slot of the name, a text or format that may form a directive) goes
  // through substitute().
  // The index entry of `name`: its pinned one when given, else looked up.
  const THTMLNameIndex::Entry& EntryOf(std::string_view name, THTMLNameIndex::Pinned* pinned,
                                       std::span<THTMLPart* const, THTMLNameIndex::kParts> parts);
  // `pinned`, when given, is the name's own entry.
  template <class Render, class Substitute>
  void SetIndexed(std::string_view name, THTMLNameIndex::Pinned* pinned, bool formatMayHoldDirective,
                  bool renderedInert, const Render& render, const Substitute& substitute);
  void SetParamAt(std::string_view name, TNamed* named, std::string_view value);
  void SetNumParamAt(std::string_view name, TNamed* named, std::string_view format, double value,
                     const std::string* rendered);
  void SetDateParamAt(std::string_view name, THTMLNameIndex::Pinned* pinned, std::string_view format, TDateTime value,
                      const std::string* rendered);
  void ClearSums() {
    sums_.clear();
    ++sumsEpoch_;
  }
  // `named`, when given, is the variable of `name`: it is told where the sum is, so that its
  // next value is added without a search (see SetNumParamAt).
  void AddToSum(std::string_view name, TNamed* named, std::string_view format, double value);
  void SetTotalParam(THTMLPart& part, std::string_view name, std::string_view value);

  std::string templateFileName_;
  bool colRepeat_ = false;
  int colCount_ = 0;
  TColumnBlock block_;

  std::string templateText_;
  bool readProblem_ = false;
  THTMLParamList paramRep_;

  THTMLPart before_;
  THTMLPart after_;
  std::string tableTag_;
  THTMLWorkingPart headRows_;
  THTMLWorkingPart groupHeader_;
  THTMLWorkingPart groupFooter_;
  THTMLWorkingPart groupHeadRows_;
  THTMLWorkingPart groupFootRows_;
  THTMLWorkingPart repeatRows_;
  THTMLWorkingPart itogRows_;
  THTMLWorkingPart allItogRows_;
  // The end of the main table, with the rows that follow its last marker row.
  THTMLWorkingPart tableEnd_;
  int repeatRowCount_ = 0;

  THTMLText rows_;
  int rowNo_ = 0;
  // The values of the rows in rows_, once the builder has asked for column sums.
  THTMLRowLog rowLog_;
  bool sumsWanted_ = false;
  THTMLText groups_;
  THTMLText tables_;
  std::string result_;
  bool groupOutside_ = false;
  bool groupInside_ = false;

  // The parts every "&lt;#Name&gt;" is set into, in the order THTMLNameIndex numbers them.
  const std::array<THTMLPart*, THTMLNameIndex::kParts> mainParts_;

  std::vector<RunningSum> sums_;
  std::size_t nextSum_ = 0;      // where AddToSum looks first
  std::uint64_t sumsEpoch_ = 0;  // changes whenever sums_ is emptied
  THTMLNameIndex names_;
  std::deque<TNamed> variables_;  // stable addresses
  std::string rendered_;          // SetIndexed's text, its storage kept from value to value
};

}  // namespace dz
