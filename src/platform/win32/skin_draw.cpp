/*
 * Implements the drawing helpers the skin's painters share: colour mixing, scaling of 96-DPI sizes
 * to the window's DPI, filled rectangles, rounded frames, cell separators, centred wrapped text,
 * the non-client border and a scoped font selection. Fills go through the stock DC brush with its
 * colour set for each call, so no brush is created; only roundFrame makes a GDI object, a pen it
 * deletes before returning.
 */
#include "platform/win32/skin_draw.h"

#include <algorithm>
#include <cstdint>

#include "platform/win32/dpi.h"

namespace zr::platform::win32::skin {

using ui::Rgb;
using ui::SkinRole;

Rgb mix(Rgb c, Rgb target, double amount) {
  // Adding 0.5 before truncating rounds to nearest: mixing 0 toward 255 by 0.5 gives 127.5 + 0.5,
  // stored as 128.
  auto m = [amount](int a, int b) { return static_cast<std::uint8_t>(a + (b - a) * amount + 0.5); };
  return {m(c.r, target.r), m(c.g, target.g), m(c.b, target.b)};
}

int scaled(HWND hwnd, int size) { return dpi::scale(size, dpi::forWindow(hwnd)); }

void fill(HDC dc, const RECT& rc, Rgb colour) {
  SetDCBrushColor(dc, ref(colour));
  FillRect(dc, &rc, static_cast<HBRUSH>(GetStockObject(DC_BRUSH)));
}

void roundFrame(HDC dc, const RECT& rc, Rgb line, const Rgb* face, int radius) {
  HPEN pen = CreatePen(PS_SOLID, 1, ref(line));
  HGDIOBJ oldPen = SelectObject(dc, pen);
  HGDIOBJ oldBrush = SelectObject(dc, GetStockObject(face ? DC_BRUSH : NULL_BRUSH));
  if (face) SetDCBrushColor(dc, ref(*face));
  // RoundRect takes the corner ellipse's width and height, hence twice the radius.
  RoundRect(dc, rc.left, rc.top, rc.right, rc.bottom, radius * 2, radius * 2);
  // The old pen goes back in before DeleteObject, so the pen is no longer selected when it is
  // deleted.
  SelectObject(dc, oldBrush);
  SelectObject(dc, oldPen);
  DeleteObject(pen);
}

void cellSeparator(HWND hwnd, HDC dc, const RECT& cell, Rgb colour) {
  const int inset = scaled(hwnd, kSeparatorInset);
  // A column one pixel wide; with cell top 0, bottom 20 and inset 3 it spans 3 to 17.
  RECT edge{cell.right - 1, cell.top + inset, cell.right, cell.bottom - inset};
  fill(dc, edge, colour);
}

void centredText(HDC dc, const std::wstring& text, RECT rc) {
  RECT measure = rc;
  DrawTextW(dc, text.c_str(), -1, &measure, DT_CALCRECT | DT_CENTER | DT_WORDBREAK | DT_NOPREFIX);
  int h = measure.bottom - measure.top;
  // The spare height is halved and clamped at zero: rc 30 high with text 14 high moves the top
  // down 8, while taller text starts at the top.
  rc.top += std::max(0L, (rc.bottom - rc.top - h) / 2);
  DrawTextW(dc, text.c_str(), -1, &rc, DT_CENTER | DT_WORDBREAK | DT_NOPREFIX);
}

void paintBorder(HWND hwnd, const ui::Palette& palette, bool twoPixels) {
  HDC dc = GetWindowDC(hwnd);
  RECT rc;
  GetWindowRect(hwnd, &rc);
  // Window DC coordinates start at the window's own corner, so the screen rectangle is moved to
  // the origin.
  OffsetRect(&rc, -rc.left, -rc.top);
  SetDCBrushColor(dc, ref(palette[SkinRole::ButtonBorder]));
  FrameRect(dc, &rc, static_cast<HBRUSH>(GetStockObject(DC_BRUSH)));
  if (twoPixels) {
    InflateRect(&rc, -1, -1);
    SetDCBrushColor(dc, ref(palette[SkinRole::EditBackground]));
    FrameRect(dc, &rc, static_cast<HBRUSH>(GetStockObject(DC_BRUSH)));
  }
  ReleaseDC(hwnd, dc);
}

ControlFont::ControlFont(HDC dc, HWND control) : dc_(dc) {
  HFONT font = reinterpret_cast<HFONT>(SendMessageW(control, WM_GETFONT, 0, 0));
  // Without a font old_ stays null and the destructor selects nothing back.
  if (font) old_ = SelectObject(dc, font);
}

ControlFont::~ControlFont() {
  if (old_) SelectObject(dc_, old_);
}

}  // namespace zr::platform::win32::skin
