// The player's conditions with the whole program: the options and the 方案
// remembered between starts, shown before anything runs; a settings file
// that cannot be read at start; a 方案 chosen while a search runs.
#include <gtest/gtest.h>

#include "conditions/scheme_files.h"
#include "e2e/program_fixture.h"
#include "shell/messages.h"
#include "support/wait.h"

namespace zr {
namespace {

using testing::ProgramTest;

// Each test below drives the whole program through the ProgramTest fixture and checks what the
// window shows and what the settings file holds afterwards.
struct Conditions : ProgramTest {};

// With no 选项 keys the 30000 ms polling period and 后三 mode stand, and the file keeps only the 网络
// lines, so showing these first values writes nothing.
TEST_F(Conditions, WithoutTheNewKeysTheWindowStartsAsToday) {
  start();
  EXPECT_TRUE(m().checked(mf::单选框_自动开奖));
  EXPECT_EQ(m().timerPeriod(mf::时钟_自动开奖), 30000);
  EXPECT_TRUE(m().checked(mf::选择框_自动更新计划));
  EXPECT_FALSE(m().checked(mf::选择框_自动反选));
  EXPECT_TRUE(m().checked(mf::单选框_后三));
  EXPECT_EQ(m().text(mf::编辑框_取开奖期), "10");
  EXPECT_EQ(m().status(shell::kSchemePart), msg::schemeNone());
  EXPECT_EQ(m().status(shell::kNoticePart), msg::retrievalDone());
  EXPECT_EQ(settingsFile(), GBK("[网络]\r\n开奖网站=kj.example.com\r\n"));  // nothing written
}

TEST_F(Conditions, TheOptionsComeBackAtTheNextStart) {
  // Each 选项 key sets one box. 开奖方式=手动开奖 is why the timer period below is 0, even though 自动开奖时间 is
  // 5.
  start("[选项]\n开奖方式=手动开奖\n自动开奖时间=5\n自动更新计划=0\n声音=0\n自动反选=1\n搜索方式=拼接\n");
  EXPECT_TRUE(m().checked(mf::单选框_手动开奖));
  EXPECT_FALSE(m().checked(mf::单选框_自动开奖));
  EXPECT_EQ(m().timerPeriod(mf::时钟_自动开奖), 0);  // manual: no polling
  EXPECT_EQ(m().text(mf::编辑框_自动开奖时间), "5");
  EXPECT_FALSE(m().checked(mf::选择框_自动更新计划));
  EXPECT_FALSE(m().checked(mf::选择框_声音));
  EXPECT_TRUE(m().checked(mf::选择框_自动反选));
  EXPECT_TRUE(m().checked(mf::单选框_拼接));
}

TEST_F(Conditions, TheRememberedIntervalRunsTheMonitorFromTheStart) {
  start("[选项]\n开奖方式=自动开奖\n自动开奖时间=5\n");
  // The interval is kept in seconds and the timer period in milliseconds, so 5 becomes 5000.
  EXPECT_EQ(m().timerPeriod(mf::时钟_自动开奖), 5000);
}

TEST_F(Conditions, AChangeIsSavedAtOnceAndTheRestOfTheFileKept) {
  start("[数据]\n取开奖期=12\n");
  click(mf::单选框_手动开奖);
  m().userSetText(mf::编辑框_自动开奖时间, "45");
  // The typed interval is let through to the queue before the next clicks, so the four changes
  // land in the order made.
  ASSERT_TRUE(h.runUntilIdle());
  click(mf::单选框_后二);
  click(mf::选择框_自动反选);
  // The keys appear in the order of the changes, under a new 选项 section placed after the kept 数据
  // section, with every line ended by CRLF.
  EXPECT_EQ(settingsFile(), GBK("[网络]\r\n开奖网站=kj.example.com\r\n[数据]\r\n取开奖期=12\r\n[选项]\r\n"
                                "开奖方式=手动开奖\r\n自动开奖时间=45\r\n搜索方式=后二\r\n自动反选=1\r\n"));
}

TEST_F(Conditions, TheRememberedSchemesBoxesAreShownBeforeTheFirstSearch) {
  ui::Conditions c;
  // The 方案 is filled for LastThree, the mode the window starts in, so these are the boxes shown.
  c.text(ui::SearchMode::LastThree, mp::编辑框_取开奖期) = "12";
  c.text(ui::SearchMode::LastThree, mp::编辑框_注数_左) = "600";
  c.text(ui::SearchMode::LastThree, mp::编辑框_注数_右) = "600";
  h.files.put(conditions::schemeFilePath(GBK("稳健")), conditions::schemeBytes(c));
  start("[选项]\n当前方案=稳健\n");
  EXPECT_EQ(m().text(mf::编辑框_取开奖期), "12");
  EXPECT_EQ(m().text(mf::编辑框_注数_左), "600");
  EXPECT_EQ(m().status(shell::kSchemePart), msg::schemeShown(GBK("稳健"), false));
}

TEST_F(Conditions, ARememberedSchemeThatIsGoneIsSaidAndTheBoxesStayAtFirst) {
  start("[选项]\n当前方案=稳健\n");
  // "10" is the box's first value, the same as when no 方案 is remembered.
  EXPECT_EQ(m().text(mf::编辑框_取开奖期), "10");
  EXPECT_EQ(m().status(shell::kNoticePart), msg::schemeMissing(GBK("稳健")));
}

TEST_F(Conditions, ASettingsFileThatCannotBeReadIsSaidAndNeverWrittenOver) {
  h.files.put(GBK("D:\\保存配置ZRTK.ini"), GBK("[网络]\r\n开奖网站=kj.example.com\r\n[选项]\r\n开奖方式=手动开奖\r\n"));
  // From here reads fail while the file stays in place, so the click below must not replace it.
  h.files.setReadable(false);
  // install and open are used instead of start, so the file put above is the one the program
  // meets.
  program.install();
  m().open();
  ASSERT_TRUE(h.runUntilIdle());
  EXPECT_TRUE(m().checked(mf::单选框_自动开奖));  // as the window opens at first
  EXPECT_EQ(m().status(shell::kNoticePart), msg::settingsUnreadableAtStart());
  click(mf::选择框_自动反选);
  h.files.setReadable(true);
  // Reading is allowed again only for this check. The bytes match those put before, despite the
  // click.
  EXPECT_EQ(settingsFile(), GBK("[网络]\r\n开奖网站=kj.example.com\r\n[选项]\r\n开奖方式=手动开奖\r\n"));
}

TEST_F(Conditions, ASchemeChosenDuringASearchCountsFromItsNextCandidate) {
  // Limits almost no set meets: the search goes on until the 方案 chosen
  // meanwhile lets its next candidate through.
  ui::Conditions easy;
  easy.text(ui::SearchMode::LastThree, mp::编辑框_取开奖期) = "10";
  easy.text(ui::SearchMode::LastThree, mp::编辑框_注数_左) = "500";
  easy.text(ui::SearchMode::LastThree, mp::编辑框_注数_右) = "500";
  easy.text(ui::SearchMode::LastThree, mp::编辑框_大底个数) = "1";
  easy.text(ui::SearchMode::LastThree, mp::编辑框_取中奖期_左) = "0";  // in force, met by any set
  easy.text(ui::SearchMode::LastThree, mp::编辑框_取中奖期_右) = "10";
  easy.text(ui::SearchMode::LastThree, mp::编辑框_容对_左) = "1";
  easy.text(ui::SearchMode::LastThree, mp::编辑框_容对_右) = "1";
  h.files.put(conditions::schemeFilePath(GBK("宽松")), conditions::schemeBytes(easy));
  start();
  // Emptying the four 连挂 boxes takes those limits out. The count, 取中奖期 and 大底个数 limits left are
  // ones almost no set meets.
  for (int box :
       {mf::编辑框_当前连挂_左, mf::编辑框_当前连挂_右, mf::编辑框_范围最大连挂_左, mf::编辑框_范围最大连挂_右})
    m().setText(box, "");
  m().setText(mf::编辑框_注数_左, "100");
  m().setText(mf::编辑框_注数_右, "100");
  m().setText(mf::编辑框_取中奖期_左, "10");
  m().setText(mf::编辑框_取中奖期_右, "10");
  m().setText(mf::编辑框_大底个数, "1");
  ASSERT_TRUE(h.runUntilIdle());
  m().userClick(mf::按钮_搜索);
  // Under way: candidates counted, none accepted.
  ASSERT_TRUE(testing::waitFor([&] {
    h.ui.runUntilIdle(100);
    return m().status(shell::kNoticePart).find(GBK("当前搜索第")) != std::string::npos;
  }));
  // Row 0 is the only 方案 file put, 宽松. The box then shows its 取中奖期 of 0.
  m().userSelectRow(mf::菜单_方案, 0);
  ASSERT_TRUE(h.runUntilIdle());
  EXPECT_EQ(m().text(mf::编辑框_取中奖期_左), "0");
  EXPECT_EQ(m().status(shell::kSearchPart), msg::searchFinished());
  // 500 comes from the 方案's 注数 limits, not the 100 typed before the search.
  EXPECT_EQ(m().text(mf::标签_注数), GBK("注数：500注"));  // the set found, of the 方案's size
}

}  // namespace
}  // namespace zr
