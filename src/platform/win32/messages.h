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

}  // namespace zr::platform::win32
