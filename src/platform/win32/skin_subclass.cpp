/*
 * Chains our procedure in front of a control's by keeping its old one in a window property; that
 * property also marks a control as subclassed, so a second call does nothing, and it is dropped
 * once WM_NCDESTROY has been passed on.
 */
#include "platform/win32/skin_subclass.h"

namespace zr::platform::win32::skin {

namespace {

constexpr wchar_t kOwnProc[] = L"zrtk.skin.proc";

WNDPROC ownProc(HWND hwnd) { return reinterpret_cast<WNDPROC>(GetPropW(hwnd, kOwnProc)); }

}  // namespace

void subclass(HWND hwnd, WNDPROC proc) {
  if (ownProc(hwnd)) return;
  SetPropW(hwnd, kOwnProc, reinterpret_cast<HANDLE>(GetWindowLongPtrW(hwnd, GWLP_WNDPROC)));
  SetWindowLongPtrW(hwnd, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(proc));
}

LRESULT callOwn(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp) {
  WNDPROC own = ownProc(hwnd);
  LRESULT result = own ? CallWindowProcW(own, hwnd, msg, wp, lp) : DefWindowProcW(hwnd, msg, wp, lp);
  if (msg == WM_NCDESTROY) RemovePropW(hwnd, kOwnProc);
  return result;
}

}  // namespace zr::platform::win32::skin
