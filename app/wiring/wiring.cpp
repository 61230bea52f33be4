#include "app/wiring/wiring.h"

#include "conditions/options.h"
#include "conditions/settings.h"
#include "draws/manual_entry.h"
#include "draws/retrieval.h"
#include "plan/plan.h"
#include "resources/resources.h"
#include "search/counters.h"
#include "shell/about.h"
#include "shell/messages.h"
#include "shell/skin.h"

namespace zr::app {

Program::Program(shell::App& theApp, shell::FileHome fileHome) : app(theApp), home(std::move(fileHome)) {}

void Program::play(const shell::Lottery& chosen) {
  lottery.set(chosen);
  network.play(chosen.builtIn ? std::string() : chosen.name);
  notifier.play(chosen);
  trayIcon.play(chosen);
  planFile.switchTo(shell::planPathOf(chosen), plan::planBackupPrefixOf(chosen));
  restoreWindow.refresh();
  lotteryMenu.refresh();
  const bool saved = conditions::rewriteSettingsFile(
      app.svc.files, [&chosen](std::string_view bytes) { return shell::writeChosenLottery(bytes, chosen); });
  app.main().setStatus(shell::kNoticePart, saved ? msg::lotteryChosen(chosen.name) : msg::lotteryNotSaved());
  // The list is filled anew from the lottery's history, then from its sources.
  app.workers.start(shell::Job::Retrieval, [this, chosen] {
    {
      std::lock_guard fill(drawList.fillMutex());
      history.reset(shell::historyPathOf(chosen), chosen);
      drawList.clear(app.main());
    }
    draws::showHistory(app.main(), drawList);
    draws::refreshDrawList(app.svc, network, app.main(), drawList);
  });
}

void Program::install() {
  {
    // The lottery the settings file remembers.
    const shell::Lottery played = lottery.current();
    network.play(played.builtIn ? std::string() : played.name);
    notifier.play(played);
    trayIcon.play(played);
  }
  app.hooks.attachSkin = [] { shell::processSkinEngine().attach(res::skinData()); };
  app.hooks.detachSkin = [] { shell::processSkinEngine().detach(); };
  app.hooks.retrievalRoutine = [this] {
    // The history's draws first, so that a start without the sites has
    // draws to search on; then the sites are asked.
    draws::showHistory(app.main(), drawList);
    draws::refreshDrawList(app.svc, network, app.main(), drawList);
    // Last, so that the first start's notice says where the sources are set.
    sourcesWindow.hintWhenUnset();
  };
  app.hooks.planText = [this] { return planFile.load(); };
  app.hooks.beforeExit = [this] {
    planFile.flush();
    trayIcon.remove();
  };
  // What start-up has to say in place of the retrieval's success: a settings
  // file that cannot be read, the remembered 方案 that could not be shown,
  // the folder of the files when it is not drive D:.
  app.hooks.startupNotice = [this]() -> std::string {
    if (!app.svc.files.readFile(shell::settingsFilePath()) && app.svc.files.exists(shell::settingsFilePath()))
      return msg::settingsUnreadableAtStart();
    if (std::string notice = schemes.startNotice(); !notice.empty()) return notice;
    return home.fallback ? msg::planKeptIn(home.folder) : std::string();
  };
  // The remembered options and 方案 before anything reads them: the draw
  // mode and its interval as the window starts its timer, the tray's icon,
  // the search and its boxes.
  conditions::installOptions(app.svc, app.main());
  draws::installDayRange(app.svc.clock, app.main(), drawList);
  schemes.install();
  shell::installShell(app);
  // Each subsystem adds its install call below, one line each.
  monitor.install();
  searches.install();
  search::installCounters(app.main(), app.svc.clipboard, currentResult, plan::planCopyText);
  planFile.install();
  conditions::installSettings(app.svc, app.main());
  plan::installPlan(app.main(), app.svc.clipboard,
                    {[this] { return lottery.current(); }, [this] { return drawList.latestDraw().period; },
                     [this] { return currentResult.numbers(); }});
  draws::installManualEntry(app.svc.clock, app.main(), {searches.latest(), currentResult}, drawList);
  draws::installListPosition(app.main(), drawList);
  sourcesWindow.install();
  sourcesWindow.onPlay([this] { return lottery.current().name; },
                       [this](const shell::Lottery& chosen) { play(chosen); });
  sourcesWindow.whenSaved([this] { lotteryMenu.refresh(); });
  lotteryMenu.install([this] { return lottery.current(); }, [this](const shell::Lottery& chosen) { play(chosen); });
  backtestWindow.install();
  importWindow.install();
  exportWindow.install();
  shell::installAbout(app.svc.dialogs, app.main());
  guideWindow.install();
  trayIcon.install();
  notifier.whenShown(
      [this](const std::string& period, const std::string& number) { trayIcon.announce(period, number); });
  notifier.restAboveWhen([this] { return trayIcon.balloonShown(); });
  restoreWindow.install();
  trendWindow.install();
  omissionWindow.install();
  planRecordWindow.install();
}

}  // namespace zr::app
