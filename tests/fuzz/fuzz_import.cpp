// Any bytes as an imported file. The import is whole or refused: a refusal
// names its reason and imports nothing; draws read belong to real days and
// have three-digit periods and five-digit numbers; and the history's CSV
// written back from them reads as the same draws.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "draws/import.h"
#include "fuzz_check.h"
#include "text/dates.h"
#include "text/gbk.h"

namespace {

bool allDigits(const std::string& s) {
  for (char c : s)
    if (c < '0' || c > '9') return false;
  return true;
}

// The history's CSV: UTF-8 with a BOM, a header, a line a draw.
std::string historyCsv(const std::vector<zr::draws::ImportedDraw>& draws) {
  std::string csv = "\xEF\xBB\xBF日期,期号,号码,来源\r\n";
  for (const auto& d : draws) csv += d.day + "," + d.period + "," + d.number + ",导入\r\n";
  return csv;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  // The first byte picks the day given: none, a day, or the file name's.
  const int pick = size > 0 ? data[0] % 3 : 0;
  const std::optional<std::string> day = pick == 1 ? std::optional<std::string>("2026-12-13") : std::nullopt;
  const std::string fileName = pick == 2 ? zr::text::utf8ToGbk("开奖20261212.txt") : "";

  const zr::draws::ImportRead read = zr::draws::readImport(bytes, day, fileName);
  if (!read.ok) {
    FUZZ_CHECK(read.draws.empty());
    FUZZ_CHECK(!read.reason.empty());
    return 0;
  }
  FUZZ_CHECK(!read.draws.empty());
  FUZZ_CHECK(read.badLine == 0 && read.reason.empty());
  for (const auto& d : read.draws) {
    const auto date = zr::text::parseDate(d.day);
    FUZZ_CHECK(date.has_value());
    FUZZ_CHECK(zr::text::dayText(*date) == d.day);
    FUZZ_CHECK(d.period.size() == 3 && allDigits(d.period) && d.period != "000");
    FUZZ_CHECK(d.number.size() == 5 && allDigits(d.number));
  }

  const zr::draws::ImportRead again = zr::draws::readImport(historyCsv(read.draws), std::nullopt, "");
  FUZZ_CHECK(again.ok);
  FUZZ_CHECK(again.draws == read.draws);
  return 0;
}
