#include "draws/notify.h"

#include <mutex>
#include <utility>

#include "shell/messages.h"
#include "text/gbk.h"
#include "ui/forms.h"

namespace zr::draws {

namespace {

constexpr int kSlideStep = 20;         // pixels per tick of 时钟_滑入
constexpr int kRestAboveBottom = 180;  // the slide stops once the top edge is above this
// Room left below the window for a balloon over the notification area: a
// balloon (or the toast that stands for it) is about 110 pixels high and
// stands on the taskbar.
constexpr int kBalloonRoom = 160;
constexpr int kLifeSeconds = 8;

}  // namespace

void Notifier::createWindow(ui::FormModel& form) {
  if (hooks_.attachSkin) hooks_.attachSkin();

  std::string shownPeriod, number;
  shell::Lottery lottery;
  {
    std::lock_guard lock(mutex_);
    shownPeriod = period_;
    number = number_;
    lottery = lottery_;
  }
  const std::string period = lottery.builtIn ? shownPeriod : shell::normalPeriod(lottery, shownPeriod);
  form.setText(nf::标签_最新一期期号, period);
  form.setText(nf::标签_最新一期号码, number);
  if (!lottery.builtIn) form.setText(nf::标签_理性购彩, msg::notifyLotteryLine(lottery.name));

  // With the copy turned off the clipboard stays the player's, and the
  // window does not claim the copy.
  if (main_.checked(mf::菜单_新开奖复制)) {
    svc_.clipboard.setText(announcementText(period, number, lottery.name));
  } else {
    form.setText(nf::标签_已复制, std::string());
  }

  // Just below the bottom edge, right edge on the screen's right edge.
  const platform::ScreenSize screen = svc_.windows.screenSize();
  form.move(screen.width - form.def().w, screen.height);

  std::function<void(const std::string&, const std::string&)> shown;
  std::function<bool()> cornerTaken;
  {
    std::lock_guard lock(mutex_);
    countdown_ = 0;
    shown = shown_;
    cornerTaken = cornerTaken_;
  }
  if (shown) shown(period, number);
  const int restAbove = kRestAboveBottom + (cornerTaken && cornerTaken() ? kBalloonRoom : 0);
  std::lock_guard lock(mutex_);
  restAbove_ = restAbove;
}

void Notifier::slideStep(ui::FormModel& form) {
  int restAbove;
  {
    std::lock_guard lock(mutex_);
    restAbove = restAbove_;
  }
  const ui::Point at = form.position();
  form.move(at.x, at.y - kSlideStep);
  if (at.y - kSlideStep < svc_.windows.screenSize().height - restAbove) form.setTimerPeriod(nf::时钟_滑入, 0);
}

void Notifier::countdownStep(ui::FormModel& form) {
  int count;
  {
    std::lock_guard lock(mutex_);
    count = ++countdown_;
  }
  form.setText(nf::标签_倒计时, msg::closingIn(kLifeSeconds - count));
  if (count >= kLifeSeconds) form.close();
}

// On the UI thread.
void Notifier::showWindow() {
  auto form = std::make_shared<ui::FormModel>(ui::notifyFormDef(), svc_.ui);
  std::shared_ptr<ui::FormModel> previous;
  {
    std::lock_guard lock(mutex_);
    previous = std::exchange(window_, form);
  }
  // A second draw replaces the window still showing instead of stacking a
  // second one on top of it and sharing its countdown.
  if (previous && previous->isOpen()) previous->close();

  // The handlers live in the form, so they hold it weakly.
  std::weak_ptr<ui::FormModel> weak = form;
  form->on(ui::kForm, ui::Event::Created, [this, weak] {
    auto f = weak.lock();
    if (!f) return;
    createWindow(*f);
    // Shown only once it stands at its place below the screen.
    svc_.windows.showForm(f, /*topmostNoActivate=*/true);
  });
  form->on(nf::时钟_滑入, ui::Event::TimerTick, [this, weak] {
    if (auto f = weak.lock()) slideStep(*f);
  });
  form->on(nf::时钟_倒计时, ui::Event::TimerTick, [this, weak] {
    if (auto f = weak.lock()) countdownStep(*f);
  });
  form->open();
}

void Notifier::open(std::string period, std::string number) {
  {
    std::lock_guard lock(mutex_);
    period_ = std::move(period);
    number_ = std::move(number);
  }
  svc_.ui.post([this] { showWindow(); });
}

int Notifier::countdown() {
  std::lock_guard lock(mutex_);
  return countdown_;
}

void Notifier::restAboveWhen(std::function<bool()> cornerTaken) {
  std::lock_guard lock(mutex_);
  cornerTaken_ = std::move(cornerTaken);
}

void Notifier::whenShown(std::function<void(const std::string& period, const std::string& number)> listener) {
  std::lock_guard lock(mutex_);
  shown_ = std::move(listener);
}

void Notifier::play(shell::Lottery lottery) {
  std::lock_guard lock(mutex_);
  lottery_ = std::move(lottery);
}

std::string announcementText(const std::string& period, const std::string& number) {
  return announcementText(period, number, shell::builtInLottery().name);
}

std::string announcementText(const std::string& period, const std::string& number, const std::string& lotteryName) {
  return "[Quovix] <" + period + GBK("期>-") + lotteryName + "-<" + number + "> [Quovix]";
}

}  // namespace zr::draws
