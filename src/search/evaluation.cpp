/*
 * Turns a base set's text into a verdict over the newest draws. drawWindow cuts them to the mode's
 * digits, markSequence marks each one as a hit or a miss, and measure (or measureBits for a 64-bit
 * mask) reduces the marks to counts and runs. judge then checks those measures against the three
 * groups through checkGroup.
 */
#include "search/evaluation.h"

#include <algorithm>
#include <bit>

#include "search/universe.h"
#include "text/bytes.h"

namespace zr::search {

LimitBox limitBoxOf(std::string_view text) { return {!text.empty(), text::readNumber(text)}; }

Outcome checkGroup(const GroupLimits& group, int hitsMeasure, int missesMeasure) {
  // A pair with only one box filled, or both pairs filled, falls through to Conflict, and judge
  // treats a Conflict like a Fail.
  if (group.hits.bothFilled() && group.misses.bothEmpty())
    return group.hits.holds(hitsMeasure) ? Outcome::Pass : Outcome::Fail;
  if (group.misses.bothFilled() && group.hits.bothEmpty())
    return group.misses.holds(missesMeasure) ? Outcome::Pass : Outcome::Fail;
  if (group.hits.bothEmpty() && group.misses.bothEmpty()) return Outcome::Unset;
  return Outcome::Conflict;
}

Measures measure(const std::uint8_t* marks, std::size_t count) {
  Measures m;
  if (count == 0) return m;
  m.longestHitRun = 0;
  m.longestMissRun = 0;
  int run = 0;
  // The first run is the current one, recorded once, when it first breaks or, if it never breaks,
  // after the loop. For marks 1,1,0,1 this gives 3 hits, 1 miss, a current hit run of 2, a current
  // miss run of 0, a longest hit run of 2 and a longest miss run of 1.
  bool runOfHits = marks[0] != 0;
  bool leading = true;
  for (std::size_t i = 0; i < count; ++i) {
    const bool hit = marks[i] != 0;
    if (hit) {
      ++m.hitCount;
    } else {
      ++m.missCount;
    }
    if (hit != runOfHits) {
      if (leading) (runOfHits ? m.currentHitRun : m.currentMissRun) = run;
      leading = false;
      runOfHits = hit;
      run = 0;
    }
    ++run;
    int& longest = hit ? m.longestHitRun : m.longestMissRun;
    longest = std::max(longest, run);
  }
  if (leading) (runOfHits ? m.currentHitRun : m.currentMissRun) = run;
  return m;
}

namespace {

// The longest stretch of set bits: each step cuts every stretch by one.
int longestRun(std::uint64_t bits) {
  int length = 0;
  // For 0b1011: 1011 & 10110 is 0010, then 0010 & 0100 is 0; that is two steps, so the longest run
  // is 2.
  for (; bits != 0; ++length) bits &= bits << 1;
  return length;
}

}  // namespace

Measures measureBits(std::uint64_t hits, int count) {
  Measures m;
  if (count <= 0) return m;
  // Shifting by 64 is undefined, so the full window builds its mask directly.
  const std::uint64_t all = count == 64 ? ~std::uint64_t{0} : (std::uint64_t{1} << count) - 1;
  hits &= all;
  const std::uint64_t misses = ~hits & all;
  m.hitCount = std::popcount(hits);
  m.missCount = count - m.hitCount;
  // The current hit run is the position of the first miss; with no miss it is the whole window.
  // For 0b1011 over 4 draws the misses are 0b0100, giving a current hit run of 2 and a current
  // miss run of 0, the same as measure gives for 1,1,0,1.
  m.currentHitRun = misses == 0 ? count : std::countr_zero(misses);
  m.currentMissRun = hits == 0 ? count : std::countr_zero(hits);
  m.longestHitRun = longestRun(hits);
  m.longestMissRun = longestRun(misses);
  return m;
}

bool Limits::conflict() const {
  return std::any_of(groups.begin(), groups.end(),
                     [](const GroupLimits& g) { return checkGroup(g, 0, 0) == Outcome::Conflict; });
}

Verdict judge(const Limits& limits, const Measures& m) {
  const Outcome outcomes[3] = {
      checkGroup(limits.groups[0], m.hitCount, m.missCount),
      checkGroup(limits.groups[1], m.currentHitRun, m.currentMissRun),
      checkGroup(limits.groups[2], m.longestHitRun, m.longestMissRun),
  };
  bool anySet = false, allPass = true;
  for (Outcome o : outcomes) {
    // Unset groups are skipped, and any Fail or Conflict makes the verdict Rejected.
    if (o == Outcome::Unset) continue;
    anySet = true;
    if (o != Outcome::Pass) allPass = false;
  }
  if (!anySet) return Verdict::NoLimits;
  return allPass ? Verdict::Accepted : Verdict::Rejected;
}

ui::Position modePosition(const ui::Position& chosen, Mode mode) {
  if (chosen.size > 0) return chosen;
  return mode == Mode::LastTwo ? ui::lastTwo() : ui::lastThree();
}

std::vector<std::string> drawWindow(const DrawFeed& draws, LimitBox size, Mode mode, const ui::Position& position) {
  const int n = size.number;
  // An unfilled window box reads as 0 and gives the empty window.
  if (n <= 0) return {};
  std::vector<std::string> window = draws.latest(static_cast<std::size_t>(n));
  const ui::Position played = modePosition(position, mode);
  for (std::string& draw : window) draw = ui::digitsAt(draw, played);
  return window;
}

std::vector<std::uint8_t> markSequence(std::string_view setText, const std::vector<std::string>& window) {
  std::vector<std::uint8_t> marks;
  marks.reserve(window.size());
  // The marks are pushed in window order, so marks[0] is the newest draw, which is where measure
  // starts the current runs.
  for (const std::string& draw : window) marks.push_back(text::findText(setText, draw, 1, false) != -1);
  return marks;
}

Verdict evaluateCandidate(const DrawFeed& draws, LimitBox window, const Limits& limits, Mode mode,
                          std::string_view setText) {
  const std::vector<std::uint8_t> marks = markSequence(setText, drawWindow(draws, window, mode));
  return judge(limits, measure(marks.data(), marks.size()));
}

}  // namespace zr::search
