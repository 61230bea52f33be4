// The generator, the seeding and the picks of a base set, checked against the
// literal procedure and against an oracle that shares no code with the program.
#include <gtest/gtest.h>

#include <random>

#include <algorithm>
#include <array>
#include <iterator>
#include <thread>
#include <vector>

#include "independent_oracle.h"
#include "literal_search.h"
#include "search/base_set.h"

namespace zr::search {
namespace {

TEST(RandomTest, FollowsTheCLibraryGenerator) {
  // srand(1): the first outputs of the classic generator.
  Random random{1};
  const int expected[] = {41, 18467, 6334, 26500, 19169, 15724, 11478, 29358};
  for (int value : expected) EXPECT_EQ(random.next(), value);
}

TEST(RandomTest, StateWrapsAt32Bits) {
  Random random{0xffffffffu};
  EXPECT_EQ(random.next(), static_cast<int>(((0xffffffffu * 214013u + 2531011u) >> 16) & 0x7fff));
}

TEST(RandomTest, LeapIsThatManySteps) {
  for (std::uint32_t start : {0u, 1u, 12345u, 0x80000000u, 0xffffffffu}) {
    Random random{start};
    for (int k = 0; k <= 20; ++k) {
      ASSERT_EQ(leap(k).apply(start), random.state) << "k " << k << " from " << start;
      random.next();
    }
  }
}

TEST(RandomTest, RangeRules) {
  struct Case {
    long long a, b;
    long long lo, hi;
  } cases[] = {
      {5, 5, 5, 5}, {1, 1000, 1, 1000}, {900, 700, 700, 900}, {-3, 2, 0, 2}, {-5, -1, 0, 0}, {0, 0, 0, 0},
  };
  for (const Case& c : cases) {
    Random random{12345};
    for (int i = 0; i < 2000; ++i) {
      const long long v = randomInRange(random, c.a, c.b);
      ASSERT_GE(v, c.lo) << c.a << ".." << c.b;
      ASSERT_LE(v, c.hi) << c.a << ".." << c.b;
    }
  }
  // Equal bounds draw nothing; others draw exactly one output.
  Random same{7}, other{7};
  randomInRange(same, 4, 4);
  EXPECT_EQ(same.state, 7u);
  const int out = Random{7}.next();
  EXPECT_EQ(randomInRange(other, 1, 1000), 1 + out % 1000);
}

TEST(ReseedTest, SeedIsTickPlusOffsetAndOffsetMovesOn) {
  SeedOffset offset{0};
  Random random;
  struct Step {
    std::uint32_t tick, seed, offsetAfter;
  } steps[] = {
      {1000, 1000, 332},        // 0 + 1000 % 256 (232) + 100
      {1000, 1332, 484},        // 332 + 1332 % 256 (52) + 100
      {0xffffff00u, 228, 812},  // the seed wraps: 2^32 - 256 + 484
  };
  for (const Step& s : steps) {
    reseed(random, s.tick, offset);
    EXPECT_EQ(random.state, s.seed);
    EXPECT_EQ(offset.load(), s.offsetAfter);
  }
}

TEST(ReseedTest, ThreadsSharingTheOffsetNeverLoseAStep) {
  // Each seeding moves the offset by at least 100: concurrent seedings with one
  // tick count must still give pairwise different seeds.
  SeedOffset offset{0};
  constexpr int kThreads = 4, kEach = 2000;
  std::vector<std::vector<std::uint32_t>> seeds(kThreads);
  std::vector<std::thread> threads;
  for (int t = 0; t < kThreads; ++t) {
    threads.emplace_back([&, t] {
      Random random;
      for (int i = 0; i < kEach; ++i) {
        reseed(random, 77, offset);
        seeds[t].push_back(random.state);
      }
    });
  }
  for (auto& th : threads) th.join();
  std::vector<std::uint32_t> all;
  for (auto& s : seeds) all.insert(all.end(), s.begin(), s.end());
  std::sort(all.begin(), all.end());
  EXPECT_EQ(std::adjacent_find(all.begin(), all.end()), all.end());
}

struct PickCase {
  int universe, width;
  std::vector<long long> sizes;
};

TEST(DrawPicksTest, SamePicksTextAndGeneratorStateAsTheProcedure) {
  const PickCase cases[] = {
      {1000, 3, {0, 1, 2, 50, 700, 800, 999, 1000}},
      {100, 2, {0, 1, 2, 50, 99, 100}},
  };
  for (const PickCase& c : cases) {
    for (long long size : c.sizes) {
      // The literal procedure is slow for large sets: fewer seeds there.
      const std::uint32_t seeds = size >= 700 ? 8 : 150;
      for (std::uint32_t seed = 0; seed < seeds; ++seed) {
        const std::uint32_t state = seed * 2654435761u;
        Random slow{state}, fast{state};
        const literal::Generated expected = literal::drawPicks(slow, c.universe, c.width, size);
        BaseSet set;
        drawPicks(fast, c.universe, c.width, size, set);
        ASSERT_EQ(set.text(), expected.text) << "size " << size << " seed " << state;
        ASSERT_EQ(fast.state, slow.state) << "size " << size << " seed " << state;
        ASSERT_EQ(set.size, static_cast<int>(expected.picks.size()));
        for (int pick : expected.picks) ASSERT_TRUE(set.contains(pick - 1));
      }
    }
  }
}

// A draw told which indices no accepted set holds stops early only for a set
// that does hold one, and otherwise draws the same set to the same state:
// in both universes, for few stops (looked for eight draws at a time in the
// vector unit where there is one) and many (in the member table).
TEST(DrawPicksTest, StoppingEarlyOnlyForASetThatHoldsAStop) {
  std::mt19937 rng(29);
  int early = 0, whole = 0;
  for (const auto& [universe, width] : {std::pair{1000, 3}, std::pair{100, 2}}) {
    for (int round = 0; round < 1500; ++round) {
      const long long size = std::uniform_int_distribution<long long>(1, universe)(rng);
      std::vector<int> stops(static_cast<std::size_t>(std::uniform_int_distribution<int>(1, round % 3 ? 4 : 30)(rng)));
      for (int& stop : stops) stop = std::uniform_int_distribution<int>(0, universe - 1)(rng);
      const std::uint32_t state = static_cast<std::uint32_t>(rng());
      Random plain{state}, told{state};
      BaseSet full, set;
      drawPicks(plain, universe, width, size, full);
      const bool holdsAStop = std::any_of(stops.begin(), stops.end(), [&](int i) { return full.contains(i); });
      if (!drawPicks(told, universe, width, size, set, stops)) {
        ASSERT_TRUE(holdsAStop) << "stopped early for a set without a stop, size " << size;
        ++early;
        continue;
      }
      ++whole;
      ASSERT_EQ(set.member, full.member) << "size " << size;
      ASSERT_EQ(told.state, plain.state) << "size " << size;
    }
  }
  EXPECT_GT(early, 1000);
  EXPECT_GT(whole, 300);
}

// Told the misses and the hits that decide a candidate, a draw ends early only
// for a set that holds one of the misses or lacks one of the hits, and
// otherwise draws the same set to the same state: few misses (looked for in
// the vector unit where there is one) and many, few hits and many, sizes that
// the hits or the misses alone rule out.
TEST(DrawPicksTest, DecidedEarlyOnlyForASetThatIsRejected) {
  struct Case {
    int mostMisses, mostHits;
    const char* what;
  };
  const Case cases[] = {
      {0, 3, "hits only"}, {0, 30, "many hits"}, {4, 2, "few of each"}, {30, 6, "many misses"}, {3, 20, "window-sized"},
  };
  std::mt19937 rng(31);
  for (const Case& c : cases) {
    int early = 0, whole = 0;
    for (const auto& [universe, width] : {std::pair{1000, 3}, std::pair{100, 2}}) {
      for (int round = 0; round < 700; ++round) {
        const auto count = [&rng](int most) { return std::uniform_int_distribution<int>(0, most)(rng); };
        std::vector<int> misses(static_cast<std::size_t>(count(c.mostMisses)));
        std::vector<int> hits(static_cast<std::size_t>(count(c.mostHits)));
        for (auto* side : {&misses, &hits})
          for (int& index : *side) index = std::uniform_int_distribution<int>(-1, universe - 1)(rng);
        const Rejections rejections(misses, hits, universe);
        // Mostly large sets, which hold the hits more often.
        const long long size = round % 4 ? std::uniform_int_distribution<long long>(universe * 3 / 4, universe)(rng)
                                         : std::uniform_int_distribution<long long>(0, universe)(rng);
        const std::uint32_t state = static_cast<std::uint32_t>(rng());
        Random plain{state}, told{state};
        BaseSet full, set;
        drawPicks(plain, universe, width, size, full);
        bool rejected = false;
        for (int i : rejections.misses()) rejected = rejected || full.contains(i);
        for (int i : rejections.hits()) rejected = rejected || !full.contains(i);
        if (!drawPicks(told, universe, width, size, set, rejections)) {
          ASSERT_TRUE(rejected) << c.what << ": ended early for a set that is not rejected, size " << size;
          ++early;
          continue;
        }
        ASSERT_FALSE(rejected) << c.what << ": drawn whole, size " << size;
        ++whole;
        ASSERT_EQ(set.member, full.member) << c.what << ", size " << size;
        ASSERT_EQ(told.state, plain.state) << c.what << ", size " << size;
      }
    }
    EXPECT_GT(early, 100) << c.what;
    EXPECT_GT(whole, 20) << c.what;
  }
}

// A copy marks its own table from the lists; assigned over other marks, it
// leaves none of them.
TEST(RejectionsTest, ACopyMarksTheSameTable) {
  const auto table = [](const Rejections& r) { return std::vector<std::uint8_t>(r.flags(), r.flags() + 1000); };
  const Rejections a(std::vector<int>{5, 7, 7, -1, 1000}, std::vector<int>{9, 5, 999}, 1000);
  const Rejections b(std::vector<int>{1, 2}, std::vector<int>{3, 7}, 1000);
  Rejections copy(a);
  EXPECT_EQ(table(copy), table(a));
  EXPECT_EQ(copy.misses(), a.misses());
  EXPECT_EQ(copy.hits(), a.hits());
  copy = b;
  EXPECT_EQ(table(copy), table(b));
  const Rejections& same = copy;
  copy = same;
  EXPECT_EQ(table(copy), table(b));
  EXPECT_EQ(table(Rejections(Rejections())), table(Rejections()));
}

TEST(DrawPicksTest, SizesOutsideTheUniverseGiveTheEmptySetWithoutADraw) {
  // Below 0 there is nothing to draw; above the universe the picks could never
  // be completed.
  const struct {
    int universe, width;
    long long size;
  } cases[] = {{1000, 3, -4},        {1000, 3, -1}, {1000, 3, -1000}, {1000, 3, 1001},
               {1000, 3, 1ll << 40}, {100, 2, -7},  {100, 2, 101},    {100, 2, 1000}};
  for (const auto& c : cases) {
    Random random{5};
    BaseSet set;
    set.member.fill(1);
    drawPicks(random, c.universe, c.width, c.size, set);
    EXPECT_EQ(set.text(), "") << c.size;
    EXPECT_EQ(set.size, 0) << c.size;
    EXPECT_EQ(std::count(set.member.begin(), set.member.end(), 0), kMaxUniverse) << c.size;
    EXPECT_EQ(random.state, 5u) << c.size;
  }
}

TEST(DrawPicksTest, TextLengths) {
  struct Case {
    int universe, width;
    long long size;
    std::size_t length;
  } cases[] = {{1000, 3, 800, 3199}, {1000, 3, 1000, 3999}, {100, 2, 50, 149}, {1000, 3, 1, 3}};
  for (const Case& c : cases) {
    Random random{99};
    BaseSet set;
    drawPicks(random, c.universe, c.width, c.size, set);
    const std::string text = set.text();
    EXPECT_EQ(text.size(), c.length);
    EXPECT_NE(text.front(), ' ');
    EXPECT_NE(text.back(), ' ');
  }
  Random random{3};
  BaseSet full;
  drawPicks(random, 100, 2, 100, full);
  EXPECT_EQ(full.text().substr(0, 8), "00 01 02");
}

TEST(GenerateBaseSetTest, ReseedsTwiceBeforeDrawing) {
  int seedings = 0;
  Random random;
  BaseSet set;
  generateBaseSet(
      random, [&](Random& r) { r.state = static_cast<std::uint32_t>(++seedings * 1000); }, 1000, 3, 10, set);
  EXPECT_EQ(seedings, 2);
  Random second{2000};
  EXPECT_EQ(set.text(), literal::drawPicks(second, 1000, 3, 10).text);
}

// The program against the independent oracle. A tick source whose count
// moves between seedings by irregular steps (0 included, so two seedings can
// fall within one millisecond) and may wrap at 32 bits; each side gets its
// own copy.
class Ticks {
 public:
  explicit Ticks(std::uint32_t start) : tick_(start) {}
  std::uint32_t operator()() {
    static constexpr std::uint32_t kSteps[] = {0, 1, 0, 16, 3, 0, 250, 1, 7, 0, 40000};
    tick_ += kSteps[calls_++ % std::size(kSteps)];
    return tick_;
  }

