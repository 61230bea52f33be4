#include "platform/win32/single_copy.h"

#include <cwchar>

namespace zr::platform::win32 {

namespace {

// One name a session ("Local\"), so that each user who signs in has a copy.
constexpr wchar_t kMutexName[] = L"Local\\zrtk.SingleCopy";
// Every form's window has this class; the main one carries the mark besides.
constexpr wchar_t kFormClass[] = L"zrtk.Form";
constexpr wchar_t kMainMark[] = L"zrtk.Main";

HWND findMainWindow() {
  HWND found = nullptr;
  EnumWindows(
      [](HWND hwnd, LPARAM lp) -> BOOL {
        wchar_t cls[32] = {};
        GetClassNameW(hwnd, cls, 31);
        if (std::wcscmp(cls, kFormClass) != 0 || !GetPropW(hwnd, kMainMark)) return TRUE;
        // Hidden: not yet made, or minimised into the tray.
        if (!IsWindowVisible(hwnd) && !IsIconic(hwnd)) return TRUE;
        *reinterpret_cast<HWND*>(lp) = hwnd;
        return FALSE;
      },
      reinterpret_cast<LPARAM>(&found));
  return found;
}

}  // namespace

bool claimSingleCopy() {
  // Held, never closed: the system lets it go when the process ends.
  HANDLE mutex = CreateMutexW(nullptr, TRUE, kMutexName);
  if (!mutex) return true;  // without the mutex, no copy is kept out
  if (GetLastError() == ERROR_ALREADY_EXISTS) {
    CloseHandle(mutex);
    return false;
  }
  return true;
}

void markMainWindow(HWND hwnd) { SetPropW(hwnd, kMainMark, reinterpret_cast<HANDLE>(1)); }

bool bringRunningCopyToFront(DWORD waitMs) {
  const DWORD start = GetTickCount();
  HWND main = findMainWindow();
  while (!main && GetTickCount() - start < waitMs) {
    Sleep(50);
    main = findMainWindow();
  }
  if (!main) return false;
  if (IsIconic(main)) ShowWindow(main, SW_RESTORE);
  SetForegroundWindow(main);
  return true;
}

}  // namespace zr::platform::win32
