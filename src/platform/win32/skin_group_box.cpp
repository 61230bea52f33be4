// Group boxes: a rounded frame with the caption set into its top line.
#include <windows.h>

#include <algorithm>
#include <string>

#include "platform/win32/skin_draw.h"
#include "platform/win32/skin_painters.h"
#include "platform/win32/skin_palette.h"
#include "platform/win32/skin_subclass.h"
#include "platform/win32/wide.h"

namespace zr::platform::win32::skin {

namespace {

using ui::SkinRole;

// At 96 DPI.
constexpr int kCornerRadius = 4;
constexpr int kCaptionIndent = 8;
// The gap cut into the frame on either side of the caption.
constexpr int kCaptionGap = 3;

void paintGroupBox(HWND hwnd, HDC dc) {
  const ui::Palette& p = *palette();
  RECT rc;
  GetClientRect(hwnd, &rc);
  fill(dc, rc, p[SkinRole::WindowBackground]);

  ControlFont font(dc, hwnd);
  TEXTMETRICW tm{};
  GetTextMetricsW(dc, &tm);
  const std::wstring caption = windowText(hwnd);
  // The frame's top line runs through the middle of the caption.
  RECT frame = rc;
  frame.top += tm.tmHeight / 2;
  roundFrame(dc, frame, p[SkinRole::GroupFrame], nullptr, scaled(hwnd, kCornerRadius));
  if (caption.empty()) return;
  const int indent = scaled(hwnd, kCaptionIndent);
  RECT text{rc.left + indent, rc.top, rc.right - indent, rc.top + tm.tmHeight};
  RECT gap = text;
  DrawTextW(dc, caption.c_str(), -1, &gap, DT_CALCRECT | DT_SINGLELINE | DT_NOPREFIX);
  gap.left -= scaled(hwnd, kCaptionGap);
  gap.right = std::min(gap.right + scaled(hwnd, kCaptionGap), text.right);
  fill(dc, gap, p[SkinRole::WindowBackground]);
  SetBkMode(dc, TRANSPARENT);
  SetTextColor(dc, ref(p[SkinRole::GroupCaption]));
  DrawTextW(dc, caption.c_str(), -1, &text, DT_SINGLELINE | DT_NOPREFIX | DT_END_ELLIPSIS);
}

}  // namespace

LRESULT CALLBACK groupBoxProc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp) {
  return ownPaintProc<paintGroupBox>(hwnd, msg, wp, lp);
}

}  // namespace zr::platform::win32::skin
