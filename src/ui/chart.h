#pragma once
// What the backtest window's chart shows, carried as the chart control's
// text so that the form model stays the one place of a control's state: one
// cell a period (how many of its searches hit), the rolling hit rate and the
// rate of a random set of the same size.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace zr::ui {

struct ChartData {
  int repeats = 1;          // searches a period
  std::vector<int> hits;    // per period, oldest first: searches that hit (0 … repeats)
  double randomRate = 0;    // percent; below 0 for a chart without the random set's line
};

// The periods the rolling rate is taken over.
inline constexpr int kRollingPeriods = 10;

// "repeats;randomRate;h,h,h…" (ASCII).
std::string encodeChart(const ChartData& data);
// None for a text that is not one (the empty text of a chart not yet drawn).
std::optional<ChartData> decodeChart(std::string_view text);

// The hit rate in percent over the last kRollingPeriods periods up to and
// including each period (fewer at the start).
std::vector<double> rollingRate(const ChartData& data);

}  // namespace zr::ui
