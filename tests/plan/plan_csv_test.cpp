#include "plan/plan_csv.h"

#include <gtest/gtest.h>

#include <string>

#include "plan/plan.h"
#include "shell/messages.h"
#include "support/headless.h"
#include "text/gbk.h"

namespace zr::plan {
namespace {

const std::string kHead = "\xEF\xBB\xBF日期,期号,注数,号码,中挂,底,错,对,容错,容对,文本\r\n";

// The composer's scene: a result of 800 numbers holding 123 and 45, three
// base sets asked for in each mode; two of the last-three sets and one of
// the last-two sets hold the drawn digits.
class PlanCsvTest : public ::testing::Test {
 protected:
  PlanCsvTest() {
    ui::FormModel& f = h.main();
    std::string numbers;
    for (int i = 0; i < 800; ++i) numbers += std::to_string(100 + i) + " ";
    result.show(numbers);
    f.setText(mf::编辑框_大底个数, "3");
    f.setText(mf::编辑框_大底个数_后二, "3");
    latest.finish(search::Mode::LastThree, {{}, "-----100 123 456-----123 789-----456", {}, 0});
    latest.finish(search::Mode::LastTwo, {{}, "-----23 45-----10 11-----33", {}, 0});
  }

  // Checks a search and fills the tolerance boxes of its mode.
  void choose(int radio, const char* missLeft, const char* missRight, const char* hitLeft, const char* hitRight) {
    ui::FormModel& f = h.main();
    const bool lastTwo = radio == mf::单选框_后二;
    f.setChecked(radio, true);
    f.setText(lastTwo ? mf::编辑框_容错_左_后二 : mf::编辑框_容错_左, missLeft);
    f.setText(lastTwo ? mf::编辑框_容错_右_后二 : mf::编辑框_容错_右, missRight);
    f.setText(lastTwo ? mf::编辑框_容对_左_后二 : mf::编辑框_容对_左, hitLeft);
    f.setText(lastTwo ? mf::编辑框_容对_右_后二 : mf::编辑框_容对_右, hitRight);
  }
  void compose(const char* period, const char* number) { composePlanLine(h.main(), {latest, result}, period, number); }
  // The CSV of the plan area with the form's own separator and nickname.
  std::string csv() {
    const ui::FormModel& f = h.main();
    return planCsv(f.text(mf::编辑框_计划区), f.text(mf::编辑框_分隔符), f.text(mf::编辑框_外号));
  }

  testing::Headless h;
  search::LatestResults latest;
  search::CurrentResult result;
};

TEST_F(PlanCsvTest, ARowForEachKindOfComposedLine) {
  choose(mf::单选框_后三, "0", "1", "", "");
  compose("050", "12123");
  compose("051", "00999");
  choose(mf::单选框_后三, "0", "1", "2", "3");
  compose("052", "12123");
  choose(mf::单选框_后三, "", "", "", "");
  compose("053", "12123");
  choose(mf::单选框_后三, " ", " ", "", "");
  compose("054", "12123");
  choose(mf::单选框_后二, "", "", "1", "2");
  compose("055", "12345");
  choose(mf::单选框_拼接, "", "", "", "");
  compose("056", "00999");
  EXPECT_EQ(csv(), kHead +
                       ",=\"050\",800,=\"123\",中,3,1,,=\"0-1\",,050期:Pellor|800注|开123 中 底/错/容 3/1/0-1\r\n"
                       ",=\"051\",800,=\"999\",挂,3,3,,=\"0-1\",,051期:Pellor|800注|开999 挂 底/错/容 3/3/0-1\r\n"
                       // 对/容: two of the three sets hold 123, as the line says.
                       ",=\"052\",800,=\"123\",中,3,,2,,=\"2-3\",052期:Pellor|800注|开123 中 底/对/容 3/2/2-3\r\n"
                       ",=\"053\",800,=\"123\",中,,,,,,053期:Pellor|800注|开123 中 底/\r\n"
                       ",=\"054\",800,=\"123\",中,3,1,, - ,,054期:Pellor|800注|开123 中 底/错/容 3/1/ - \r\n"
                       ",=\"055\",800,=\"45\",中,3,,1,,=\"1-2\",055期:Pellor|800注|开45 中 底/对/容 3/1/1-2\r\n"
                       ",=\"056\",800,=\"999\",挂,,,,,,\"056期:Pellor|800注|开999 挂 后二,后三拼接版\"\r\n");
}

// The separator and nickname are the player's own: whatever they are, the
// line composed with them reads back.
TEST_F(PlanCsvTest, OddSeparatorsAndNicknames) {
  struct Case {
    const char* separator;
    const char* nickname;
    const char* text;  // the 文本 field
  } cases[] = {
      {"|", "Pellor", "050期:Pellor|800注|开123 中 底/错/容 3/1/0-1"},
      {"", "Pellor", "050期:Pellor800注开123 中 底/错/容 3/1/0-1"},
      {"", "", "050期:800注开123 中 底/错/容 3/1/0-1"},
      {",", "老王", "\"050期:老王,800注,开123 中 底/错/容 3/1/0-1\""},
      {" ", "a b", "050期:a b 800注 开123 中 底/错/容 3/1/0-1"},
      {"注", "x", "050期:x注800注注开123 中 底/错/容 3/1/0-1"},
      {"开", "x", "050期:x开800注开开123 中 底/错/容 3/1/0-1"},
      {"|", "a|b", "050期:a|b|800注|开123 中 底/错/容 3/1/0-1"},
      {"\"", "\"", "\"050期:\"\"\"\"800注\"\"开123 中 底/错/容 3/1/0-1\""},
  };
  choose(mf::单选框_后三, "0", "1", "", "");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.separator);
    h.main().setText(mf::编辑框_分隔符, text::utf8ToGbk(c.separator));
    h.main().setText(mf::编辑框_外号, text::utf8ToGbk(c.nickname));
    h.main().setText(mf::编辑框_计划区, "");
    compose("050", "12123");
    EXPECT_EQ(csv(), kHead + ",=\"050\",800,=\"123\",中,3,1,,=\"0-1\",," + c.text + "\r\n");
  }
}

