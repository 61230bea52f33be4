/*
 * Tests manual entry on the main form: a period and a number typed into two boxes are added by a
 * button click to the history, the draw list and the latest-draw labels, and a plan line is
 * written for the draw. installManualEntry ties the clock, the main form, the latest and current
 * search results and the draw list together. The fixture seeds one site draw, 040 on 2014-03-13,
 * and shows it before each test. Checks cover refused empty entries, kept blanks, repeated entries
 * and the rule that a site's draw wins over a typed one.
 */
#include <gtest/gtest.h>

#include <string>

#include "draws/history.h"
#include "draws/manual_entry.h"
#include "plan/plan.h"
#include "shell/paths.h"
#include "support/headless.h"
#include "text/gbk.h"

namespace zr::draws {
namespace {

class ManualEntryTest : public ::testing::Test {
 protected:
  ManualEntryTest() {
    installManualEntry(h.clock, h.main(), {latest, result}, list);
    ui::FormModel& f = h.main();
    // The current result the plan lines are judged against; a draw ending 345 gives a 中 line,
    // while 678 gives a 挂 line.
    result.show("345 045 ");
    history.add({{"2014-03-13", "040", "12999", "site"}});
    list.show(f, {history.day("2014-03-13")});
    f.open();
  }
  void add(const std::string& period, const std::string& number) {
    // Fills both boxes, clicks add and runs queued work, so rows, labels and plan are updated
    // before any check.
    h.main().setText(mf::编辑框_手动期号, period);
    h.main().setText(mf::编辑框_手动奖号, number);
    h.main().userClick(mf::按钮_手动添加);
    h.runUntilIdle();
  }

