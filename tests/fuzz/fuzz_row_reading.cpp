// Any bytes as a row's period field and as its number field. A number read
// is five ASCII digits that the field holds in order outside its tags; a
// period read as another day's belongs to a real date and is three digits;
// a period never keeps blanks at its ends.
#include <cstdint>
#include <string>
#include <string_view>

#include "draws/row_reading.h"
#include "fuzz_check.h"
#include "text/dates.h"

namespace {

bool isDigit(char c) { return c >= '0' && c <= '9'; }

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view field(reinterpret_cast<const char*>(data), size);

  if (const auto number = zr::draws::readDrawNumber(field)) {
    FUZZ_CHECK(number->size() == 5);
    for (char c : *number) FUZZ_CHECK(isDigit(c));
    // Read again from its own digits, it stays the same.
    FUZZ_CHECK(zr::draws::readDrawNumber(*number) == number);
  }

  const std::string pageDay = "2026-12-13";
  const zr::draws::ReadPeriod read = zr::draws::readPeriod(field, pageDay);
  FUZZ_CHECK(read.period.size() <= field.size());
  if (!read.period.empty()) {
    FUZZ_CHECK(read.period.front() != ' ' && read.period.back() != ' ');
    FUZZ_CHECK(read.period.front() != '\n' && read.period.back() != '\n');
  }
  FUZZ_CHECK(zr::text::parseDate(read.day).has_value());
  if (read.day != pageDay) {
    // A date with three or four digits after it: a three-digit lottery's
    // period or a four-digit one's.
    FUZZ_CHECK(read.period.size() == 3 || read.period.size() == 4);
    for (char c : read.period) FUZZ_CHECK(isDigit(c));
  }
  // A period read once reads the same again on its own day.
  const zr::draws::ReadPeriod again = zr::draws::readPeriod(read.period, read.day);
  FUZZ_CHECK(again.day == read.day);
  return 0;
}