 private:
  std::uint32_t tick_;
  std::size_t calls_ = 0;
};

// The program's set against the oracle's picks: text, member table (nothing
// outside the picks, nothing beyond the universe) and count.
::testing::AssertionResult sameSet(const BaseSet& set, const oracle::Drawn& expected) {
  if (set.text() != expected.text) return ::testing::AssertionFailure() << "text differs";
  if (set.size != static_cast<int>(expected.picks.size()))
    return ::testing::AssertionFailure() << "size " << set.size << " against " << expected.picks.size();
  std::array<std::uint8_t, kMaxUniverse> member{};
  for (int p : expected.picks) member[static_cast<std::size_t>(p - 1)] = 1;
  for (std::size_t i = 0; i < member.size(); ++i)
    if (set.member[i] != member[i]) return ::testing::AssertionFailure() << "member table differs at " << i;
  return ::testing::AssertionSuccess();
}

TEST(GenerationOracleTest, PicksAgreeForEverySize) {
  // Many seeds for small sets, fewer where the oracle's loop is slow. Sizes 7
  // to 9 and 15 to 17 end the picks just before, at and after the end of one
  // of the program's blocks of eight draws; 124 to 126 and 133 (31 to 33 and
  // 40 of 100) start just below, at and above the number of missing picks
  // where the program stops drawing whole rounds unchecked.
  const struct {
    int universe, width;
    long long size;
    std::uint32_t seeds;
  } cases[] = {
      {1000, 3, 0, 50},   {1000, 3, 1, 1000}, {1000, 3, 2, 1000}, {1000, 3, 7, 200},  {1000, 3, 8, 200},
      {1000, 3, 9, 200},  {1000, 3, 15, 150}, {1000, 3, 16, 150}, {1000, 3, 17, 150}, {1000, 3, 100, 40},
      {1000, 3, 124, 30}, {1000, 3, 125, 30}, {1000, 3, 126, 30}, {1000, 3, 133, 30}, {100, 2, 31, 300},
      {100, 2, 32, 300},  {100, 2, 33, 300},  {100, 2, 40, 300},  {1000, 3, 500, 8},  {1000, 3, 800, 4},
      {1000, 3, 992, 2},  {1000, 3, 999, 2},  {1000, 3, 1000, 3}, {100, 2, 0, 50},    {100, 2, 1, 1000},
      {100, 2, 2, 1000},  {100, 2, 8, 200},   {100, 2, 9, 200},   {100, 2, 50, 150},  {100, 2, 92, 80},
      {100, 2, 99, 80},   {100, 2, 100, 80},
  };
  for (const auto& c : cases) {
    for (std::uint32_t i = 0; i < c.seeds; ++i) {
      // Spread over all 32 bits, both ends included.
      const std::uint32_t seed = i == 0   ? 0u
                                 : i == 1 ? 0xffffffffu
                                          : i * 2654435761u + static_cast<std::uint32_t>(c.size);
      Random program{seed};
      oracle::Lcg lcg{seed};
      const oracle::Drawn expected = oracle::drawPicks(lcg, c.universe, c.size);
      BaseSet set;
      drawPicks(program, c.universe, c.width, c.size, set);
      ASSERT_TRUE(sameSet(set, expected)) << c.universe << " size " << c.size << " seed " << seed;
      ASSERT_EQ(program.state, lcg.state) << c.universe << " size " << c.size << " seed " << seed;
    }
  }
}

TEST(GenerationOracleTest, AttemptsAgreeAcrossChangingTicks) {
  // One attempt's generation as the search runs it: a seeding, the size drawn
  // between the bounds, two seedings and the picks, with a clock that moves
  // on. Seed offset and generator carry over from attempt to attempt.
  const struct {
    int universe, width;
    long long left, right;
    int attempts;
    std::uint32_t startTick;
  } cases[] = {
      {1000, 3, 0, 0, 30, 1000},
      {1000, 3, 1, 1, 150, 0},
      {1000, 3, 2, 1, 300, 0xffffff00u},
      {1000, 3, 1, 2, 300, 77},
      {1000, 3, -5, 2, 200, 5000},
      {1000, 3, 3, -1, 200, 123456},
      {1000, 3, -4, -9, 30, 9},
      {1000, 3, 1, 16, 200, 0xfffff000u},
      {1000, 3, 800, 800, 2, 5000},
      {1000, 3, 900, 700, 3, 31337},
      {1000, 3, 700, 900, 3, 0xfffffff0u},
      {1000, 3, 1000, 999, 2, 42},
      {1000, 3, 999, 1000, 2, 4242},
      {100, 2, 100, 99, 80, 7},
      {100, 2, 99, 100, 80, 0xffffffffu},
      {100, 2, 0, 2, 300, 3},
      {100, 2, 50, 60, 100, 88},
      {100, 2, 100, 100, 80, 1},
      {100, 2, -1, -1, 30, 2},
  };
  for (const auto& c : cases) {
    Ticks programTicks(c.startTick), oracleTicks(c.startTick);
    SeedOffset offset{0};
    Random program;
    oracle::Seeding seeding;
    oracle::Lcg lcg;
    auto reseedOnce = [&](Random& r) { reseed(r, programTicks(), offset); };
    BaseSet set;
    for (int a = 0; a < c.attempts; ++a) {
      reseedOnce(program);
      const long long size = randomInRange(program, c.left, c.right);
      generateBaseSet(program, reseedOnce, c.universe, c.width, size, set);

      seeding.reseed(lcg, oracleTicks());
      const long long expectedSize = oracle::randomInRange(lcg, c.left, c.right);
      const oracle::Drawn expected = oracle::generateBaseSet(lcg, seeding, oracleTicks, c.universe, expectedSize);

      const auto where = ::testing::Message()
                         << c.universe << " bounds " << c.left << ".." << c.right << " attempt " << a;
      ASSERT_EQ(size, expectedSize) << where;
      ASSERT_TRUE(sameSet(set, expected)) << where;
      ASSERT_EQ(program.state, lcg.state) << where;
      ASSERT_EQ(offset.load(), seeding.offset) << where;
    }
  }
}

TEST(GenerationOracleTest, SizeAboveTheUniverseStillSeedsTwice) {
  // No picks are drawn, but both seedings happen and move the offset on.
  for (int universe : {1000, 100}) {
    Ticks programTicks(900), oracleTicks(900);
    SeedOffset offset{0};
    Random program{3};
    BaseSet set;
    generateBaseSet(
        program, [&](Random& r) { reseed(r, programTicks(), offset); }, universe, universe == 1000 ? 3 : 2,
        universe + 1, set);
    oracle::Seeding seeding;
    oracle::Lcg lcg{3};
    seeding.reseed(lcg, oracleTicks());
    seeding.reseed(lcg, oracleTicks());
    EXPECT_EQ(set.text(), "");
    EXPECT_EQ(program.state, lcg.state);
    EXPECT_EQ(offset.load(), seeding.offset);
  }
}

}  // namespace
}  // namespace zr::search
