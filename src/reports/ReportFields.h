// The fields a report offers to its text form and HTML template, declared once beside the
// builder that sets them. The frame refuses (in debug builds) a name its report does not
// declare, so the declaration is the report's whole list; the template checker and the
// template editors' reference read the same declarations.
#pragma once

#include <cstdint>
#include <span>
#include <string_view>

namespace dz {

// Where a field is set: into the text form, into the HTML template, or into both.
enum class TFieldIn : std::uint8_t { Form = 1, Template = 2, Both = 3 };

struct TFieldDecl {
  std::string_view Name{};
  TFieldIn In = TFieldIn::Both;
  // The name followed by a number: one field per column block, grade or kind ("L4", "Type0").
  bool Numbered = false;
  // Name is a template option ("&lt;#paramrep PrintTovar=GSM&gt;"): the field is the variable
  // the option names, and the report sets it only when the template gives the option.
  bool ByOption = false;
};

// One report (or shift report section): its default form and template and the fields it sets.
struct TReportFields {
  std::string_view Title{};     // what the report is, for the reference
  std::string_view Form{};      // file name in the form directory; empty when it has no text form
  std::string_view Template{};  // file name in the template directory; empty when it has no HTML
  std::span<const TFieldDecl> Fields{};
  // The header its kind of report shares (kPeriodHeader, the shift report's fields).
  std::span<const TFieldDecl> Header = {};
};

// The header of the period reports (TReportFrame::SetHeaderFields).
inline constexpr TFieldDecl kPeriodHeader[] = {
    {"AZS"},
    {"Data", TFieldIn::Form},
    {"Time", TFieldIn::Form},
    {"CurDate", TFieldIn::Template},
    {"CurTime", TFieldIn::Template},
};

// Whether `report` declares `name` (matched without regard to case, a numbered field with any
// number after its name) for the renderings `in`.
bool Declares(const TReportFields& report, std::string_view name, TFieldIn in);

// Whether `report` declares the template option `option` as naming a field.
bool DeclaresOption(const TReportFields& report, std::string_view option);

// Whether `field` is set into any of the renderings `in`.
inline bool SetInto(const TFieldDecl& field, TFieldIn in) {
  return (static_cast<std::uint8_t>(field.In) & static_cast<std::uint8_t>(in)) != 0;
}

// Whether `declared` covers `name` as `Declares` matches it.
bool Matches(const TFieldDecl& declared, std::string_view name);

}  // namespace dz
