// Edit boxes: their colours come from the form (WM_CTLCOLOREDIT); here
// only their border.
#include <windows.h>

#include "platform/win32/skin_draw.h"
#include "platform/win32/skin_painters.h"
#include "platform/win32/skin_palette.h"
#include "platform/win32/skin_subclass.h"

namespace zr::platform::win32::skin {

LRESULT CALLBACK editProc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp) {
  LRESULT result = callOwn(hwnd, msg, wp, lp);
  if (msg == WM_NCPAINT && palette()) paintBorder(hwnd, *palette(), false);
  return result;
}

}  // namespace zr::platform::win32::skin
