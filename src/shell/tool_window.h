#pragma once
// A window of the program besides the main one, opened from a menu of the
// main window: one at a time, its own form model, skinned as it is made and
// shown by the window system (owned by the main window, beside it) once its
// Created handlers have filled it.
#include <functional>
#include <memory>
#include <mutex>

#include "platform/services.h"
#include "shell/app.h"
#include "ui/form_model.h"

namespace zr::shell {

class ToolWindow {
 public:
  ToolWindow(platform::Services& svc, const Hooks& hooks, const ui::FormDef& def)
      : svc_(svc), hooks_(hooks), def_(def) {}
  ToolWindow(const ToolWindow&) = delete;
  ToolWindow& operator=(const ToolWindow&) = delete;

  // UI thread. Opens the window unless one is open: that one is then brought
  // to the front (restored when minimised) and null is returned. handlers registers the form's own handlers before it
  // opens; they hold the form weakly, as it holds them. created fills the
  // form as it is made, before it shows.
  std::shared_ptr<ui::FormModel> open(const std::function<void(const std::shared_ptr<ui::FormModel>&)>& handlers,
                                      std::function<void(ui::FormModel&)> created = {});
  // The window last opened, or null.
  std::shared_ptr<ui::FormModel> window();

 private:
  platform::Services& svc_;
  const Hooks& hooks_;
  const ui::FormDef& def_;
  std::mutex mutex_;
  std::shared_ptr<ui::FormModel> window_;
};

}  // namespace zr::shell
