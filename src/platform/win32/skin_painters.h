#pragma once
// The skin's painters, one for each kind of control that it draws itself.
// Each runs on the UI thread while a palette is shown.
#include <windows.h>

#include <commctrl.h>

namespace zr::platform::win32::skin {

// A push button's custom draw (sent to its form); the accent button is the
// form's main one.
LRESULT buttonCustomDraw(HWND button, bool accent, const NMCUSTOMDRAW& cd);

// The window procedures put in front of the controls' own (see skin_subclass.h).
LRESULT CALLBACK groupBoxProc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp);
LRESULT CALLBACK statusBarProc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp);
LRESULT CALLBACK editProc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp);
LRESULT CALLBACK listProc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp);

}  // namespace zr::platform::win32::skin
