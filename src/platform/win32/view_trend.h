#pragma once
// The trend chart as a child window: it paints the rows in sight of the
// chart its text names (ui/trend_chart.h), with a fixed head (the bands and
// their columns), a fixed foot (the four counts of every column) and the
// period and number on the left; scrolled with its bars, the wheel and the
// keys (Home: the oldest draw, End: the newest). It opens at the newest draw
// and stays there as new draws come, unless scrolled away.
#include <windows.h>

namespace zr::platform::win32 {

// The window class of the trend chart control, registered on first use.
const wchar_t* trendClassName();

}  // namespace zr::platform::win32
