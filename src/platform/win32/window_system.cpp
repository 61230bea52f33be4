/*
 * Turns form models into native windows through FormView and keeps the main window's handle so
 * later forms can be owned by it. showForm builds its options in a closure that runs at once on
 * the UI thread or is posted there. showMain creates and records the main window, and screenSize
 * unscales the screen by the system DPI.
 */
#include "platform/win32/window_system.h"

#include "platform/win32/dpi.h"

namespace zr::platform::win32 {

void Win32WindowSystem::showForm(std::shared_ptr<ui::FormModel> form, bool topmostNoActivate) {
  // The options are built inside the closure, so main_ is read on the UI thread when it runs, not
  // when showForm is called.
  auto create = [this, form = std::move(form), topmostNoActivate]() mutable {
    ViewOptions options;
    options.topmostNoActivate = topmostNoActivate;
    // A topmost, non-activating form gets no owner, and no form is owned by a main window that is
    // gone or was never made.
    if (!topmostNoActivate && IsWindow(main_)) options.owner = main_;
    FormView::create(std::move(form), std::move(options));
  };
  if (ui_.onUiThread()) {
    create();
  } else {
    ui_.post(std::move(create));
  }
}

ScreenSize Win32WindowSystem::screenSize() const {
  const UINT dpi = dpi::forSystem();
  return {dpi::unscale(GetSystemMetrics(SM_CXSCREEN), dpi), dpi::unscale(GetSystemMetrics(SM_CYSCREEN), dpi)};
}

HWND Win32WindowSystem::showMain(std::shared_ptr<ui::FormModel> form, std::function<void()> onDestroyed) {
  ViewOptions options;
  options.onDestroyed = std::move(onDestroyed);
  options.showAfterCreated = true;
  // Recorded so that later showForm calls can make this window their forms' owner.
  main_ = FormView::create(std::move(form), std::move(options));
  return main_;
}

}  // namespace zr::platform::win32
