/*
 * Keeps at most one tool window open at a time. open() makes the form model under the mutex and
 * keeps it as the current window. It then wires a Created handler that skins, fills and shows the
 * form, lets the caller register handlers, and opens it; window() returns the last form made.
 */
#include "shell/tool_window.h"

#include <utility>

namespace zr::shell {

std::shared_ptr<ui::FormModel> ToolWindow::open(
    const std::function<void(const std::shared_ptr<ui::FormModel>&)>& handlers,
    std::function<void(ui::FormModel&)> created) {
  std::shared_ptr<ui::FormModel> form;
  {
    std::lock_guard lock(mutex_);
    if (window_ && window_->isOpen()) {
      // Chosen again: the player looks for the open one, perhaps behind the main window.
      window_->raise();
      return nullptr;
    }
    form = std::make_shared<ui::FormModel>(def_, svc_.ui);
    window_ = form;
  }
  std::weak_ptr<ui::FormModel> weak = form;
  // The handler holds the form weakly because the form owns the handler; a strong capture would
  // keep both alive.
  form->on(ui::kForm, ui::Event::Created, [this, weak, created = std::move(created)] {
    auto f = weak.lock();
    if (!f) return;
    if (hooks_.attachSkin) hooks_.attachSkin();
    if (created) created(*f);
    svc_.windows.showForm(f, /*topmostNoActivate=*/false);
  });
  if (handlers) handlers(form);
  form->open();
  return form;
}

std::shared_ptr<ui::FormModel> ToolWindow::window() {
  std::lock_guard lock(mutex_);
  return window_;
}

}  // namespace zr::shell
