/*
 * Tests that lotteries number their periods, read written periods, name their files, check names
 * and come out of the settings file's 彩种 sections as the tests expect, and that the 彩种 submenu
 * acts on the settings file as it is at the moment a row is chosen. The lotteries are built either
 * as the built-in one or through lotteryOf. The period tests are table-driven, each row carrying
 * its draws per day and wrapped in SCOPED_TRACE so a failure names its case. The menu test
 * rewrites the headless file between steps to change what the next choice finds.
 */
#include "shell/lottery.h"

#include <gtest/gtest.h>

#include <string>

#include "shell/app.h"
#include "shell/lottery_menu.h"
#include "shell/messages.h"
#include "support/headless.h"
#include "text/gbk.h"
#include "ui/forms.h"

namespace zr::shell {
namespace {

// Builds a lottery named 演示 with the given draws per day and false as its third field, so every
// case but the built-in one shares one name and only the count of draws changes.
Lottery lotteryOf(int drawsPerDay) { return {GBK("演示"), drawsPerDay, false}; }

TEST(Lottery, NextPeriodWithTheLotterysDigits) {
  struct Case {
    int drawsPerDay;
    std::string latest, next;
  };
  // Each row gives the latest period written and the next one expected. The next is padded to the
  // lottery's digits: with 120, "9" is read as 9 and gives "010". A day of 59 goes back to "001"
  // after "059", and so does "59". An empty result is expected where the next number no longer
  // fits the digits: "999" with 3 digits, "9999" with 4. An empty latest with 1440 gives the first
  // period, "0001".
  const Case cases[] = {
      // The built-in lottery as it always was.
      {120, "120", "001"},
      {120, "9", "010"},
      {120, "099", "100"},
      {120, "121", "122"},
      {120, "999", ""},
      // A short day: after its last period the next day's first.
      {59, "058", "059"},
      {59, "059", "001"},
      {59, "59", "001"},
      // Four digits above 999 draws a day.
      {1440, "0001", "0002"},
      {1440, "0999", "1000"},
      {1440, "1439", "1440"},
      {1440, "1440", "0001"},
      {1440, "", "0001"},
      {1440, "9999", ""},
      {1000, "999", "1000"},
      {1000, "1000", "0001"},
      {999, "999", "001"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.drawsPerDay) + " " + c.latest);
    // Rows of 120 use builtInLottery rather than lotteryOf(120), so the built-in's numbering is
    // what they check; "121" going on to "122" is expected of it and not of a plain 120-draw day.
    const Lottery lottery = c.drawsPerDay == 120 ? builtInLottery() : lotteryOf(c.drawsPerDay);
    EXPECT_EQ(nextPeriodText(lottery, c.latest), c.next);
  }
}

TEST(Lottery, APeriodIsReadAsItsNumber) {
  struct Case {
    int drawsPerDay;
    std::string written, kept;
    bool inDay;
  };
  // kept is the period after normalPeriod. A number within the day is padded to the digits: "41",
  // "041" and "0041" all become "041" for 120. A period outside 1..drawsPerDay, such as "000",
  // "121" or "060" with 59, or text that is not a number, is kept as written and periodInDay is
  // false. An empty period stays empty and is not in the day.
  const Case cases[] = {
      {120, "41", "041", true},    {120, "041", "041", true},    {120, "0041", "041", true},
      {120, "121", "121", false},  {120, "000", "000", false},   {120, GBK("第3期"), GBK("第3期"), false},
      {59, "060", "060", false},   {59, "59", "059", true},      {1440, "1", "0001", true},
      {1440, "001", "0001", true}, {1440, "1440", "1440", true}, {1440, "1441", "1441", false},
      {1440, "", "", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.drawsPerDay) + " " + c.written);
    const Lottery lottery = lotteryOf(c.drawsPerDay);
    EXPECT_EQ(normalPeriod(lottery, c.written), c.kept);
    EXPECT_EQ(periodInDay(lottery, c.written), c.inDay);
  }
}

