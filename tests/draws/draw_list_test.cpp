// The draw list's store on its own: how a retrieval merges into the list,
// what a check decides, and which draws are still to be announced.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "draws/draw_list.h"
#include "support/headless.h"
#include "text/gbk.h"
#include "ui/params.h"

namespace zr::draws {
namespace {

// A day of draws "001".."00n" whose numbers are the period and the suffix.
DayDraws day(const std::string& date, int count, const std::string& numberSuffix = "10") {
  DayDraws d{date, {}, {}, {}};
  for (int p = 1; p <= count; ++p) {
    char period[8];
    std::snprintf(period, sizeof period, "%03d", p);
    d.periods.push_back(period);
    d.numbers.push_back(period + numberSuffix);
  }
  return d;
}

// What came for each day: its draw count, or -1 when its page did not come.
struct Page {
  std::string date;
  int count;
  std::string numberSuffix = "10";
};

RetrievedDraws fetched(const std::vector<Page>& pages) {
  RetrievedDraws r;
  for (const Page& p : pages) {
    RetrievedDay d{p.date, p.count >= 0, r.periods.size(), 0};
    if (p.count > 0) {
      const DayDraws draws = day(p.date, p.count, p.numberSuffix);
      r.periods.insert(r.periods.end(), draws.periods.begin(), draws.periods.end());
      r.numbers.insert(r.numbers.end(), draws.numbers.begin(), draws.numbers.end());
      d.count = draws.size();
    }
    r.days.push_back(d);
  }
  return r;
}

// A list as "date:count" pieces.
std::vector<std::string> shape(const std::vector<DayDraws>& days) {
  std::vector<std::string> s;
  s.reserve(days.size());
  for (const DayDraws& d : days) s.push_back(d.day + ":" + std::to_string(d.size()));
  return s;
}

const std::string k12 = "2014-03-12", k13 = "2014-03-13";

TEST(DrawListMerge, KeepsWhatFailedAndTakesWhatCame) {
  const struct {
    const char* name;
    std::vector<DayDraws> held;
    std::vector<Page> pages;
    std::vector<std::string> after;
    std::vector<std::string> failed;
    bool anyAnswered;
  } cases[] = {
      {"both come", {day(k12, 120), day(k13, 40)}, {{k12, 120}, {k13, 41}}, {k12 + ":120", k13 + ":41"}, {}, true},
      {"nothing comes: the list stays whole",
       {day(k12, 120), day(k13, 40)},
       {{k12, -1}, {k13, -1}},
       {k12 + ":120", k13 + ":40"},
       {k12, k13},
       false},
      {"today fails", {day(k12, 120), day(k13, 40)}, {{k12, 120}, {k13, -1}}, {k12 + ":120", k13 + ":40"}, {k13}, true},
      {"today comes short",
       {day(k12, 120), day(k13, 40)},
       {{k12, 120}, {k13, 39}},
       {k12 + ":120", k13 + ":40"},
       {k13},
       true},
      {"yesterday fails with none of it held", {day(k13, 40)}, {{k12, -1}, {k13, 41}}, {k13 + ":41"}, {k12}, true},
      {"today without draws yet", {day(k12, 120)}, {{k12, 120}, {k13, 0}}, {k12 + ":120"}, {}, true},
      {"another range replaces the list",
       {day(k12, 120), day(k13, 40)},
       {{"2014-03-01", 120}},
       {"2014-03-01:120"},
       {},
       true},
      {"an empty list takes a part", {}, {{k12, -1}, {k13, 10}}, {k13 + ":10"}, {k12}, true},
      {"no day at all", {day(k13, 40)}, {}, {k13 + ":40"}, {}, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const Merge m = mergeRetrieval(c.held, fetched(c.pages));
    EXPECT_EQ(shape(m.days), c.after);
    EXPECT_EQ(m.failedDays, c.failed);
    EXPECT_EQ(m.anyAnswered, c.anyAnswered);
  }
}

TEST(DrawListCheck, DecidesOnlyOnPagesThatCame) {
  const DrawPlace at40{k13, 40, "040010"};
  const struct {
    const char* name;
    std::vector<DayDraws> held;
    std::optional<DrawPlace> announced;
    std::vector<Page> pages;
    CheckOutcome verdict;
  } cases[] = {
      {"nothing new", {day(k12, 120), day(k13, 40)}, at40, {{k12, 120}, {k13, 40}}, CheckOutcome::Nothing},
      {"a later draw", {day(k12, 120), day(k13, 40)}, at40, {{k12, 120}, {k13, 41}}, CheckOutcome::Refresh},
      {"today fails: yesterday's last is no new draw",
       {day(k12, 120), day(k13, 40)},
       at40,
       {{k12, 120}, {k13, -1}},
       CheckOutcome::NoAnswer},
      {"today comes short", {day(k12, 120), day(k13, 40)}, at40, {{k12, 120}, {k13, 12}}, CheckOutcome::NoAnswer},
      {"yesterday fails, today tells",
       {day(k12, 120), day(k13, 40)},
       at40,
       {{k12, -1}, {k13, 41}},
       CheckOutcome::Refresh},
      {"yesterday fails, today says nothing new",
       {day(k12, 120), day(k13, 40)},
       at40,
       {{k12, -1}, {k13, 40}},
       CheckOutcome::Nothing},
      {"before today's first draw, yesterday fails",
       {day(k12, 120)},
       DrawPlace{k12, 120, "120010"},
       {{k12, -1}, {k13, 0}},
       CheckOutcome::NoAnswer},
      {"before today's first draw",
       {day(k12, 120)},
       DrawPlace{k12, 120, "120010"},
       {{k12, 120}, {k13, 0}},
       CheckOutcome::Nothing},
      {"the list lacks yesterday", {day(k13, 40)}, at40, {{k12, 120}, {k13, 40}}, CheckOutcome::Refresh},
      {"the latest corrected",
       {day(k12, 120), day(k13, 40)},
       at40,
       {{k12, 120}, {k13, 40, "77"}},
       CheckOutcome::Refresh},
      {"a manual update brought a draw not announced",
       {day(k12, 120), day(k13, 41)},
       at40,
       {{k12, -1}, {k13, -1}},
       CheckOutcome::Refresh},
      {"an empty list", {}, std::nullopt, {{k12, 120}, {k13, 40}}, CheckOutcome::Refresh},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(judgeCheck(c.held, c.announced, fetched(c.pages)), c.verdict);
  }
}

TEST(DrawListAnnounce, EveryDrawAfterTheAnnouncedOneInOrder) {
  const std::vector<DayDraws> list = {day(k12, 120), day(k13, 3)};
  auto periods = [](const std::vector<Draw>& draws) {
    std::vector<std::string> p;
    p.reserve(draws.size());
    for (const Draw& d : draws) p.push_back(d.period + "/" + d.number);
    return p;
  };
  EXPECT_EQ(periods(drawsAfter(list, std::nullopt)), (std::vector<std::string>{"003/00310"}));
  EXPECT_EQ(periods(drawsAfter(list, DrawPlace{k13, 3, "003310"})), std::vector<std::string>{});
  EXPECT_EQ(periods(drawsAfter(list, DrawPlace{k13, 1, "001110"})),
            (std::vector<std::string>{"002/00210", "003/00310"}));
  // Across midnight.
  EXPECT_EQ(periods(drawsAfter(list, DrawPlace{k12, 119, "119910"})),
            (std::vector<std::string>{"120/12010", "001/00110", "002/00210", "003/00310"}));
  // The latest with another number than the one announced.
  EXPECT_EQ(periods(drawsAfter(list, DrawPlace{k13, 3, "003999"})), (std::vector<std::string>{"003/00310"}));
}

// The plan's day lines and the list's third column take each draw's day.
TEST(DrawListDays, EachDrawCarriesItsDay) {
  const std::vector<DayDraws> list = {day(k12, 120), day(k13, 2)};
  const std::vector<Draw> after = drawsAfter(list, DrawPlace{k12, 119, "119910"});
  std::vector<std::string> days;
  days.reserve(after.size());
  for (const Draw& d : after) days.push_back(d.period + " " + d.day);
  EXPECT_EQ(days, (std::vector<std::string>{"120 " + k12, "001 " + k13, "002 " + k13}));

  testing::Headless h;
  DrawList drawList;
  drawList.show(h.main(), list);
  ASSERT_EQ(h.main().rowCount(mf::列表_开奖), 122);
  EXPECT_EQ(h.main().cell(mf::列表_开奖, 119, 2), k12.substr(5));
  EXPECT_EQ(h.main().cell(mf::列表_开奖, 120, 2), k13.substr(5));
  h.stop();
}

// The range the retrieval asks for starts as yesterday and today when the
// window is made, and then is what the player types into the date boxes.
struct StartDays {
  text::Date today;
  const char* left;
  const char* right;
};

class DrawListRange : public ::testing::TestWithParam<StartDays> {};

TEST_P(DrawListRange, StartsWithYesterdayAndTodayAndTakesWhatIsTyped) {
  testing::Headless h(testing::HeadlessOptions{GetParam().today});
  DrawList list;
  installDayRange(h.services.clock, h.main(), list);
  h.main().open();
  ASSERT_TRUE(h.runUntilIdle());
  EXPECT_EQ(h.main().text(mf::编辑框_日期_左), GetParam().left);
  EXPECT_EQ(h.main().text(mf::编辑框_日期_右), GetParam().right);
  EXPECT_EQ(list.range().from, GetParam().left);
  EXPECT_EQ(list.range().to, GetParam().right);

  h.main().userSetText(mf::编辑框_日期_左, "2014-3-1");
  ASSERT_TRUE(h.runUntilIdle());
  EXPECT_EQ(list.range().from, "2014-3-1");  // as typed; the readers normalise it
  EXPECT_EQ(list.range().to, GetParam().right);
  h.stop();
}

INSTANTIATE_TEST_SUITE_P(Days, DrawListRange,
                         ::testing::Values(StartDays{{2014, 3, 13}, "2014-03-12", "2014-03-13"},
                                           StartDays{{2014, 3, 1}, "2014-02-28", "2014-03-01"},
                                           StartDays{{2015, 1, 1}, "2014-12-31", "2015-01-01"},
                                           StartDays{{2016, 3, 1}, "2016-02-29", "2016-03-01"}));

// The latest draw as its readers (the tray, the notification, the pending
// line) get it: the labels' first captions before any draw, the list's last
// draw, a draw typed in since, and the captions again when the list empties.
TEST(DrawListLatest, IsWhatTheLabelsShow) {
  testing::Headless h;
  DrawList list;
  const auto shown = [&h] { return h.main().text(mf::标签_最新一期期号) + "/" + h.main().text(mf::标签_最新一期号码); };
  const auto latest = [&list] { return list.latestDraw().period + "/" + list.latestDraw().number; };
  EXPECT_FALSE(list.latestDraw().any());
  EXPECT_EQ(latest(), shown());
  const std::string captions = latest();

  list.show(h.main(), {day(k12, 120), day(k13, 2)});
  EXPECT_EQ(list.latestDraw().day, k13);
  EXPECT_EQ(latest(), "002/00210");
  EXPECT_EQ(latest(), shown());

  list.showTypedLatest(h.main(), {k13, "003", "1 2 3 4 5"});
  EXPECT_EQ(latest(), "003/1 2 3 4 5");
  EXPECT_EQ(latest(), shown());

  list.show(h.main(), {});
  EXPECT_FALSE(list.latestDraw().any());
  EXPECT_EQ(latest(), captions);
  EXPECT_EQ(latest(), shown());
  h.stop();
}

// Column 1 shows the three-digit mode's position: as the list is filled, at a
// click of its buttons, and when a 方案 or 提取设置 shows another one; the
// searches read the numbers whole.
TEST(DrawListPosition, ColumnOneShowsTheLastThreeModesDigits) {
  DayDraws today{k13, {"001", "002"}, {"12345", "6 7 8 9 0"}, {0, 1}};
  testing::Headless h;
  DrawList drawList;
  installListPosition(h.main(), drawList);
  h.main().open();
  drawList.show(h.main(), {today});
  auto column = [&h] {
    return std::vector<std::string>{h.main().cell(mf::列表_开奖, 0, 1), h.main().cell(mf::列表_开奖, 1, 1)};
  };
  EXPECT_EQ(column(), (std::vector<std::string>{"345", "890"}));
  EXPECT_EQ(drawList.latest(2), (std::vector<std::string>{"67890", "12345"}));

  h.main().userClick(mf::单选框_位置_前三);
  ASSERT_TRUE(h.runUntilIdle());
  EXPECT_EQ(column(), (std::vector<std::string>{"123", "678"}));

  ui::Conditions shown = ui::conditionsOf(h.main());
  shown.choice(ui::SearchMode::LastThree, mc::位置) = text::utf8ToGbk("中三");
  ui::showConditions(h.main(), shown);
  ASSERT_TRUE(h.runUntilIdle());
  EXPECT_EQ(column(), (std::vector<std::string>{"234", "789"}));

  // The last-two mode's position is not the list's.
  h.main().userClick(mf::单选框_位置_前二);
  ASSERT_TRUE(h.runUntilIdle());
  EXPECT_EQ(column(), (std::vector<std::string>{"234", "789"}));
  h.stop();
}

}  // namespace
}  // namespace zr::draws
