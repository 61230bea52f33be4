#pragma once
// Where a window opened from the main window goes: beside it, on the same
// monitor. Plain arithmetic on screen rectangles, so that the view only
// measures.
namespace zr::ui {

struct Rect {
  int left = 0, top = 0, right = 0, bottom = 0;
  int width() const { return right - left; }
  int height() const { return bottom - top; }
};

// The upper left corner for a window of width w and height h beside owner,
// inside work (the work area of owner's monitor): to its right with its top
// edges level, else to its left; where neither side has room, on the side
// with more, overlapping the owner as little as the work area lets it. It
// never leaves the work area; a window larger than the work area keeps its
// upper left corner in it.
struct Place {
  int x = 0, y = 0;
};
Place placeBeside(const Rect& owner, int w, int h, const Rect& work);

}  // namespace zr::ui
