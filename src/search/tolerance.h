#pragma once
// Combining the base sets found into result numbers, and the texts made from
// result numbers: the complement, the three-digit expansion of a last-two
// result, and the numbers that a joint search keeps.
#include <string>
#include <string_view>

#include "search/evaluation.h"

namespace zr::search {

// The tolerance step over a mode's universe. c(x) is the count of x in the
// joined text, the number of found sets that contain x. With the miss
// tolerance (容错) pair filled, every x missing from between left and right of
// the asked-for sets, asked: d − right ≤ c(x) ≤ d − left; then, with the hit
// tolerance (容对) pair filled, every x with left ≤ c(x) ≤ right. Each number
// is followed by one blank.
std::string toleranceResult(std::string_view joined, int universe, int width, long long asked,
                            const PairLimit& missTolerance, const PairLimit& hitTolerance);

// The three-digit numbers that do not occur in the text, each followed by one blank.
std::string complementText(std::string_view text);

// Each two-digit result number t becomes the ten three-digit numbers that
// hold it where the two-digit position lies in the three-digit one: at place
// 1 (后二 in 后三) 0t 1t … 9t, at place 0 (前二 in 前三) t0 t1 … t9; each
// followed by a blank.
std::string expandToThreeDigits(std::string_view resultNumbers, int place = 1);

// The three-digit numbers occurring exactly twice in entry1 + "   " + entry2.
std::string jointNumbers(std::string_view entry1, std::string_view entry2);

}  // namespace zr::search
