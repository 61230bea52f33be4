#include "draws/tray_icon.h"

#include <utility>

#include "shell/messages.h"
#include "ui/forms.h"

namespace zr::draws {

std::string trayTipOf(const ui::FormModel& main, const LatestDraw& latest, const shell::Lottery& lottery) {
  std::string monitor;
  if (!main.checked(mf::单选框_自动开奖)) {
    monitor = msg::trayManual();
  } else if (const int periodMs = main.timerPeriod(mf::时钟_自动开奖); periodMs > 0) {
    monitor = msg::trayWatching(periodMs / 1000);
  } else {
    monitor = msg::trayAutomaticOff();
  }
  if (lottery.builtIn) return msg::trayTip(latest.period, latest.number, monitor);
  return msg::trayTipOf(lottery.name, shell::normalPeriod(lottery, latest.period), latest.number, monitor);
}

void TrayIcon::play(shell::Lottery lottery) {
  lottery_ = std::move(lottery);
  if (!tip_.empty()) showTip();
}

void TrayIcon::showTip() {
  std::string tip = trayTipOf(main_, list_.latestDraw(), lottery_);
  // A refresh sets both labels, mostly to what they held.
  if (tip == tip_) return;
  tip_ = std::move(tip);
  tray_.setTip(tip_);
}

void TrayIcon::install() {
  main_.on(ui::kForm, ui::Event::Created, [this] {
    tray_.setMinimiseToTray(main_.checked(mf::菜单_最小化到托盘));
    showTip();
  });
  // The labels change as the latest draw does: a change of them is the
  // moment to read it again.
  for (int label : {mf::标签_最新一期期号, mf::标签_最新一期号码}) {
    main_.on(label, ui::Event::TextChanged, [this] { showTip(); });
  }
  // After the monitor's own handlers, which set the poll timer.
  for (int mode : {mf::单选框_自动开奖, mf::单选框_手动开奖}) {
    main_.on(mode, ui::Event::Click, [this] { showTip(); });
  }
  main_.on(mf::菜单_最小化到托盘, ui::Event::Click,
           [this] { tray_.setMinimiseToTray(main_.checked(mf::菜单_最小化到托盘)); });
}

void TrayIcon::announce(const std::string& period, const std::string& number) {
  // In sight, the notification window says it well enough.
  balloonShown_ = tray_.mainWindowMinimised();
  if (!balloonShown_) return;
  tray_.flashMainWindow();
  if (lottery_.builtIn) {
    tray_.balloon(msg::newDrawBalloonTitle(), msg::newDrawBalloon(period, number));
  } else {
    tray_.balloon(msg::newDrawBalloonTitleOf(lottery_.name),
                  msg::newDrawBalloon(shell::normalPeriod(lottery_, period), number));
  }
}

void TrayIcon::remove() {
  tray_.remove();
  tip_.clear();
}

}  // namespace zr::draws
