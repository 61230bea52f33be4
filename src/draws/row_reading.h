#pragma once
// Reading a row that a row template found: the period and the number as the
// draw list keeps them, whatever way the page writes them.
#include <optional>
#include <string>
#include <string_view>

namespace zr::draws {

// The five digits of a number field, with everything else dropped: tags
// ("<i>1</i>"), character references ("&nbsp;", "&#160;"), blanks, commas
// and any other text; full-width digits count as digits. Nothing when the
// field does not give exactly five digits.
std::optional<std::string> readDrawNumber(std::string_view field);

// A period field as the list keeps it, and the day the draw belongs to.
struct ReadPeriod {
  std::string period;
  std::string day;  // yyyy-mm-dd
};

// The field's text without tags and blanks at its ends. When that text is a
// date (yyyymmdd or yymmdd, a "-" after it or not) followed by three or four
// digits (20261213-038, 202612130001), the period is those digits and the
// draw belongs to that date; otherwise the period is the text as it stands
// and the draw belongs to pageDay (yyyy-mm-dd).
ReadPeriod readPeriod(std::string_view field, const std::string& pageDay);

}  // namespace zr::draws
