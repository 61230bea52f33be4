/*
 * Runs a history backtest from a tool window on a worker thread. open wires the window's buttons;
 * start, on the UI thread, reads the fields and a snapshot of the main window, refuses bad input
 * with a message, then launches work on worker_. work calls run with stop_ as its cancel flag,
 * reports progress through the form, then shows plan lines, summary and chart together. running_
 * and stop_ are atomics shared by both threads.
 */
#include "backtest/window.h"

#include <utility>

#include "shell/messages.h"
#include "text/bytes.h"
#include "text/gbk.h"
#include "ui/chart.h"
#include "ui/forms.h"

namespace zr::backtest {

BacktestWindow::BacktestWindow(platform::Services& svc, ui::FormModel& main, const shell::Hooks& hooks,
                               DrawSource draws, int threads)
    : svc_(svc), main_(main), draws_(std::move(draws)), threads_(threads), window_(svc, hooks, ui::backtestFormDef()) {}

BacktestWindow::~BacktestWindow() {
  // stop_ is raised before the join so run, which is given stop_, can end early instead of the
  // destructor waiting out the whole backtest.
  stop_ = true;
  if (worker_.joinable()) worker_.join();
}

void BacktestWindow::install() {
  for (int item : {mf::菜单_历史回测, mf::菜单_回测}) main_.on(item, ui::Event::Click, [this] { open(); });
}

std::shared_ptr<ui::FormModel> BacktestWindow::window() { return window_.window(); }

void BacktestWindow::open() {
  window_.open(
      [this](const std::shared_ptr<ui::FormModel>& form) {
        // Handlers stored in the form hold only a weak pointer, since a captured shared_ptr would
        // keep the form alive from inside itself; a click after the form is gone does nothing.
        std::weak_ptr<ui::FormModel> weak = form;
        // Closing the window ends its backtest.
        form->on(ui::kForm, ui::Event::Destroying, [this] { stop_ = true; });
        form->on(bf::按钮_开始, ui::Event::Click, [this, weak] {
          if (auto f = weak.lock()) start(f);
        });
        form->on(bf::按钮_停止, ui::Event::Click, [this] { stop_ = true; });
        form->on(bf::按钮_复制, ui::Event::Click, [this, weak] {
          if (auto f = weak.lock()) copy(*f);
        });
      },
      [this](ui::FormModel& f) {
        f.setEnabled(bf::按钮_停止, running_.load());
        f.setEnabled(bf::按钮_开始, !running_.load());
      });
}

// On the UI thread: reads the fields and the main window, and starts the
// backtest unless something is wrong with them.
void BacktestWindow::start(const std::shared_ptr<ui::FormModel>& form) {
  if (running_.load()) return;
  Options options;
  const auto periods = readField(form->text(bf::编辑框_期数));
  const auto repeats = readField(form->text(bf::编辑框_次数));
  const auto seed = readField(form->text(bf::编辑框_种子));
  // Taken once, here, so edits to the main window during the run do not reach it; an empty draws_
  // gives an empty draw list.
  const Snapshot snapshot = Snapshot::of(main_, draws_ ? draws_() : decltype(draws_())());
  options.periods = periods.value_or(-1);
  options.repeats = repeats.value_or(-1);
  std::optional<std::string> why = refusal(snapshot, options);
  // The seed is judged only after refusal passes, so refusal's message wins; it must fit 32 bits:
  // 4294967295 passes, 4294967296 is refused.
  if (!why && (!seed || *seed > 0xFFFFFFFFLL)) why = msg::backtestBadSeed();
  if (why) {
    form->setText(bf::标签_提示, *why);
    return;
  }
  options.seed = static_cast<std::uint32_t>(*seed);

  // Assigning to a joinable std::thread terminates the program, so the last worker is joined
  // first; running_ is already false, so it is ending.
  if (worker_.joinable()) worker_.join();  // the last one has ended
  stop_ = false;
  running_ = true;
  form->setEnabled(bf::按钮_开始, false);
  form->setEnabled(bf::按钮_停止, true);
  form->setText(bf::标签_提示, msg::backtestRunning());
  form->setText(bf::编辑框_摘要, "");
  form->setText(bf::编辑框_计划, "");
  form->setText(bf::图表, "");
  form->setText(bf::进度条, "0/" + text::formatInt(options.periods));
  form->setText(bf::标签_进度, msg::backtestProgress(0, options.periods));
  // The thread captures the form's shared_ptr, the snapshot and the options by value, so it owns
  // its inputs and keeps the form alive if the window closes.
  worker_ = std::thread([this, form, snapshot, options] { work(form, snapshot, options); });
}

// The backtest's own thread.
void BacktestWindow::work(const std::shared_ptr<ui::FormModel>& form, const Snapshot& snapshot,
                          const Options& options) {
  const Outcome outcome = run(snapshot, options, stop_, threads_, &svc_.process, [&](long long done) {
    form->setText(bf::进度条, text::formatInt(done) + "/" + text::formatInt(options.periods));
    form->setText(bf::标签_进度, msg::backtestProgress(done, options.periods));
  });
  const Summary summary = summarize(outcome, snapshot.search());
  ui::ChartData chart;
  chart.repeats = static_cast<int>(options.repeats);
  chart.randomRate = summary.randomRate;
  for (const PeriodOutcome& p : outcome.periods) {
    int hits = 0;
    // One chart value per finished period: how many of its trials hit, e.g. 2 for trials hit,
    // missed, hit.
    for (const Trial& t : p.trials) hits += t.hit ? 1 : 0;
    chart.hits.push_back(hits);
  }
  // Every text made first, then shown.
  const auto done = static_cast<long long>(outcome.periods.size());
  const std::string lines = planLinesText(outcome);
  // done is the count of finished periods, below options.periods after a stop; with none finished
  // the summary and chart stay empty.
  const std::string summaryLines = done > 0 ? summaryText(summary) : std::string();
  const std::string chartText = done > 0 ? ui::encodeChart(chart) : std::string();
  form->setText(bf::进度条, text::formatInt(done) + "/" + text::formatInt(options.periods));
  form->setText(bf::标签_进度, msg::backtestProgress(done, options.periods));
  form->setText(bf::编辑框_计划, lines);
  form->setText(bf::编辑框_摘要, summaryLines);
  form->setText(bf::图表, chartText);
  form->setText(bf::标签_提示, outcome.stopped ? msg::backtestStopped(done) : msg::backtestFinished());
  form->setEnabled(bf::按钮_停止, false);
  form->setEnabled(bf::按钮_开始, true);
  // Cleared last, after every text and button is set, so start refuses a new run until this one's
  // output is all shown.
  running_ = false;
}

void BacktestWindow::copy(ui::FormModel& form) {
  const std::string lines = form.text(bf::编辑框_计划);
  const std::string summary = form.text(bf::编辑框_摘要);
  if (lines.empty() && summary.empty()) return;
  if (svc_.clipboard.setText(lines + "\r\n" + summary)) form.setText(bf::标签_提示, msg::backtestCopied());
}

}  // namespace zr::backtest
