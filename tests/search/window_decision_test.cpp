// The decision whether a draw window leaves any base set a chance, against
// every choice of hit and miss for the window's distinct texts.
#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <map>
#include <random>

#include "search/evaluation.h"
#include "search/universe.h"
#include "search/window_decision.h"

namespace zr::search {
namespace {

LimitBox filled(int n) { return {true, n}; }
PairLimit pair(int lo, int hi) { return {filled(lo), filled(hi)}; }

// Group g (0 count, 1 current run, 2 longest run) on the hits or misses side.
Limits withGroup(Limits limits, std::size_t g, bool misses, int lo, int hi) {
  (misses ? limits.groups[g].misses : limits.groups[g].hits) = pair(lo, hi);
  return limits;
}

// Every choice of hit or miss for the distinct texts (at most 20); each
// choice that passes is handed to passing (mark of each distinct text, in
// order of first place), which returns true to go on.
template <class Passing>
void everyChoice(const Limits& limits, const PairLimit& size, const std::vector<std::string>& window, int width,
                 int universe, Passing&& passing) {
  std::vector<std::string> texts;
  std::vector<std::size_t> textOf;
  for (const std::string& draw : window) {
    const auto at = std::find(texts.begin(), texts.end(), draw);
    textOf.push_back(static_cast<std::size_t>(at - texts.begin()));
    if (at == texts.end()) texts.push_back(draw);
  }
  const long long a = std::max(0, size.left.number), b = std::max(0, size.right.number);
  const long long mostHits = std::min<long long>(std::max(a, b), universe), leastSize = std::min(a, b);
  std::vector<std::uint8_t> marks(window.size());
  for (std::uint32_t choice = 0; choice < (1u << texts.size()); ++choice) {
    long long hits = 0, misses = 0;
    for (std::size_t t = 0; t < texts.size(); ++t) {
      if (entryIndex(texts[t], width) < 0) continue;  // costs the set no number
      ++((choice >> t) & 1u ? hits : misses);
    }
    if (hits > mostHits || misses > universe - leastSize) continue;
    for (std::size_t i = 0; i < window.size(); ++i) marks[i] = (choice >> textOf[i]) & 1u;
    if (judge(limits, measure(marks.data(), marks.size())) == Verdict::Rejected) continue;
    std::vector<std::pair<std::string, bool>> marked;
    for (std::size_t t = 0; t < texts.size(); ++t) marked.emplace_back(texts[t], (choice >> t) & 1u);
    if (!passing(marked)) return;
  }
}

bool bruteForce(const Limits& limits, const PairLimit& size, const std::vector<std::string>& window, int width,
                int universe) {
  bool any = false;
  everyChoice(limits, size, window, width, universe, [&any](const auto&) { return !(any = true); });
  return any;
}

Limits defaults() {  // the main window's: two misses last, none longer
  return withGroup(withGroup({}, 1, true, 2, 2), 2, true, 2, 2);
}

std::vector<std::string> distinctTen() {
  return {"101", "102", "103", "104", "105", "106", "107", "108", "109", "110"};
}

std::vector<std::string> with(std::vector<std::string> w, std::size_t at, std::size_t from) {
  w[at] = w[from];
  return w;
}

TEST(WindowDecisionTest, TableAgainstEveryChoice) {
  struct Case {
    const char* name;
    Limits limits;
    PairLimit size;
    std::vector<std::string> window;
    bool possible;
  };
  const PairLimit s800 = pair(800, 800);
  const Case cases[] = {
      {"defaults, all distinct", defaults(), s800, distinctTen(), true},
      {"defaults, newest is third newest", defaults(), s800, with(distinctTen(), 2, 0), false},
      {"defaults, second newest is third newest", defaults(), s800, with(distinctTen(), 2, 1), false},
      {"defaults, two newest the same", defaults(), s800, with(distinctTen(), 1, 0), true},
      {"defaults, a text outside the universe",
       defaults(),
       s800,
       {"101", "102", "101", "104", "1 2", "106", "107", "108", "109", "110"},
       false},
      {"defaults, the third also fourth", defaults(), s800, with(distinctTen(), 3, 2), true},
      {"all hits, size 9 of 10 distinct", withGroup({}, 0, true, 0, 0), pair(9, 9), distinctTen(), false},
      {"all hits, size 10", withGroup({}, 0, true, 0, 0), pair(10, 10), distinctTen(), true},
      {"all misses, size 991", withGroup({}, 0, false, 0, 0), pair(991, 995), distinctTen(), false},
      {"all misses, size 990", withGroup({}, 0, false, 0, 0), pair(990, 995), distinctTen(), true},
      {"current miss run 3, longest 3", withGroup(withGroup({}, 1, true, 3, 3), 2, true, 3, 3), pair(700, 700),
       with(distinctTen(), 3, 1), false},
      {"hits 5 of a window of pairs",
       withGroup({}, 0, false, 5, 5),
       s800,
       {"1", "1", "2", "2", "3", "3", "4", "4", "5", "5"},  // outside the universe: every count even
       false},
      {"longest hit run 4 to 4 with a forced miss",
       withGroup(withGroup({}, 1, true, 1, 1), 2, false, 4, 4),
       s800,
       {"001", "002", "003", "004", "001", "005", "006", "007", "008", "001"},
       true},
      {"a pair that left above right", withGroup({}, 0, false, 6, 5), s800, distinctTen(), false},
  };
  for (const Case& c : cases) {
    ASSERT_EQ(bruteForce(c.limits, c.size, c.window, 3, 1000), c.possible) << c.name;
    const WindowDecision d = decideWindow(c.limits, c.size, c.window, 3, 1000);
    EXPECT_EQ(d.answer, c.possible ? WindowAnswer::Possible : WindowAnswer::Impossible) << c.name;
  }
}

// A window of n draws over `pool` distinct texts of the universe; now and
// then a text a player typed by hand that lies outside it ("1 2", or with
// emptyToo also the empty text).
template <class Uniform>
std::vector<std::string> randomWindow(Uniform& uniform, int n, int pool, int width, int universe, bool emptyToo) {
  std::vector<std::string> texts;
  while (static_cast<int>(texts.size()) < pool) {
    std::string t = universeEntry(uniform(0, universe - 1), width);
    if (uniform(0, 30) == 0) t = emptyToo && uniform(0, 1) ? "" : "1 2";
    if (std::find(texts.begin(), texts.end(), t) == texts.end()) texts.push_back(t);
  }
  std::vector<std::string> window(static_cast<std::size_t>(n));
  for (std::string& draw : window) draw = texts[static_cast<std::size_t>(uniform(0, pool - 1))];
  return window;
}

// Random windows of up to 16 distinct texts and random groups in force.
TEST(WindowDecisionTest, RandomWindowsAgainstEveryChoice) {
  std::mt19937 rng(20261213);
  const auto uniform = [&rng](int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng); };
  int impossible = 0;
  for (int round = 0; round < 4000; ++round) {
    const bool lastTwo = round % 2 == 1;
    const int width = lastTwo ? 2 : 3, universe = lastTwo ? 100 : 1000;
    const int n = uniform(1, 24);
    const int pool = uniform(1, 16);
    const std::vector<std::string> window = randomWindow(uniform, n, pool, width, universe, true);
    Limits limits;
    for (std::size_t g = 0; g < 3; ++g) {
      if (uniform(0, 2) == 0) continue;
      const int lo = uniform(0, n), hi = uniform(0, 5) == 0 ? uniform(0, n) : uniform(lo, n + 1);
      limits = withGroup(limits, g, uniform(0, 1) == 1, lo, hi);
    }
    // Mostly sizes that leave room; now and then ones that bind.
    PairLimit size = pair(lastTwo ? 50 : 800, lastTwo ? 50 : 800);
    if (uniform(0, 3) == 0) size = pair(uniform(0, universe), uniform(0, universe));
    if (uniform(0, 5) == 0) size = pair(uniform(0, 8), uniform(0, 8));
    if (uniform(0, 5) == 0) size = pair(universe - uniform(0, 8), universe);
    const bool expected = bruteForce(limits, size, window, width, universe);
    const WindowDecision d = decideWindow(limits, size, window, width, universe);
    ASSERT_EQ(d.answer, expected ? WindowAnswer::Possible : WindowAnswer::Impossible) << "round " << round;
    impossible += expected ? 0 : 1;
  }
  EXPECT_GT(impossible, 400);  // both answers well represented
}

// The draws every passing choice marks a miss, and those it marks a hit, as
// universe indices in ascending order: none when no choice passes.
RequiredMarks requiredByEveryChoice(const Limits& limits, const PairLimit& size, const std::vector<std::string>& window,
                                    int width, int universe) {
  std::map<std::string, std::pair<bool, bool>> seen;  // text: seen a hit, seen a miss
  bool any = false;
  everyChoice(limits, size, window, width, universe, [&](const std::vector<std::pair<std::string, bool>>& marked) {
    any = true;
    for (const auto& [text, hit] : marked) (hit ? seen[text].first : seen[text].second) = true;
    return true;
  });
  RequiredMarks required;
  if (!any) return required;
  for (const auto& [text, sides] : seen) {
    const int index = entryIndex(text, width);
    if (index < 0) continue;
    if (!sides.first) required.misses.push_back(index);
    if (!sides.second) required.hits.push_back(index);
  }
  return required;
}

// The draws that decide a candidate while it is drawn: the named workloads,
// and random windows and limits against every choice.
TEST(WindowDecisionTest, RequiredMarksAgainstEveryChoice) {
  std::vector<std::string> twenty(20);
  for (int i = 0; i < 20; ++i) twenty[static_cast<std::size_t>(i)] = universeEntry(100 + 7 * i, 3);
  const auto sorted = [](std::vector<int> v) {
    std::sort(v.begin(), v.end());
    return v;
  };
  {
    // Three misses last and none longer: the three newest missed, the fourth hit.
    const Limits limits = withGroup(withGroup({}, 1, true, 3, 3), 2, true, 3, 3);
    const RequiredMarks r = requiredMarks(limits, pair(700, 700), twenty, 3, 1000);
    EXPECT_EQ(sorted(r.misses), (std::vector<int>{100, 107, 114}));
    EXPECT_EQ(r.hits, (std::vector<int>{121}));
  }
  {
    // No miss in the window: every draw hit.
    const RequiredMarks r = requiredMarks(withGroup({}, 0, true, 0, 0), pair(600, 600), twenty, 3, 1000);
    EXPECT_TRUE(r.misses.empty());
    EXPECT_EQ(r.hits.size(), 20u);
  }
  std::mt19937 rng(1213);
  const auto uniform = [&rng](int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng); };
  int withMarks = 0;
  for (int round = 0; round < 1500; ++round) {
    const bool lastTwo = round % 2 == 1;
    const int width = lastTwo ? 2 : 3, universe = lastTwo ? 100 : 1000;
    const int n = uniform(1, 14);
    const int pool = uniform(1, 10);
    const std::vector<std::string> window = randomWindow(uniform, n, pool, width, universe, false);
    Limits limits;
    for (std::size_t g = 0; g < 3; ++g) {
      if (uniform(0, 2) == 0) continue;
      const int lo = uniform(0, n), hi = uniform(lo, n + 1);
      limits = withGroup(limits, g, uniform(0, 1) == 1, lo, hi);
    }
    PairLimit size = pair(lastTwo ? 50 : 800, lastTwo ? 50 : 800);
    if (uniform(0, 4) == 0) size = pair(uniform(0, 6), uniform(0, 6));
    const RequiredMarks expected = requiredByEveryChoice(limits, size, window, width, universe);
    const RequiredMarks r = requiredMarks(limits, size, window, width, universe);
    ASSERT_EQ(sorted(r.misses), expected.misses) << "round " << round;
    ASSERT_EQ(sorted(r.hits), expected.hits) << "round " << round;
    withMarks += expected.misses.empty() && expected.hits.empty() ? 0 : 1;
  }
  EXPECT_GT(withMarks, 300);
}

