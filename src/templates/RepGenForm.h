// Reading a text form (".frm") into its sections.
//
// A form is CP1251 text. Lines starting with "@" are directives: the section switches "@Page",
// "@Group", "@Repeat", "@EndRepeat", "@EndGroup", "@EndPage" (each allowed only right after the
// previous one; one out of order cuts the form there, silently), "@Rem" comments and the
// column block directives "@RepeatColBeg <column>" / "@RepeatColEnd". Every other line is
// content of the current section; inside a column block it is rebuilt with ColCount copies of
// its text from the start column on, and tabs become eight blanks.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace dz {

// The sections of a form, in the order of their directives.
enum class TFormSection : std::size_t { Title, PageHeader, GroupHeader, Detail, GroupFooter, PageFooter, Summary };

inline constexpr std::size_t kFormSectionCount = 7;

// The content lines of each section, ready for field substitution.
struct TRepForm {
  std::array<std::vector<std::string>, kFormSectionCount> Sections;

  const std::vector<std::string>& operator[](TFormSection section) const {
    return Sections[static_cast<std::size_t>(section)];
  }
  std::vector<std::string>& operator[](TFormSection section) { return Sections[static_cast<std::size_t>(section)]; }
};

// What reading a form met besides its sections, for the template checker; lines count from 1.
struct TFormNote {
  std::size_t Line = 0;
  std::string Text;  // CP1251
};
struct TFormFieldUse {
  std::size_t Line = 0;
  std::string Name;
};
struct TFormReading {
  std::vector<TFormNote> Notes;       // what the engine ignores or cuts, and why
  std::vector<TFormFieldUse> Fields;  // the fields of the content lines, as the engine finds them
  std::size_t ErrorLine = 0;          // the line of the directive that failed the reading
};

// Parses the text of a form. `formFileName` only names the form in messages. Lines end with
// CR LF, LF or CR. A directive keyword ends at a blank, tab, form feed or ";", is upper-cased
// and cut to 20 characters; "@" alone has the empty keyword, which is unknown.
// Throws Exception "Ошибка формы "<form>" - ключевое слово "<KEYWORD>" не найдено" for an
// unknown keyword.
// With `reading`, also records what the parse met there (see TFormReading).
TRepForm ParseRepForm(std::string_view formFileName, std::string_view text, std::uint8_t colCount,
                      TFormReading* reading = nullptr);

// Reads the form file at library path `formFileName` and parses it. A failed read is raised
// again, of its own class, as "ЗагрузкаФайлаFRM -> <message> <# <class> #>"; parse errors
// are raised as ParseRepForm raises them.
TRepForm LoadRepForm(std::string_view formFileName, std::uint8_t colCount);

}  // namespace dz
