#include "ui/placement.h"

#include <algorithm>

namespace zr::ui {

namespace {

// v moved into [low, high]; low wins when the range is empty.
int clampInto(int v, int low, int high) { return std::max(low, std::min(v, high)); }

}  // namespace

Place placeBeside(const Rect& owner, int w, int h, const Rect& work) {
  int x;
  if (owner.right + w <= work.right) {
    x = owner.right;
  } else if (owner.left - w >= work.left) {
    x = owner.left - w;
  } else {
    x = work.right - owner.right >= owner.left - work.left ? owner.right : owner.left - w;
  }
  return {clampInto(x, work.left, work.right - w), clampInto(owner.top, work.top, work.bottom - h)};
}

}  // namespace zr::ui
