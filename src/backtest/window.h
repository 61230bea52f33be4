#pragma once
// The history backtest window: P, R and the base seed, 开始 and 停止, the
// progress, the summary, the chart and every plan line, and a copy of the
// lines and the summary. It reads the main window once, when 开始 is
// clicked, and never writes it.
#include <atomic>
#include <functional>
#include <memory>
#include <thread>

#include "backtest/backtest.h"
#include "platform/services.h"
#include "shell/app.h"
#include "shell/tool_window.h"
#include "ui/form_model.h"

namespace zr::backtest {

class BacktestWindow {
 public:
  // The draws a backtest runs over (period, the list's text), oldest first.
  using DrawSource = std::function<std::vector<std::pair<std::string, std::string>>()>;
  // draws: read once when 开始 is clicked; threads: how many searches run
  // side by side.
  BacktestWindow(platform::Services& svc, ui::FormModel& main, const shell::Hooks& hooks, DrawSource draws,
                 int threads);
  // Stops a running backtest and waits for it.
  ~BacktestWindow();
  BacktestWindow(const BacktestWindow&) = delete;
  BacktestWindow& operator=(const BacktestWindow&) = delete;

  // "历史回测…" of the draw list's context menu and of the system menu open
  // the window.
  void install();
  // Opens the window (UI thread); while one is open, no second one opens.
  void open();
  // The window last opened.
  std::shared_ptr<ui::FormModel> window();
  bool running() const { return running_.load(); }

 private:
  void start(const std::shared_ptr<ui::FormModel>& form);
  void work(const std::shared_ptr<ui::FormModel>& form, const Snapshot& snapshot, const Options& options);
  void copy(ui::FormModel& form);

  platform::Services& svc_;
  ui::FormModel& main_;
  const DrawSource draws_;
  const int threads_;
  shell::ToolWindow window_;
  std::thread worker_;  // the running or last backtest
  std::atomic<bool> running_{false};
  std::atomic<bool> stop_{false};
};

}  // namespace zr::backtest
