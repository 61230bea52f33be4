#pragma once
// The program's private window messages, sent to a form's window or to the
// tray icon's. They are numbered here alone, so that no two share a number.
#include <windows.h>

namespace zr::platform::win32 {

// The model changed (ViewLink): the window takes the changes.
inline constexpr UINT kRefreshMessage = WM_APP + 1;
// The model closed: the window destroys itself once the refresh has returned.
inline constexpr UINT kDestroyMessage = WM_APP + 2;
// The form's Created handlers have run: the window shows.
inline constexpr UINT kShowMessage = WM_APP + 3;
// The skin engine asked for another palette (or none).
inline constexpr UINT kSkinMessage = WM_APP + 4;
// The notification area tells the tray icon's window of a click on the icon.
inline constexpr UINT kTrayMessage = WM_APP + 5;
// The trend chart: paint the picture its text asked for (posted to itself).
inline constexpr UINT kTrendShotMessage = WM_APP + 6;
// The trend chart answers where it stands, for a look from outside (the
// Wine scenario): MAKELRESULT(first row in sight, rows that fit); with
// wParam 1 its slowest painting so far in microseconds, 2 how many took over
// 16 ms, 3 how many it painted.
inline constexpr UINT kTrendPlaceMessage = WM_APP + 7;

}  // namespace zr::platform::win32
