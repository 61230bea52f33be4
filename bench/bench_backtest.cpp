// The history backtest: whole backtests over days of the demo portal's
// draws with the main window's default limits (K = 3, 800 of 1000, window
// 10), on one thread and on one a core, up to three days of a draw history
// with ten searches a period; the last over 30 days of a history (3,600
// periods, R = 10), which must end within a minute on one thread a core;
// and AllHits over the same 30 days, R = 1, one thread a core, with one set
// a search and with the window's three.
//
//   bench_backtest --benchmark_repetitions=5 --benchmark_report_aggregates_only=true
//   bench_backtest --benchmark_filter=BM_Backtest30Days
#include <benchmark/benchmark.h>

#include <algorithm>
#include <atomic>
#include <cstdint>
#include <utility>
#include <vector>

#include "backtest/backtest.h"
#include "platform/fake/test_ui_thread.h"
#include "search/run_search.h"
#include "tools/portal/draw_book.h"
#include "ui/forms.h"

namespace zr::backtest {
namespace {

// The main window as it opens, with the draws of the days up to 2026-12-11.
Snapshot defaultWindow(int days) {
  fake::TestUiThread ui;
  ui::FormModel form(ui::mainFormDef(), ui);
  std::vector<std::pair<std::string, std::string>> draws;
  for (int d = days - 1; d >= 0; --d) {
    const text::Date day = text::addDays(text::Date{2026, 12, 11}, -d);
    for (int period = 1; period <= portal::kDrawsPerDay; ++period)
      draws.emplace_back(portal::periodText(period), portal::drawNumber(day, period).substr(2));
  }
  return Snapshot::of(form, std::move(draws));
}

// Arguments: periods, repeats, threads (0: one a core).
void BM_Backtest(benchmark::State& state) {
  // Two days, or as many as the periods need with a window of 10 before them.
  const Snapshot snapshot = defaultWindow(std::max<int>(2, static_cast<int>((state.range(0) + 10) / 120) + 1));
  const Options options{state.range(0), state.range(1), 20261212};
  const int threads = state.range(2) == 0 ? search::searchThreadsOfThisMachine() : static_cast<int>(state.range(2));
  if (auto why = refusal(snapshot, options)) {
    state.SkipWithError("refused");
    return;
  }
  std::atomic<bool> stop{false};
  long long attempts = 0, hits = 0, trials = 0;
  for (auto _ : state) {
    const Outcome outcome = run(snapshot, options, stop, threads);
    for (const PeriodOutcome& p : outcome.periods) {
      for (const Trial& t : p.trials) {
        attempts += t.attempts;
        hits += t.hit ? 1 : 0;
        ++trials;
      }
    }
  }
  state.counters["attempts/s"] = benchmark::Counter(static_cast<double>(attempts), benchmark::Counter::kIsRate);
  state.counters["hit%"] = trials == 0 ? 0.0 : 100.0 * static_cast<double>(hits) / static_cast<double>(trials);
  state.counters["threads"] = threads;
}
BENCHMARK(BM_Backtest)
    ->Args({30, 1, 1})
    ->Args({30, 1, 0})
    ->Args({120, 10, 1})
    ->Args({120, 10, 0})
    ->Args({360, 10, 0})
    ->UseRealTime()
    ->Unit(benchmark::kMillisecond);
// 30 days of a history: 3,600 periods, 10 searches each, one thread a core.
BENCHMARK(BM_Backtest)
    ->Name("BM_Backtest30Days")
    ->Args({3600, 10, 0})
    ->Iterations(1)
    ->UseRealTime()
    ->Unit(benchmark::kSecond);

// AllHits over 30 days of a history: 3,600 periods, one search each (R = 1),
// one thread a core. The last-three limits: no miss in the last 20 draws
// (取开奖期 20, 取不中期 0–0) with 600 numbers; a period whose window no set
// can meet is refused at once. Argument: K, the sets a search finds: 1 as
// the named workload's search in bench_search, 3 as the main window opens.
void BM_BacktestAllHits(benchmark::State& state) {
  Snapshot snapshot = defaultWindow(31);
  search::ModeRequest& asked = snapshot.request.of(ui::SearchMode::LastThree);
  asked.limits = {};
  asked.window = {true, 20};
  asked.limits.groups[0].misses = {{true, 0}, {true, 0}};
  asked.size = {{true, 600}, {true, 600}};
  asked.setCount = {true, static_cast<std::int32_t>(state.range(0))};
  const Options options{3600, 1, 20261212};
  const int threads = search::searchThreadsOfThisMachine();
  if (auto why = refusal(snapshot, options)) {
    state.SkipWithError("refused");
    return;
  }
  std::atomic<bool> stop{false};
  long long attempts = 0, trials = 0;
  for (auto _ : state) {
    const Outcome outcome = run(snapshot, options, stop, threads);
    for (const PeriodOutcome& p : outcome.periods) {
      for (const Trial& t : p.trials) {
        attempts += t.attempts;
        ++trials;
      }
    }
  }
  state.counters["attempts/s"] = benchmark::Counter(static_cast<double>(attempts), benchmark::Counter::kIsRate);
  state.counters["trials"] = static_cast<double>(trials);
  state.counters["K"] = static_cast<double>(asked.setCount.number);
  state.counters["threads"] = threads;
}
BENCHMARK(BM_BacktestAllHits)->Arg(1)->Arg(3)->Iterations(1)->UseRealTime()->Unit(benchmark::kSecond);

}  // namespace
}  // namespace zr::backtest

BENCHMARK_MAIN();
