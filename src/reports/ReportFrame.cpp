#include "reports/ReportFrame.h"

#include "host/HostParams.h"
#include "host/LibraryState.h"
#include "host/LoadTextFile.h"
#include "host/ReportSettings.h"
#include "runtime/Format.h"
#include "runtime/FormatSettings.h"

namespace dz {

TReportFrame::TReportFrame(const TReportLayout& layout)
    : ownFile_(std::in_place, CreateTempFile("XM")),
      outFile_(ownFile_->path()),
      text_(layout.FormFile, outFile_, true, layout.PageLength, layout.TextColCount),
      html_(layout.TemplateFile, outFile_, layout.HtmlColRepeat, layout.HtmlColCount) {
  html_.Prepare();
}

TReportFrame::TReportFrame(const TReportLayout& layout, std::string_view outFile)
    : outFile_(outFile),
      text_(layout.FormFile, outFile_, true, layout.PageLength, layout.TextColCount),
      html_(layout.TemplateFile, outFile_, layout.HtmlColRepeat, layout.HtmlColCount) {
  html_.Prepare();
}

void TReportFrame::SetText(std::string_view name, std::string_view value) {
  text_.SetParam(name, value);
  SetHtmlText(name, value);
}

void TReportFrame::SetNoBrText(std::string_view name, std::string_view value) {
  text_.SetParam(name, value);
  SetHtmlNoBrText(name, value);
}

void TReportFrame::SetNum(std::string_view name, std::string_view textFormat, std::string_view htmlFormat,
                          double value) {
  text_.SetParam(name, Format(textFormat, {value}));
  html_.SetNumParam(name, htmlFormat, value);
}

void TReportFrame::SetDate(std::string_view name, std::string_view textFormat, std::string_view htmlFormat,
                           TDateTime value) {
  text_.SetParam(name, FormatDateTime(textFormat, value));
  html_.SetDateParam(name, htmlFormat, value);
}

void TReportFrame::SetLiteral(std::string_view name, std::string_view value) {
  text_.SetParam(name, value);
  html_.SetDateParam(name, HtmlText(value), -1);
}

void TReportFrame::SetHtmlText(std::string_view name, std::string_view value) { html_.SetParam(name, HtmlText(value)); }

void TReportFrame::SetHtmlNoBrText(std::string_view name, std::string_view value) {
  html_.SetParam(name, THTML_Jet::NoBr(HtmlText(value)));
}

void TReportFrame::SetHtmlTextList(std::string_view name, const std::vector<std::string>& values) {
  std::vector<std::string> escaped;
  escaped.reserve(values.size());
  for (const std::string& value : values) escaped.push_back(HtmlText(value));
  html_.SetListParam(name, escaped);
}

void TReportFrame::SetHtmlMarkup(std::string_view name, std::string_view markup) { html_.SetParam(name, markup); }

void TReportFrame::SetHtmlMarkupList(std::string_view name, const std::vector<std::string>& markup) {
  html_.SetListParam(name, markup);
}

void TReportFrame::SetHeaderFields(bool withTime) {
  SetCommonFields(&text_, &html_, -1);
  SetText("AZS", ReadHostParam(hpAZSName).AsString());
  const TDateTime now = Now();
  const TFormatSettings& system = SystemFormatSettings();
  text_.SetParam("Data", FormatDateTime(system.ShortDateFormat, now));
  if (withTime) text_.SetParam("Time", FormatDateTime(system.LongTimeFormat, now));
  html_.SetDateParam("CurDate", "dd.mm.yyyy", now);
  html_.SetDateParam("CurTime", "hh:nn:ss", now);
}

void TReportFrame::AddRow() {
  text_.PrintRepeat();
  html_.AddRow();
}

void TReportFrame::EndGroup() {
  text_.EndGroup();
  html_.EndGroup();
}

void TReportFrame::Finish(std::string& text) { Finish(text, LastHTMLReport); }

void TReportFrame::Finish(std::string& text, std::string& html) {
  text_.EndReport();
  html_.Finish();
  html = html_.TakeResult();
  LoadTextFile(outFile_, text);
}

}  // namespace dz