TEST(PlanCsv, LinesThatAreNotPlanLinesKeepOnlyTheirText) {
  const std::string plan =
      "备注：今天休息\r\n"
      "\r\n"
      "   \r\n"
      "050期:老王|800注|开123 中 底/错/容 3/1/0-1\r\n"  // another nickname
      "050期:Pellor|800注|开123 中 底/半/容 3/1/0-1\r\n"
      "050期:Pellor|800注|开123 中 底/错/容 3/1\r\n"
      "050期:Pellor|800注|开123 中 底/错/容 3/1/0-1\n"  // LF alone ends a line too
      "051期:Pellor|800注|开123 对 底/\r"
      "\"引号\",逗号\r\n"
      "052期:Pellor|12|开45 挂 底/对/容 abc/x/1-2";  // a count without 注, a hand-typed tolerance
  EXPECT_EQ(planCsv(text::utf8ToGbk(plan), "|", "Pellor"),
            kHead +
                ",,,,,,,,,,备注：今天休息\r\n"
                ",,,,,,,,,,050期:老王|800注|开123 中 底/错/容 3/1/0-1\r\n"
                ",,,,,,,,,,050期:Pellor|800注|开123 中 底/半/容 3/1/0-1\r\n"
                ",,,,,,,,,,050期:Pellor|800注|开123 中 底/错/容 3/1\r\n"
                ",=\"050\",800,=\"123\",中,3,1,,=\"0-1\",,050期:Pellor|800注|开123 中 底/错/容 3/1/0-1\r\n"
                ",,,,,,,,,,051期:Pellor|800注|开123 对 底/\r\n"
                ",,,,,,,,,,\"\"\"引号\"\",逗号\"\r\n"
                ",=\"052\",12,=\"45\",挂,abc,,x,,=\"1-2\",052期:Pellor|12|开45 挂 底/对/容 abc/x/1-2\r\n");
}

// The day lines give the rows after them their 日期 and no row of their own;
// the rows before the first stay without one.
TEST(PlanCsv, DaysComeFromTheDayLines) {
  const std::string plan = GBK("120期:Pellor|800注|开123 中 底/\r\n") + dayLine("2026-12-13") +
                           GBK("001期:Pellor|800注|开456 挂 底/\r\n备注\r\n002期:") +
                           msg::planNoNumbers(msg::planNoNumbersStopped()) + "\r\n" + dayLine("2026-12-14") +
                           GBK("001期:Pellor|800注|开123 中 底/\r\n");
  EXPECT_EQ(planCsv(plan, "|", "Pellor"),
            kHead +
                ",=\"120\",800,=\"123\",中,,,,,,120期:Pellor|800注|开123 中 底/\r\n"
                "2026-12-13,=\"001\",800,=\"456\",挂,,,,,,001期:Pellor|800注|开456 挂 底/\r\n"
                "2026-12-13,,,,,,,,,,备注\r\n"
                "2026-12-13,=\"002\",,,,,,,,,\"002期:无号码(搜索已停止),不计入统计\"\r\n"
                "2026-12-14,=\"001\",800,=\"123\",中,,,,,,001期:Pellor|800注|开123 中 底/\r\n");
}

TEST(PlanCsv, AnEmptyPlanIsTheHeaderAlone) {
  EXPECT_EQ(planCsv("", "|", "Pellor"), kHead);
  EXPECT_EQ(planCsv("\r\n\r\n", "|", "Pellor"), kHead);
}

}  // namespace
}  // namespace zr::plan