// The marks are kept for the question asked last: questions that differ in
// one part only, asked again in turn, each get their own.
TEST(WindowDecisionTest, RequiredMarksAskedAgain) {
  std::vector<std::string> window(12);
  for (int i = 0; i < 12; ++i) window[static_cast<std::size_t>(i)] = universeEntry(300 + 11 * i, 3);
  std::vector<std::string> otherNewest = window;
  otherNewest[0] = universeEntry(999, 3);
  const Limits threeMissed = withGroup(withGroup({}, 1, true, 3, 3), 2, true, 3, 3);
  const Limits twoMissed = withGroup(withGroup({}, 1, true, 2, 2), 2, true, 2, 2);
  struct Question {
    Limits limits;
    PairLimit size;
    std::vector<std::string> window;
  };
  const std::vector<Question> questions{
      {threeMissed, pair(700, 700), window},
      {twoMissed, pair(700, 700), window},
      {threeMissed, pair(700, 700), otherNewest},
      {withGroup({}, 0, true, 0, 0), pair(600, 600), window},
      {withGroup({}, 0, true, 0, 0), pair(5, 5), window},  // twelve hits never fit in five
  };
  const auto sorted = [](std::vector<int> v) {
    std::sort(v.begin(), v.end());
    return v;
  };
  for (std::size_t q : {0, 1, 0, 0, 2, 1, 3, 4, 3, 2, 4, 0}) {
    const Question& asked = questions[q];
    const RequiredMarks expected = requiredByEveryChoice(asked.limits, asked.size, asked.window, 3, 1000);
    const RequiredMarks r = requiredMarks(asked.limits, asked.size, asked.window, 3, 1000);
    EXPECT_EQ(sorted(r.misses), expected.misses) << "question " << q;
    EXPECT_EQ(sorted(r.hits), expected.hits) << "question " << q;
    // The other universe's question between them leaves this one's marks.
    requiredMarks(twoMissed, pair(50, 50), {"12", "34", "56", "78"}, 2, 100);
  }
}

