#pragma once
// The backtest's chart as a child window: it paints what its text holds (see
// ui/chart.h), in the skin's colours when a skin is shown.
#include <windows.h>

namespace zr::platform::win32 {

// The window class of the chart control, registered on first use.
const wchar_t* chartClassName();

}  // namespace zr::platform::win32
