// The draws' statistics at the sizes a player meets:
//
//   BM_ValueTable/3 and /2: the 遗漏冷热 window's table over two years of a
//     120-a-day history (87,600 draws), from the history to the list's rows:
//     the range read from the history, the table, 冷热 and the rows sorted.
//   BM_TrendOpen: the 走势图 window's chart over a month of a 1,440-a-day
//     lottery (43,200 draws): the range read from the history and the chart
//     made (every mark, every column's hits and counts).
//   BM_TrendFrame: the core's part of one frame of that chart, the
//     omissions of 40 rows in sight at a place far from the start.
//
//   bench_stats --benchmark_repetitions=5 --benchmark_report_aggregates_only=true
#include <benchmark/benchmark.h>

#include <cstdint>
#include <numeric>
#include <string>
#include <vector>

#include "draws/history.h"
#include "platform/fake/memory_file_system.h"
#include "stats/stats.h"
#include "stats/trend.h"
#include "stats/windows.h"
#include "text/dates.h"
#include "ui/trend_chart.h"

namespace zr::stats {
namespace {

const text::Date kFirstDay{2025, 1, 1};

std::string padded(int value, std::size_t width) {
  std::string text = std::to_string(value);
  return std::string(width - text.size(), '0') + text;
}

// days of perDay draws each, numbers from a fixed pseudo-random sequence.
std::vector<draws::HistoryDraw> drawsOf(int days, int perDay) {
  std::uint64_t state = 0x2545F4914F6CDD1DULL;
  std::vector<draws::HistoryDraw> out;
  out.reserve(static_cast<std::size_t>(days) * perDay);
  const std::size_t width = perDay > 999 ? 4 : 3;
  for (int d = 0; d < days; ++d) {
    const std::string day = text::dayText(text::addDays(kFirstDay, d));
    for (int period = 1; period <= perDay; ++period) {
      state ^= state << 13;
      state ^= state >> 7;
      state ^= state << 17;
      out.push_back({day, padded(period, width), padded(static_cast<int>(state % 100000), 5), "site"});
    }
  }
  return out;
}

struct Loaded {
  fake::MemoryFileSystem files;
  draws::History history{files, "h.csv"};
  std::string first, last;
  Loaded(int days, int perDay) {
    history.add(drawsOf(days, perDay));
    first = text::dayText(kFirstDay);
    last = text::dayText(text::addDays(kFirstDay, days - 1));
  }
};

Loaded& twoYears() {
  static Loaded loaded(730, 120);
  return loaded;
}

Loaded& monthOf1440() {
  static Loaded loaded(30, 1440);
  return loaded;
}

void BM_ValueTable(benchmark::State& state) {
  Loaded& h = twoYears();
  const Position p = state.range(0) == 3 ? lastThree() : lastTwo();
  std::size_t rows = 0, drawn = 0;
  for (auto _ : state) {
    std::vector<Digits> digits;
    for (const draws::HistoryDraw& d : h.history.between(h.first, h.last)) {
      if (const auto x = digitsOf(d.number)) digits.push_back(*x);
    }
    const auto table = valueTable(digits, p, 30);
    const auto heat = heatOf(table);
    std::vector<std::size_t> order(table.size());
    std::iota(order.begin(), order.end(), std::size_t{0});
    sortOmission(order, table, heat, 2, true);
    const auto shown = omissionRows(table, heat, p);
    rows = shown.size();
    drawn = digits.size();
    benchmark::DoNotOptimize(shown.data());
  }
  state.counters["draws"] = static_cast<double>(drawn);
  state.counters["rows"] = static_cast<double>(rows);
}
BENCHMARK(BM_ValueTable)->Arg(3)->Arg(2)->Unit(benchmark::kMillisecond);

void BM_TrendOpen(benchmark::State& state) {
  Loaded& h = monthOf1440();
  int rows = 0;
  for (auto _ : state) {
    std::vector<std::pair<std::string, std::string>> draws;
    for (draws::HistoryDraw& d : h.history.between(h.first, h.last)) draws.emplace_back(d.period, d.number);
    const ui::TrendChart chart = trendChart(draws, lastThree());
    rows = chart.rows();
    benchmark::DoNotOptimize(chart.marks.data());
  }
  state.counters["rows"] = rows;
}
BENCHMARK(BM_TrendOpen)->Unit(benchmark::kMillisecond);

void BM_TrendFrame(benchmark::State& state) {
  Loaded& h = monthOf1440();
  std::vector<std::pair<std::string, std::string>> draws;
  for (draws::HistoryDraw& d : h.history.between(h.first, h.last)) draws.emplace_back(d.period, d.number);
  const ui::TrendChart chart = trendChart(draws, lastThree());
  int top = 0;
  for (auto _ : state) {
    top = (top + 7919) % (chart.rows() - 42);
    const auto cells = ui::visibleOmissions(chart, top, 42);
    benchmark::DoNotOptimize(cells.data());
  }
}
BENCHMARK(BM_TrendFrame)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace zr::stats

BENCHMARK_MAIN();
