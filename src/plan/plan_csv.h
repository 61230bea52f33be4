#pragma once
// The plan area as a CSV file for a spreadsheet.
//
// A plan line, as composePlanLine writes it, is
//
//   {period}期:{nickname}{separator}{count}注{separator}开{drawn} 中 底/{tolerance}
//   {period}期:{nickname}{separator}{count}注{separator}开{drawn} 挂 后二,后三拼接版
//
// where the tolerance part is empty, "错/容 {sets}/{missing}/{l}-{r}" or
// "对/容 {sets}/{containing}/{l}-{r}". Its row, each column as the line
// writes it:
//
//   日期  the day of the last day line before it; empty before the first
//   期号  the period
//   注数  the count, without its 注
//   号码  the drawn digits (after 开)
//   中挂  中 or 挂
//   底    the base sets asked for
//   错    on a 错/容 line, the sets that miss the drawn digits
//   对    on a 对/容 line, the sets that hold them
//   容错  on a 错/容 line, the tolerance l-r
//   容对  on a 对/容 line, the tolerance l-r
//   文本  the whole line
//
// The joint search's lines leave 底 to 容对 empty, as do lines without a
// tolerance part. A no-numbers line is a row with 日期, 期号 and 文本; a day
// line gives no row. Any other line (a note the player typed, or a plan line
// composed under another nickname or separator) is a row with 日期 and 文本.
//
// 期号, 号码, 容错 and 容对, when they are made of digits and '-' alone, are
// written ="001": a spreadsheet shows such a field as the text 001 rather
// than the number 1 (or 1-3 as a day of January).
#include <string>
#include <string_view>

namespace zr::plan {

// planText: the plan area's text (GBK; lines end in CRLF, LF or CR alone are
// read too). separator, nickname: the texts of 编辑框_分隔符 and 编辑框_外号
// (GBK) the lines were composed with. The CSV is UTF-8 with a BOM and CRLF
// line ends: a header row, then a row for each line that holds more than
// blanks. A field is double-quoted when it holds a comma, a quote or a line
// break, with "" for a quote.
std::string planCsv(std::string_view planText, std::string_view separator, std::string_view nickname);

}  // namespace zr::plan
