// Filling the draw list with the longest range the player may ask for: 366
// days of 120 draws (43,920 rows) shown on the main form's model, watched by
// an observer that collects the changes as the window's link does. Also the
// same rows put in one at a time through the model's row calls, as a list
// is filled row by row.
//
//   bench_draw_list --benchmark_repetitions=5 --benchmark_report_aggregates_only=true
#include <benchmark/benchmark.h>

#include <cstdio>
#include <mutex>
#include <string>
#include <vector>

#include "draws/draw_list.h"
#include "platform/fake/test_ui_thread.h"
#include "ui/forms.h"

namespace zr::draws {
namespace {

constexpr int kDays = 366;
constexpr int kDrawsPerDay = 120;

std::vector<DayDraws> year() {
  std::vector<DayDraws> days;
  for (int d = 0; d < kDays; ++d) {
    DayDraws day;
    char date[16];
    std::snprintf(date, sizeof date, "2024-%02d-%02d", 1 + d / 31, 1 + d % 31);
    day.day = date;
    for (int p = 1; p <= kDrawsPerDay; ++p) {
      char period[8], number[8];
      std::snprintf(period, sizeof period, "%03d", p);
      std::snprintf(number, sizeof number, "%05d", (d * kDrawsPerDay + p) * 7919 % 100000);
      day.periods.emplace_back(period);
      day.numbers.emplace_back(number);
    }
    days.push_back(std::move(day));
  }
  return days;
}

// Collects which controls changed how, under a lock, as the window's link does.
class Link final : public ui::ModelObserver {
 public:
  explicit Link(std::size_t controls) : dirty_(controls, 0) {}
  void modelChanged(int ctl, ui::Change what) override {
    std::lock_guard lock(mutex_);
    if (ctl >= 0 && ctl < static_cast<int>(dirty_.size())) dirty_[ctl] |= 1u << static_cast<unsigned>(what);
    ++changes_;
  }
  long long changes() {
    std::lock_guard lock(mutex_);
    return changes_;
  }

 private:
  std::mutex mutex_;
  std::vector<unsigned> dirty_;
  long long changes_ = 0;
};

struct Form {
  Form() { model.setObserver(&link); }
  ~Form() {
    model.setObserver(nullptr);
    ui.shutdown();
  }
  fake::TestUiThread ui;
  ui::FormModel model{ui::mainFormDef(), ui};
  Link link{ui::mainFormDef().controls.size()};
};

void report(benchmark::State& state, Form& form, long long before) {
  state.counters["rows"] = form.model.rowCount(mf::列表_开奖);
  state.counters["changes"] =
      static_cast<double>(form.link.changes() - before) / static_cast<double>(state.iterations());
}

// DrawList::show of the year, as a refill of the list runs it.
void BM_ShowYear(benchmark::State& state) {
  Form form;
  DrawList list;
  const std::vector<DayDraws> days = year();
  const long long before = form.link.changes();
  for (auto _ : state) {
    state.PauseTiming();
    std::vector<DayDraws> copy = days;
    state.ResumeTiming();
    list.show(form.model, std::move(copy));
  }
  report(state, form, before);
}
BENCHMARK(BM_ShowYear)->Unit(benchmark::kMillisecond);

// The year's rows put in one at a time, each scrolled into view.
void BM_RowByRowYear(benchmark::State& state) {
  Form form;
  const std::vector<DayDraws> days = year();
  const long long before = form.link.changes();
  ui::FormModel& model = form.model;
  for (auto _ : state) {
    model.deleteAllRows(mf::列表_开奖);
    for (const DayDraws& d : days) {
      for (std::size_t i = 0; i < d.size(); ++i) {
        const int row = model.appendRow(mf::列表_开奖);
        model.setCell(mf::列表_开奖, row, 0, d.periods[i]);
        model.setCell(mf::列表_开奖, row, 1, listText(d, i));
        model.ensureVisible(mf::列表_开奖, row);
      }
    }
  }
  report(state, form, before);
}
BENCHMARK(BM_RowByRowYear)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace zr::draws

BENCHMARK_MAIN();