// The built-in lottery uses the plain file names and any other lottery adds "_" and its name. The
// digits change at 1000 draws a day: 999 gives 3 and 1000 gives 4.
TEST(Lottery, FilesOfEachLottery) {
  EXPECT_EQ(historyPathOf(builtInLottery()), GBK("D:\\开奖历史.csv"));
  EXPECT_EQ(planPathOf(builtInLottery()), GBK("D:\\计划区.txt"));
  EXPECT_EQ(historyPathOf(lotteryOf(59)), GBK("D:\\开奖历史_演示.csv"));
  EXPECT_EQ(planPathOf(lotteryOf(59)), GBK("D:\\计划区_演示.txt"));
  EXPECT_EQ(builtInLottery().periodDigits(), 3);
  EXPECT_EQ(lotteryOf(999).periodDigits(), 3);
  EXPECT_EQ(lotteryOf(1000).periodDigits(), 4);
}

TEST(Lottery, NamesThatCannotBeAFileName) {
  // Each of these names is refused: empty, a leading space, a trailing dot, a path or wildcard
  // character, the Windows device names con and LPT1 even with an extension, a "]" (which also
  // closes a [彩种:…] header), and a name of 41 bytes.
  for (const std::string& name :
       std::initializer_list<std::string>{"", " 分分彩", "分分彩.", "a/b", "a\\b", "a:b", "a*b", "a?b", "a\"b", "a<b",
                                          "a|b", "con", "LPT1.txt", "a]b", std::string(41, 'x')}) {
    SCOPED_TRACE(name);
    EXPECT_EQ(checkLotteryName(text::utf8ToGbk(name)), LotteryProblem::BadName);
  }
  // A character whose second byte is '\' or '|' in GBK is a character all the same.
  for (const std::string& name :
       std::initializer_list<std::string>{"分分彩", "腾讯分分彩 2", "Demo-59", "\x95\x5C", "\x95\x7C"}) {
    SCOPED_TRACE(name);
    // Only the raw two-byte names start with 0x95; they are passed as they are, because sending
    // them through utf8ToGbk would change their bytes. Every other name is written in UTF-8 and
    // converted first.
    EXPECT_EQ(checkLotteryName(name[0] == '\x95' ? name : text::utf8ToGbk(name)), LotteryProblem::None);
  }
}

TEST(Lottery, TheSettingsFilesLotteries) {
  const IniFile ini =
      IniFile::parse(GBK("[网络]\r\n开奖网站=127.0.0.1:8080\r\n"
                         "[彩种:分分彩]\r\n每天期数=1440\r\n"
                         "[彩种:五九]\r\n每天期数= 59 \r\n"
                         "[彩种:零]\r\n每天期数=0\r\n"
                         "[彩种:太多]\r\n每天期数=1441\r\n"
                         "[彩种:字]\r\n每天期数=十\r\n"
                         "[彩种:缺]\r\n"
                         "[彩种:a/b]\r\n每天期数=10\r\n"
                         "[彩种:分分彩]\r\n每天期数=60\r\n"
                         "[彩种:重庆五星开]\r\n每天期数=120\r\n"));
  // Every 彩种 section is declared in file order, so there are 9 entries and the [网络] section is not
  // among them. " 59 " is read as 59 around its spaces. 0, 1441, 十 and a missing 每天期数 are all
  // DrawsPerDay problems. The second 分分彩 is a Duplicate, and so is 重庆五星开, although no earlier
  // section in this file has that name.
  const auto declared = declaredLotteries(ini);
  ASSERT_EQ(declared.size(), 9u);
  const LotteryProblem want[] = {LotteryProblem::None,        LotteryProblem::None,        LotteryProblem::DrawsPerDay,
                                 LotteryProblem::DrawsPerDay, LotteryProblem::DrawsPerDay, LotteryProblem::DrawsPerDay,
                                 LotteryProblem::BadName,     LotteryProblem::Duplicate,   LotteryProblem::Duplicate};
  for (std::size_t i = 0; i < declared.size(); ++i) EXPECT_EQ(declared[i].problem, want[i]) << i;
  EXPECT_EQ(declared[0].lottery, (Lottery{GBK("分分彩"), 1440, false}));
  EXPECT_EQ(declared[1].lottery.drawsPerDay, 59);
  EXPECT_EQ(text::gbkToUtf8(lotteryProblemText(declared[2])), "彩种“零”的每天期数“0”不对：应是1到1440之间的整数");
  EXPECT_EQ(text::gbkToUtf8(lotteryProblemText(declared[7])), "彩种“分分彩”设置了不止一次：只用第一个");

  // The playable list is the built-in lottery first, then the two entries without a problem, which
  // makes 3. lotteryNamed falls back to the built-in lottery for a name that is declared but not
  // playable (零) and for an empty name.
  const auto playable = playableLotteries(ini);
  ASSERT_EQ(playable.size(), 3u);
  EXPECT_EQ(playable[0], builtInLottery());
  EXPECT_EQ(lotteryNamed(ini, GBK("五九")).drawsPerDay, 59);
  EXPECT_EQ(lotteryNamed(ini, GBK("零")), builtInLottery());
  EXPECT_EQ(lotteryNamed(ini, ""), builtInLottery());
}

