#include "draws/monitor.h"

#include "draws/retrieval.h"
#include "plan/plan.h"
#include "resources/resources.h"
#include "shell/messages.h"
#include "shell/startup.h"
#include "text/bytes.h"
#include "text/dates.h"

namespace zr::draws {

// Clears a busy flag when the routine that set it returns.
class Monitor::BusyUntilReturn {
 public:
  BusyUntilReturn(Monitor& monitor, bool Busy::*which) : monitor_(monitor), which_(which) {}
  ~BusyUntilReturn() { monitor_.setBusy(which_, false); }
  BusyUntilReturn(const BusyUntilReturn&) = delete;
  BusyUntilReturn& operator=(const BusyUntilReturn&) = delete;

 private:
  Monitor& monitor_;
  bool Busy::*which_;
};

void Monitor::setBusy(bool Busy::*which, bool busy) {
  std::lock_guard lock(mutex_);
  busy_.*which = busy;
}

RetrievalOptions Monitor::askingOptions() {
  std::lock_guard lock(mutex_);
  RetrievalOptions options;
  if (preferred_.since == svc_.clock.today()) options.firstSource = preferred_.source;
  return options;
}

void Monitor::rememberSource(int lastSource) {
  std::lock_guard lock(mutex_);
  preferred_ = {lastSource > 0 ? lastSource : 0, svc_.clock.today()};
}

void Monitor::onTick() {
  {
    std::lock_guard lock(mutex_);
    if (busy_.checking || busy_.refreshing) return;
    busy_.checking = true;
  }
  if (!workers_.start(shell::Job::Monitor, [this] { checkForNewDraw(); })) setBusy(&Busy::checking, false);
}

void Monitor::onAutomaticMode() {
  const int period = shell::pollPeriodMs(form_.text(mf::编辑框_自动开奖时间));
  // An interval that gives no period stops the timer; saying that automatic
  // mode is on would then be false.
  form_.setStatus(shell::kNoticePart, period > 0 ? msg::automaticDrawOn() : msg::pollIntervalInvalid());
  form_.setTimerPeriod(mf::时钟_自动开奖, period);
}

void Monitor::onManualMode() {
  form_.setStatus(shell::kNoticePart, msg::manualDrawOn());
  form_.setTimerPeriod(mf::时钟_自动开奖, 0);
}

void Monitor::onManualUpdate() {
  workers_.start(shell::Job::Retrieval, [this] { refreshDrawList(svc_, network_, form_, list_); });
}

void Monitor::startRefresh() {
  setBusy(&Busy::refreshing, true);
  if (!workers_.start(shell::Job::Retrieval, [this] { refreshOnNewDraw(); })) {
    setBusy(&Busy::refreshing, false);
  }
}

void Monitor::install() {
  form_.on(mf::按钮_手动更新, ui::Event::Click, [this] { onManualUpdate(); });
  form_.on(mf::单选框_自动开奖, ui::Event::Click, [this] { onAutomaticMode(); });
  form_.on(mf::单选框_手动开奖, ui::Event::Click, [this] { onManualMode(); });
  form_.on(mf::时钟_自动开奖, ui::Event::TimerTick, [this] { onTick(); });
}

void Monitor::checkForNewDraw() {
  BusyUntilReturn busy(*this, &Busy::checking);
  // A check asks for yesterday and today, and the date boxes show it.
  const DayRange range = yesterdayAndToday(svc_.clock.today());
  const std::string& from = range.from;
  const std::string& to = range.to;
  list_.showRange(form_, range);
  form_.setStatus(shell::kNoticePart, msg::checkingForDraw());

  const std::vector<DayDraws> held = list_.days();
  RetrievalOptions options = askingOptions();
  options.held = [&held](const std::string& day) { return heldCount(held, day); };
  // Yesterday is not asked again once the history holds it whole.
  const RetrievedDraws draws = retrieveDraws(svc_, network_, list_.history(), dayList(from, to), options);
  rememberSource(lastDaySource(draws));
  // A page that did not come is not a day without draws: the check then
  // decides nothing, and the next tick asks again.
  switch (judgeCheck(list_.days(), list_.announced(), draws)) {
    case CheckOutcome::NoAnswer:
      form_.setStatus(shell::kNoticePart, msg::portalNoAnswer());
      break;
    case CheckOutcome::Nothing:
      form_.setStatus(shell::kNoticePart, msg::noNewDraw() + msg::fromSources(otherSourcesUsed(draws)));
      break;
    case CheckOutcome::Refresh:
      startRefresh();
      break;
  }
}

void Monitor::refreshOnNewDraw() {
  BusyUntilReturn busy(*this, &Busy::refreshing);
  form_.setStatus(shell::kNoticePart, msg::fetchingDraws());
  form_.setEnabled(mf::按钮_手动更新, false);
  const Refill refill = refillDrawList(svc_, network_, form_, list_, RefillBy::Monitor, askingOptions());
  rememberSource(refill.lastSource);
  // Only draws after the last one announced are announced and planned: a
  // refresh that merely filled in older rows, or whose pages came short,
  // finds none. Draws that came while the portal was away each get their
  // plan line, judged on the numbers that were offered for them.
  if (!refill.fresh.empty()) {
    if (form_.checked(mf::选择框_声音)) svc_.sound.playWav(res::chimeWav());
    const LatestDraw latest = list_.latestDraw();
    notifier_.open(latest.period, latest.number);
    if (form_.checked(mf::选择框_自动更新计划)) {
      for (const Draw& draw : refill.fresh)
        plan::composePlanLine(form_, {searches_.latest(), result_}, draw.period, draw.number, draw.day);
      searches_.start();
    }
  }
  form_.setStatus(shell::kNoticePart, refillNotice(refill));
  form_.setEnabled(mf::按钮_手动更新, true);
}

}  // namespace zr::draws
