#pragma once
// The player's guide inside the program: the system menu's 使用说明 opens a
// window of its own whose read-only box holds the guide, as it is written in
// docs/guide.zh-CN.md and compiled into the executable.
#include <memory>
#include <mutex>
#include <string>
#include <string_view>

#include "platform/services.h"
#include "shell/app.h"
#include "ui/form_model.h"

namespace zr::shell {

// The guide's Markdown (UTF-8) as the box shows it: GBK, lines ended with
// "\r\n", an image line as "[图：<its description>]".
std::string guideText(std::string_view markdown);

class GuideWindow {
 public:
  // markdown: the guide (UTF-8), kept for the program's life.
  GuideWindow(platform::Services& svc, ui::FormModel& main, const Hooks& hooks, std::string_view markdown)
      : svc_(svc), main_(main), hooks_(hooks), markdown_(markdown) {}
  GuideWindow(const GuideWindow&) = delete;
  GuideWindow& operator=(const GuideWindow&) = delete;

  // The system menu's 使用说明 opens the window.
  void install();
  // Opens the window (UI thread); while one is open, no second one opens.
  void open();
  // The window last opened, for tests.
  std::shared_ptr<ui::FormModel> window();

 private:
  platform::Services& svc_;
  ui::FormModel& main_;
  const Hooks& hooks_;
  std::string_view markdown_;
  std::mutex mutex_;
  std::shared_ptr<ui::FormModel> window_;
};

}  // namespace zr::shell
