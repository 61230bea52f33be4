/*
 * Turns the plan area's text into a hit-or-miss record in two passes. The first pass splits the
 * text on CR or LF, lets day lines and falling periods mark where the latest day begins, and
 * appends each plan line's verdict to outcomes. The second pass walks outcomes to count totals,
 * the latest day's and the last lines' shares, and the runs.
 */
#include "stats/plan_record.h"

#include <algorithm>
#include <optional>

#include "plan/plan.h"
#include "text/bytes.h"
#include "text/gbk.h"

namespace zr::stats {
namespace {

// 中 or 挂 of a plan line: the last of " 中 " and " 挂 " decides (a nickname
// before them may hold either).
std::optional<bool> verdictOf(std::string_view line) {
  if (!plan::planLinePeriod(line)) return std::nullopt;
  int hitAt = -1, missAt = -1;
  // Each match restarts the search one place further on, so hitAt ends as the last match; a result
  // not above zero ends the loop.
  for (int at = 1; (at = text::findText(line, GBK(" 中 "), at)) > 0; ++at) hitAt = at;
  for (int at = 1; (at = text::findText(line, GBK(" 挂 "), at)) > 0; ++at) missAt = at;
  if (hitAt < 0 && missAt < 0) return std::nullopt;
  // The later mark wins: with " 中 " at 8 and " 挂 " at 3 the line is a hit, and a line with one
  // mark has -1 for the other.
  return hitAt > missAt;
}

// The day of a day line ("—— 2026-12-13 ——").
std::optional<text::Date> dayLineDate(std::string_view line) {
  const std::string trimmed = text::trim(line);
  const std::string& dash = GBK("——");
  // The size check stops a lone "——", which both starts and ends with the dash, from being cut to
  // a negative length.
  if (!trimmed.starts_with(dash) || !trimmed.ends_with(dash) || trimmed.size() < 2 * dash.size()) return std::nullopt;
  const std::string inner = text::trim(trimmed.substr(dash.size(), trimmed.size() - 2 * dash.size()));
  return text::parseDate(inner);
}

}  // namespace

PlanRecord planRecord(std::string_view planText, long long recent, const text::Date& today) {
  PlanRecord r;
  std::size_t dayStart = 0;  // the index into outcomes where the latest day begins
  bool dayLines = false, todayLine = false;
  long long lastPeriod = -1;
  for (std::size_t at = 0; at < planText.size();) {
    std::size_t end = planText.find_first_of("\r\n", at);
    if (end == std::string_view::npos) end = planText.size();
    const std::string_view line = planText.substr(at, end - at);
    // A CRLF pair gives an empty line between its two characters.
    at = end + 1;
    if (const auto day = dayLineDate(line)) {
      dayLines = true;
      // Only the last day line decides: a later line for another day turns todayLine off, so the
      // day figures stay zero unless the latest day is today.
      todayLine = *day == today;
      dayStart = r.outcomes.size();
      continue;
    }
    const auto verdict = verdictOf(line);
    if (!verdict) continue;
    const long long period = text::readNumber(*plan::planLinePeriod(line));
    // Without day lines, a period not above the previous one (e.g. 120 after 480) starts a new
    // day.
    if (!dayLines && period <= lastPeriod) dayStart = r.outcomes.size();
    lastPeriod = period;
    r.outcomes.push_back(*verdict);
  }
  const auto n = static_cast<long long>(r.outcomes.size());
  long long run = 0;
  for (long long i = 0; i < n; ++i) {
    const bool hit = r.outcomes[static_cast<std::size_t>(i)];
    // run counts equal outcomes in a row: hit, hit, miss gives 1, 2, 1.
    run = i > 0 && r.outcomes[static_cast<std::size_t>(i - 1)] == hit ? run + 1 : 1;
    (hit ? r.longestHits : r.longestMisses) = std::max(hit ? r.longestHits : r.longestMisses, run);
    r.lines += 1;
    r.hits += hit ? 1 : 0;
    if (static_cast<std::size_t>(i) >= dayStart && (!dayLines || todayLine)) {
      ++r.dayLines;
      r.dayHits += hit ? 1 : 0;
    }
    // n - recent can be negative, and then every line counts; recent 3 over 10 lines counts i = 7,
    // 8 and 9.
    if (i >= n - recent) {
      ++r.recentLines;
      r.recentHits += hit ? 1 : 0;
    }
  }
  // run is left at the final streak's length, or 0 when there are no plan lines.
  r.run = run;
  r.runHits = n > 0 && r.outcomes.back();
  return r;
}

ui::ChartData planRecordChart(const PlanRecord& record) {
  ui::ChartData chart;
  chart.repeats = 1;
  chart.randomRate = -1;
  for (bool hit : record.outcomes) chart.hits.push_back(hit ? 1 : 0);
  return chart;
}

}  // namespace zr::stats
