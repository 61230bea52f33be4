#include "plan/plan_csv.h"

#include <charconv>
#include <optional>

#include "text/bytes.h"
#include "text/gbk.h"

namespace zr::plan {
namespace {

// The columns of a plan line's row before 文本 (GBK).
struct Row {
  std::string period, count, drawn, verdict, sets, missing, range;
};

// Whether text ends with suffix as whole characters: a GBK character's
// second byte may look like the first byte of another.
bool endsWithCharacters(std::string_view text, std::string_view suffix) {
  if (suffix.size() > text.size()) return false;
  const std::size_t from = text.size() - suffix.size();
  std::size_t at = 0;
  while (at < from) at += static_cast<unsigned char>(text[at]) >= 0x81 ? 2 : 1;
  return at == from && text.substr(from) == suffix;
}

// A whole number as formatInt writes it.
std::optional<long long> readWhole(std::string_view s) {
  long long value = 0;
  const auto [end, error] = std::from_chars(s.data(), s.data() + s.size(), value);
  if (s.empty() || error != std::errc() || end != s.data() + s.size()) return std::nullopt;
  return value;
}

// Takes prefix off the front of rest, if rest begins with it.
bool take(std::string_view& rest, std::string_view prefix) {
  if (!rest.starts_with(prefix)) return false;
  rest.remove_prefix(prefix.size());
  return true;
}

// The tolerance part after "底/": "错/容 " or "对/容 ", then sets/count/range.
bool readTolerance(std::string_view rest, Row& row) {
  if (rest.empty()) return true;
  const bool hitPair = take(rest, GBK("对/容 "));
  if (!hitPair && !take(rest, GBK("错/容 "))) return false;
  // '/' is below 0x40, never the second byte of a GBK character.
  const std::size_t first = rest.find('/');
  if (first == std::string_view::npos) return false;
  const std::size_t second = rest.find('/', first + 1);
  if (second == std::string_view::npos) return false;
  row.sets = rest.substr(0, first);
  const std::string_view count = rest.substr(first + 1, second - first - 1);
  const std::string_view range = rest.substr(second + 1);
  if (!hitPair) {
    row.missing = count;
    row.range = range;
    return true;
  }
  // The composer counts the sets asked for as readNumber reads them.
  if (const auto containing = readWhole(count))
    row.missing = text::formatInt(static_cast<long long>(text::readNumber(row.sets)) - *containing);
  row.range = GBK("对") + std::string(range);
  return true;
}

std::optional<Row> readPlanLine(std::string_view line, std::string_view separator, std::string_view nickname) {
  const std::string& periodMark = GBK("期:");
  const int mark = text::findText(line, periodMark);
  if (mark < 1) return std::nullopt;
  Row row;
  row.period = line.substr(0, static_cast<std::size_t>(mark - 1));
  std::string_view rest = line.substr(static_cast<std::size_t>(mark - 1) + periodMark.size());
  if (!take(rest, nickname) || !take(rest, separator)) return std::nullopt;

  const std::string drawMark = std::string(separator) + GBK("开");
  const int at = text::findText(rest, drawMark);
  if (at < 1) return std::nullopt;
  std::string_view count = rest.substr(0, static_cast<std::size_t>(at - 1));
  if (endsWithCharacters(count, GBK("注"))) count.remove_suffix(GBK("注").size());
  row.count = count;
  rest.remove_prefix(static_cast<std::size_t>(at - 1) + drawMark.size());

  // The blank is below 0x40, never the second byte of a GBK character.
  const std::size_t blank = rest.find(' ');
  if (blank == std::string_view::npos) return std::nullopt;
  row.drawn = rest.substr(0, blank);
  rest.remove_prefix(blank + 1);
  if (take(rest, GBK("中 "))) {
    row.verdict = GBK("中");
  } else if (take(rest, GBK("挂 "))) {
    row.verdict = GBK("挂");
  } else {
    return std::nullopt;
  }
  if (rest == GBK("后二,后三拼接版")) return row;
  if (!take(rest, GBK("底/")) || !readTolerance(rest, row)) return std::nullopt;
  return row;
}

// A field in UTF-8, quoted when it must be.
void appendField(std::string& csv, std::string_view gbk) {
  const std::string utf8 = text::gbkToUtf8(gbk);
  if (utf8.find_first_of(",\"\r\n") == std::string::npos) {
    csv += utf8;
    return;
  }
  csv += '"';
  for (char c : utf8) {
    if (c == '"') csv += '"';
    csv += c;
  }
  csv += '"';
}

}  // namespace

std::string planCsv(std::string_view planText, std::string_view separator, std::string_view nickname) {
  std::string csv = "\xEF\xBB\xBF期号,注数,号码,中挂,底,错,容,文本\r\n";
  for (std::size_t at = 0; at < planText.size();) {
    // CR and LF are never part of a GBK character.
    std::size_t end = planText.find_first_of("\r\n", at);
    if (end == std::string_view::npos) end = planText.size();
    const std::string_view line = planText.substr(at, end - at);
    at = planText.substr(end).starts_with("\r\n") ? end + 2 : end + 1;
    if (text::trim(line).empty()) continue;

    if (const auto row = readPlanLine(line, separator, nickname)) {
      for (const std::string* column :
           {&row->period, &row->count, &row->drawn, &row->verdict, &row->sets, &row->missing, &row->range}) {
        appendField(csv, *column);
        csv += ',';
      }
    } else {
      csv += ",,,,,,,";
    }
    appendField(csv, line);
    csv += "\r\n";
  }
  return csv;
}

}  // namespace zr::plan
