#pragma once
// Every Win32 function that the program looks up at run time, in one place:
// the newer DPI functions, which older Windows and Wine may lack, and the
// functions of the libraries loaded only when first needed (comctl32, whose
// version 6 the manifest picks, comdlg32 and winmm). Each accessor looks its function
// up on first use and returns null where the system does not have it.
#include <windows.h>

#include <commctrl.h>
#include <commdlg.h>

namespace zr::platform::win32::dyn {

// user32
using SetProcessDpiAwarenessContextFn = BOOL(WINAPI*)(HANDLE);
using SetProcessDPIAwareFn = BOOL(WINAPI*)();
using GetDpiForWindowFn = UINT(WINAPI*)(HWND);
using GetDpiForSystemFn = UINT(WINAPI*)();
SetProcessDpiAwarenessContextFn SetProcessDpiAwarenessContext();
SetProcessDPIAwareFn SetProcessDPIAware();
GetDpiForWindowFn GetDpiForWindow();
GetDpiForSystemFn GetDpiForSystem();

// shcore (its awareness argument is a PROCESS_DPI_AWARENESS)
using SetProcessDpiAwarenessFn = HRESULT(WINAPI*)(int);
SetProcessDpiAwarenessFn SetProcessDpiAwareness();

// comctl32
using InitCommonControlsExFn = BOOL(WINAPI*)(const INITCOMMONCONTROLSEX*);
InitCommonControlsExFn InitCommonControlsEx();

// comdlg32
using GetOpenFileNameWFn = BOOL(WINAPI*)(LPOPENFILENAMEW);
using GetSaveFileNameWFn = BOOL(WINAPI*)(LPOPENFILENAMEW);
GetOpenFileNameWFn GetOpenFileNameW();
GetSaveFileNameWFn GetSaveFileNameW();

// winmm
using PlaySoundWFn = BOOL(WINAPI*)(LPCWSTR, HMODULE, DWORD);
PlaySoundWFn PlaySoundW();

}  // namespace zr::platform::win32::dyn
