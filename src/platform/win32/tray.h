#pragma once
// The program's icon in the notification area (Shell_NotifyIconW), with a
// hidden window of its own that hears the icon's clicks and Explorer's
// restart, and the main window's part: hidden in the tray when minimised
// there, flashed on the taskbar.
#include <windows.h>

#include <string>

#include "platform/services.h"

namespace zr::platform::win32 {

class Win32Tray final : public Tray {
 public:
  Win32Tray() = default;
  ~Win32Tray() override;
  Win32Tray(const Win32Tray&) = delete;
  Win32Tray& operator=(const Win32Tray&) = delete;

  // UI thread, once the main window is made: a click on the icon brings it
  // back, and it is watched for minimising. A tip set before shows now.
  void attach(HWND main);

  void setTip(const std::string& tip) override;
  void balloon(const std::string& title, const std::string& text) override;
  void remove() override;
  bool mainWindowMinimised() override;
  void flashMainWindow() override;
  void setMinimiseToTray(bool on) override;

 private:
  static LRESULT CALLBACK iconProc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp);
  static LRESULT CALLBACK mainProc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp);
  // Adds the icon, or changes the one shown; false when the shell refused.
  bool show();
  void restoreMain();

  HWND window_ = nullptr;  // the icon's own window
  HWND main_ = nullptr;
  WNDPROC mainOwnProc_ = nullptr;
  UINT taskbarCreated_ = 0;
  HICON icon_ = nullptr;
  std::wstring tip_;
  bool wanted_ = false;  // the program asked for the icon
  bool shown_ = false;   // the shell holds it
  bool toTray_ = false;
};

}  // namespace zr::platform::win32
