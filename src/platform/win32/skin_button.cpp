// Push buttons: a rounded face that lightens under the mouse and darkens
// while pressed, a second ring for the focus; the accent button is filled
// with the accent colour.
#include <windows.h>

#include <commctrl.h>

#include "platform/win32/skin_draw.h"
#include "platform/win32/skin_painters.h"
#include "platform/win32/skin_palette.h"
#include "platform/win32/wide.h"

namespace zr::platform::win32::skin {

namespace {

using ui::Palette;
using ui::Rgb;
using ui::SkinRole;

// At 96 DPI.
constexpr int kCornerRadius = 3;
constexpr int kFocusRingInset = 2;
constexpr int kFocusRingRadius = 2;
constexpr int kTextInsetX = 3;
constexpr int kTextInsetY = 2;
// The text moves down by a pixel while the button is pressed.
constexpr int kPressedTextDrop = 1;

constexpr double kHotLighter = 0.4;
constexpr double kAccentHotShade = 0.1;
constexpr double kAccentPressedShade = 0.2;
// A disabled button's colours, moved toward the window's background.
constexpr double kDisabledFaceFade = 0.5;
constexpr double kDisabledBorderFade = 0.4;
constexpr double kDisabledTextFade = 0.45;
// WCAG's least contrast for normal text.
constexpr double kReadableContrast = 4.5;

struct Colours {
  Rgb face, line, text;
};

Colours coloursOf(const Palette& p, bool accent, bool pressed, bool hot, bool focused, bool disabled) {
  const Rgb back = p[SkinRole::WindowBackground];
  if (disabled) {
    return {mix(p[SkinRole::ButtonFace], back, kDisabledFaceFade),
            mix(p[SkinRole::ButtonBorder], back, kDisabledBorderFade),
            mix(p[SkinRole::ButtonText], back, kDisabledTextFade)};
  }
  if (accent) {
    const Rgb colour = p[SkinRole::Accent];
    const Rgb face = pressed ? mix(colour, kBlack, kAccentPressedShade)
                     : hot   ? mix(colour, kBlack, kAccentHotShade)
                             : colour;
    const Rgb onAccent = p[SkinRole::EditBackground];
    return {face, face, ui::contrastRatio(onAccent, colour) >= kReadableContrast ? onAccent : p[SkinRole::ButtonText]};
  }
  const Rgb face = pressed ? mix(p[SkinRole::ButtonFace], kBlack, kPressedShade)
                   : hot   ? mix(p[SkinRole::ButtonFace], kWhite, kHotLighter)
                           : p[SkinRole::ButtonFace];
  return {face, hot || focused ? p[SkinRole::Accent] : p[SkinRole::ButtonBorder], p[SkinRole::ButtonText]};
}

void drawButton(HWND button, bool accent, const NMCUSTOMDRAW& cd) {
  const Palette& p = *palette();
  HDC dc = cd.hdc;
  RECT rc = cd.rc;
  const bool pressed = cd.uItemState & CDIS_SELECTED;
  const bool hot = cd.uItemState & CDIS_HOT;
  const bool focused = cd.uItemState & CDIS_FOCUS;
  const bool disabled = (cd.uItemState & CDIS_DISABLED) || !IsWindowEnabled(button);
  const Colours colours = coloursOf(p, accent, pressed, hot, focused, disabled);

  fill(dc, rc, p[SkinRole::WindowBackground]);
  roundFrame(dc, rc, colours.line, &colours.face, scaled(button, kCornerRadius));
  if (focused && !disabled) {
    // The focus shows as a second ring inside the frame.
    RECT ring = rc;
    InflateRect(&ring, -scaled(button, kFocusRingInset), -scaled(button, kFocusRingInset));
    roundFrame(dc, ring, accent ? p[SkinRole::EditBackground] : p[SkinRole::Accent], nullptr,
               scaled(button, kFocusRingRadius));
  }

  ControlFont font(dc, button);
  SetBkMode(dc, TRANSPARENT);
  SetTextColor(dc, ref(colours.text));
  RECT inner = rc;
  InflateRect(&inner, -scaled(button, kTextInsetX), -scaled(button, kTextInsetY));
  if (pressed) OffsetRect(&inner, 0, kPressedTextDrop);
  centredText(dc, windowText(button), inner);
}

}  // namespace

LRESULT buttonCustomDraw(HWND button, bool accent, const NMCUSTOMDRAW& cd) {
  // Painted whole at the first stage the control offers (Wine sends a
  // pre-erase stage, Windows may not); the control draws nothing of its own.
  if (cd.dwDrawStage == CDDS_PREERASE || cd.dwDrawStage == CDDS_PREPAINT) {
    drawButton(button, accent, cd);
    return CDRF_SKIPDEFAULT;
  }
  return CDRF_DODEFAULT;
}

}  // namespace zr::platform::win32::skin
