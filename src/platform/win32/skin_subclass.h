#pragma once
// The controls that the skin paints get a window procedure of ours in front
// of their own, which is kept in a property of the control.
#include <windows.h>

#include "platform/win32/skin_palette.h"

namespace zr::platform::win32::skin {

// Puts proc in front of the control's own procedure; once per control.
void subclass(HWND hwnd, WNDPROC proc);

// Passes the message on to the control's own procedure.
LRESULT callOwn(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp);

// The window procedure of a control that paint() draws whole while a
// palette is shown; without one the control draws itself.
template <void (*paint)(HWND, HDC)>
LRESULT CALLBACK ownPaintProc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp) {
  if (palette()) {
    switch (msg) {
      case WM_ERASEBKGND:
        return 1;
      case WM_PAINT:
      case WM_PRINTCLIENT: {
        PAINTSTRUCT ps;
        HDC dc = msg == WM_PAINT ? BeginPaint(hwnd, &ps) : reinterpret_cast<HDC>(wp);
        paint(hwnd, dc);
        if (msg == WM_PAINT) EndPaint(hwnd, &ps);
        return 0;
      }
      default:
        break;
    }
  }
  return callOwn(hwnd, msg, wp, lp);
}

}  // namespace zr::platform::win32::skin
