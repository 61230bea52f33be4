/*
 * Computes the contrast ratio of two colours from their relative luminance. Each channel is
 * linearised and weighted; then the lighter luminance plus 0.05 is divided by the darker luminance
 * plus 0.05.
 */
#include "ui/palette.h"

#include <algorithm>
#include <cmath>

namespace zr::ui {

namespace {

double linear(std::uint8_t channel) {
  double c = channel / 255.0;
  return c <= 0.03928 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
}

double luminance(Rgb c) { return 0.2126 * linear(c.r) + 0.7152 * linear(c.g) + 0.0722 * linear(c.b); }

}  // namespace

double contrastRatio(Rgb a, Rgb b) {
  double la = luminance(a), lb = luminance(b);
  return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

}  // namespace zr::ui
