#pragma once
// The colours of the program's own look, by what they paint, and the
// interface of the platform part that paints the windows with them. The
// shell's skin engine reads a palette from the skin block and hands it to the
// painter; neither knows the other's side.
#include <array>
#include <cstddef>
#include <cstdint>

namespace zr::ui {

// The values are the role bytes of the skin block: never renumber them.
enum class SkinRole : std::uint8_t {
  WindowBackground,
  GroupFrame,
  GroupCaption,
  LabelText,
  EditBackground,
  EditText,
  ButtonFace,
  ButtonText,
  ButtonBorder,
  Accent,
  ListHeaderBackground,
  ListHeaderText,
  StatusBackground,
  StatusText,
  kCount
};

struct Rgb {
  std::uint8_t r = 0, g = 0, b = 0;
  friend bool operator==(const Rgb&, const Rgb&) = default;
};

struct Palette {
  std::array<Rgb, static_cast<std::size_t>(SkinRole::kCount)> colours{};
  Rgb& operator[](SkinRole role) { return colours[static_cast<std::size_t>(role)]; }
  const Rgb& operator[](SkinRole role) const { return colours[static_cast<std::size_t>(role)]; }
  friend bool operator==(const Palette&, const Palette&) = default;
};

// WCAG contrast ratio of two colours (1..21).
double contrastRatio(Rgb a, Rgb b);

// Any thread may call it.
class SkinPainter {
 public:
  virtual ~SkinPainter() = default;
  virtual void apply(const Palette& palette) = 0;  // paint every window with the palette
  virtual void remove() = 0;                       // back to the system's look
};

}  // namespace zr::ui
