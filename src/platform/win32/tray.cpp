#include "platform/win32/tray.h"

#include <shellapi.h>

#include <cwchar>

#include "platform/win32/messages.h"
#include "platform/win32/wide.h"

namespace zr::platform::win32 {

namespace {

constexpr wchar_t kIconClass[] = L"zrtk.Tray";
constexpr wchar_t kTrayProp[] = L"zrtk.tray";
constexpr UINT kIconId = 1;

// Copies as much of text as the field holds, always ending it.
template <std::size_t N>
void copyInto(wchar_t (&field)[N], const std::wstring& text) {
  const std::size_t n = text.size() < N - 1 ? text.size() : N - 1;
  text.copy(field, n);
  field[n] = L'\0';
}

}  // namespace

Win32Tray::~Win32Tray() {
  remove();
  if (icon_) DestroyIcon(icon_);
}

void Win32Tray::attach(HWND main) {
  main_ = main;
  HINSTANCE instance = GetModuleHandleW(nullptr);
  WNDCLASSEXW wc{};
  wc.cbSize = sizeof wc;
  wc.lpfnWndProc = iconProc;
  wc.hInstance = instance;
  wc.lpszClassName = kIconClass;
  RegisterClassExW(&wc);
  // A top-level window, never shown: Explorer's restart is told to those alone.
  window_ =
      CreateWindowExW(WS_EX_TOOLWINDOW, kIconClass, L"", WS_POPUP, 0, 0, 0, 0, nullptr, nullptr, instance, nullptr);
  if (window_) SetWindowLongPtrW(window_, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
  taskbarCreated_ = RegisterWindowMessageW(L"TaskbarCreated");
  icon_ = static_cast<HICON>(LoadImageW(instance, MAKEINTRESOURCEW(1), IMAGE_ICON, GetSystemMetrics(SM_CXSMICON),
                                        GetSystemMetrics(SM_CYSMICON), 0));

  if (main_) {
    SetPropW(main_, kTrayProp, this);
    mainOwnProc_ = reinterpret_cast<WNDPROC>(
        SetWindowLongPtrW(main_, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&Win32Tray::mainProc)));
  }
  if (wanted_) show();
}

bool Win32Tray::show() {
  if (!window_) return false;
  NOTIFYICONDATAW data{};
  data.cbSize = sizeof data;
  data.hWnd = window_;
  data.uID = kIconId;
  data.uFlags = NIF_ICON | NIF_TIP | NIF_MESSAGE;
  data.uCallbackMessage = kTrayMessage;
  data.hIcon = icon_ ? icon_ : LoadIconW(nullptr, reinterpret_cast<LPCWSTR>(IDI_APPLICATION));
  copyInto(data.szTip, tip_);
  // A shell that lost the icon (Explorer restarted unnoticed) takes it anew.
  shown_ = (shown_ && Shell_NotifyIconW(NIM_MODIFY, &data)) || Shell_NotifyIconW(NIM_ADD, &data);
  return shown_;
}

void Win32Tray::setTip(const std::string& tip) {
  tip_ = widen(tip);
  wanted_ = true;
  show();
}

void Win32Tray::balloon(const std::string& title, const std::string& text) {
  if (!shown_) return;
  NOTIFYICONDATAW data{};
  data.cbSize = sizeof data;
  data.hWnd = window_;
  data.uID = kIconId;
  data.uFlags = NIF_INFO;
  copyInto(data.szInfoTitle, widen(title));
  copyInto(data.szInfo, widen(text));
  // The chime has sounded already.
  data.dwInfoFlags = NIIF_INFO | NIIF_NOSOUND;
  Shell_NotifyIconW(NIM_MODIFY, &data);
}

void Win32Tray::remove() {
  wanted_ = false;
  if (!shown_) return;
  NOTIFYICONDATAW data{};
  data.cbSize = sizeof data;
  data.hWnd = window_;
  data.uID = kIconId;
  Shell_NotifyIconW(NIM_DELETE, &data);
  shown_ = false;
}

bool Win32Tray::mainWindowMinimised() { return main_ && IsIconic(main_); }

void Win32Tray::flashMainWindow() {
  if (!main_) return;
  FLASHWINFO flash{};
  flash.cbSize = sizeof flash;
  flash.hwnd = main_;
  // Until the player brings the window up.
  flash.dwFlags = FLASHW_TRAY | FLASHW_TIMERNOFG;
  FlashWindowEx(&flash);
}

void Win32Tray::setMinimiseToTray(bool on) {
  toTray_ = on;
  // Turned off while hidden in the tray: back onto the taskbar, still minimised.
  if (!on && main_ && IsIconic(main_) && !IsWindowVisible(main_)) ShowWindow(main_, SW_SHOWMINNOACTIVE);
}

void Win32Tray::restoreMain() {
  if (!main_) return;
  if (IsIconic(main_) || !IsWindowVisible(main_)) ShowWindow(main_, SW_RESTORE);
  SetForegroundWindow(main_);
}

LRESULT CALLBACK Win32Tray::iconProc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp) {
  auto* tray = reinterpret_cast<Win32Tray*>(GetWindowLongPtrW(hwnd, GWLP_USERDATA));
  if (tray && msg == kTrayMessage) {
    // The older manner of the notification area: the mouse message itself.
    if (LOWORD(lp) == WM_LBUTTONUP || LOWORD(lp) == WM_LBUTTONDBLCLK) tray->restoreMain();
    return 0;
  }
  if (tray && msg == tray->taskbarCreated_ && msg != 0) {
    // Explorer started again and holds no icon of ours.
    tray->shown_ = false;
    if (tray->wanted_) tray->show();
    return 0;
  }
  return DefWindowProcW(hwnd, msg, wp, lp);
}

LRESULT CALLBACK Win32Tray::mainProc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp) {
  auto* tray = static_cast<Win32Tray*>(GetPropW(hwnd, kTrayProp));
  if (!tray || !tray->mainOwnProc_) return DefWindowProcW(hwnd, msg, wp, lp);
  const LRESULT result = CallWindowProcW(tray->mainOwnProc_, hwnd, msg, wp, lp);
  // Minimised into the tray: off the taskbar until the icon is clicked.
  if (msg == WM_SIZE && wp == SIZE_MINIMIZED && tray->toTray_ && tray->shown_) ShowWindow(hwnd, SW_HIDE);
  if (msg == WM_NCDESTROY) RemovePropW(hwnd, kTrayProp);
  return result;
}

}  // namespace zr::platform::win32
