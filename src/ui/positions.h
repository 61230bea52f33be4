#pragma once
// Which digits of a five-digit number a player looks at: a position (万 千
// 百 十 个, 前三 中三 后三, 前二 后二), and a number's digits there. The
// searches judge a mode's draws at its position, the plan judges the drawn
// digits there, and the statistics count the values of a position.
#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace zr::ui {

// The digits of a five-digit number, 万 first.
using Digits = std::array<std::uint8_t, 5>;

// Which digits of a number a position takes, in order (indices into Digits).
struct Position {
  std::array<std::uint8_t, 5> index{};
  int size = 0;
  bool operator==(const Position&) const = default;
};

// The positions players name (GBK): 万 千 百 十 个 前三 中三 后三 前二 后二.
std::optional<Position> positionNamed(std::string_view gbk);
// Its name (GBK), "" for a position without one.
std::string positionName(const Position& p);
Position lastThree();
Position lastTwo();

// The digits of a number: exactly five digits, blanks ignored; none else.
std::optional<Digits> digitsOf(std::string_view number);
// The value of a number's digits at a position (its digits read as one number).
int valueAt(const Digits& d, const Position& p);
// How many values a position has: 10, 100 or 1000.
int valueCount(const Position& p);
// A value as its digits, zero-padded to the position's size.
std::string valueText(int value, const Position& p);

// A number's text at a run of neighbouring digits (前三 of 12345 is 123). A
// position that ends at the last digit takes the text's last bytes, as many
// as it has digits, whatever the text; any other counts from the text's
// first byte, so that a text of other than five digits (one typed by hand)
// gives at most what it holds.
std::string digitsAt(std::string_view number, const Position& p);

// Where the digits of inner begin within outer (前二 in 前三: 0, 后二 in
// 后三: 1); none when inner's digits are not all in outer, in a row.
std::optional<int> placeWithin(const Position& inner, const Position& outer);

}  // namespace zr::ui
