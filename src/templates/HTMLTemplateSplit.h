// Splitting a prepared HTML template into the parts the engine fills: the text around the
// main table, the group header and footer, and the head, detail, total and group rows.
#pragma once

#include <string>
#include <string_view>

namespace dz {

struct THTMLTemplateParts {
  std::string before;
  std::string tableTag;
  std::string headRows;
  std::string groupHeader;
  std::string groupFooter;
  std::string groupHeadRows;
  std::string groupFootRows;
  std::string repeatRows;
  std::string itogRows;
  std::string allItogRows;
  std::string tableEnd;
  std::string after;
  bool groupOutside = false;
  bool groupInside = false;
};

// Renames the table tags ("<table" -> "<_table", "</td" -> "<_/td", ...) of the text up to the
// end of the last "</table" tag that begins before the first "&lt;#group" marker, so that
// layout tables before a group are not taken for the main table. No marker: unchanged.
std::string ProtectLayoutTables(std::string_view text);

// Turns the renamed tags back, in the text up to the last "<_/table".
std::string UnprotectLayoutTables(std::string_view text);
void UnprotectLayoutTablesInPlace(std::string& text);

// Splits `text` (directives cleaned, includes and options processed, layout tables renamed).
// Without "&lt;#endgroup" the whole text is `before`; the detail and total rows are still
// taken from the first table when it has their marker rows. Marker rows never enter a part.
// Structural faults raise EHTMLError with the engine's messages.
THTMLTemplateParts SplitHTMLTemplate(std::string_view text);

}  // namespace dz
