#pragma once
// The 恢复计划 window: the plan file's backups, newest first, with the moment
// each was made, its size and its first line. Choosing one shows its text;
// 恢复 puts it back in the plan area once the player has said yes, after the
// area's own text has been backed up.
#include <memory>
#include <mutex>
#include <vector>

#include "plan/plan_backups.h"
#include "plan/plan_file.h"
#include "platform/services.h"
#include "shell/app.h"
#include "shell/tool_window.h"
#include "ui/form_model.h"

namespace zr::plan {

class RestoreWindow {
 public:
  RestoreWindow(platform::Services& svc, ui::FormModel& main, const shell::Hooks& hooks, PlanFile& planFile);
  RestoreWindow(const RestoreWindow&) = delete;
  RestoreWindow& operator=(const RestoreWindow&) = delete;

  // The system menu's 恢复计划… opens the window.
  void install();
  // Opens the window (UI thread); while one is open, no second one opens.
  void open();
  // The window last opened.
  std::shared_ptr<ui::FormModel> window();
  // Another lottery is played (UI thread): an open window lists its plan's
  // copies.
  void refresh();

 private:
  void fill(ui::FormModel& form);
  void showChosen(ui::FormModel& form);
  void restoreChosen(ui::FormModel& form);

  platform::Services& svc_;
  ui::FormModel& main_;
  PlanFile& planFile_;
  shell::ToolWindow window_;
  std::mutex mutex_;
  std::vector<PlanBackup> rows_;  // the list's rows
};

}  // namespace zr::plan
