#pragma once
// The windows of the draws' statistics, each opened from the main window's
// menus, one at a time: 走势图 (the trend chart), 遗漏冷热 (the value table)
// and 计划战绩 (the plan area's record). Each reads the history or the plan
// area when it opens and when what it shows changes, and never writes the
// main window.
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "draws/draw_list.h"
#include "draws/history.h"
#include "platform/services.h"
#include "shell/app.h"
#include "shell/tool_window.h"
#include "stats/stats.h"
#include "ui/form_model.h"
#include "ui/trend_chart.h"

namespace zr::stats {

// The position the main window plays: the last-two mode's for the last-two
// search, else the last-three mode's (位置).
Position playedPosition(const ui::FormModel& main);

class TrendWindow {
 public:
  TrendWindow(platform::Services& svc, ui::FormModel& main, const shell::Hooks& hooks, const draws::History& history,
              const draws::DrawList& list);
  ~TrendWindow();
  TrendWindow(const TrendWindow&) = delete;
  TrendWindow& operator=(const TrendWindow&) = delete;

  // 走势图… of the draw list's context menu and of the system menu open the
  // window; a new draw redraws an open one.
  void install();
  void open();
  std::shared_ptr<ui::FormModel> window();

 private:
  void show(ui::FormModel& form);
  void control(ui::FormModel& form);
  void ask(ui::FormModel& form, bool save);
  void received(ui::FormModel& form, const ui::Picture& picture);

  platform::Services& svc_;
  ui::FormModel& main_;
  const draws::History& history_;
  const draws::DrawList& list_;  // the range its day boxes start from
  shell::ToolWindow window_;
  // The UI thread's alone.
  int id_ = 0;    // the chart shown, 0 before one is
  int shot_ = 0;  // pictures asked for
  bool saving_ = false;
  std::string path_;  // where the picture asked for goes, when saving
  std::string first_, last_;
};

class OmissionWindow {
 public:
  OmissionWindow(platform::Services& svc, ui::FormModel& main, const shell::Hooks& hooks, const draws::History& history,
                 const draws::DrawList& list);
  OmissionWindow(const OmissionWindow&) = delete;
  OmissionWindow& operator=(const OmissionWindow&) = delete;

  // 遗漏冷热… of the draw list's context menu and of the system menu.
  void install();
  void open();
  std::shared_ptr<ui::FormModel> window();

 private:
  void show(ui::FormModel& form);
  void sort(ui::FormModel& form, int column);
  void copy(ui::FormModel& form);
  void exportCsv(ui::FormModel& form);

  platform::Services& svc_;
  ui::FormModel& main_;
  const draws::History& history_;
  const draws::DrawList& list_;  // the range its day boxes start from
  shell::ToolWindow window_;
  // The UI thread's alone: the table shown and how it is sorted.
  std::vector<ValueStats> table_;
  std::vector<Heat> heat_;
  Position position_;
  std::string first_, last_;
  int sortColumn_ = 0;
  bool descending_ = false;
};

class PlanRecordWindow {
 public:
  PlanRecordWindow(platform::Services& svc, ui::FormModel& main, const shell::Hooks& hooks);
  PlanRecordWindow(const PlanRecordWindow&) = delete;
  PlanRecordWindow& operator=(const PlanRecordWindow&) = delete;

  // 计划战绩… of the system menu; a change of the plan area redraws an open window.
  void install();
  void open();
  std::shared_ptr<ui::FormModel> window();

 private:
  void show(ui::FormModel& form);

  platform::Services& svc_;
  ui::FormModel& main_;
  shell::ToolWindow window_;
};

// The table's rows as the list shows them (GBK): value, count, current,
// average (one decimal), longest, recent count, 冷/热.
std::vector<std::vector<std::string>> omissionRows(const std::vector<ValueStats>& table, const std::vector<Heat>& heat,
                                                   const Position& p);
// The rows sorted on a column (ties by value, ascending).
void sortOmission(std::vector<std::size_t>& order, const std::vector<ValueStats>& table, const std::vector<Heat>& heat,
                  int column, bool descending);

}  // namespace zr::stats
