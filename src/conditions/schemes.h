#pragma once
// 方案 on the main window: the system menu's submenu 方案 lists them with the
// current one checked (choosing one loads it into the boxes), 保存方案 writes
// the boxes back into the current one, and 保存为方案… and 管理方案… open the
// 方案 window (save under a name, load, rename, delete, import, export). The
// status bar's third part shows the current 方案, with a star when the boxes
// differ from it. The current one is remembered in the settings file's
// section 选项 (当前方案) and shown again at the next start, before anything
// can search.
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/services.h"
#include "shell/app.h"
#include "shell/tool_window.h"
#include "ui/form_model.h"
#include "ui/params.h"

namespace zr::conditions {

class Schemes {
 public:
  Schemes(platform::Services& svc, ui::FormModel& main, const shell::Hooks& hooks);
  Schemes(const Schemes&) = delete;
  Schemes& operator=(const Schemes&) = delete;

  // Installs the menu's and the boxes' handlers; as the main window is
  // created, the remembered 方案 is shown. Install it before the handlers
  // that start anything at creation.
  void install();

  // What happened to the remembered 方案 at start, when the player should
  // hear of it (its file is gone or cannot be read, or holds a 位置 that is
  // no option); empty otherwise.
  std::string startNotice() const { return startNotice_; }

  // UI thread. Loads the 方案 into the boxes and makes it the current one;
  // a file that is gone, cannot be read or holds no condition is refused
  // with the message returned, the boxes left as they were.
  std::optional<std::string> load(const std::string& name);
  // What to tell of a 方案 loaded: that it was, or the 位置 it holds wrong.
  std::string loadedMessage(const std::string& name) const;
  // Saves the boxes as the 方案 and makes it the current one: the message
  // to show. A bad name is refused; an existing 方案 is written over only
  // when `overwrite` says so.
  std::string saveAs(const std::string& name, bool overwrite);
  const std::optional<std::string>& current() const { return current_; }
  // The 方案 window (UI thread); the window last opened, or null.
  void openWindow();
  std::shared_ptr<ui::FormModel> window() { return window_.window(); }

 private:
  void startWithRemembered();
  void chooseFromMenu();
  void saveCurrent();
  void showState();
  void refreshNames();
  void remember();
  // The window's buttons.
  void fillWindow(ui::FormModel& form);
  void onChosenInWindow(ui::FormModel& form);
  void onSaveAs(ui::FormModel& form);
  void onLoad(ui::FormModel& form);
  void onRename(ui::FormModel& form);
  void onDelete(ui::FormModel& form);
  void onImport(ui::FormModel& form);
  void onExport(ui::FormModel& form);
  std::optional<std::string> chosenInWindow(ui::FormModel& form);

  platform::Services& svc_;
  ui::FormModel& main_;
  shell::ToolWindow window_;
  std::vector<std::string> names_;      // the 方案 there are, as the menu lists them
  std::optional<std::string> current_;  // the current 方案's name
  ui::Conditions saved_;                // what the current 方案's file holds
  std::string startNotice_;
  std::string loadProblem_;  // what the last load found wrong in its file
};

}  // namespace zr::conditions
