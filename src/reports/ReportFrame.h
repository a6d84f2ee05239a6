// TReportFrame: the two renderings of one report and what every builder does with them.
//
// A builder creates the frame on its form and template, hands each value to both engines with
// their own formats through the paired setters, emits rows and groups, and calls Finish: the
// text engine has written into a fresh "XM" temporary file, which Finish reads back into the
// builder's text result, and the HTML goes to LastHTMLReport. The temporary file is deleted
// when the frame is destroyed, on every path, also when the report failed half-way.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/TempFiles.h"
#include "runtime/DateTime.h"
#include "templates/HTMLEscape.h"
#include "templates/HTMLJet.h"
#include "templates/RepGen.h"

namespace dz {

// How a report lays out its two renderings.
struct TReportLayout {
  std::string FormFile;      // library path of the text form
  std::string TemplateFile;  // library path of the HTML template
  std::uint8_t PageLength = 0;
  std::uint8_t TextColCount = 1;  // column blocks of the text form
  bool HtmlColRepeat = false;
  int HtmlColCount = 0;  // additional copies of the template's column block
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

  TFileRepGen& Text() { return text_; }
  THTML_Jet& Html() { return html_; }

  // Outside text (database values, host parameters, settings, period texts) goes into the
  // template escaped by HtmlText, so a name "<script>" or "&lt;#CurDateTime&gt;" shows as that
  // text and never becomes markup or a directive. Markup the builder makes itself ("<nobr>",
  // "<br>" joins) goes in through the setters named Markup.

  // The same text into both renderings.
  void SetText(std::string_view name, std::string_view value);
  // The text as it is into the form, wrapped by NoBr into the template.
  void SetNoBrText(std::string_view name, std::string_view value);
  // A number: Format(textFormat) into the form ("%9.2n", right-aligned), SetNumParam with
  // htmlFormat ("%.2n") into the template.
  void SetNum(std::string_view name, std::string_view textFormat, std::string_view htmlFormat, double value);
  // A date-time: FormatDateTime(textFormat) into the form, SetDateParam(htmlFormat) into the
  // template.
  void SetDate(std::string_view name, std::string_view textFormat, std::string_view htmlFormat, TDateTime value);
  // A text the template must show as it is, without the "&nbsp;" of an empty value or any
  // number formatting (a heading): SetDateParam with a negative value.
  void SetLiteral(std::string_view name, std::string_view value);

  // Into the template only: an outside text; the same wrapped by NoBr; a list of outside texts
  // (SetListParam).
  void SetHtmlText(std::string_view name, std::string_view value);
  void SetHtmlNoBrText(std::string_view name, std::string_view value);
  void SetHtmlTextList(std::string_view name, const std::vector<std::string>& values);
  // Into the template only, as it is: markup the builder made, in which every outside text has
  // already gone through HtmlText; and a list of such markup.
  void SetHtmlMarkup(std::string_view name, std::string_view markup);
  void SetHtmlMarkupList(std::string_view name, const std::vector<std::string>& markup);

  // The header every period report sets before its rows: the common fields, AZS, the form's
  // Data (system short date; with `withTime` also Time, system long time) and the template's
  // CurDate/CurTime. Host failures propagate.
  void SetHeaderFields(bool withTime);

  // One detail row in both renderings: PrintRepeat and AddRow.
  void AddRow();
  // Closes a group in both renderings.
  void EndGroup();

  // Ends both renderings: EndReport on the form, Finish on the template; the HTML goes to
  // LastHTMLReport and the text read back from the temporary file to `text` (LoadTextFile's
  // rules). The builder calls EndTable itself where its report ends a table.
  void Finish(std::string& text);
  // The same with the HTML going to `html`.
  void Finish(std::string& text, std::string& html);

 private:
  // First: destroyed after the engines have closed the file.
  std::optional<TempFileGuard> ownFile_;
  std::string outFile_;
  TFileRepGen text_;
  THTML_Jet html_;
};

}  // namespace dz
