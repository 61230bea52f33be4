#pragma once
// Candidate evaluation: a base set's record over the newest draws (hits and
// misses, current and longest runs) checked against the limits typed into the
// mode's three "二选一：" groups.
#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "search/draw_feed.h"
#include "search/mode.h"
#include "ui/positions.h"

namespace zr::search {

// A box is filled when its text is not empty; its number is the integer its
// text begins with (0 when none).
struct LimitBox {
  bool filled = false;
  std::int32_t number = 0;
  bool operator==(const LimitBox&) const = default;
};
LimitBox limitBoxOf(std::string_view text);

struct PairLimit {
  LimitBox left, right;
  bool bothFilled() const { return left.filled && right.filled; }
  bool bothEmpty() const { return !left.filled && !right.filled; }
  bool holds(long long value) const { return left.number <= value && value <= right.number; }
  bool operator==(const PairLimit&) const = default;
};

struct GroupLimits {
  PairLimit hits, misses;
  bool operator==(const GroupLimits&) const = default;
};

enum class Outcome { Pass, Fail, Unset, Conflict };
enum class Verdict { Accepted, Rejected, NoLimits };

// Exactly one pair filled (both its boxes) and the other empty is checked;
// all four empty is unset; anything else is a conflict.
Outcome checkGroup(const GroupLimits& group, int hitsMeasure, int missesMeasure);

struct Measures {
  int hitCount = 0, missCount = 0;
  int currentHitRun = 0, currentMissRun = 0;
  int longestHitRun = 1, longestMissRun = 1;  // 1 for the empty window
};
// marks[i] is true for a hit of window element i + 1 (newest first).
Measures measure(const std::uint8_t* marks, std::size_t count);

// The same from the marks of a window of count ≤ 64 draws as bits: bit i set
// for a hit of window element i + 1.
Measures measureBits(std::uint64_t hits, int count);

// The limits of the count, current-run and longest-run groups.
struct Limits {
  std::array<GroupLimits, 3> groups;
  bool conflict() const;
  bool operator==(const Limits&) const = default;
};
Verdict judge(const Limits& limits, const Measures& measures);

// The position a mode plays: the one chosen, or the mode's own (后三, 后二)
// for a position of no digits.
ui::Position modePosition(const ui::Position& chosen, Mode mode);

// The draw texts of the window, newest first: the digits at the mode's
// position (ui::digitsAt) of the newest N draws, N the number asked for. A
// window larger than the draws held covers them all: draws that do not exist
// have nothing to judge.
std::vector<std::string> drawWindow(const DrawFeed& draws, LimitBox size, Mode mode, const ui::Position& position = {});

// A hit when the draw text occurs in the base-set text.
std::vector<std::uint8_t> markSequence(std::string_view setText, const std::vector<std::string>& window);

// Judges the set text over the window of the draws.
Verdict evaluateCandidate(const DrawFeed& draws, LimitBox window, const Limits& limits, Mode mode,
                          std::string_view setText);

}  // namespace zr::search
