// TReportFrame: the renderings of one report and what every builder does with them.
//
// A builder creates the frame on its form and template (or on one of them, for a report that
// has one rendering), names its fields once (Field), hands each value to the renderings with
// their own formats through the frame's setters, emits rows and groups, and calls Finish: the
// text engine has written into a fresh "XM" temporary file, which Finish reads back into the
// builder's text result, and the HTML goes to LastHTMLReport. The temporary file is deleted
// when the frame is destroyed, on every path, also when the report failed half-way.
//
// A setter named Form... reaches the text form only, Html... the template only; the others
// reach both. A setter of a rendering the frame does not have does nothing.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/TempFiles.h"
#include "reports/ReportFields.h"
#include "runtime/DateTime.h"
#include "templates/HTMLEscape.h"
#include "templates/HTMLJet.h"
#include "templates/RepGen.h"

namespace dz {

// Which renderings a report makes.
enum class TRenderings : std::uint8_t { Both, TextOnly, HtmlOnly };

// How a report lays out its renderings.
struct TReportLayout {
  std::string FormFile;      // library path of the text form
  std::string TemplateFile;  // library path of the HTML template
  std::uint8_t PageLength = 0;
  std::uint8_t TextColCount = 1;  // column blocks of the text form
  bool HtmlColRepeat = false;
  int HtmlColCount = 0;  // additional copies of the template's column block
  TRenderings Renderings = TRenderings::Both;
  // The fields the report sets; every name the frame is given must be among them.
  const TReportFields* Fields = nullptr;
};

// A field of a report named once: the frame's setters reach it in each rendering without
// looking the name up. Valid for the life of the frame that made it.
class TReportField {
 public:
  TReportField() = default;

 private:
  friend class TReportFrame;
  static constexpr std::size_t kNone = static_cast<std::size_t>(-1);
  std::size_t form_ = kNone;
  THTML_Jet::TVariable html_;
};

class TReportFrame {
 public:
  // Reserves the temporary file, opens the text engine on it (rewriting it) and prepares the
  // HTML engine. Throws what the engines throw for a broken form or template.
  explicit TReportFrame(const TReportLayout& layout);
  // The same on an output file the caller owns (the shift report's sections share one).
  TReportFrame(const TReportLayout& layout, std::string_view outFile);
  TReportFrame(const TReportFrame&) = delete;
  TReportFrame& operator=(const TReportFrame&) = delete;

  // The engines, for what only an engine knows (its options, its form file, table ends).
  TFileRepGen& Text() { return *text_; }
  THTML_Jet& Html() { return *html_; }
  bool HasText() const { return text_.has_value(); }
  bool HasHtml() const { return html_.has_value(); }

  TReportField Field(std::string_view name);

  // Outside text (database values, host parameters, settings, period texts) goes into the
  // template escaped by HtmlText, so a name "<script>" or "&lt;#CurDateTime&gt;" shows as that
  // text and never becomes markup or a directive. Markup the builder makes itself ("<nobr>",
  // "<br>" joins) goes in through the setters named Markup.

  // The same text into both renderings.
  void SetText(std::string_view name, std::string_view value);
  void SetText(const TReportField& field, std::string_view value);
  // The text as it is into the form, wrapped by NoBr into the template.
  void SetNoBrText(std::string_view name, std::string_view value);
  void SetNoBrText(const TReportField& field, std::string_view value);
  // A number: Format(textFormat) into the form ("%9.2n", right-aligned), SetNumParam with
  // htmlFormat ("%.2n") into the template.
  void SetNum(std::string_view name, std::string_view textFormat, std::string_view htmlFormat, double value);
  void SetNum(const TReportField& field, std::string_view textFormat, std::string_view htmlFormat, double value);
  // A date-time: FormatDateTime(textFormat) into the form, SetDateParam(htmlFormat) into the
  // template; formatted once when the two formats are the same.
  void SetDate(std::string_view name, std::string_view textFormat, std::string_view htmlFormat, TDateTime value);
  void SetDate(const TReportField& field, std::string_view textFormat, std::string_view htmlFormat, TDateTime value);
  // A text the template must show as it is, without the "&nbsp;" of an empty value or any
  // number formatting (a heading): SetDateParam with a negative value.
  void SetLiteral(std::string_view name, std::string_view value);
  // A report-wide total: SetNum, and into the template's grand total rows.
  void SetTotal(std::string_view name, std::string_view textFormat, std::string_view htmlFormat, double value);

