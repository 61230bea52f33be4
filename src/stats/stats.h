#pragma once
// Statistics of the draws: which digits of a number a player looks at (a
// position), and for every value there how often it came and how long it
// stayed away (遗漏), over a run of draws oldest first.
#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace zr::stats {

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

// One value's record over a run of draws.
struct ValueStats {
  int value = 0;
  long long count = 0;    // draws it came in
  long long current = 0;  // draws after its last one (all of them when it never came)
  long long longest = 0;  // longest stretch without it, before its first and after its last included
  double average = 0;     // mean stretch without it: (draws - count) / (count + 1)
  long long recent = 0;   // draws it came in among the last `recent` ones
};

// Every value of the position, ascending, over draws oldest first; recent:
// how many of the newest draws the recent count looks at.
std::vector<ValueStats> valueTable(std::span<const Digits> draws, const Position& p, long long recent);

// 冷热 over the recent counts: hot are the values that came most (and came),
// cold the ones that came least.
enum class Heat { None, Hot, Cold };
std::vector<Heat> heatOf(std::span<const ValueStats> table);

}  // namespace zr::stats
