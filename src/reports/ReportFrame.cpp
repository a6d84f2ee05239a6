/*
 * Drives a report's text form engine and HTML template engine through one set of setters. The
 * constructors open whichever engines the layout's Renderings asks for: the text engine on an
 * output file (an owned "XM" temporary file or the caller's), and the HTML engine, prepared, on
 * the same path. Each setter taking a name first checks, in debug builds, that the report declares
 * it for the renderings the frame has. It then passes the value to each present engine, escaping
 * outside text by HtmlText for the template. Finish ends both engines, takes the HTML and reads
 * the text back from the output file.
 */
#include "reports/ReportFrame.h"

#include <optional>
#include <stdexcept>

#include "host/HostParams.h"
#include "host/LibraryState.h"
#include "host/LoadTextFile.h"
#include "host/ReportSettings.h"
#include "runtime/Format.h"
#include "runtime/FormatSettings.h"
#include "templates/RepFormatSettings.h"

namespace dz {
namespace {

// The template's numbers are formatted with the report's separators, the form's with the
// system's: one text serves both only where the two agree.
bool SameNumberSettings() {
  // Decimal separator, thousand separator and currency string must all agree, or the template's
  // formatted text would differ from what Format gives the form.
  const TFormatSettings& system = SystemFormatSettings();
  const TFormatSettings& report = RepFormatSettings();
  return system.DecimalSeparator == report.DecimalSeparator && system.ThousandSeparator == report.ThousandSeparator &&
         system.CurrencyString == report.CurrencyString;
}

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// Whether `format` is a single directive without a width: "%" and a precision (".2") or not,
// then the conversion letter.
bool IsBareDirective(std::string_view format) {
  // Example: "%.2n" and "%n" pass. "%." fails because a dot needs a digit after it. "%8.2n" fails
  // because the width leaves '8' where the letter must be (pos 1, so pos + 1 is 2, not 5).
  if (format.size() < 2 || format.front() != '%') return false;
  std::size_t pos = 1;
  if (format[pos] == '.') {
    ++pos;
    const std::size_t digits = pos;
    while (pos < format.size() && IsDigit(format[pos])) ++pos;
    if (pos == digits) return false;
  }
  return pos + 1 == format.size() &&
         ((format[pos] >= 'a' && format[pos] <= 'z') || (format[pos] >= 'A' && format[pos] <= 'Z'));
}

// The width of a form's number format that is the template's format with a width put in
// ("%8.2n" beside "%.2n": 8), 0 for the same format, nothing otherwise. The form's text is then
// the template's padded on the left to that width.
std::optional<std::size_t> PaddingWidth(std::string_view textFormat, std::string_view htmlFormat) {
  if (textFormat == htmlFormat) return 0;
  // The form's format must start with "%" and end with everything after the template's "%", so
  // only the part between them may differ.
  if (!IsBareDirective(htmlFormat) || textFormat.size() <= htmlFormat.size() || textFormat.front() != '%' ||
      textFormat.substr(textFormat.size() - (htmlFormat.size() - 1)) != htmlFormat.substr(1))
    return std::nullopt;
  // Example: "%8.2n" beside "%.2n" gives 5 - 4 = 1 character from index 1: "8". "%12.2n" gives
  // "12". Never empty, since the form's format is the longer.
  const std::string_view digits = textFormat.substr(1, textFormat.size() - htmlFormat.size());
  // A leading zero or more than three digits is refused, so the width is plain and below 1000.
  if (digits.size() > 3 || digits.front() == '0') return std::nullopt;
  std::size_t width = 0;
  for (const char c : digits) {
    // Anything but digits between them (a flag, for instance) means the form's text is not the
    // template's text padded, so there is no width.
    if (!IsDigit(c)) return std::nullopt;
    width = width * 10 + static_cast<std::size_t>(c - '0');
  }
  return width;
}

}  // namespace

// Only a text rendering needs an output file. An HTML-only frame leaves outFile_ empty and gives
// that empty path to the HTML engine.
TReportFrame::TReportFrame(const TReportLayout& layout) : fields_(layout.Fields) {
  if (layout.Renderings != TRenderings::HtmlOnly) {
    // Reserved before the text engine opens it. ownFile_ is declared before the engines, so it is
    // destroyed after they have closed the file.
    ownFile_.emplace(CreateTempFile("XM"));
    outFile_ = ownFile_->path();
    text_.emplace(layout.FormFile, outFile_, true, layout.PageLength, layout.TextColCount);
  }
  if (layout.Renderings != TRenderings::TextOnly) {
    html_.emplace(layout.TemplateFile, outFile_, layout.HtmlColRepeat, layout.HtmlColCount);
    html_->Prepare();
  }
}

// The caller owns outFile: nothing is reserved or deleted here, and ownFile_ stays empty.
TReportFrame::TReportFrame(const TReportLayout& layout, std::string_view outFile)
    : fields_(layout.Fields), outFile_(outFile) {
  if (layout.Renderings != TRenderings::HtmlOnly)
    text_.emplace(layout.FormFile, outFile_, true, layout.PageLength, layout.TextColCount);
  if (layout.Renderings != TRenderings::TextOnly) {
    html_.emplace(layout.TemplateFile, outFile_, layout.HtmlColRepeat, layout.HtmlColCount);
    html_->Prepare();
  }
}

void TReportFrame::CheckDeclared([[maybe_unused]] std::string_view name, [[maybe_unused]] TFieldIn in) const {
#ifndef NDEBUG
  // Only the renderings the frame has: a report without a form sets its fields for both alike.
  const auto wanted = static_cast<std::uint8_t>(static_cast<std::uint8_t>(in) & ((text_ ? 1 : 0) | (html_ ? 2 : 0)));
  // Example: a text-only frame checking Both gets wanted 1 and looks for a Form field. Checking
  // Template, it gets wanted 0 and returns unchecked, since that value reaches no engine.
  if (wanted == 0) return;
  // A frame built without a declaration refuses every name in debug builds.
  if (fields_ == nullptr || !Declares(*fields_, name, static_cast<TFieldIn>(wanted)))
    throw std::logic_error("The report sets the field \"" + std::string(name) + "\" that it does not declare");
#endif
}

// Checked for Both, narrowed to the frame's renderings, so the name must be declared for each
// rendering present. An absent rendering leaves its part of the field at its default.
TReportField TReportFrame::Field(std::string_view name) {
  CheckDeclared(name, TFieldIn::Both);
  TReportField field;
  if (text_) field.form_ = text_->FieldSlot(name);
  if (html_) field.html_ = html_->Variable(name);
  return field;
}

// ---------------------------------------------------------------------------------------------
// Both renderings

void TReportFrame::SetText(std::string_view name, std::string_view value) {
  // Each half checks the name for its own rendering. When the frame has both renderings, a field
  // declared for only one of them is refused here in debug builds.
  SetFormText(name, value);
  SetHtmlText(name, value);
}

// Field overloads skip CheckDeclared: the name was checked when Field made the field.
void TReportFrame::SetText(const TReportField& field, std::string_view value) {
  SetFormText(field, value);
  SetHtmlText(field, value);
}

void TReportFrame::SetNoBrText(std::string_view name, std::string_view value) {
  SetFormText(name, value);
  SetHtmlNoBrText(name, value);
}

void TReportFrame::SetNoBrText(const TReportField& field, std::string_view value) {
  SetFormText(field, value);
  // Escaped first, then wrapped, so only the value, not the NoBr wrapping, is escaped.
  if (html_) html_->SetParam(field.html_, THTML_Jet::NoBr(HtmlText(value)));
}

void TReportFrame::SetNum(std::string_view name, std::string_view textFormat, std::string_view htmlFormat,
                          double value) {
  SetFormNum(name, textFormat, value);
  SetHtmlNum(name, htmlFormat, value);
}

void TReportFrame::SetNum(const TReportField& field, std::string_view textFormat, std::string_view htmlFormat,
                          double value) {
  // With one rendering there is nothing to share: the single setter formats the value alone.
  if (!text_) return SetHtmlNum(field, htmlFormat, value);
  if (!html_) return SetFormNum(field, textFormat, value);
  // Example: "%9.2n" beside "%.2n" with matching separators gives width 9. If the template's text
  // is 7 characters, the form gets it with two spaces before it.
  const std::optional<std::size_t> width = SameNumberSettings() ? PaddingWidth(textFormat, htmlFormat) : std::nullopt;
  // No width means the formats differ in more than a width, or the separators differ, so each
  // rendering formats the value on its own.
  if (!width) {
    text_->SetParam(field.form_, Format(textFormat, {value}));
    html_->SetNumParam(field.html_, htmlFormat, value);
    return;
  }
  // Formatted once: the template's text, then the same padded to the form's width.
  std::string text = Format(htmlFormat, {value});
  html_->SetNumParam(field.html_, htmlFormat, value, &text);
  // Text already at or past the width is left whole, never cut.
  if (text.size() < *width) text.insert(0, *width - text.size(), ' ');
  text_->SetParam(field.form_, text);
}

void TReportFrame::SetDate(std::string_view name, std::string_view textFormat, std::string_view htmlFormat,
                           TDateTime value) {
  SetFormDate(name, textFormat, value);
  SetHtmlDate(name, htmlFormat, value);
}

void TReportFrame::SetDate(const TReportField& field, std::string_view textFormat, std::string_view htmlFormat,
                           TDateTime value) {
  std::string text;
  if (text_) {
    text = FormatDateTime(textFormat, value);
    text_->SetParam(field.form_, text);
  }
  // The form's text is shared only when the form exists and used the same format. Otherwise the
  // engine formats by htmlFormat itself.
  if (html_) html_->SetDateParam(field.html_, htmlFormat, value, text_ && textFormat == htmlFormat ? &text : nullptr);
}

void TReportFrame::SetLiteral(std::string_view name, std::string_view value) {
  SetFormText(name, value);
  // The form half is checked inside SetFormText. The template half is checked here because
  // SetDateParam is called directly, not through SetHtmlText.
  CheckDeclared(name, TFieldIn::Template);
  if (html_) html_->SetDateParam(name, HtmlText(value), -1);
}

void TReportFrame::SetTotal(std::string_view name, std::string_view textFormat, std::string_view htmlFormat,
                            double value) {
  // The form gets an ordinary number; only the template also fills its grand total rows.
  SetFormNum(name, textFormat, value);
  SetHtmlTotal(name, htmlFormat, value);
}

// ---------------------------------------------------------------------------------------------
// The form

void TReportFrame::SetFormText(std::string_view name, std::string_view value) {
  CheckDeclared(name, TFieldIn::Form);
  if (text_) text_->SetParam(name, value);
}

void TReportFrame::SetFormText(const TReportField& field, std::string_view value) {
  if (text_) text_->SetParam(field.form_, value);
}

void TReportFrame::SetFormNum(std::string_view name, std::string_view format, double value) {
  CheckDeclared(name, TFieldIn::Form);
  if (text_) text_->SetParam(name, Format(format, {value}));
}

void TReportFrame::SetFormNum(const TReportField& field, std::string_view format, double value) {
  if (text_) text_->SetParam(field.form_, Format(format, {value}));
}

void TReportFrame::SetFormDate(std::string_view name, std::string_view format, TDateTime value) {
  CheckDeclared(name, TFieldIn::Form);
  if (text_) text_->SetParam(name, FormatDateTime(format, value));
}

void TReportFrame::ClearFormValues() {
  if (text_) text_->ClearParams();
}

// ---------------------------------------------------------------------------------------------
// The template

void TReportFrame::SetHtmlText(std::string_view name, std::string_view value) {
  CheckDeclared(name, TFieldIn::Template);
  if (html_) html_->SetParam(name, HtmlText(value));
}

void TReportFrame::SetHtmlText(const TReportField& field, std::string_view value) {
  if (html_) html_->SetParam(field.html_, HtmlText(value));
}

void TReportFrame::SetHtmlNoBrText(std::string_view name, std::string_view value) {
  CheckDeclared(name, TFieldIn::Template);
  if (html_) html_->SetParam(name, THTML_Jet::NoBr(HtmlText(value)));
}

void TReportFrame::SetHtmlTextList(std::string_view name, const std::vector<std::string>& values) {
  CheckDeclared(name, TFieldIn::Template);
  if (!html_) return;
  std::vector<std::string> escaped;
  escaped.reserve(values.size());
  // Each value is escaped separately; the caller's vector is left as given.
  for (const std::string& value : values) escaped.push_back(HtmlText(value));
  html_->SetListParam(name, escaped);
}

void TReportFrame::SetHtmlTextAtOption(std::string_view option, std::string_view value) {
  // Without a template there is no option to look up, so nothing is checked or set.
  if (!html_) return;
#ifndef NDEBUG
  // Checked by option name, not by the variable it names, which only the template knows.
  if (fields_ == nullptr || !DeclaresOption(*fields_, option))
    throw std::logic_error("The report sets the field of the option \"" + std::string(option) +
                           "\" that it does not declare");
#endif
  // Example: a template giving PrintTovar=GSM yields "GSM", and the text is set into GSM. A
  // template without the option yields an empty name, and nothing is set.
  const std::string name = html_->ParamRep().Value(option);
  if (!name.empty()) html_->SetParam(name, HtmlText(value));
}

void TReportFrame::SetHtmlMarkup(std::string_view name, std::string_view markup) {
  CheckDeclared(name, TFieldIn::Template);
  // Not escaped, unlike SetHtmlText: the markup goes in exactly as given.
  if (html_) html_->SetParam(name, markup);
}

void TReportFrame::SetHtmlMarkup(const TReportField& field, std::string_view markup) {
  if (html_) html_->SetParam(field.html_, markup);
}

void TReportFrame::SetHtmlMarkupList(std::string_view name, const std::vector<std::string>& markup) {
  CheckDeclared(name, TFieldIn::Template);
  if (html_) html_->SetListParam(name, markup);
}

void TReportFrame::SetHtmlNum(std::string_view name, std::string_view format, double value) {
  CheckDeclared(name, TFieldIn::Template);
  if (html_) html_->SetNumParam(name, format, value);
}

void TReportFrame::SetHtmlNum(const TReportField& field, std::string_view format, double value) {
  if (html_) html_->SetNumParam(field.html_, format, value);
}

void TReportFrame::SetHtmlInt(std::string_view name, double value) {
  CheckDeclared(name, TFieldIn::Template);
  if (html_) html_->SetIntParam(name, value);
}

void TReportFrame::SetHtmlDate(std::string_view name, std::string_view format, TDateTime value) {
  CheckDeclared(name, TFieldIn::Template);
  if (html_) html_->SetDateParam(name, format, value);
}

void TReportFrame::SetHtmlAllItogNum(std::string_view name, std::string_view format, double value) {
  CheckDeclared(name, TFieldIn::Template);
  if (html_) html_->SetAllItogNumParam(name, format, value);
}

void TReportFrame::SetHtmlTotal(std::string_view name, std::string_view format, double value) {
  // Each of the two calls checks the name for Template on its own.
  SetHtmlNum(name, format, value);
  SetHtmlAllItogNum(name, format, value);
}

void TReportFrame::SetHtmlItog(std::string_view name, std::string_view value) {
  CheckDeclared(name, TFieldIn::Template);
  if (html_) html_->SetItogParam(name, value);
}

void TReportFrame::SetHtmlAllItog(std::string_view name, std::string_view value) {
  CheckDeclared(name, TFieldIn::Template);
  if (html_) html_->SetAllItogParam(name, value);
}

// ---------------------------------------------------------------------------------------------
// Header, rows, groups, end

void TReportFrame::SetCommonFields(int kkmIndex) {
  // An absent engine is passed as null.
  dz::SetCommonFields(text_ ? &*text_ : nullptr, html_ ? &*html_ : nullptr, kkmIndex);
}

void TReportFrame::SetHeaderFields(bool withTime) {
  // Each setter checks its own name. A report using this header must declare these names, for
  // instance through kPeriodHeader as its Header, which Declares also scans.
  SetCommonFields();
  SetText("AZS", ReadHostParam(hpAZSName).AsString());
  const TDateTime now = Now();
  const TFormatSettings& system = SystemFormatSettings();
  // The form takes the system's date and time formats; the template takes fixed ones, so its dates
  // do not follow system settings.
  SetFormDate("Data", system.ShortDateFormat, now);
  if (withTime) SetFormDate("Time", system.LongTimeFormat, now);
  SetHtmlDate("CurDate", "dd.mm.yyyy", now);
  SetHtmlDate("CurTime", "hh:nn:ss", now);
}

void TReportFrame::AddRow() {
  AddFormRow();
  AddHtmlRow();
}

// Only the form is cleared, after its row is printed, so the next row's form values start empty;
// the template keeps its values.
void TReportFrame::AddRowAndClearForm() {
  AddFormRowAndClear();
  AddHtmlRow();
}

void TReportFrame::AddFormRow() {
  if (text_) text_->PrintRepeat();
}

void TReportFrame::AddFormRowAndClear() {
  AddFormRow();
  ClearFormValues();
}

void TReportFrame::AddHtmlRow() {
  if (html_) html_->AddRow();
}

void TReportFrame::EndGroup() {
  EndFormGroup();
  EndHtmlGroup();
}

void TReportFrame::EndFormGroup() {
  if (text_) text_->EndGroup();
}

void TReportFrame::EndHtmlGroup() {
  if (html_) html_->EndGroup();
}

void TReportFrame::FillHtmlTotals() {
  if (!html_) return;
  html_->ApplyTotals("%.2n");
  html_->SumColumns();
}

void TReportFrame::EndHtmlTable() {
  if (html_) html_->EndTable();
}

// The HTML goes to the library-wide LastHTMLReport.
void TReportFrame::Finish(std::string& text) { Finish(text, LastHTMLReport); }

void TReportFrame::Finish(std::string& text, std::string& html) {
  // The form is ended before the file is read back below, so the text read includes everything
  // EndReport writes.
  if (text_) text_->EndReport();
  if (html_) {
    html_->Finish();
    html = html_->TakeResult();
  }
  // Read last, after both engines have finished. An HTML-only frame leaves `text` untouched.
  if (text_) LoadTextFile(outFile_, text);
}

}  // namespace dz
