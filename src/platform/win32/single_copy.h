#pragma once
// One running copy of the program in a user's session: the first start holds
// a named mutex for its life; a later start finds the running copy's main
// window by its class and mark, brings it to the front and ends.
#include <windows.h>

namespace zr::platform::win32 {

// Takes the program's mutex for the rest of the process's life; false when
// another running copy holds it.
bool claimSingleCopy();

// Marks the main window, the one a later start brings to the front.
void markMainWindow(HWND hwnd);

// Brings the running copy's main window to the front (restored when
// minimised), waiting up to waitMs for it to show: that copy may still be
// starting. False when none showed in time.
bool bringRunningCopyToFront(DWORD waitMs);

}  // namespace zr::platform::win32
