// The lines of the plan that are not plan lines: a draw that passed without
// numbers, and the day lines; what the statistics, the copies and the
// planned-once rule make of them.
#include <gtest/gtest.h>

#include <string>

#include "plan/plan.h"
#include "search/counters.h"
#include "shell/messages.h"
#include "support/headless.h"
#include "text/gbk.h"

namespace zr::plan {
namespace {

using State = search::LatestResults::State;

// A finished last-three search of 800 numbers holding 123; no tolerance.
class RecordLinesTest : public ::testing::Test {
 protected:
  RecordLinesTest() {
    ui::FormModel& f = h.main();
    result.show(numbers());
    f.setText(mf::编辑框_大底个数, "3");
    f.setChecked(mf::单选框_后三, true);
    finish(ui::SearchKind::LastThree);
  }
  static std::string numbers() {
    std::string result;
    for (int i = 0; i < 800; ++i) result += std::to_string(100 + i) + " ";
    return result;
  }
  void finish(ui::SearchKind kind) { latest.ended(kind, latest.started(kind), search::SearchEnd::Finished); }
  std::string compose(const char* period, const char* number, const char* day = "") {
    composePlanLine(h.main(), {latest, result}, period, number, day);
    return h.main().text(mf::编辑框_计划区);
  }
  static std::string hitLine(const char* period) { return period + GBK("期:Pellor|800注|开123 中 底/\r\n"); }
  static std::string note(const char* period, const std::string& reason) {
    return period + GBK("期:") + msg::planNoNumbers(reason) + "\r\n";
  }

