#pragma once
// The monospaced font of the skin's number boxes, made on the UI thread and
// kept for the process, one for each height.
#include <windows.h>

namespace zr::platform::win32::skin {

// The monospaced font as tall as the given one.
HFONT monoFontLike(HFONT like);

// Whether the font is one that monoFontLike() made.
bool isMonoFont(HFONT font);

}  // namespace zr::platform::win32::skin
