// Where a window opened from the main window goes on the owner's monitor.
#include <gtest/gtest.h>

#include "ui/placement.h"

namespace zr::ui {
namespace {

TEST(PlaceBeside, RightElseLeftElseTheRoomierSideInsideTheWorkArea) {
  const Rect work{0, 0, 1920, 1040};  // a taskbar below
  struct Case {
    const char* what;
    Rect owner;
    int w, h;
    Place want;
  };
  const Case cases[] = {
      {"room on the right", {100, 50, 1079, 643}, 700, 500, {1079, 50}},
      {"right edge exactly", {100, 50, 1220, 643}, 700, 500, {1220, 50}},
      {"room on the left only", {900, 80, 1879, 673}, 700, 500, {200, 80}},
      {"left edge exactly", {700, 80, 1800, 673}, 700, 500, {0, 80}},
      {"neither: more room right", {300, 50, 1400, 643}, 700, 500, {1220, 50}},
      {"neither: more room left", {600, 50, 1700, 643}, 700, 500, {0, 50}},
      {"kept above the taskbar", {100, 800, 1079, 1393}, 700, 500, {1079, 540}},
      {"kept below the top", {100, -30, 1079, 563}, 700, 500, {1079, 0}},
      {"larger than the work area", {0, 0, 1920, 1040}, 2000, 1200, {0, 0}},
  };
  for (const Case& c : cases) {
    const Place at = placeBeside(c.owner, c.w, c.h, work);
    EXPECT_EQ(at.x, c.want.x) << c.what;
    EXPECT_EQ(at.y, c.want.y) << c.what;
  }
}

TEST(PlaceBeside, OnASecondMonitorStaysOnIt) {
  // A monitor left of the primary one, its origin negative.
  const Rect work{-1280, 0, 0, 984};
  const Place right = placeBeside({-1200, 100, -700, 600}, 600, 400, work);
  EXPECT_EQ(right.x, -700);
  EXPECT_EQ(right.y, 100);
  // No room on either side: on the roomier left, at the monitor's left edge.
  const Place left = placeBeside({-800, 100, -100, 600}, 600, 400, work);
  EXPECT_EQ(left.x, -1280);
  EXPECT_EQ(left.y, 100);
}

}  // namespace
}  // namespace zr::ui
