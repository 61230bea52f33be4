/*
 * Tests composePlanLine, which appends one GBK line for a period and drawn number to the plan
 * area. It builds the line from the form's boxes, the sets found in LatestResults and the count of
 * CurrentResult. The fixture fixes one scene, and each test varies the checked search and position
 * radios, the tolerance boxes, the separator, the nickname or the existing plan text, then
 * compares the area. By the expected lines, a line reads period期:, the nickname, the count with 注
 * and 开 with the judged digits, each part after the first two joined by the separator, then 中 or
 * 挂, then either 底/ alone, 底/错/容 or 底/对/容 with base count, sets, tolerance pair, or the joint
 * search's 拼接版 name.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "plan/plan.h"
#include "support/headless.h"
#include "text/gbk.h"

namespace zr::plan {
namespace {

// A fixed scene: period 050, a result of 800 numbers holding 123 and 45,
// three base sets asked for in each mode, two of the found last-three sets
// and one of the last-two sets holding the drawn digits.
class PlanLineTest : public ::testing::Test {
 protected:
  // Worked numbers: the 800 numbers run from 100 to 899, so 123 gives 中 and 999 gives 挂. Two of
  // the three last-three sets hold 123, so with base count 3 a 错 line shows 3-2=1 and a 对 line
  // shows 2. One last-two set holds 45, giving 错 2 and 对 1.
  PlanLineTest() {
    ui::FormModel& f = h.main();
    f.setText(mf::标签_最新一期期号, "050");
    f.setText(mf::标签_最新一期号码, "12123");
    std::string numbers;
    for (int i = 0; i < 800; ++i) numbers += std::to_string(100 + i) + " ";
    result.show(numbers);
    f.setText(mf::编辑框_大底个数, "3");
    f.setText(mf::编辑框_大底个数_后二, "3");
    latest.finish(search::Mode::LastThree, {{}, "-----100 123 456-----123 789-----456", {}, 0});
    latest.finish(search::Mode::LastTwo, {{}, "-----23 45-----10 11-----33", {}, 0});
  }
  // Reads back the whole area, so successive calls show the accumulated text.
  std::string composed() {
    composePlanLine(h.main(), {latest, result}, "050", latestNumber);
    return h.main().text(mf::编辑框_计划区);
  }

  testing::Headless h;
  // Each case sets it before composing.
  std::string latestNumber = "12123";  // the draw a line is for: period 050
  search::LatestResults latest;
  search::CurrentResult result;
};

TEST_F(PlanLineTest, LinesOfEachModeAndSuffix) {
  struct Case {
    const char* name;
    int mode;
    const char* missLeft;
    const char* missRight;
    const char* hitLeft;
    const char* hitRight;
    const char* latest;  // the latest draw's number
    const char* want;    // UTF-8, without the line end
  } cases[] = {
      {"example", mf::单选框_后三, "0", "1", "", "", "12123", "050期:Pellor|800注|开123 中 底/错/容 3/1/0-1"},
      {"no pair", mf::单选框_后三, "", "", "", "", "12123", "050期:Pellor|800注|开123 中 底/"},
      {"half pairs", mf::单选框_后三, "0", "", "", "3", "12123", "050期:Pellor|800注|开123 中 底/"},
      {"hit pair wins", mf::单选框_后三, "0", "1", "2", "3", "12123", "050期:Pellor|800注|开123 中 底/对/容 3/2/2-3"},
      {"miss", mf::单选框_后三, "0", "1", "", "", "00999", "050期:Pellor|800注|开999 挂 底/错/容 3/3/0-1"},
      {"blank counts as filled", mf::单选框_后三, " ", " ", "", "", "12123",
       "050期:Pellor|800注|开123 中 底/错/容 3/1/ - "},
      {"empty latest", mf::单选框_后三, "0", "1", "", "", "", "050期:Pellor|800注|开 中 底/错/容 3/3/0-1"},
      {"short latest", mf::单选框_后三, "0", "1", "", "", "45", "050期:Pellor|800注|开45 中 底/错/容 3/1/0-1"},
      {"joint", mf::单选框_拼接, "0", "1", "2", "3", "12123", "050期:Pellor|800注|开123 中 后二,后三拼接版"},
      {"joint miss", mf::单选框_拼接, "", "", "", "", "00999", "050期:Pellor|800注|开999 挂 后二,后三拼接版"},
      {"last two", mf::单选框_后二, "0", "1", "", "", "12345", "050期:Pellor|800注|开45 中 底/错/容 3/2/0-1"},
      {"last two hit pair", mf::单选框_后二, "", "", "1", "2", "12345", "050期:Pellor|800注|开45 中 底/对/容 3/1/1-2"},
  };
  // Cases show the pair rules: both 容对 boxes filled wins over 容错, a pair with one box empty is not
  // used, and a box holding a space counts as filled.
  for (const Case& c : cases) {
    const bool lastTwo = c.mode == mf::单选框_后二;
    ui::FormModel& f = h.main();
    f.setChecked(c.mode, true);
    f.setText(lastTwo ? mf::编辑框_容错_左_后二 : mf::编辑框_容错_左, c.missLeft);
    f.setText(lastTwo ? mf::编辑框_容错_右_后二 : mf::编辑框_容错_右, c.missRight);
    f.setText(lastTwo ? mf::编辑框_容对_左_后二 : mf::编辑框_容对_左, c.hitLeft);
    f.setText(lastTwo ? mf::编辑框_容对_右_后二 : mf::编辑框_容对_右, c.hitRight);
    // The other group's boxes must not matter.
    for (int box : {mf::编辑框_容错_左, mf::编辑框_容错_右, mf::编辑框_容对_左, mf::编辑框_容对_右}) {
      if (lastTwo) f.setText(box, "9");
    }
    latestNumber = c.latest;
    // Cleared each time, because a last line already for 050 would stop the next 050 line from
    // being appended.
    f.setText(mf::编辑框_计划区, "");
    EXPECT_EQ(text::gbkToUtf8(composed()), std::string(c.want) + "\r\n") << c.name;
  }
}

// The digits judged are the searched mode's position's: 开 shows them, 中/挂
// and the sets containing them are theirs (the joint search judges the
// three-digit position and names both).
TEST_F(PlanLineTest, LinesJudgeTheDigitsAtTheModesPosition) {
  struct Case {
    int search;
    std::vector<int> positions;
    const char* latest;
    const char* want;  // UTF-8, without the line end
  } cases[] = {
      {mf::单选框_后三, {mf::单选框_位置_后三}, "12123", "050期:Pellor|800注|开123 中 底/错/容 3/1/0-1"},
      {mf::单选框_后三, {mf::单选框_位置_前三}, "12123", "050期:Pellor|800注|开121 中 底/错/容 3/3/0-1"},
      {mf::单选框_后三, {mf::单选框_位置_前三}, "95123", "050期:Pellor|800注|开951 挂 底/错/容 3/3/0-1"},
      {mf::单选框_后三, {mf::单选框_位置_中三}, "95123", "050期:Pellor|800注|开512 中 底/错/容 3/3/0-1"},
      {mf::单选框_后三, {mf::单选框_位置_中三}, "14567", "050期:Pellor|800注|开456 中 底/错/容 3/1/0-1"},
      {mf::单选框_后二, {mf::单选框_位置_前二}, "23999", "050期:Pellor|800注|开23 中 底/错/容 3/2/0-1"},
      {mf::单选框_后二, {mf::单选框_位置_后二}, "23999", "050期:Pellor|800注|开99 中 底/错/容 3/3/0-1"},
      {mf::单选框_拼接,
       {mf::单选框_位置_前三, mf::单选框_位置_前二},
       "95123",
       "050期:Pellor|800注|开951 挂 前二,前三拼接版"},
      {mf::单选框_拼接,
       {mf::单选框_位置_后三, mf::单选框_位置_后二},
       "95123",
       "050期:Pellor|800注|开123 中 后二,后三拼接版"},
  };
  // Every case uses the 容错 pair 0-1 in both groups, so each line is a 错 line.
  ui::FormModel& f = h.main();
  for (int box : {mf::编辑框_容错_左, mf::编辑框_容错_左_后二}) f.setText(box, "0");
  for (int box : {mf::编辑框_容错_右, mf::编辑框_容错_右_后二}) f.setText(box, "1");
  // Worked numbers: 前三 of 12123 is 121, among 100..899 so 中, but no set holds it, so 错 3. 中三 of
  // 14567 is 456, held by two sets, so 错 1. 前二 of 23999 is 23, held by one set, so 错 2.
  for (const Case& c : cases) {
    f.setChecked(c.search, true);
    for (int radio : c.positions) f.setChecked(radio, true);
    latestNumber = c.latest;
    f.setText(mf::编辑框_计划区, "");
    EXPECT_EQ(text::gbkToUtf8(composed()), std::string(c.want) + "\r\n") << c.want;
  }
}

// Asking for 5 with no sets found counts all 5 as misses. A base count of abc shows 0 misses.
TEST_F(PlanLineTest, FewerSetsFoundThanAskedCountAsMisses) {
  h.main().setText(mf::编辑框_容错_左, "0");
  h.main().setText(mf::编辑框_容错_右, "1");
  h.main().setText(mf::编辑框_大底个数, "5");
  latest.finish(search::Mode::LastThree, {});  // fewer than two sets found
  EXPECT_EQ(composed(), GBK("050期:Pellor|800注|开123 中 底/错/容 5/5/0-1\r\n"));
  h.main().setText(mf::编辑框_计划区, "");
  h.main().setText(mf::编辑框_大底个数, "abc");
  EXPECT_EQ(composed(), GBK("050期:Pellor|800注|开123 中 底/错/容 abc/0/0-1\r\n"));
}

// With an empty separator the parts are joined directly.
TEST_F(PlanLineTest, SeparatorAndNicknameAreCopiedAsTyped) {
  h.main().setText(mf::编辑框_分隔符, "");
  EXPECT_EQ(composed(), GBK("050期:Pellor800注开123 中 底/\r\n"));
  h.main().setText(mf::编辑框_计划区, "");
  h.main().setText(mf::编辑框_分隔符, "##");
  h.main().setText(mf::编辑框_外号, GBK("老王"));
  EXPECT_EQ(composed(), GBK("050期:老王##800注##开123 中 底/\r\n"));
}

TEST_F(PlanLineTest, AppendsToTheAreaAsItStands) {
  h.main().setText(mf::编辑框_计划区, "typed");
  EXPECT_EQ(composed(), GBK("typed050期:Pellor|800注|开123 中 底/\r\n"));
  // The area's last line now reads typed050期:, whose period is typed050 rather than 050, so the
  // planned-once rule does not stop this second line.
  EXPECT_EQ(composed(), GBK("typed050期:Pellor|800注|开123 中 底/\r\n050期:Pellor|800注|开123 中 底/\r\n"));
}

// A result that never showed numbers, or no search radio checked, leaves the area untouched.
TEST_F(PlanLineTest, NothingWithoutACountOrAMode) {
  h.main().setText(mf::编辑框_计划区, "keep");
  search::CurrentResult none;  // the result box never showed anything
  composePlanLine(h.main(), {latest, none}, "050", "12123");
  EXPECT_EQ(h.main().text(mf::编辑框_计划区), "keep");
  for (int radio : {mf::单选框_后三, mf::单选框_后二, mf::单选框_拼接}) h.main().setChecked(radio, false);
  EXPECT_EQ(composed(), "keep");
}

// A draw is planned once: when the plan's last line is already for the
// period, nothing is appended. Periods come back every day, so only the last
// line counts.
TEST_F(PlanLineTest, ADrawIsPlannedOnce) {
  const std::string line = GBK("050期:Pellor|800注|开123 中 底/\r\n");
  const struct {
    const char* name;
    std::string plan;
    bool appended;
  } cases[] = {
      {"empty plan", "", true},
      {"last line for 050", GBK("049期:x\r\n050期:y\r\n"), false},
      {"last line for 050 without its line end", GBK("050期:y"), false},
      {"050 followed by blank lines", GBK("050期:y\r\n\r\n  \r\n"), false},
      {"050 earlier, 049 last", GBK("050期:y\r\n049期:x\r\n"), true},
      {"a note last", GBK("050期:y\r\n") + GBK("备注\r\n"), true},
      {"a period that only begins with 050", GBK("0501期:y\r\n"), true},
  };
  // Trailing blank lines are skipped when finding the last line, and the period must equal 050
  // exactly: 0501 does not count.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    h.main().setText(mf::编辑框_计划区, c.plan);
    EXPECT_EQ(composed(), c.appended ? c.plan + line : c.plan);
  }
}

// planLinePeriod gives the text before the 期: mark, an empty string when the mark opens the line,
// and nullopt when there is no mark.
TEST(PlanLinePeriod, TheTextBeforeItsMark) {
  EXPECT_EQ(planLinePeriod(GBK("050期:Pellor|800注")), "050");
  EXPECT_EQ(planLinePeriod(GBK("20140313-050期:x")), "20140313-050");
  EXPECT_EQ(planLinePeriod(GBK("期:x")), "");
  EXPECT_EQ(planLinePeriod(GBK("备注")), std::nullopt);
}

}  // namespace
}  // namespace zr::plan
