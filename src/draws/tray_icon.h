#pragma once
// The program's icon in the notification area: its tip tells the latest draw
// as the main window shows it and what the draw monitor does; a new draw
// that comes while the main window is minimised flashes its taskbar button
// and shows a balloon over the icon. The option 最小化到托盘 of the system
// menu hides the minimised window in the tray.
#include <string>

#include "draws/draw_list.h"
#include "platform/services.h"
#include "shell/lottery.h"
#include "ui/form_model.h"

namespace zr::draws {

// The icon's tip for the latest draw and the main window's draw mode (GBK);
// a lottery other than the built-in one is named, its period written with its
// digits.
std::string trayTipOf(const ui::FormModel& main, const LatestDraw& latest,
                      const shell::Lottery& lottery = shell::builtInLottery());

class TrayIcon {
 public:
  TrayIcon(platform::Tray& tray, ui::FormModel& main, const DrawList& list) : tray_(tray), main_(main), list_(list) {}
  TrayIcon(const TrayIcon&) = delete;
  TrayIcon& operator=(const TrayIcon&) = delete;

  // Shows the icon once the main window is made (after the options are
  // read), and keeps its tip and the tray option up to date.
  void install();

  // UI thread: a new draw's notification opened with this draw.
  void announce(const std::string& period, const std::string& number);
  // UI thread: the lottery played from now on, which the tip and the
  // balloon name.
  void play(shell::Lottery lottery);
  // UI thread: whether the last announce showed a balloon.
  bool balloonShown() const { return balloonShown_; }

  // UI thread: the program ends.
  void remove();

 private:
  void showTip();

  platform::Tray& tray_;
  ui::FormModel& main_;
  const DrawList& list_;
  std::string tip_;  // the tip last set; UI thread
  bool balloonShown_ = false;
  shell::Lottery lottery_ = shell::builtInLottery();  // UI thread
};

}  // namespace zr::draws