  testing::Headless h;
  search::LatestResults latest;
  search::CurrentResult result;
  History history{h.files, shell::historyFilePath()};
  DrawList list{&history};
};

TEST_F(ManualEntryTest, TypedDrawBecomesTheLatestAndIsPlanned) {
  // shown is the number's last three digits with blanks removed, so "1 2 3 4 5" shows 345 while
  // the label keeps the text as typed.
  struct Case {
    const char* period;
    const char* number;
    const char* line;   // UTF-8
    const char* shown;  // the list's text, as the searches read it
  } cases[] = {
      {"041", "345", "041期:Pellor|2注|开345 中 底/\r\n", "345"},
      {"042", "12345", "042期:Pellor|2注|开345 中 底/\r\n", "345"},
      {"043", "678", "043期:Pellor|2注|开678 挂 底/\r\n", "678"},
      {"044", "1 2 3 4 5", "044期:Pellor|2注|开345 中 底/\r\n", "345"},
  };
  ui::FormModel& f = h.main();
  for (const Case& c : cases) {
    const int rows = f.rowCount(mf::列表_开奖);
    // The plan box is emptied each round so only the new draw's line is compared.
    f.setText(mf::编辑框_计划区, "");
    add(c.period, c.number);
    ASSERT_EQ(f.rowCount(mf::列表_开奖), rows + 1);
    EXPECT_EQ(f.cell(mf::列表_开奖, rows, 0), c.period);
    EXPECT_EQ(f.cell(mf::列表_开奖, rows, 1), c.shown);
    EXPECT_EQ(f.text(mf::标签_最新一期期号), c.period);
    EXPECT_EQ(f.text(mf::标签_最新一期号码), c.number);
    EXPECT_EQ(text::gbkToUtf8(f.text(mf::编辑框_计划区)), c.line) << c.period;
    EXPECT_EQ(f.text(mf::编辑框_手动期号), c.period);  // the boxes keep their texts
  }
  // The history keeps each typed number whole, as typed.
  const auto kept = history.between("2014-03-13", "2014-03-13");
  // The seeded 040 plus the four typed draws; 042 at index 2 keeps its full 12345 and the typed
  // source.
  ASSERT_EQ(kept.size(), 5u);
  EXPECT_EQ(kept[2], (HistoryDraw{"2014-03-13", "042", "12345", typedSource()}));
  EXPECT_EQ(kept[4].number, "1 2 3 4 5");
}

TEST_F(ManualEntryTest, EntryWithoutPeriodOrNumberIsRefused) {
  const std::string full = "\xA1\xA1";  // the full-width space
  const struct {
    std::string period;
    std::string number;
  } cases[] = {
      {"", ""}, {"041", ""}, {"", "345"}, {"   ", "345"}, {"041", full + " " + full}, {full, "345"},
  };
  add("040", "999");  // the labels and the plan hold a draw before each try
  ui::FormModel& f = h.main();
  const int rows = f.rowCount(mf::列表_开奖);
  const std::string plan = f.text(mf::编辑框_计划区);
  for (const auto& c : cases) {
    SCOPED_TRACE("period=\"" + c.period + "\" number=\"" + c.number + "\"");
    // The notice is cleared before each try so the check sees only the notice this try sets.
    h.main().setStatus(shell::kNoticePart, "");
    add(c.period, c.number);
    // When either box is empty or holds only ASCII or full-width blanks, nothing changes: no row
    // is added, and the labels and plan keep the 040 draw.
    EXPECT_EQ(f.rowCount(mf::列表_开奖), rows);
    EXPECT_EQ(f.text(mf::标签_最新一期期号), "040");
    EXPECT_EQ(f.text(mf::标签_最新一期号码), "999");
    EXPECT_EQ(f.text(mf::编辑框_计划区), plan);
    EXPECT_EQ(f.status(shell::kNoticePart), GBK("温馨提示：请先填写期号和奖号!"));
    EXPECT_EQ(f.text(mf::编辑框_手动期号), c.period);  // left for the user to complete
    EXPECT_EQ(f.text(mf::编辑框_手动奖号), c.number);
  }
}

TEST_F(ManualEntryTest, FilledEntryKeepsItsBlanksAndSaysNothing) {
  h.main().setStatus(shell::kNoticePart, "");
  // Blanks around a filled entry are kept as typed, in the period cell " 041 " and the label "345
  // ", while the shown number is trimmed to 345.
  add(" 041 ", "345 ");
  ui::FormModel& f = h.main();
  ASSERT_EQ(f.rowCount(mf::列表_开奖), 2);
  EXPECT_EQ(f.cell(mf::列表_开奖, 1, 0), " 041 ");
  EXPECT_EQ(f.cell(mf::列表_开奖, 1, 1), "345");
  EXPECT_EQ(f.text(mf::标签_最新一期号码), "345 ");
  EXPECT_FALSE(f.text(mf::编辑框_计划区).empty());
  EXPECT_EQ(f.status(shell::kNoticePart), "");
}

TEST_F(ManualEntryTest, SameDrawTwiceIsOneDrawPlannedOnce) {
  add("041", "345");
  // The repeated entry adds no row and no plan line, so the history still holds only 040 and 041.
  add("041", "345");
  ui::FormModel& f = h.main();
  ASSERT_EQ(f.rowCount(mf::列表_开奖), 2);
  EXPECT_EQ(history.size(), 2u);
  EXPECT_EQ(f.text(mf::编辑框_计划区), GBK("041期:Pellor|2注|开345 中 底/\r\n"));
}

// A typed draw of a period that a site already gave otherwise does not
// replace the site's; the one a site gives later replaces the typed one.
TEST_F(ManualEntryTest, SiteDrawsWinOverTypedOnes) {
  // 040 already came from a site as 12999, so typing 11111 for it leaves the site's number.
  add("040", "11111");
  EXPECT_EQ(history.day("2014-03-13").numbers, (std::vector<std::string>{"12999"}));
  add("041", "22222");
  // A site draw for the typed 041 replaces it, reported in replacedTyped, and afterwards the day's
  // typed flags are all zero.
  const History::Added added = history.add({{"2014-03-13", "041", "33333", "site"}});
  EXPECT_EQ(added.replacedTyped.size(), 1u);
  EXPECT_EQ(history.day("2014-03-13").numbers, (std::vector<std::string>{"12999", "33333"}));
  EXPECT_EQ(history.day("2014-03-13").typed, (std::vector<std::uint8_t>{0, 0}));
}

}  // namespace
}  // namespace zr::draws
