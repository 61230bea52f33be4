#pragma once
// Opens forms as native windows on the UI thread.
#include "platform/services.h"
#include "platform/win32/message_loop.h"
#include "platform/win32/view_form.h"

namespace zr::platform::win32 {

class Win32WindowSystem final : public WindowSystem {
 public:
  explicit Win32WindowSystem(Win32UiThread& ui) : ui_(ui) {}

  // A form other than the notification is owned by the main window.
  void showForm(std::shared_ptr<ui::FormModel> form, bool topmostNoActivate) override;
  // The primary display in the forms' 96-DPI pixels, so that a form placed by
  // it lands where its own scaled size expects.
  ScreenSize screenSize() const override;

  // The main window, made on the UI thread at once and shown once the form's
  // Created handlers have run (opening the form runs them, before or after
  // this call) and the window shows what they changed. onDestroyed runs when
  // it is gone.
  HWND showMain(std::shared_ptr<ui::FormModel> form, std::function<void()> onDestroyed);

 private:
  Win32UiThread& ui_;
  HWND main_ = nullptr;  // UI thread
};

}  // namespace zr::platform::win32
