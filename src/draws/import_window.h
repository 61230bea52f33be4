#pragma once
// The 导入开奖 window: draws from a text or CSV file, or from the clipboard,
// into the draw history, all of them or none; the draw list then shows the
// history's days of the main window's date range. The day box gives the day
// of lines that have none.
#include <atomic>
#include <memory>
#include <optional>
#include <string>

#include "draws/draw_list.h"
#include "draws/history.h"
#include "draws/import.h"
#include "platform/services.h"
#include "shell/app.h"
#include "shell/tool_window.h"
#include "ui/form_model.h"

namespace zr::draws {

class ImportWindow {
 public:
  // list: the program's draw list; history: the one behind it.
  ImportWindow(platform::Services& svc, ui::FormModel& main, shell::Workers& workers, const shell::Hooks& hooks,
               DrawList& list, History& history);
  ImportWindow(const ImportWindow&) = delete;
  ImportWindow& operator=(const ImportWindow&) = delete;

  // "导入开奖…" of the draw list's context menu and of the system menu open
  // the window.
  void install();
  // Opens the window (UI thread); while one is open, no second one opens.
  void open();
  // The window last opened.
  std::shared_ptr<ui::FormModel> window();

 private:
  // What is imported: a file's path, or the clipboard's text.
  struct Input {
    std::optional<std::string> path;
    std::string text;
  };
  void fromFile(const std::shared_ptr<ui::FormModel>& form);
  void fromClipboard(const std::shared_ptr<ui::FormModel>& form);
  // UI thread: reads the day box and hands the input to a worker.
  void start(const std::shared_ptr<ui::FormModel>& form, const Input& input);
  // The worker: reads the input, and when every line reads, keeps the draws
  // and refills the list.
  void work(const std::shared_ptr<ui::FormModel>& form, const Input& input, const std::optional<std::string>& day);
  std::string keep(const std::vector<ImportedDraw>& draws);

  platform::Services& svc_;
  ui::FormModel& main_;
  shell::Workers& workers_;
  DrawList& list_;
  History& history_;
  shell::ToolWindow window_;
  std::atomic<bool> running_{false};
};

}  // namespace zr::draws
