/*
 * Converts a backtest chart's data to the chart control's text and back, and computes the rolling
 * hit rate the chart draws. decodeChart accepts only the "repeats;rate;hits" form that encodeChart
 * writes, so any chart it returns has repeats of at least 1 and every hit count in 0…repeats,
 * which rollingRate relies on when it divides.
 */
#include "ui/chart.h"

#include <charconv>
#include <cstdio>

namespace zr::ui {

std::string encodeChart(const ChartData& data) {
  char rate[32];
  // One decimal is kept, so with repeats 5, randomRate 12.345 and hits {1,3,0} the text is
  // "5;12.3;1,3,0".
  std::snprintf(rate, sizeof rate, "%.1f", data.randomRate);
  std::string text = std::to_string(data.repeats) + ";" + rate + ";";
  for (std::size_t i = 0; i < data.hits.size(); ++i) {
    if (i > 0) text += ",";
    text += std::to_string(data.hits[i]);
  }
  return text;
}

namespace {

// True only when the whole view is one int: empty text, trailing characters or a value outside
// int's range all fail.
bool readInt(std::string_view s, int& value) {
  const auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), value);
  return ec == std::errc() && end == s.data() + s.size();
}

}  // namespace

std::optional<ChartData> decodeChart(std::string_view text) {
  const std::size_t first = text.find(';');
  if (first == std::string_view::npos) return std::nullopt;
  const std::size_t second = text.find(';', first + 1);
  if (second == std::string_view::npos) return std::nullopt;
  ChartData data;
  if (!readInt(text.substr(0, first), data.repeats) || data.repeats < 1) return std::nullopt;
  const std::string rate(text.substr(first + 1, second - first - 1));
  char* end = nullptr;
  data.randomRate = std::strtod(rate.c_str(), &end);
  if (rate.empty() || end != rate.c_str() + rate.size()) return std::nullopt;
  // The text after the second ';' holds the cells, so "5;12.3;" decodes to a chart with no
  // periods.
  std::string_view cells = text.substr(second + 1);
  while (!cells.empty()) {
    const std::size_t comma = cells.find(',');
    int hits = 0;
    if (!readInt(cells.substr(0, comma), hits) || hits < 0 || hits > data.repeats) return std::nullopt;
    data.hits.push_back(hits);
    if (comma == std::string_view::npos) break;
    cells.remove_prefix(comma + 1);
  }
  return data;
}

std::vector<double> rollingRate(const ChartData& data) {
  std::vector<double> rates;
  long long sum = 0;
  for (std::size_t i = 0; i < data.hits.size(); ++i) {
    sum += data.hits[i];
    // Once more than kRollingPeriods periods are summed, the oldest one drops out, so the sum
    // always covers at most the last kRollingPeriods periods.
    if (i >= static_cast<std::size_t>(kRollingPeriods)) sum -= data.hits[i - kRollingPeriods];
    // With repeats 4 and hits {2,4}, the rates are 100·2/(1·4)=50, then 100·6/(2·4)=75.
    const std::size_t periods = i + 1 < static_cast<std::size_t>(kRollingPeriods) ? i + 1 : kRollingPeriods;
    rates.push_back(100.0 * static_cast<double>(sum) / static_cast<double>(periods * static_cast<std::size_t>(data.repeats)));
  }
  return rates;
}

}  // namespace zr::ui