// The 彩种 submenu against the settings file as it is when a row is chosen:
// a lottery changed since the rows were read is played as it is now, one
// taken out is refused with the rows read again.
TEST(LotteryMenu, AChoiceReadsTheSettingsFileAsItIsNow) {
  testing::Headless h;
  const std::string path = GBK("D:\\保存配置ZRTK.ini");
  h.files.put(path, GBK("[彩种:分分彩]\r\n每天期数=1440\r\n[彩种:五九]\r\n每天期数=59\r\n"));
  Lottery played = builtInLottery();
  std::vector<Lottery> plays;
  LotteryMenu menu(h.services.files, h.main());
  // The first callback reports the lottery now played. The second records each play and updates
  // played, so the next choice compares against the lottery just chosen.
  menu.install([&played] { return played; },
               [&](const Lottery& chosen) {
                 plays.push_back(chosen);
                 played = chosen;
               });
  h.main().open();
  ASSERT_TRUE(h.runUntilIdle());
  // Three rows: the built-in lottery and the two lotteries in the file.
  ASSERT_EQ(h.main().rowCount(mf::菜单_彩种), 3);

  h.files.put(path, GBK("[彩种:分分彩]\r\n每天期数=60\r\n"));
  // The file now gives 分分彩 60 draws and no 五九, so choosing row 1 plays 分分彩 with 60. The rows are
  // read again and shrink to 2.
  h.main().userSelectRow(mf::菜单_彩种, 1);
  ASSERT_TRUE(h.runUntilIdle());
  ASSERT_EQ(plays.size(), 1u);
  EXPECT_EQ(plays[0], (Lottery{GBK("分分彩"), 60, false}));
  EXPECT_EQ(h.main().rowCount(mf::菜单_彩种), 2);
  EXPECT_EQ(h.main().cell(mf::菜单_彩种, 1, 1), "1");
  EXPECT_EQ(h.main().status(kLotteryPart), GBK("彩种：分分彩"));

  // The rows still name 五九 when the file loses it behind the menu's back.
  h.files.put(path, GBK("[彩种:分分彩]\r\n每天期数=60\r\n[彩种:五九]\r\n每天期数=59\r\n"));
  // refresh reads the file while it still has 五九, so the rows go back to 3 before the file loses
  // 五九 again and row 2 is chosen.
  menu.refresh();
  h.files.put(path, GBK("[彩种:分分彩]\r\n每天期数=60\r\n"));
  h.main().userSelectRow(mf::菜单_彩种, 2);
  ASSERT_TRUE(h.runUntilIdle());
  // The choice is refused: the play callback is not called, the notice names 五九 and the rows are
  // read again, down to 2.
  EXPECT_EQ(plays.size(), 1u);
  EXPECT_EQ(text::gbkToUtf8(h.main().status(kNoticePart)),
            "温馨提示：设置文件里已经没有可玩的彩种“五九”,仍玩原来的彩种");
  EXPECT_EQ(h.main().rowCount(mf::菜单_彩种), 2);

  // The one played: said, not played again.
  h.main().userSelectRow(mf::菜单_彩种, 1);
  ASSERT_TRUE(h.runUntilIdle());
  EXPECT_EQ(plays.size(), 1u);
  EXPECT_EQ(h.main().status(kNoticePart), msg::lotteryChosen(GBK("分分彩")));
  h.stop();
}

}  // namespace
}  // namespace zr::shell
