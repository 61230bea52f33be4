#pragma once
// The player's guide as plain text: the Markdown of docs/guide.zh-CN.md laid
// out for a box in a proportional font and for Notepad, with no Markdown
// syntax left.
//
//   # / ## heading      the heading, underlined with ＝ (### and deeper: －),
//                       a blank line before and after
//   **bold**            bold          `code`        code
//   [text](address)     text          ![caption](f) [图：caption]
//   - item / * item     · item (indented as written)   1. item   as written
//   > quote             the quote, indented
//   ``` fenced block    its lines, indented, the fences left out
//   table               a record a row: "· 列名：值　列名：值" on one line when
//                       every row of the table fits in kRecordLineColumns;
//                       otherwise the row's first cell after "· " and each
//                       further cell on its own indented line as "列名：值",
//                       a blank line between the records
//   \| \* ...           the character itself
//
// Columns count as a fixed font draws them: an ASCII character one, any
// other (CJK, full-width signs) two. Table rows turn into records rather than
// columns padded with blanks because the window's font is proportional: no
// padding lines up there, while "列名：值" reads the same in any font.
#include <cstddef>
#include <string>
#include <string_view>

namespace zr::guide {

// The widest a table's one-line records may be, in columns.
inline constexpr std::size_t kRecordLineColumns = 64;

// markdown: UTF-8, "\n" or "\r\n" line ends. Returns UTF-8 with "\n" line
// ends, no blank line at the start and never two blank lines in a row.
std::string guidePlainText(std::string_view markdown);

// The columns a UTF-8 text takes in a fixed font (see above).
std::size_t displayColumns(std::string_view utf8);

}  // namespace zr::guide
