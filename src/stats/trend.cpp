/*
 * Builds the trend chart in two passes. In the first pass, each draw with usable digits adds its
 * period, its number and one mark per band. The bands are the five digits, then the played
 * position's sum and span, and its shape when it has three digits. In the second pass, each mark
 * is offset by the first column of its band. Each column's hit rows, gaps, streaks and average are
 * then collected.
 */
#include "stats/trend.h"

#include <algorithm>

#include "text/gbk.h"

namespace zr::stats {
namespace {

ui::TrendBand band(std::string title, int columns, bool digits) {
  // The labels run "0" to columns - 1, so a mark is also its column within the band.
  ui::TrendBand b{std::move(title), {}, digits};
  for (int c = 0; c < columns; ++c) b.labels.push_back(std::to_string(c));
  return b;
}

}  // namespace

const std::vector<std::string>& trendStatNames() {
  static const std::vector<std::string> names{GBK("出现次数"), GBK("平均遗漏"), GBK("最大遗漏"), GBK("最大连出")};
  return names;
}

ui::TrendChart trendChart(std::span<const std::pair<std::string, std::string>> draws, const Position& played) {
  ui::TrendChart chart;
  for (const char* place : {"万位", "千位", "百位", "十位", "个位"})
    chart.bands.push_back(band(text::utf8ToGbk(place), 10, true));
  const std::string name = positionName(played);
  const bool derived = played.size >= 2;
  if (derived) {
    // The sum runs from 0 to 9 times the digit count, so two digits need 19 columns and three need
    // 28.
    chart.bands.push_back(band(name + GBK("和值"), 9 * played.size + 1, false));
    chart.bands.push_back(band(name + GBK("跨度"), 10, false));
  }
  const bool shape = played.size == 3;
  if (shape) chart.bands.push_back({name + GBK("形态"), {GBK("组三"), GBK("组六"), GBK("豹子")}, false});

  const std::size_t bands = chart.bands.size();
  chart.periods.reserve(draws.size());
  chart.numbers.reserve(draws.size());
  chart.marks.reserve(draws.size() * bands);
  for (const auto& [period, number] : draws) {
    const auto d = digitsOf(number);
    if (!d) continue;
    chart.periods.push_back(period);
    chart.numbers.push_back(number);
    // These are the five digit marks; later marks must follow the order in which the bands were
    // pushed, since mark(r, b) reads them by band.
    for (std::uint8_t digit : *d) chart.marks.push_back(digit);
    if (derived) {
      int sum = 0, low = 9, high = 0;
      for (int i = 0; i < played.size; ++i) {
        const int digit = (*d)[played.index[static_cast<std::size_t>(i)]];
        sum += digit;
        low = std::min(low, digit);
        high = std::max(high, digit);
      }
      chart.marks.push_back(static_cast<std::uint8_t>(sum));
      chart.marks.push_back(static_cast<std::uint8_t>(high - low));
      if (shape) {
        const int a = (*d)[played.index[0]], b = (*d)[played.index[1]], c = (*d)[played.index[2]];
        // distinct counts different digits: 1,1,2 gives 2 (组三, mark 0), 1,2,3 gives 3 (组六, mark
        // 1), and 7,7,7 gives 1 (豹子, mark 2).
        const int distinct = 1 + (b != a) + (c != a && c != b);
        chart.marks.push_back(static_cast<std::uint8_t>(distinct == 2 ? 0 : distinct == 3 ? 1 : 2));
      }
    }
  }

  std::vector<int> starts;
  int columns = 0;
  for (const ui::TrendBand& b : chart.bands) {
    starts.push_back(columns);
    // starts[b] is band b's first column; the five digit bands start at 0, 10, 20, 30 and 40.
    columns += static_cast<int>(b.labels.size());
  }
  chart.hits.assign(static_cast<std::size_t>(columns), {});
  chart.stats.assign(static_cast<std::size_t>(columns), {});
  std::vector<long long> run(static_cast<std::size_t>(columns), 0);
  const int rows = chart.rows();
  for (int r = 0; r < rows; ++r) {
    for (std::size_t b = 0; b < bands; ++b) {
      const std::size_t c =
          static_cast<std::size_t>(starts[b]) + static_cast<std::size_t>(chart.mark(r, static_cast<int>(b)));
      std::vector<std::int32_t>& hits = chart.hits[c];
      ui::TrendColumnStats& s = chart.stats[c];
      // gap counts the rows since the column's previous hit, or since the top for its first hit.
      const long long gap = r - (hits.empty() ? -1 : hits.back()) - 1;
      s.longest = std::max(s.longest, gap);
      // A hit in the very next row extends the column's run; any gap restarts it at 1.
      run[c] = gap == 0 && !hits.empty() ? run[c] + 1 : 1;
      s.streak = std::max(s.streak, run[c]);
      hits.push_back(r);
      ++s.count;
    }
  }
  for (std::size_t c = 0; c < chart.stats.size(); ++c) {
    ui::TrendColumnStats& s = chart.stats[c];
    // This is the gap after the last hit; a column never hit gets the full row count.
    const long long after = rows - 1 - (chart.hits[c].empty() ? -1 : chart.hits[c].back());
    s.longest = std::max(s.longest, after);
    // For example, 20 rows with 4 hits give 16 / 5 = 3.2.
    s.average = static_cast<double>(rows - s.count) / static_cast<double>(s.count + 1);
  }
  return chart;
}

}  // namespace zr::stats
