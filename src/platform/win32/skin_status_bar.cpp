// The status bar: its parts on the status background, a line above them and
// between them.
#include <windows.h>

#include <commctrl.h>

#include <string>

#include "platform/win32/skin_draw.h"
#include "platform/win32/skin_painters.h"
#include "platform/win32/skin_palette.h"
#include "platform/win32/skin_subclass.h"

namespace zr::platform::win32::skin {

namespace {

using ui::SkinRole;

// The buffer is one wider than the length for the terminator that SB_GETTEXTW writes, then trimmed
// back; LOWORD drops the flags kept in the high word of the answer.
std::wstring partText(HWND bar, int part) {
  const int length = LOWORD(SendMessageW(bar, SB_GETTEXTLENGTHW, part, 0));
  std::wstring text(static_cast<std::size_t>(length) + 1, L'\0');
  SendMessageW(bar, SB_GETTEXTW, part, reinterpret_cast<LPARAM>(text.data()));
  text.resize(static_cast<std::size_t>(length));
  return text;
}

// Dereferences palette() without a check, so it must only run while a palette is shown, as
// ownPaintProc ensures.
void paintStatusBar(HWND hwnd, HDC dc) {
  const ui::Palette& p = *palette();
  RECT rc;
  GetClientRect(hwnd, &rc);
  fill(dc, rc, p[SkinRole::StatusBackground]);
  RECT top{rc.left, rc.top, rc.right, rc.top + 1};
  fill(dc, top, p[SkinRole::GroupFrame]);

  ControlFont font(dc, hwnd);
  SetBkMode(dc, TRANSPARENT);
  SetTextColor(dc, ref(p[SkinRole::StatusText]));
  const int parts = static_cast<int>(SendMessageW(hwnd, SB_GETPARTS, 0, 0));
  for (int i = 0; i < parts; ++i) {
    RECT part{};
    SendMessageW(hwnd, SB_GETRECT, i, reinterpret_cast<LPARAM>(&part));
    const std::wstring text = partText(hwnd, i);
    RECT inner = part;
    inner.left += scaled(hwnd, kCellTextLeft);
    inner.right -= scaled(hwnd, kCellTextRight);
    DrawTextW(dc, text.c_str(), -1, &inner, DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX | DT_END_ELLIPSIS);
    // A separator follows each part but the last: with three parts, lines go after parts 0 and 1
    // only.
    if (i + 1 < parts) cellSeparator(hwnd, dc, part, p[SkinRole::GroupFrame]);
  }
}

}  // namespace

LRESULT CALLBACK statusBarProc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp) {
  return ownPaintProc<paintStatusBar>(hwnd, msg, wp, lp);
}

}  // namespace zr::platform::win32::skin
