#pragma once
// Reading draws that the player imports from a text or CSV file, or from the
// clipboard. The reader works on the bytes alone; finding the file, asking
// for a day and adding the draws to the history is the caller's part.
//
// A line is one of these (blank lines are skipped; a line ends at LF, CRLF
// or CR):
//
//   日期,期号,号码,来源           the history's own header, skipped when it
//                                 is the first line that holds anything
//                                 (日期,期号,号码 and 期号,号码 as well)
//   2026-12-13,038,02827,备用站   day, period, number, source (ignored)
//   2026-12-13,038,02827          day, period, number
//   038 02827                     period, number: the day is the one given
//                                 (see readImport)
//   20261213038 02827             the day and the period in one field
//   20261213-038 02827
//
// Fields are separated by commas or semicolons; in a line with neither, by
// TABs; in a line with none of these, by runs of blanks. Blanks (and TABs
// around commas) at a field's ends are not the field's: "038,\t02827" reads.
// So a source name may hold blanks, and a blank inside a field of a
// comma-separated line does not split it ("2026-12-13,038 02827" is refused).
// A field may be double-quoted CSV-style, with "" for a quote inside.
//
// Field rules:
//   day     a real date written yyyy-mm-dd; yyyy/mm/dd and one-digit month
//           or day are taken as well (a spreadsheet saves dates that way)
//   period  one to three digits, not zero, padded to three ("38" is "038");
//           or yyyymmddNNN / yyyymmdd-NNN, a real date and three digits
//           (four for a lottery of more than 999 draws a day).
//           On a line that has a day field as well, the period's date must
//           be that day.
//   number  exactly five ASCII digits; on a comma-separated line with a day
//           field, as a spreadsheet saves it, one to five ("11" is 00011)
//
// Encodings: UTF-8 with a BOM; UTF-16 (either byte order) with a BOM;
// otherwise UTF-8 when the bytes are valid UTF-8 and hold a byte of 0x80 or
// above, else GBK. What is read is GBK.
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "shell/lottery.h"

namespace zr::draws {

struct ImportedDraw {
  std::string day;     // yyyy-mm-dd
  std::string period;  // the lottery's digits
  std::string number;  // five digits
  friend bool operator==(const ImportedDraw&, const ImportedDraw&) = default;
};

// Either every draw of the input, or a refusal: an import is never partial.
struct ImportRead {
  bool ok = false;                  // the draws were read
  std::vector<ImportedDraw> draws;  // when ok: at least one, in the input's order, duplicates kept
  // When refused: the 1-based line that could not be read, or 0 when every
  // line could but none held a draw; and why, in the player's words (GBK,
  // from msg::), for msg::importRefused.
  std::size_t badLine = 0;
  std::string reason;
};

// day: the day (yyyy-mm-dd) of lines that give none, as the player answered;
// when absent (or not a real date) the day of the file's name is used, and
// with neither such a line is refused (msg::importDayNeeded). fileName: the
// file's name without its folders, GBK; empty for the clipboard.
ImportRead readImport(std::string_view bytes, const std::optional<std::string>& day, std::string_view fileName);
// The same for a lottery: its periods have its digits (a four-digit one
// reads 0001 to 1440, 202612130001 and 20261213-0001), a period beyond its
// day is refused, and so is a file mixing periods written with three digits
// and with four.
ImportRead readImport(std::string_view bytes, const std::optional<std::string>& day, std::string_view fileName,
                      const shell::Lottery& lottery);

// The day a file name gives: the first real date written yyyymmdd (eight
// digits on their own) or yyyy-mm-dd anywhere in it, as yyyy-mm-dd.
std::optional<std::string> dayOfFileName(std::string_view fileName);

}  // namespace zr::draws
