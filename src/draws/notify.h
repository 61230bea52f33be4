#pragma once
// The new-draw notification window: a small window that slides up into the
// lower right corner of the screen, shows the draw it was opened for,
// puts an announcement of it on the clipboard (unless the player turned that
// off in the system menu) and closes itself after eight seconds.
#include <functional>
#include <memory>
#include <mutex>
#include <string>

#include "platform/services.h"
#include "shell/app.h"
#include "shell/lottery.h"
#include "ui/form_model.h"

namespace zr::draws {

// The text put on the clipboard for a draw.
std::string announcementText(const std::string& period, const std::string& number);
// The same for the lottery of that name (GBK).
std::string announcementText(const std::string& period, const std::string& number, const std::string& lotteryName);

class Notifier {
 public:
  // main: the main window's model (its menu's options); hooks.attachSkin
  // skins each new window.
  Notifier(platform::Services& svc, ui::FormModel& main, const shell::Hooks& hooks)
      : svc_(svc), main_(main), hooks_(hooks) {}
  Notifier(const Notifier&) = delete;
  Notifier& operator=(const Notifier&) = delete;

  // Opens a fresh notification window showing this draw (period and number
  // as the main window's labels show them, GBK); any thread, never waits.
  // The window is created on the UI thread; one that is still showing is
  // closed first.
  void open(std::string period, std::string number);

  // The countdown counter shared by every notification window.
  int countdown();

  // Told on the UI thread of each window as it is made, with the draw it
  // shows (period and number, GBK). Set before the first open().
  void whenShown(std::function<void(const std::string& period, const std::string& number)> listener);
  // Asked after the listener of whenShown: whether something of the system's
  // shows in the lower right corner too (the tray icon's balloon); the
  // window then rests higher, above it. Set before the first open().
  void restAboveWhen(std::function<bool()> cornerTaken);

  // The lottery the window and the announcement name from now on: a
  // lottery other than the built-in one is named under the draw, its period
  // written with its digits.
  void play(shell::Lottery lottery);

 private:
  void showWindow();
  void createWindow(ui::FormModel& form);
  void slideStep(ui::FormModel& form);
  void countdownStep(ui::FormModel& form);

  platform::Services& svc_;
  ui::FormModel& main_;
  const shell::Hooks& hooks_;
  std::mutex mutex_;
  std::shared_ptr<ui::FormModel> window_;  // the window last opened
  int countdown_ = 0;
  int restAbove_ = 180;  // the slide stops once the top edge is this far above the bottom
  std::function<void(const std::string&, const std::string&)> shown_;
  std::function<bool()> cornerTaken_;
  shell::Lottery lottery_ = shell::builtInLottery();
  std::string period_, number_;  // the draw of the window last opened
};

}  // namespace zr::draws