  testing::Headless h;
  search::LatestResults latest;
  search::CurrentResult result;
};

// Each way a search leaves the draw without numbers, as the search leaves
// the result box: a refusal keeps the last result, a search under way or
// stopped has emptied it, an empty result shows 0注.
TEST_F(RecordLinesTest, ADrawWithoutNumbersGetsANoteAndNoVerdict) {
  const struct {
    const char* name;
    void (*leave)(search::LatestResults&);
    bool emptied;  // the result box as the search leaves it
    const std::string& reason;
  } cases[] = {
      {"refused", [](search::LatestResults& l) { l.refused(ui::SearchKind::LastThree); }, false,
       msg::planNoNumbersRefused()},
      {"stopped",
       [](search::LatestResults& l) {
         l.ended(ui::SearchKind::LastThree, l.started(ui::SearchKind::LastThree), search::SearchEnd::Stopped);
       },
       true, msg::planNoNumbersStopped()},
      {"refused after it began",
       [](search::LatestResults& l) {
         l.ended(ui::SearchKind::LastThree, l.started(ui::SearchKind::LastThree), search::SearchEnd::Refused);
       },
       true, msg::planNoNumbersRefused()},
      {"still running", [](search::LatestResults& l) { l.started(ui::SearchKind::LastThree); }, true,
       msg::planNoNumbersRunning()},
      {"0注",
       [](search::LatestResults& l) {
         l.ended(ui::SearchKind::LastThree, l.started(ui::SearchKind::LastThree), search::SearchEnd::Finished);
       },
       true, msg::planNoNumbersEmpty()},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    result.show(c.emptied ? std::string() : numbers());
    h.main().setText(mf::编辑框_计划区, hitLine("049"));
    c.leave(latest);
    EXPECT_EQ(compose("050", "12123"), hitLine("049") + note("050", c.reason));
    // Said once: the draw counts as planned.
    EXPECT_EQ(compose("050", "12123"), hitLine("049") + note("050", c.reason));
    // The next draw with numbers is judged again.
    result.show(numbers());
    finish(ui::SearchKind::LastThree);
    EXPECT_EQ(compose("051", "12123"), hitLine("049") + note("050", c.reason) + hitLine("051"));
  }
}

TEST_F(RecordLinesTest, OnlyTheChosenSearchAndItsLatestRunCount) {
  // Another kind's refusal does not matter.
  latest.refused(ui::SearchKind::LastTwo);
  EXPECT_EQ(compose("050", "12123"), hitLine("050"));
  // A search replaced by a later one of its kind: the stale end is not kept.
  const std::uint64_t first = latest.started(ui::SearchKind::LastThree);
  const std::uint64_t second = latest.started(ui::SearchKind::LastThree);
  latest.ended(ui::SearchKind::LastThree, first, search::SearchEnd::Stopped);
  EXPECT_EQ(latest.state(ui::SearchKind::LastThree), State::Running);
  latest.ended(ui::SearchKind::LastThree, second, search::SearchEnd::Finished);
  EXPECT_EQ(latest.state(ui::SearchKind::LastThree), State::Finished);
  // Never searched in this run: the result box as it stands is judged.
  search::LatestResults none;
  h.main().setText(mf::编辑框_计划区, "");
  composePlanLine(h.main(), {none, result}, "051", "12123");
  EXPECT_EQ(h.main().text(mf::编辑框_计划区), hitLine("051"));
}

TEST_F(RecordLinesTest, DayLinesComeWithTheFirstLineOfANewDay) {
  const std::string day12 = dayLine("2014-03-12"), day13 = dayLine("2014-03-13");
  const struct {
    const char* name;
    std::string plan;
    const char* period;
    std::string want;  // appended
  } cases[] = {
      // A player who never sees a new day gets no day line.
      {"empty plan", "", "050", hitLine("050")},
      {"plan without day lines, later period", hitLine("049"), "050", hitLine("050")},
      {"plan without day lines, the periods start again", hitLine("120"), "001", day13 + hitLine("001")},
      {"the day's line already there", day13 + hitLine("049"), "050", hitLine("050")},
      {"the last day line is another day", day12 + hitLine("049"), "050", day13 + hitLine("050")},
      {"a plan ending without its line end", GBK("120期:x"), "001", "\r\n" + day13 + hitLine("001")},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    h.main().setText(mf::编辑框_计划区, c.plan);
    EXPECT_EQ(compose(c.period, "12123", "2014-03-13"), c.plan + c.want);
  }
  // No day given (the latest-draw labels): no day line.
  h.main().setText(mf::编辑框_计划区, hitLine("120"));
  EXPECT_EQ(compose("001", "12123"), hitLine("120") + hitLine("001"));
}

// A period comes back every day: the day line tells yesterday's 050 from
// today's, and a day line never hides the last line's period.
TEST_F(RecordLinesTest, ADrawIsPlannedOnceAcrossTheDayLine) {
  const std::string today = dayLine("2014-03-13");
  const struct {
    const char* name;
    std::string plan;
    bool appended;
  } cases[] = {
      {"050 then today's day line", hitLine("050") + today, true},
      {"today's 050 last", today + hitLine("050"), false},
      {"today's 050 then blank lines", today + hitLine("050") + "\r\n  \r\n", false},
      {"yesterday's 050 last", dayLine("2014-03-12") + hitLine("050"), true},
      {"050 without day lines", hitLine("050"), false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    h.main().setText(mf::编辑框_计划区, c.plan);
    const std::string after = compose("050", "12123", "2014-03-13");
    if (!c.appended) {
      EXPECT_EQ(after, c.plan);
    } else {
      EXPECT_NE(after, c.plan);
      EXPECT_TRUE(after.ends_with(hitLine("050")));
    }
  }
}

TEST(RecordLines, TheStatisticsAndTheCopiesLeaveThemOut) {
  const std::string hit = GBK("050期:Pellor|800注|开123 中 底/\r\n");
  const std::string miss = GBK("051期:Pellor|800注|开999 挂 底/\r\n");
  const std::string noNumbers = GBK("052期:") + msg::planNoNumbers(msg::planNoNumbersRefused()) + "\r\n";
  const std::string day = dayLine("2014-03-13");
  const std::string plan = hit + day + miss + noNumbers;
  // The symbol 1 would be found in the day line; a hit symbol found in a
  // no-numbers line is not a hit either.
  EXPECT_EQ(planStatisticsText(plan, GBK("中")), planStatisticsText(hit + miss, GBK("中")));
  EXPECT_EQ(planStatisticsText(plan, "1"), planStatisticsText(hit + miss, "1"));
  EXPECT_EQ(planStatisticsText(plan, GBK("号码")), planStatisticsText(hit + miss, GBK("号码")));
  // The copies keep the no-numbers line, which says so itself.
  EXPECT_EQ(planCopyText(plan), hit + miss + noNumbers);
  // A plan of neither reads as it stands.
  const std::string old = hit + GBK("071期:Pellor|0注|开79 挂 底/\r\n") + "\r\n" + GBK("备注 —— 2014-03-13 ——");
  EXPECT_EQ(withoutRecordLines(old, true), old);
  EXPECT_EQ(planStatisticsText(old, GBK("中")), GBK("人工参数搜索：总共4期  中奖：1期  中奖率：25%"));
}

// The two copy buttons as the program installs them: the plan goes without
// its day lines.
TEST(RecordLines, TheCopyButtonsLeaveTheDayLinesOut) {
  testing::Headless h;
  search::CurrentResult result;
  search::installCounters(h.main(), h.clipboard, result, planCopyText);
  installPlan(h.main(), h.clipboard,
              {shell::builtInLottery, [] { return std::string("120"); }, [] { return std::string(); }});
  const std::string yesterday = GBK("120期:Pellor|800注|开123 中 底/\r\n");
  const std::string today = GBK("001期:Pellor|800注|开456 挂 底/\r\n");
  h.main().setText(mf::编辑框_计划区, yesterday + dayLine("2014-03-13") + today);
  h.main().open();
  h.main().userClick(mf::按钮_复制计划);
  h.runUntilIdle();
  EXPECT_EQ(h.clipboard.content(), yesterday + today);
  h.main().userClick(mf::按钮_复制号码和计划);
  h.runUntilIdle();
  const std::string copied = h.clipboard.content();
  EXPECT_NE(copied.find(yesterday + today), std::string::npos);
  EXPECT_EQ(copied.find(GBK("——")), std::string::npos);
  EXPECT_NE(copied.find(GBK("总共2期")), std::string::npos);
  h.stop();
}

TEST(RecordLines, WhatCountsAsADayLine) {
  EXPECT_EQ(dayOfDayLine(GBK("—— 2014-03-13 ——")), "2014-03-13");
  EXPECT_EQ(dayOfDayLine(GBK("  —— 2014-03-13 ——  ")), "2014-03-13");
  for (const char* other : {"—— 2014-3-13 ——", "—— 2014-02-30 ——", "—— 2014-03-13", "——2014-03-13——", ""}) {
    EXPECT_FALSE(dayOfDayLine(text::utf8ToGbk(other))) << other;
  }
  EXPECT_TRUE(isNoNumbersLine(GBK("050期:") + msg::planNoNumbers(msg::planNoNumbersEmpty())));
  EXPECT_FALSE(isNoNumbersLine(GBK("050期:") + msg::planNoNumbers(GBK("别的"))));
  EXPECT_EQ(planLinePeriod(GBK("050期:") + msg::planNoNumbers(msg::planNoNumbersEmpty())), "050");
}

}  // namespace
}  // namespace zr::plan
