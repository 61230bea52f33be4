#pragma once
// Whether any base set can meet the limits on a draw window, decided before a
// search starts, so that a search with no chance is refused instead of
// drawing candidates for ever.
//
// Which of the window's distinct draw texts a set holds decides every
// measure, so the question is whether some choice of hit or miss for each
// distinct text passes every group in force, with no more hits among the
// universe's texts than the largest set holds and no more misses than the
// smallest set leaves out. A text outside the universe (typed by hand) is
// still the same mark wherever it stands, but it costs the set no number.
#include <cstddef>
#include <string>
#include <vector>

#include "search/evaluation.h"

namespace zr::search {

enum class WindowAnswer { Possible, Impossible, Undecided };

// Why no set can meet the limits.
enum class WindowCause {
  None,
  NoDraws,        // the window holds no draw, and the empty window fails the limits
  Limits,         // the limits fail on every window of this length, repeats or not
  SetTooSmall,    // the hits the limits need do not fit in the largest set
  SetTooLarge,    // the misses the limits need are more than the smallest set leaves out
  SameDraw,       // two draws of the same text that the limits need to differ
  RepeatedDraws,  // the repeats of the window together, no pair alone
};

struct WindowDecision {
  WindowAnswer answer = WindowAnswer::Possible;
  WindowCause cause = WindowCause::None;
  // SameDraw: the places of the two draws in the window (0 the newest), their
  // text, and which of them the limits need to be the hit: 0 first, 1 second,
  // -1 either.
  std::size_t first = 0, second = 0;
  std::string text;
  int hitOf = -1;
  // SetTooSmall: the most numbers a set holds; SetTooLarge: the fewest.
  long long setSize = 0;
  // Choices tried, for the benchmarks.
  long long steps = 0;
};

// Choices tried before a decision gives up as Undecided: a few tens of
// milliseconds on a slow, busy machine (a choice takes well under a
// microsecond). The cause of a refusal is looked for within a quarter more.
inline constexpr long long kWindowBudget = 30000;

// window: the draw texts, newest first; width, universe: the mode's.
WindowDecision decideWindow(const Limits& limits, const PairLimit& size, const std::vector<std::string>& window,
                            int width, int universe, long long budget = kWindowBudget);

// The universe indices of the window's texts that every choice passing the
// limits marks a miss (misses), and those it marks a hit (hits), each proved
// within the budget (a text not proved is left out): a candidate that holds
// one of the misses, or lacks one of the hits, is rejected whatever else it
// holds. Both empty when no set can meet the limits at all. The marks of the
// last question asked for each universe are kept and given again.
struct RequiredMarks {
  std::vector<int> misses, hits;
};
RequiredMarks requiredMarks(const Limits& limits, const PairLimit& size, const std::vector<std::string>& window,
                            int width, int universe, long long budget = kWindowBudget);

}  // namespace zr::search
