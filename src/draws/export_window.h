#pragma once
// The 导出 window: the draw history's draws of a range of days, in the
// history's own form, and the plan area as a table (plan::planCsv), each
// written where the player chooses in a Save As dialog.
#include <memory>

#include "draws/draw_list.h"
#include "draws/history.h"
#include "platform/services.h"
#include "shell/app.h"
#include "shell/tool_window.h"
#include "ui/form_model.h"

namespace zr::draws {

class ExportWindow {
 public:
  ExportWindow(platform::Services& svc, ui::FormModel& main, const shell::Hooks& hooks, const History& history,
               const DrawList& list);
  ExportWindow(const ExportWindow&) = delete;
  ExportWindow& operator=(const ExportWindow&) = delete;

  // "导出…" of the draw list's context menu and of the system menu open the
  // window.
  void install();
  // Opens the window (UI thread), its days those of the main window's date
  // boxes; while one is open, no second one opens.
  void open();
  // The window last opened.
  std::shared_ptr<ui::FormModel> window();

 private:
  void exportDraws(ui::FormModel& form);
  void exportPlan(ui::FormModel& form);

  platform::Services& svc_;
  ui::FormModel& main_;
  const History& history_;
  const DrawList& list_;  // the range its day boxes start from
  shell::ToolWindow window_;
};

}  // namespace zr::draws