  // Into the form only: a text as it is; a number by Format; a date-time by FormatDateTime.
  void SetFormText(std::string_view name, std::string_view value);
  void SetFormText(const TReportField& field, std::string_view value);
  void SetFormNum(std::string_view name, std::string_view format, double value);
  void SetFormNum(const TReportField& field, std::string_view format, double value);
  void SetFormDate(std::string_view name, std::string_view format, TDateTime value);
  // Every value of the form emptied.
  void ClearFormValues();

  // Into the template only: an outside text; the same wrapped by NoBr; a list of outside texts
  // (SetListParam).
  void SetHtmlText(std::string_view name, std::string_view value);
  void SetHtmlText(const TReportField& field, std::string_view value);
  void SetHtmlNoBrText(std::string_view name, std::string_view value);
  // An outside text into the variable that the template's option `option` names
  // ("&lt;#paramrep PrintTovar=GSM&gt;": GSM); nothing when the template lacks the option.
  void SetHtmlTextAtOption(std::string_view option, std::string_view value);
  void SetHtmlTextList(std::string_view name, const std::vector<std::string>& values);
  // Into the template only, as it is: markup the builder made, in which every outside text has
  // already gone through HtmlText; and a list of such markup.
  void SetHtmlMarkup(std::string_view name, std::string_view markup);
  void SetHtmlMarkup(const TReportField& field, std::string_view markup);
  void SetHtmlMarkupList(std::string_view name, const std::vector<std::string>& markup);
  // Into the template only: a number (SetNumParam), an integer, a date-time (SetDateParam).
  void SetHtmlNum(std::string_view name, std::string_view format, double value);
  void SetHtmlNum(const TReportField& field, std::string_view format, double value);
  void SetHtmlInt(std::string_view name, double value);
  void SetHtmlDate(std::string_view name, std::string_view format, TDateTime value);
  // Into the template's total rows only: a number into the grand total rows; a number into the
  // template and its grand total rows; a text into the group total rows.
  void SetHtmlAllItogNum(std::string_view name, std::string_view format, double value);
  void SetHtmlTotal(std::string_view name, std::string_view format, double value);
  void SetHtmlItog(std::string_view name, std::string_view value);
  // A text as it is into the grand total rows.
  void SetHtmlAllItog(std::string_view name, std::string_view value);

  // The fields every report offers (the station's details; see ReportSettings.h), with the
  // cash register `kkmIndex` (-1: none).
  void SetCommonFields(int kkmIndex = -1);
  // The header every period report sets before its rows: the common fields, AZS, the form's
  // Data (system short date; with `withTime` also Time, system long time) and the template's
  // CurDate/CurTime. Host failures propagate.
  void SetHeaderFields(bool withTime);

  // One detail row in each rendering: PrintRepeat and AddRow; the same with the form's values
  // emptied after its row.
  void AddRow();
  void AddRowAndClearForm();
  // One detail row of the form only; the same followed by ClearFormValues, for a form whose
  // rows must not show the previous row's values.
  void AddFormRow();
  void AddFormRowAndClear();
  // One detail row of the template only.
  void AddHtmlRow();
  // Closes a group in each rendering; in the form only; in the template only.
  void EndGroup();
  void EndFormGroup();
  void EndHtmlGroup();
  // The template's group total rows filled: the running sums of its numbers ("%.2n" where a
  // number had no format) and the column sums of the group's rows.
  void FillHtmlTotals();
  // Ends the template's current table.
  void EndHtmlTable();

  // Ends each rendering: EndReport on the form, Finish on the template; the HTML goes to
  // LastHTMLReport and the text read back from the temporary file to `text` (LoadTextFile's
  // rules). A rendering the frame does not have leaves its result as it is.
  void Finish(std::string& text);
  // The same with the HTML going to `html`.
  void Finish(std::string& text, std::string& html);

 private:
  // A name the report's declaration lacks is a fault of the builder: debug builds refuse it
  // (std::logic_error), so the tests find it; release builds set it as given.
  void CheckDeclared(std::string_view name, TFieldIn in) const;

  const TReportFields* fields_ = nullptr;
  // First: destroyed after the engines have closed the file.
  std::optional<TempFileGuard> ownFile_;
  std::string outFile_;
  std::optional<TFileRepGen> text_;
  std::optional<THTML_Jet> html_;
};

}  // namespace dz
