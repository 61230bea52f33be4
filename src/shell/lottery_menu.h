#pragma once
// The system menu's submenu 彩种: the lotteries that can be played (the
// built-in one first, then those of the settings file in its order), the one
// played checked; choosing one plays it, in one click. The status bar's
// fourth part names the lottery played.
#include <functional>
#include <vector>

#include "platform/services.h"
#include "shell/lottery.h"
#include "ui/form_model.h"

namespace zr::shell {

class LotteryMenu {
 public:
  LotteryMenu(platform::FileSystem& files, ui::FormModel& main) : files_(files), main_(main) {}
  LotteryMenu(const LotteryMenu&) = delete;
  LotteryMenu& operator=(const LotteryMenu&) = delete;

  // current: the lottery played; play: what choosing another one does (UI
  // thread). The rows are read as the main window is created.
  void install(std::function<Lottery()> current, std::function<void(const Lottery&)> play);

  // Reads the settings file's lotteries again and shows them, and the one
  // played (UI thread): after a choice, or after the settings file changed.
  void refresh();

 private:
  void choose();

  platform::FileSystem& files_;
  ui::FormModel& main_;
  std::function<Lottery()> current_;
  std::function<void(const Lottery&)> play_;
  std::vector<Lottery> lotteries_;  // the submenu's rows; UI thread
};

}  // namespace zr::shell
