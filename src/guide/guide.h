#pragma once
// The player's guide inside the program: the system menu's 使用说明 opens a
// window of its own whose read-only box holds the guide, docs/guide.zh-CN.md
// compiled into the executable, as plain text (shell/guide_text.h).
#include <memory>
#include <string>
#include <string_view>

#include "platform/services.h"
#include "shell/app.h"
#include "shell/tool_window.h"
#include "ui/form_model.h"
#include "ui/forms.h"

namespace zr::guide {

// The guide's Markdown (UTF-8) as the box shows it: the plain text of
// guidePlainText in GBK, lines ended with "\r\n".
std::string guideText(std::string_view markdown);

class GuideWindow {
 public:
  // markdown: the guide (UTF-8), kept for the program's life.
  GuideWindow(platform::Services& svc, ui::FormModel& main, const shell::Hooks& hooks, std::string_view markdown)
      : main_(main), markdown_(markdown), window_(svc, hooks, ui::guideFormDef()) {}
  GuideWindow(const GuideWindow&) = delete;
  GuideWindow& operator=(const GuideWindow&) = delete;

  // The system menu's 使用说明 opens the window.
  void install();
  // Opens the window (UI thread); while one is open, no second one opens.
  void open();
  // The window last opened, for tests.
  std::shared_ptr<ui::FormModel> window();

 private:
  ui::FormModel& main_;
  std::string_view markdown_;
  shell::ToolWindow window_;
};

}  // namespace zr::guide
