// Any bytes as the draw history file. Reading it never fails: the whole-line
// part ends just after the file's last line break; every draw read is of a
// real day with a period and a number; the draws written back as a history
// file read as the same draws. A history loaded from the bytes keeps every
// line read when it adds to the file, a cut tail or not, and an append cut
// short costs no earlier draw and is made good by the next add, each new
// draw then in the file once. A history loaded from what was written holds
// what the one that wrote it held.
#include <algorithm>
#include <cstdint>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "draws/history.h"
#include "fuzz_check.h"
#include "platform/fake/memory_file_system.h"
#include "text/dates.h"
#include "text/gbk.h"

namespace {

using zr::draws::HistoryDraw;
using zr::draws::HistoryRead;

const std::string kPath = "history.csv";

// Days none of the draws is of, one after the other from a fixed day.
std::vector<std::string> freeDays(const std::vector<HistoryDraw>& draws, std::size_t count) {
  std::set<std::string> held;
  for (const HistoryDraw& d : draws) held.insert(d.day);
  std::vector<std::string> days;
  for (zr::text::Date day{2031, 1, 1}; days.size() < count; day = zr::text::addDays(day, 1)) {
    std::string text = zr::text::dayText(day);
    if (held.count(text) == 0) days.push_back(std::move(text));
  }
  return days;
}

bool endsWithWholeLine(const std::string& file) { return !file.empty() && file.back() == '\n'; }

// Whether `prefix` is where `draws` begin.
bool beginsWith(const std::vector<HistoryDraw>& draws, const std::vector<HistoryDraw>& prefix) {
  return draws.size() >= prefix.size() && std::equal(prefix.begin(), prefix.end(), draws.begin());
}

std::vector<HistoryDraw> everyDraw(const zr::draws::History& history) { return history.between("", "\xFF"); }

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string bytes(reinterpret_cast<const char*>(data), size);

  const HistoryRead read = zr::draws::readHistory(bytes);
  FUZZ_CHECK(read.wholeBytes <= bytes.size());
  FUZZ_CHECK(read.wholeBytes == 0 || bytes[read.wholeBytes - 1] == '\n');
  FUZZ_CHECK(bytes.find('\n', read.wholeBytes) == std::string::npos);
  for (const HistoryDraw& d : read.draws) {
    const auto date = zr::text::parseDate(d.day);
    FUZZ_CHECK(date.has_value());
    FUZZ_CHECK(zr::text::dayText(*date) == d.day);
    FUZZ_CHECK(!d.period.empty() && !d.number.empty());
  }

  const std::string written = zr::draws::historyCsv(read.draws);
  const HistoryRead again = zr::draws::readHistory(written);
  FUZZ_CHECK(again.draws == read.draws);
  FUZZ_CHECK(again.badLines == 0 && again.wholeBytes == written.size());

  // The history of these bytes adds a draw of a day it does not hold.
  zr::fake::MemoryFileSystem files;
  files.put(kPath, bytes);
  zr::draws::History history(files, kPath);
  FUZZ_CHECK(history.load());
  const std::vector<std::string> days = freeDays(read.draws, 3);
  const HistoryDraw first{days[0], "001", "12345", "kj.example.com"};
  const HistoryDraw second{days[1], "002", "67890", GBK("备用站")};
  const HistoryDraw third{days[2], "120", "00000", zr::draws::typedSource()};

  auto added = history.add({first});
  FUZZ_CHECK(added.added == 1 && added.written);
  std::vector<HistoryDraw> expected = read.draws;
  expected.push_back(first);
  std::string file = files.get(kPath).value();
  FUZZ_CHECK(endsWithWholeLine(file));
  FUZZ_CHECK(zr::draws::readHistory(file).draws == expected);

  // An append cut short after `cut` bytes of its line (the first input byte
  // picks where, the whole line included).
  const std::size_t line = zr::draws::historyLine(second).size();
  const std::size_t cut = size == 0 ? 0 : data[0] % (line + 1);
  files.cutNextAppend(cut);
  added = history.add({second});
  FUZZ_CHECK(!added.written);
  const HistoryRead afterCut = zr::draws::readHistory(files.get(kPath).value());
  FUZZ_CHECK(beginsWith(afterCut.draws, expected));
  FUZZ_CHECK(afterCut.draws.size() == expected.size() + (cut == line ? 1 : 0));

  added = history.add({third});
  FUZZ_CHECK(added.added == 1 && added.written);
  file = files.get(kPath).value();
  FUZZ_CHECK(endsWithWholeLine(file));
  expected.push_back(second);
  expected.push_back(third);
  FUZZ_CHECK(zr::draws::readHistory(file).draws == expected);

  // Started again on the file written, the history holds the same draws.
  zr::draws::History restarted(files, kPath);
  FUZZ_CHECK(restarted.load());
  FUZZ_CHECK(everyDraw(restarted) == everyDraw(history));
  return 0;
}
