#pragma once
// The palette the forms show. The skin engine asks for a palette (or none)
// on any thread; the request is kept here and every watched form is told
// with kSkinMessage. Each form's UI thread then takes the request: the shown
// palette and its brushes belong to the UI thread alone.
#include <windows.h>

#include <optional>

#include "ui/palette.h"

namespace zr::platform::win32::skin {

// Any thread: asks for the palette, or for the system's look without one.
void request(std::optional<ui::Palette> palette);

// Any thread: the forms told of each new request.
void watch(HWND form);
void unwatch(HWND form);

// UI thread: shows the palette asked for last, if it is not shown already.
void takeRequest();

// UI thread: the palette shown, or null for the system's look.
const ui::Palette* palette();
// UI thread, while a palette is shown: the brushes of the window's and of
// the edit boxes' background.
HBRUSH windowBrush();
HBRUSH editBrush();

}  // namespace zr::platform::win32::skin
