#pragma once
// What the skin's painters draw with: colours, shapes and text in a control's
// device context. Sizes are at 96 DPI and go through scaled().
#include <windows.h>

#include <string>

#include "ui/palette.h"

namespace zr::platform::win32::skin {

inline COLORREF ref(ui::Rgb c) { return RGB(c.r, c.g, c.b); }

inline constexpr ui::Rgb kBlack{0, 0, 0};
inline constexpr ui::Rgb kWhite{255, 255, 255};

// c moved toward target by amount (0..1).
ui::Rgb mix(ui::Rgb c, ui::Rgb target, double amount);

// How much darker a face is while it is pressed.
inline constexpr double kPressedShade = 0.08;

// The text of a status bar part or of a list column header, inside its cell.
inline constexpr int kCellTextLeft = 6;
inline constexpr int kCellTextRight = 4;
// The line between two cells stops short of the cell's top and bottom.
inline constexpr int kSeparatorInset = 3;

// A size at 96 DPI on the window's monitor.
int scaled(HWND hwnd, int size);

void fill(HDC dc, const RECT& rc, ui::Rgb colour);

// A frame of one pixel, its corners rounded by radius, filled with face
// (or hollow without one).
void roundFrame(HDC dc, const RECT& rc, ui::Rgb line, const ui::Rgb* face, int radius);

// The line of one pixel between two cells, at the right edge of cell.
void cellSeparator(HWND hwnd, HDC dc, const RECT& cell, ui::Rgb colour);

// Text centred in rc, wrapped onto several lines when one is too narrow.
void centredText(HDC dc, const std::wstring& text, RECT rc);

// The edit boxes' and the list's borders in the palette's border colour
// instead of the system's dark line (the list's sunken edge is two pixels
// wide).
void paintBorder(HWND hwnd, const ui::Palette& palette, bool twoPixels);

// The control's own font, selected into the device context while it lives.
class ControlFont {
 public:
  ControlFont(HDC dc, HWND control);
  ~ControlFont();
  ControlFont(const ControlFont&) = delete;
  ControlFont& operator=(const ControlFont&) = delete;

 private:
  HDC dc_;
  HGDIOBJ old_ = nullptr;
};

}  // namespace zr::platform::win32::skin
