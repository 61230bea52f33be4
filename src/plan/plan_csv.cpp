#include "plan/plan_csv.h"

#include <optional>

#include "plan/plan.h"
#include "text/bytes.h"
#include "text/gbk.h"

namespace zr::plan {
namespace {

// The columns of a plan line's row between 日期 and 文本 (GBK), each as the
// line writes it.
struct Row {
  std::string period, count, drawn, verdict, sets, missing, containing, missRange, hitRange;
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
  (hitPair ? row.containing : row.missing) = rest.substr(first + 1, second - first - 1);
  (hitPair ? row.hitRange : row.missRange) = rest.substr(second + 1);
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

// Whether a spreadsheet would read the field as a number or a date, which
// loses a period's or a number's leading zeros and turns 1-3 into a day.
bool looksNumeric(std::string_view field) {
  return !field.empty() && field.find_first_not_of("0123456789-") == std::string_view::npos;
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

// A field kept as text: ="001", which a spreadsheet shows as 001.
void appendTextField(std::string& csv, std::string_view gbk) {
  if (!looksNumeric(gbk)) {
    appendField(csv, gbk);
    return;
  }
  csv += "=\"";
  csv += gbk;
  csv += '"';
}

}  // namespace

std::string planCsv(std::string_view planText, std::string_view separator, std::string_view nickname) {
  std::string csv = "\xEF\xBB\xBF日期,期号,注数,号码,中挂,底,错,对,容错,容对,文本\r\n";
  std::string day;  // of the last day line
  for (std::size_t at = 0; at < planText.size();) {
    // CR and LF are never part of a GBK character.
    std::size_t end = planText.find_first_of("\r\n", at);
    if (end == std::string_view::npos) end = planText.size();
    const std::string_view line = planText.substr(at, end - at);
    at = planText.substr(end).starts_with("\r\n") ? end + 2 : end + 1;
    if (text::trim(line).empty()) continue;
    if (auto lineDay = dayOfDayLine(line)) {
      day = std::move(*lineDay);
      continue;
    }

    appendField(csv, day);
    csv += ',';
    if (const auto row = readPlanLine(line, separator, nickname)) {
      for (const std::string* column : {&row->period, &row->count, &row->drawn, &row->verdict, &row->sets,
                                        &row->missing, &row->containing, &row->missRange, &row->hitRange}) {
        const bool asText =
            column == &row->period || column == &row->drawn || column == &row->missRange || column == &row->hitRange;
        if (asText) {
          appendTextField(csv, *column);
        } else {
          appendField(csv, *column);
        }
        csv += ',';
      }
    } else if (isNoNumbersLine(line)) {
      appendTextField(csv, *planLinePeriod(line));
      csv += ",,,,,,,,,";
    } else {
      csv += ",,,,,,,,,";
    }
    appendField(csv, line);
    csv += "\r\n";
  }
  return csv;
}

}  // namespace zr::plan
