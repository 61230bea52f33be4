#pragma once
// The whole program: the App that every subsystem stands on, and each
// subsystem's own state, made here and kept for the program's life. Each
// subsystem is handed the parts of the App it uses and nothing else.
#include "backtest/window.h"
#include "conditions/schemes.h"
#include "draws/draw_list.h"
#include "draws/export_window.h"
#include "draws/history.h"
#include "draws/import_window.h"
#include "draws/monitor.h"
#include "draws/notify.h"
#include "draws/sources_window.h"
#include "draws/tray_icon.h"
#include "guide/guide.h"
#include "plan/plan_file.h"
#include "plan/restore_window.h"
#include "resources/resources.h"
#include "search/counters.h"
#include "search/search.h"
#include "shell/app.h"
#include "shell/lottery.h"
#include "shell/lottery_menu.h"
#include "shell/paths.h"
#include "stats/windows.h"

namespace zr::app {

class Program {
 public:
  // home: where start-up found the program's files (the App's file service
  // already maps them there); away from drive D: the notice says where.
  explicit Program(shell::App& app, shell::FileHome home = {});
  Program(const Program&) = delete;
  Program& operator=(const Program&) = delete;

  // Installs every handler and start-up hook on the main form; then
  // app.main().open() starts the program.
  void install();

  // Plays another lottery (UI thread): its sources, its plan file, its
  // history in the list, remembered in the settings file's [选项].
  void play(const shell::Lottery& chosen);

  shell::App& app;
  shell::FileHome home;
  // The lottery played, as the settings file remembers it.
  shell::LotteryChoice lottery{shell::chosenLottery(app.svc.files.readFile(shell::settingsFilePath()).value_or(""))};
  plan::PlanFile planFile{app.svc, app.main(), shell::planPathOf(lottery.current()),
                          plan::planBackupPrefixOf(lottery.current())};
  draws::History history{app.svc.files, shell::historyPathOf(lottery.current()), lottery.current()};
  draws::DrawList drawList{&history};
  draws::Notifier notifier{app.svc, app.main(), app.hooks};
  search::Searches searches{app.svc, app.main(), drawList, app.workers};
  search::CurrentResult currentResult;  // what the result box shows, for the plan lines
  draws::SourcesWindow sourcesWindow{app.svc, app.main(), app.workers, app.hooks};
  draws::NetworkSettingsFile network{app.svc.files};
  draws::Monitor monitor{app.svc, network, app.main(), app.workers, drawList, notifier, searches, currentResult};
  backtest::BacktestWindow backtestWindow{app.svc, app.main(), app.hooks,
                                          [this] { return draws::backtestDraws(drawList); },
                                          search::searchThreadsOfThisMachine()};
  draws::ImportWindow importWindow{app.svc, app.main(), app.workers, app.hooks, drawList, history};
  draws::ExportWindow exportWindow{app.svc, app.main(), app.hooks, history, drawList};
  guide::GuideWindow guideWindow{app.svc, app.main(), app.hooks, res::guideMarkdown()};
  draws::TrayIcon trayIcon{app.svc.tray, app.main(), drawList};
  plan::RestoreWindow restoreWindow{app.svc, app.main(), app.hooks, planFile};
  conditions::Schemes schemes{app.svc, app.main(), app.hooks};
  stats::TrendWindow trendWindow{app.svc, app.main(), app.hooks, history, drawList};
  stats::OmissionWindow omissionWindow{app.svc, app.main(), app.hooks, history, drawList};
  stats::PlanRecordWindow planRecordWindow{app.svc, app.main(), app.hooks};
  shell::LotteryMenu lotteryMenu{app.svc.files, app.main()};
};

}  // namespace zr::app
