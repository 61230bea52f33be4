#include "draws/monitor.h"

#include <algorithm>
#include <mutex>

#include "draws/draw_list.h"
#include "draws/notify.h"
#include "draws/retrieval.h"
#include "plan/plan.h"
#include "resources/resources.h"
#include "search/search.h"
#include "shell/messages.h"
#include "shell/startup.h"
#include "text/bytes.h"
#include "text/dates.h"

namespace zr::draws {

namespace {

// Which of the monitor's workers run. A tick that finds either still running
// is skipped, so a slow portal never piles up checks.
struct MonitorState {
  std::mutex mutex;
  bool checking = false;
  bool refreshing = false;
};

MonitorState& monitorState(shell::App& app) { return app.ext<MonitorState>(); }

void setBusy(shell::App& app, bool MonitorState::*which, bool busy) {
  auto& ms = monitorState(app);
  std::lock_guard lock(ms.mutex);
  ms.*which = busy;
}

// Clears a busy flag when the routine that set it returns.
class BusyUntilReturn {
 public:
  BusyUntilReturn(shell::App& app, bool MonitorState::*which) : app_(app), which_(which) {}
  ~BusyUntilReturn() { setBusy(app_, which_, false); }
  BusyUntilReturn(const BusyUntilReturn&) = delete;
  BusyUntilReturn& operator=(const BusyUntilReturn&) = delete;

 private:
  shell::App& app_;
  bool MonitorState::*which_;
};

void onTick(shell::App& app) {
  {
    auto& ms = monitorState(app);
    std::lock_guard lock(ms.mutex);
    if (ms.checking || ms.refreshing) return;
    ms.checking = true;
  }
  if (!shell::startWorker(app, app.state.monitorWorkerHandle, [&app] { checkForNewDraw(app); })) {
    setBusy(app, &MonitorState::checking, false);
  }
}

void onAutomaticMode(shell::App& app) {
  const int period = shell::pollPeriodMs(app.main().text(mf::编辑框_自动开奖时间));
  // An interval that gives no period stops the timer; saying that automatic
  // mode is on would then be false.
  shell::setStatus(app, shell::kNoticePart, period > 0 ? msg::automaticDrawOn() : msg::pollIntervalInvalid());
  app.main().setTimerPeriod(mf::时钟_自动开奖, period);
}

void onManualMode(shell::App& app) {
  shell::setStatus(app, shell::kNoticePart, msg::manualDrawOn());
  app.main().setTimerPeriod(mf::时钟_自动开奖, 0);
}

void onManualUpdate(shell::App& app) {
  shell::startWorker(app, app.state.retrievalWorkerHandle, [&app] { refreshDrawList(app); });
}

void startRefresh(shell::App& app) {
  setBusy(app, &MonitorState::refreshing, true);
  if (!shell::startWorker(app, app.state.retrievalWorkerHandle, [&app] { refreshOnNewDraw(app); })) {
    setBusy(app, &MonitorState::refreshing, false);
  }
}

}  // namespace

void installMonitor(shell::App& app) {
  auto& form = app.main();
  form.on(mf::按钮_手动更新, ui::Event::Click, [&app] { onManualUpdate(app); });
  form.on(mf::单选框_自动开奖, ui::Event::Click, [&app] { onAutomaticMode(app); });
  form.on(mf::单选框_手动开奖, ui::Event::Click, [&app] { onManualMode(app); });
  form.on(mf::时钟_自动开奖, ui::Event::TimerTick, [&app] { onTick(app); });
}

void checkForNewDraw(shell::App& app) {
  BusyUntilReturn busy(app, &MonitorState::checking);
  auto& form = app.main();
  const text::Date today = app.svc.clock.today();
  form.setText(mf::编辑框_日期_左, text::normaliseDate(text::todayText(text::addDays(today, -1))));
  form.setText(mf::编辑框_日期_右, text::normaliseDate(shell::todayText(app)));
  shell::setStatus(app, shell::kNoticePart, msg::checkingForDraw());

  const RetrievedDraws draws = retrieveDraws(app, text::normaliseDate(form.text(mf::编辑框_日期_左)),
                                             text::normaliseDate(form.text(mf::编辑框_日期_右)));
  // A page that did not come is not a day without draws: the check then
  // decides nothing, and the next tick asks again.
  DrawList& list = drawList(app);
  switch (judgeCheck(list.days(), list.announced(), draws)) {
    case Verdict::NoAnswer:
      shell::setStatus(app, shell::kNoticePart, msg::portalNoAnswer());
      break;
    case Verdict::Nothing:
      shell::setStatus(app, shell::kNoticePart, msg::noNewDraw());
      break;
    case Verdict::Refresh:
      startRefresh(app);
      break;
  }
  shell::finishWorker(app, app.state.monitorWorkerHandle);
}

void refreshOnNewDraw(shell::App& app) {
  BusyUntilReturn busy(app, &MonitorState::refreshing);
  auto& form = app.main();
  shell::setStatus(app, shell::kNoticePart, msg::fetchingDraws());
  form.setEnabled(mf::按钮_手动更新, false);
  const Refill refill = refillDrawList(app, RefillBy::Monitor);
  // Only draws after the last one announced are announced and planned: a
  // refresh that merely filled in older rows, or whose pages came short,
  // finds none. Draws that came while the portal was away each get their
  // plan line, judged on the numbers that were offered for them.
  if (!refill.fresh.empty()) {
    if (form.checked(mf::选择框_声音)) app.svc.sound.playWav(res::chimeWav());
    openNotification(app);
    if (form.checked(mf::选择框1)) {
      for (const Draw& draw : refill.fresh) plan::composePlanLine(app, draw.period, draw.number);
      search::startSearch(app);
    }
  }
  shell::setStatus(app, shell::kNoticePart, refillNotice(refill));
  form.setEnabled(mf::按钮_手动更新, true);
  shell::finishWorker(app, app.state.retrievalWorkerHandle);
}

}  // namespace zr::draws
