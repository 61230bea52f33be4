/*
 * Makes monospaced fonts, one for each height, cached for the life of the process and never
 * deleted. The face is picked once from a list of candidates; isMonoFont scans the cached fonts,
 * which lets a caller tell a made font from a control's own.
 */
#include "platform/win32/skin_fonts.h"

#include <cwchar>
#include <map>
#include <string>

#include "platform/win32/dpi.h"

namespace zr::platform::win32::skin {

namespace {

// The height taken where the given font cannot be read.
constexpr LONG kFallbackHeight = -12;

std::map<LONG, HFONT>& monoFonts() {
  static std::map<LONG, HFONT> fonts;
  return fonts;
}

// The first monospaced face the system has; the font mapper's fixed-pitch
// choice otherwise.
const std::wstring& monoFace() {
  static const std::wstring face = [] {
    for (const wchar_t* candidate :
         {L"Consolas", L"Courier New", L"Lucida Console", L"Liberation Mono", L"DejaVu Sans Mono"}) {
      if (dpi::faceExists(candidate)) return std::wstring(candidate);
    }
    // An empty face name leaves the choice to the font mapper, guided by the fixed pitch and
    // modern family below.
    return std::wstring();
  }();
  return face;
}

}  // namespace

HFONT monoFontLike(HFONT like) {
  LOGFONTW base{};
  // A negative height asks for that character height in logical units.
  if (!like || !GetObjectW(like, sizeof(base), &base)) base.lfHeight = kFallbackHeight;
  auto& fonts = monoFonts();
  auto found = fonts.find(base.lfHeight);
  if (found != fonts.end()) return found->second;
  LOGFONTW font{};
  font.lfHeight = base.lfHeight;
  font.lfWeight = FW_NORMAL;
  font.lfCharSet = DEFAULT_CHARSET;
  font.lfQuality = CLEARTYPE_QUALITY;
  font.lfPitchAndFamily = FIXED_PITCH | FF_MODERN;
  // font{} zeroed the name, so copying at most LF_FACESIZE - 1 characters leaves it terminated.
  wcsncpy(font.lfFaceName, monoFace().c_str(), LF_FACESIZE - 1);
  HFONT made = CreateFontIndirectW(&font);
  fonts.emplace(base.lfHeight, made);
  return made;
}

bool isMonoFont(HFONT font) {
  for (const auto& [height, made] : monoFonts()) {
    if (made == font) return true;
  }
  return false;
}

}  // namespace zr::platform::win32::skin
