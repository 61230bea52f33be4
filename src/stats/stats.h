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

#include "ui/positions.h"

namespace zr::stats {

// Positions and digits are the searches' too (ui/positions.h).
using ui::Digits;
using ui::digitsOf;
using ui::lastThree;
using ui::lastTwo;
using ui::Position;
using ui::positionName;
using ui::positionNamed;
using ui::valueAt;
using ui::valueCount;
using ui::valueText;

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
