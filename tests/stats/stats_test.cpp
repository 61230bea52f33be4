/*
 * Tests the statistics computations. valueTable is checked against countByHand, and heatOf,
 * position names and digit parsing are tested. The trend chart's bands, marks, omissions and
 * column stats are checked against hand-worked draws. The trend control's text must round-trip.
 * encodePng is read back through a small stored-block decoder, and planRecord counts are checked
 * on sample plan texts.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "stats/plan_record.h"
#include "stats/png.h"
#include "stats/stats.h"
#include "stats/trend.h"
#include "text/gbk.h"

namespace zr::stats {
namespace {

// digitsOf is dereferenced without a check, so every number given must be a valid five-digit draw.
std::vector<Digits> digitsOfAll(const std::vector<std::string>& numbers) {
  std::vector<Digits> out;
  out.reserve(numbers.size());
  for (const std::string& n : numbers) out.push_back(*digitsOf(n));
  return out;
}

// The straightforward count: walk the draws once a value, marking where it came.
ValueStats countByHand(const std::vector<Digits>& draws, const Position& p, int value, long long recent) {
  // Walks the draws oldest first. gap counts misses since the last hit and longest keeps its
  // largest value. current counts misses back from the newest draw. recent counts hits among the
  // last recent draws. average is misses over hits plus one: with 12 in "00012", "00034", "00012",
  // "00056" it is (4 - 2) / (2 + 1).
  ValueStats s;
  s.value = value;
  const auto n = static_cast<long long>(draws.size());
  std::vector<bool> came(draws.size());
  for (std::size_t i = 0; i < draws.size(); ++i) came[i] = valueAt(draws[i], p) == value;
  long long gap = 0;
  for (long long i = 0; i < n; ++i) {
    if (came[static_cast<std::size_t>(i)]) {
      ++s.count;
      if (i >= n - recent) ++s.recent;
      gap = 0;
    } else {
      ++gap;
      s.longest = std::max(s.longest, gap);
    }
  }
  s.current = 0;
  for (long long i = n - 1; i >= 0 && !came[static_cast<std::size_t>(i)]; --i) ++s.current;
  s.average = static_cast<double>(n - s.count) / static_cast<double>(s.count + 1);
  return s;
}

TEST(ValueTable, AgreesWithACountByHand) {
  struct Case {
    const char* what;
    std::vector<std::string> numbers;
    const char* position;
  };
  const std::vector<Case> cases{
      {"one draw", {"12345"}, "后三"},
      {"one draw, a single digit", {"12345"}, "万"},
      {"the newest draw brings a value back", {"00000", "11111", "22222", "00000"}, "个"},
      {"a value that came in a row", {"10000", "10000", "10000", "20000"}, "万"},
      {"every value of two digits", {"12345", "54321", "99999", "00012", "12345", "77745"}, "后二"},
      {"the middle three", {"12345", "52341", "02340", "98765"}, "中三"},
      {"the first two", {"12345", "12000", "99999"}, "前二"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const Position p = *positionNamed(text::utf8ToGbk(c.position));
    const std::vector<Digits> draws = digitsOfAll(c.numbers);
    // recent is 2, so only the last two draws count as recent.
    const std::vector<ValueStats> table = valueTable(draws, p, 2);
    ASSERT_EQ(table.size(), static_cast<std::size_t>(valueCount(p)));
    for (int v = 0; v < valueCount(p); ++v) {
      const ValueStats want = countByHand(draws, p, v, 2);
      const ValueStats& got = table[static_cast<std::size_t>(v)];
      EXPECT_EQ(got.value, v);
      EXPECT_EQ(got.count, want.count) << v;
      EXPECT_EQ(got.current, want.current) << v;
      EXPECT_EQ(got.longest, want.longest) << v;
      EXPECT_DOUBLE_EQ(got.average, want.average) << v;
      EXPECT_EQ(got.recent, want.recent) << v;
    }
  }
}

TEST(ValueTable, EdgeValues) {
  const Position p = lastTwo();
  const std::vector<Digits> draws = digitsOfAll({"00012", "00034", "00012", "00056"});
  const auto table = valueTable(draws, p, 30);
  // Never came: the whole range both as the current and the longest wait.
  EXPECT_EQ(table[99].count, 0);
  // The value 99 never came in 4 draws, so its current and longest waits are both 4 and its
  // average is 4 / (0 + 1) = 4.0.
  EXPECT_EQ(table[99].current, 4);
  EXPECT_EQ(table[99].longest, 4);
  EXPECT_DOUBLE_EQ(table[99].average, 4.0);
  // Came in the newest draw: no current wait; the stretch before it counts.
  EXPECT_EQ(table[56].current, 0);
  // The value 56 came only in the newest draw: its current wait is 0 and its longest is the 3
  // draws before it.
  EXPECT_EQ(table[56].longest, 3);
  // Came first and third: the stretch after it is the longest.
  EXPECT_EQ(table[12].current, 1);
  // The value 12 came in draws 1 and 3, with one miss between them and one after them, so both
  // waits are 1.
  EXPECT_EQ(table[12].longest, 1);
  // No draws at all.
  const auto none = valueTable({}, p, 30);
  EXPECT_EQ(none[5].current, 0);
  EXPECT_EQ(none[5].longest, 0);
}

TEST(ValueTable, HeatMarksTheMostAndLeastRecent) {
  const Position p = *positionNamed(GBK("个"));
  // The last three draws: 1, 1, 2.
  const auto table = valueTable(digitsOfAll({"00007", "00001", "00001", "00002"}), p, 3);
  const auto heat = heatOf(table);
  EXPECT_EQ(heat[1], Heat::Hot);
  EXPECT_EQ(heat[2], Heat::None);
  EXPECT_EQ(heat[7], Heat::Cold);  // it came, but not in the last three
  EXPECT_EQ(heat[0], Heat::Cold);
  // All alike: nothing stands out.
  const auto flat = valueTable({}, p, 3);
  // With no draws every value has the same zero counts, so none is Hot or Cold.
  EXPECT_TRUE(std::ranges::all_of(heatOf(flat), [](Heat h) { return h == Heat::None; }));
}

TEST(Positions, NamesAndValues) {
  for (const char* name : {"万", "千", "百", "十", "个", "前三", "中三", "后三", "前二", "后二"}) {
    const auto p = positionNamed(text::utf8ToGbk(name));
    ASSERT_TRUE(p) << name;
    EXPECT_EQ(positionName(*p), text::utf8ToGbk(name));
  }
  EXPECT_FALSE(positionNamed(GBK("后四")));
  EXPECT_FALSE(positionNamed(""));
  const Digits d = *digitsOf("12345");
  // For 12345, 前三 reads the first three digits as 123 and 十 reads the fourth digit, 4. valueText
  // pads to the position's width, so 7 becomes "007" for 后三.
  EXPECT_EQ(valueAt(d, *positionNamed(GBK("前三"))), 123);
  EXPECT_EQ(valueAt(d, *positionNamed(GBK("十"))), 4);
  EXPECT_EQ(valueText(7, lastThree()), "007");
  EXPECT_FALSE(digitsOf("1234"));
  EXPECT_FALSE(digitsOf("123456"));
  EXPECT_FALSE(digitsOf("12a45"));
  // A draw must have exactly five digits; spaces between the digits are allowed.
  EXPECT_TRUE(digitsOf("1 2 3 4 5"));
}

using Draws = std::vector<std::pair<std::string, std::string>>;

TEST(TrendChart, BandsMarksAndOmissionsAgreeWithTheDraws) {
  const Draws draws{{"001", "12345"}, {"002", "55500"}, {"003", "bad"}, {"004", "12399"}, {"005", "00000"}};
  // "bad" is not five digits and is dropped. The other four draws give rows 0 to 3: 12345, 55500,
  // 12399 and 00000.
  const ui::TrendChart chart = trendChart(draws, lastThree());
  ASSERT_EQ(chart.rows(), 4);  // the bad number left out
  // 后三 gives 8 bands: five digit bands of 10 columns each, 28 sums (0 to 27), 10 spans and 3
  // shapes, 91 columns in all. mark(row, band) is the index of the marked label within that band.
  ASSERT_EQ(chart.bands.size(), 8u);
  EXPECT_EQ(chart.bands[5].title, GBK("后三和值"));
  EXPECT_EQ(chart.bands[5].labels.size(), 28u);
  EXPECT_EQ(chart.bands[7].labels[0], GBK("组三"));
  EXPECT_EQ(chart.columns(), 50 + 28 + 10 + 3);
  // 55500: 后三 500 sums to 5, spans 5, a 组三.
  EXPECT_EQ(chart.mark(1, 5), 5);
  EXPECT_EQ(chart.mark(1, 6), 5);
  EXPECT_EQ(chart.mark(1, 7), 0);
  EXPECT_EQ(chart.mark(0, 7), 1);  // 345: 组六
  EXPECT_EQ(chart.mark(3, 7), 2);  // 000: 豹子

  // Every window of rows gives what a walk from the first row gives.
  const std::vector<std::int32_t> all = ui::visibleOmissions(chart, 0, chart.rows());
  for (int c = 0; c < chart.columns(); ++c) {
    int last = -1;
    for (int r = 0; r < chart.rows(); ++r) {
      const bool marked = std::ranges::find(chart.hits[static_cast<std::size_t>(c)], r) !=
                          chart.hits[static_cast<std::size_t>(c)].end();
      if (marked) last = r;
      EXPECT_EQ(all[static_cast<std::size_t>(r * chart.columns() + c)], r - last) << r << "," << c;
    }
  }
  // Asking for 10 rows from row 2 is cut to the 2 rows that exist, and they must match rows 2 and
  // 3 of the full walk.
  const std::vector<std::int32_t> tail = ui::visibleOmissions(chart, 2, 10);
  ASSERT_EQ(tail.size(), static_cast<std::size_t>(2 * chart.columns()));
  EXPECT_TRUE(std::equal(tail.begin(), tail.end(), all.begin() + 2 * static_cast<std::ptrdiff_t>(chart.columns())));

  // 万位 1: rows 0 and 2; 0 and 1 never in a row.
  const ui::TrendColumnStats& one = chart.stats[1];
  EXPECT_EQ(one.count, 2);
  EXPECT_EQ(one.longest, 1);
  EXPECT_EQ(one.streak, 1);
  EXPECT_DOUBLE_EQ(one.average, 2.0 / 3);
  // 十位 0 came in the last two rows: a run of two, three rows… before.
  const ui::TrendColumnStats& tensZero = chart.stats[30];
  EXPECT_EQ(tensZero.count, 2);
  EXPECT_EQ(tensZero.streak, 1);                 // rows 1 and 3
  EXPECT_EQ(chart.stats[40].streak, 2 - 1 + 0);  // 个位 0: rows 1 and 3 too
  // 万位 9 never came: the whole range.
  EXPECT_EQ(chart.stats[9].longest, 4);
  EXPECT_EQ(chart.stats[9].count, 0);
}

TEST(TrendChart, TwoDigitsHaveNoShapeAndOneDigitNoDerivedBands) {
  const Draws draws{{"1", "11111"}, {"2", "11111"}, {"3", "11111"}};
  const ui::TrendChart two = trendChart(draws, lastTwo());
  // 后二 drops the shape band: 5 digit bands, 19 sums (0 to 18) and the spans make 7 bands. A single
  // digit has only its 5 digit bands, and three 11111 draws give 万 value 1 a run of 3.
  ASSERT_EQ(two.bands.size(), 7u);
  EXPECT_EQ(two.bands[5].labels.size(), 19u);
  EXPECT_EQ(two.stats[1].streak, 3);
  EXPECT_EQ(trendChart(draws, *positionNamed(GBK("个"))).bands.size(), 5u);
  EXPECT_EQ(trendChart({}, lastThree()).rows(), 0);
}

TEST(TrendControl, TextRoundTrips) {
  const ui::TrendControl c{12, true, 3};
  const auto back = ui::decodeTrendControl(ui::encodeTrendControl(c));
  ASSERT_TRUE(back);
  EXPECT_EQ(back->id, 12);
  EXPECT_TRUE(back->lines);
  EXPECT_EQ(back->shot, 3);
  // The encoded text is three fields split by ";". Fewer fields, an empty or extra trailing field
  // and a field that is not a number are all refused.
  for (const char* bad : {"", "1;1", "1;1;", "a;1;2", "1;1;2;"}) EXPECT_FALSE(ui::decodeTrendControl(bad)) << bad;
}

// Reads back the pixels of a PNG that encodePng wrote (stored blocks only).
ui::Picture decodeStoredPng(const std::string& png) {
  ui::Picture p;
  auto beOf = [](const std::string& s, std::size_t at) {
    return static_cast<std::uint32_t>(static_cast<std::uint8_t>(s[at])) << 24 |
           static_cast<std::uint32_t>(static_cast<std::uint8_t>(s[at + 1])) << 16 |
           static_cast<std::uint32_t>(static_cast<std::uint8_t>(s[at + 2])) << 8 | static_cast<std::uint8_t>(s[at + 3]);
  };
  auto be = [&](std::size_t at) { return beOf(png, at); };
  std::string z;
  for (std::size_t at = 8; at + 12 <= png.size();) {
    const std::uint32_t length = be(at);
    const std::string type = png.substr(at + 4, 4);
    const std::string data = png.substr(at + 8, length);
    EXPECT_EQ(be(at + 8 + length), crc32(type + data)) << type;
    if (type == "IHDR") {
      p.width = static_cast<int>(be(at + 8));
      p.height = static_cast<int>(be(at + 12));
    }
    if (type == "IDAT") z += data;
    at += 12 + length;
  }
  std::string raw;
  // The 2-byte zlib header is skipped. Each stored block has a header byte whose low bit marks the
  // last block, then LEN (little-endian) and NLEN, so its data starts 5 bytes in. The big-endian
  // Adler-32 of all the data follows the last block.
  for (std::size_t at = 2;;) {
    const bool last = z[at] & 1;
    const std::size_t n = static_cast<std::uint8_t>(z[at + 1]) | static_cast<std::uint8_t>(z[at + 2]) << 8;
    raw += z.substr(at + 5, n);
    at += 5 + n;
    if (last) {
      EXPECT_EQ(beOf(z, at), adler32(raw));
      break;
    }
  }
  for (int y = 0; y < p.height; ++y) {
    // Each row is one filter byte, which must be 0, followed by 3 bytes per pixel. The bytes are
    // packed back as 0xRRGGBB.
    EXPECT_EQ(raw[static_cast<std::size_t>(y * (3 * p.width + 1))], 0);
    for (int x = 0; x < p.width; ++x) {
      const std::size_t at = static_cast<std::size_t>(y) * (3 * static_cast<std::size_t>(p.width) + 1) + 1 +
                             3 * static_cast<std::size_t>(x);
      p.pixels.push_back(static_cast<std::uint32_t>(static_cast<std::uint8_t>(raw[at])) << 16 |
                         static_cast<std::uint32_t>(static_cast<std::uint8_t>(raw[at + 1])) << 8 |
                         static_cast<std::uint8_t>(raw[at + 2]));
    }
  }
  return p;
}

TEST(Png, ChecksumsAreTheStandardOnes) {
  EXPECT_EQ(crc32("IEND"), 0xAE426082u);
  // These are the standard check values of CRC-32 and Adler-32.
  EXPECT_EQ(crc32("123456789"), 0xCBF43926u);
  EXPECT_EQ(adler32("Wikipedia"), 0x11E60398u);
}

TEST(Png, PixelsComeBackOverSeveralBlocks) {
  // 200 × 120 × 3 bytes: more than one stored block of 65,535.
  for (auto [w, h] : {std::pair{1, 1}, std::pair{200, 120}}) {
    ui::Picture p{w, h, {}};
    for (int i = 0; i < w * h; ++i) p.pixels.push_back(static_cast<std::uint32_t>(i * 2654435761u) & 0xFFFFFF);
    const std::string png = encodePng(p);
    ASSERT_TRUE(png.starts_with("\x89PNG\r\n\x1a\n"));
    const ui::Picture back = decodeStoredPng(png);
    EXPECT_EQ(back.width, w);
    EXPECT_EQ(back.height, h);
    EXPECT_EQ(back.pixels, p.pixels);
  }
  // A picture with no size encodes to an empty string.
  EXPECT_EQ(encodePng({}), "");
}

TEST(PlanRecord, CountsHitsRunsAndDays) {
  const text::Date today{2026, 12, 13};
  struct Case {
    const char* what;
    const char* plan;  // UTF-8
    long long lines, hits, dayLines, dayHits, recentLines, recentHits, run;
    bool runHits;
    long long longestHits, longestMisses;
  };
  // Every case uses recent = 2 and today 2026-12-13. Blank lines and notes such as 随手记一笔 are not
  // plan lines, and a line with more text after 底/ still counts. In the third case the periods
  // start again at 001, which makes 001 and 002 the day's two lines. In the fourth, the header of
  // today starts the day and the run of 3 misses goes back past it. Lines ending in \n are read
  // too.
  const std::vector<Case> cases{
      {"empty", "", 0, 0, 0, 0, 0, 0, 0, false, 0, 0},
      {"notes and blank lines only", "备注\r\n\r\n", 0, 0, 0, 0, 0, 0, 0, false, 0, 0},
      {"periods start again on a new day",
       "119期:Pellor|800注|开12345 中 底/\r\n"
       "120期:Pellor|800注|开12345 挂 底/\r\n"
       "001期:Pellor|800注|开12345 中 底/\r\n"
       "随手记一笔\r\n"
       "002期:Pellor|800注|开12345 中 底/错/容 10/2/0-3\r\n",
       4, 3, 2, 2, 2, 2, 2, true, 2, 1},
      {"day lines start the day, only today's counts",
       "—— 2026-12-12 ——\r\n"
       "001期:中中|800注|开123 挂 后二,后三拼接版\r\n"
       "—— 2026-12-13 ——\r\n"
       "001期:中中|800注|开123 挂 后二,后三拼接版\r\n"
       "002期:中中|800注|开123 挂 后二,后三拼接版\r\n",
       3, 0, 2, 0, 2, 0, 3, false, 0, 3},
      {"no day line of today: no lines today",
       "—— 2026-12-12 ——\n"
       "001期:a|1注|开1 中 底/\n",
       1, 1, 0, 0, 1, 1, 1, true, 1, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const PlanRecord r = planRecord(text::utf8ToGbk(c.plan), 2, today);
    EXPECT_EQ(r.lines, c.lines);
    EXPECT_EQ(r.hits, c.hits);
    EXPECT_EQ(r.dayLines, c.dayLines);
    EXPECT_EQ(r.dayHits, c.dayHits);
    EXPECT_EQ(r.recentLines, c.recentLines);
    EXPECT_EQ(r.recentHits, c.recentHits);
    EXPECT_EQ(r.run, c.run);
    EXPECT_EQ(r.runHits, c.runHits);
    EXPECT_EQ(r.longestHits, c.longestHits);
    EXPECT_EQ(r.longestMisses, c.longestMisses);
  }
  const ui::ChartData chart =
      planRecordChart(planRecord(GBK("1期:a|1注|开1 中 底/\n2期:a|1注|开1 挂 底/\n"), 2, today));
  // Each plan line gives 1 for 中 and 0 for 挂; for this plan randomRate is expected to be below
  // zero.
  EXPECT_EQ(chart.hits, (std::vector<int>{1, 0}));
  EXPECT_LT(chart.randomRate, 0);
}

}  // namespace
}  // namespace zr::stats