TEST(WindowDecisionTest, TheCauseIsNamed) {
  {
    const WindowDecision d = decideWindow(defaults(), pair(800, 800), with(distinctTen(), 2, 0), 3, 1000);
    ASSERT_EQ(d.cause, WindowCause::SameDraw);
    EXPECT_EQ(d.first, 0u);
    EXPECT_EQ(d.second, 2u);
    EXPECT_EQ(d.text, "101");
    EXPECT_EQ(d.hitOf, 1);  // the newest must miss, the third newest hit
  }
  {
    const WindowDecision d = decideWindow(withGroup({}, 0, true, 0, 0), pair(9, 9), distinctTen(), 3, 1000);
    EXPECT_EQ(d.cause, WindowCause::SetTooSmall);
    EXPECT_EQ(d.setSize, 9);
  }
  {
    const WindowDecision d = decideWindow(withGroup({}, 0, false, 0, 0), pair(995, 991), distinctTen(), 3, 1000);
    EXPECT_EQ(d.cause, WindowCause::SetTooLarge);
    EXPECT_EQ(d.setSize, 991);
  }
  {
    // A current miss run of 3 and a longest of 2 fail on any window.
    const WindowDecision d =
        decideWindow(withGroup(withGroup({}, 1, true, 3, 3), 2, true, 2, 2), pair(800, 800), distinctTen(), 3, 1000);
    EXPECT_EQ(d.cause, WindowCause::Limits);
  }
  {
    const WindowDecision d = decideWindow(defaults(), pair(800, 800), {}, 3, 1000);
    EXPECT_EQ(d.answer, WindowAnswer::Impossible);
    EXPECT_EQ(d.cause, WindowCause::NoDraws);
  }
  {
    // Five hits of ten draws that stand in pairs: no pair alone is to blame.
    const WindowDecision d =
        decideWindow(withGroup({}, 0, true, 5, 5), pair(800, 800),
                     {"001", "001", "002", "002", "003", "003", "004", "004", "005", "005"}, 3, 1000);
    EXPECT_EQ(d.answer, WindowAnswer::Impossible);
    EXPECT_EQ(d.cause, WindowCause::RepeatedDraws);
  }
  // No group in force: every base-set search ends at once.
  EXPECT_EQ(decideWindow({}, pair(0, 0), {}, 3, 1000).answer, WindowAnswer::Possible);
}

// A window beyond the budget is not decided, never refused.
TEST(WindowDecisionTest, BeyondTheBudgetIsUndecided) {
  const WindowDecision d = decideWindow(defaults(), pair(800, 800), distinctTen(), 3, 1000, 3);
  EXPECT_EQ(d.answer, WindowAnswer::Undecided);
}

}  // namespace
}  // namespace zr::search
