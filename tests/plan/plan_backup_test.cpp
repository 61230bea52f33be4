// Copies of the plan file in 计划区备份: made before the day's first change
// and before a change that cuts away most of the plan, the newest 30 kept;
// and the 恢复计划 window that puts one back.
#include <gtest/gtest.h>

#include <map>
#include <optional>
#include <string>

#include "plan/plan_backups.h"
#include "plan/plan_file.h"
#include "plan/restore_window.h"
#include "shell/lottery.h"
#include "shell/messages.h"
#include "shell/paths.h"
#include "support/headless.h"
#include "text/gbk.h"
#include "ui/forms.h"

namespace zr::plan {
namespace {

std::string backupPath(const char* stamp) { return shell::planBackupFolder() + GBK("计划区-") + stamp + ".txt"; }

class PlanBackupTest : public ::testing::Test {
 protected:
  // The plan file holds `plan` when the program starts.
  void start(const std::string& plan) {
    h.files.put(shell::planFilePath(), plan);
    h.main().setText(mf::编辑框_计划区, writer.load());
    writer.install();
    window.install();
    h.main().open();
    h.runUntilIdle();
  }
  void TearDown() override { h.stop(); }

  void typePlan(const std::string& text) {
    h.main().userSetText(mf::编辑框_计划区, text);
    h.runUntilIdle();
    h.advance(kPlanWriteIntervalMs);  // the writer's quiet interval passes
  }
  // The backups by their file names.
  std::map<std::string, std::string> backups() const {
    std::map<std::string, std::string> found;
    for (const auto& [path, bytes] : h.files.files()) {
      if (path.starts_with(shell::planBackupFolder())) found[path.substr(shell::planBackupFolder().size())] = bytes;
    }
    return found;
  }
  std::optional<std::string> planFile() { return h.files.get(shell::planFilePath()); }
  std::string notice() { return h.main().status(shell::kNoticePart); }
  // Opens 恢复计划 and restores the newest copy, the question answered yes;
  // the window, none when it did not open.
  std::shared_ptr<ui::FormModel> restoreNewest() {
    h.main().userClick(mf::菜单_恢复计划);
    h.runUntilIdle();
    auto form = window.window();
    if (!form) return form;
    form->userSelectRow(rpf::列表_备份, 0);
    h.dialogs.answerQuestion(true);
    form->userClick(rpf::按钮_恢复);
    h.runUntilIdle();
    return form;
  }

  testing::Headless h;
  PlanFile writer{h.services, h.main()};
  RestoreWindow window{h.services, h.main(), h.app.hooks, writer};
};

TEST_F(PlanBackupTest, TheDaysFirstChangeKeepsWhatTheFileHeld) {
  const std::string first = GBK("050期:计划一|800注\r\n");
  start(first);
  h.clock.setTimeOfDay(9, 5, 7);
  typePlan(first + "051");
  EXPECT_EQ(backups(), (std::map<std::string, std::string>{{GBK("计划区-20140313-090507.txt"), first}}));
  EXPECT_EQ(planFile(), first + "051");

  // Later changes of the same day, small ones, make no copy.
  h.clock.setTimeOfDay(9, 30, 0);
  typePlan(first);
  typePlan(first + "0512");
  EXPECT_EQ(backups().size(), 1u);

  // The next day's first change does.
  h.clock.setToday({2014, 3, 14});
  h.clock.setTimeOfDay(0, 0, 1);
  typePlan(first + "052");
  EXPECT_EQ(backups().size(), 2u);
  EXPECT_EQ(backups()[GBK("计划区-20140314-000001.txt")], first + "0512");
}

TEST_F(PlanBackupTest, AnEmptyPlanFileIsNotCopied) {
  start("");
  typePlan("new plan");
  EXPECT_TRUE(backups().empty());
  EXPECT_EQ(planFile(), "new plan");
}

TEST_F(PlanBackupTest, ACutOfMoreThanHalfTheBytesIsCopiedFirst) {
  struct Case {
    std::string before, after;
    bool copied;
  } cases[] = {
      {"aaaaaaaaaa", "aaaaaaaaa", false},  // one byte less
      {"bbbbbbbbbb", "bbbbb", false},      // exactly half of the bytes
      {"cccccccccc", "cccc", true},        // more than half gone
      {"dddddddddd", "", true},            // select-all and Delete
      {"eeeeeeeeee", "xyz", true},         // a paste of something short over it
  };
  // A copy of today found at start-up counts as the day's: a restarted
  // program does not copy the plan again for its first small change.
  h.files.put(backupPath("20140313-080000"), "morning");
  start("start");
  h.clock.setTimeOfDay(10, 0, 0);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.after);
    typePlan(c.before);  // a growth: no copy
    const std::size_t copies = backups().size();
    typePlan(c.after);
    EXPECT_EQ(planFile(), c.after);
    ASSERT_EQ(backups().size(), copies + (c.copied ? 1 : 0));
  }
  // Copies of the same second never replace one another.
  auto kept = backups();
  EXPECT_EQ(kept[GBK("计划区-20140313-100000.txt")], "cccccccccc");
  EXPECT_EQ(kept[GBK("计划区-20140313-100000-2.txt")], "dddddddddd");
  EXPECT_EQ(kept[GBK("计划区-20140313-100000-3.txt")], "eeeeeeeeee");
  // A text the last copy holds is not copied again.
  typePlan("eeeeeeeeee");
  typePlan("");
  EXPECT_EQ(backups().size(), kept.size());
}

TEST_F(PlanBackupTest, TheNewest30AreKept) {
  for (int day = 1; day <= 30; ++day) {
    h.files.put(backupPath(("201402" + std::string(day < 10 ? "0" : "") + std::to_string(day) + "-120000").c_str()),
                "old " + std::to_string(day));
  }
  h.files.put(shell::planBackupFolder() + GBK("说明.txt"), "not a backup");
  start("plan");
  typePlan("plan, changed");
  const auto kept = backups();
  EXPECT_EQ(kept.size(), 31u);  // 30 copies and the other file
  EXPECT_EQ(kept.count(GBK("计划区-20140201-120000.txt")), 0u);
  EXPECT_EQ(kept.count(GBK("计划区-20140202-120000.txt")), 1u);
  EXPECT_EQ(kept.at(GBK("计划区-20140313-120000.txt")), "plan");
  EXPECT_EQ(kept.at(GBK("说明.txt")), "not a backup");
}

TEST_F(PlanBackupTest, AFailingCopyNeverStopsTheSaveAndIsSaidOncePerStreak) {
  start("0123456789");
  h.files.setFolderWritable(shell::planBackupFolder(), false);
  typePlan("0123456789a");  // the day's first change
  EXPECT_EQ(planFile(), "0123456789a");
  EXPECT_EQ(notice(), msg::planBackupFailed());
  EXPECT_TRUE(backups().empty());

  h.main().setStatus(shell::kNoticePart, "");
  typePlan("0");  // a cut that would be copied: tried again, not said again
  EXPECT_EQ(planFile(), "0");
  EXPECT_EQ(notice(), "");

  h.files.setFolderWritable(shell::planBackupFolder(), true);
  typePlan("0123456789");  // still the day's first copy to make
  EXPECT_EQ(backups().size(), 1u);

  h.files.setFolderWritable(shell::planBackupFolder(), false);
  typePlan("");  // a new streak is said again
  EXPECT_EQ(planFile(), "");
  EXPECT_EQ(notice(), msg::planBackupFailed());
}

TEST_F(PlanBackupTest, TheWindowListsTheCopiesAndRestoresOneAfterCopyingTheArea) {
  h.files.put(backupPath("20140311-083015"), GBK("第一行\r\n第二行\r\n"));
  h.files.put(backupPath("20140312-200000"), "newer");
  start("");
  h.clock.setTimeOfDay(14, 0, 0);
  typePlan(GBK("今天的计划"));  // nothing to copy: the file was empty

  h.main().userClick(mf::菜单_恢复计划);
  h.runUntilIdle();
  auto form = window.window();
  ASSERT_TRUE(form && form->isOpen());
  EXPECT_EQ(form->rows(rpf::列表_备份),
            (std::vector<std::vector<std::string>>{{"2014-03-12 20:00:00", msg::backupSize(5), "newer"},
                                                   {"2014-03-11 08:30:15", msg::backupSize(16), GBK("第一行")}}));

  form->userClick(rpf::按钮_恢复);  // none chosen
  h.runUntilIdle();
  EXPECT_EQ(form->text(rpf::标签_结果), msg::restoreChooseOne());

  form->userSelectRow(rpf::列表_备份, 1);
  h.runUntilIdle();
  EXPECT_EQ(form->text(rpf::编辑框_内容), GBK("第一行\r\n第二行\r\n"));

  h.dialogs.answerQuestion(false);
  form->userClick(rpf::按钮_恢复);
  h.runUntilIdle();
  // The question names the line the backup does not hold.
  EXPECT_EQ(h.dialogs.messages().back().text, msg::restoreQuestion("2014-03-11 08:30:15", 1, GBK("今天的计划")));
  EXPECT_EQ(h.main().text(mf::编辑框_计划区), GBK("今天的计划"));
  EXPECT_EQ(backups().size(), 2u);

  h.dialogs.answerQuestion(true);
  form->userClick(rpf::按钮_恢复);
  h.runUntilIdle();
  EXPECT_EQ(h.main().text(mf::编辑框_计划区), GBK("第一行\r\n第二行\r\n"));
  EXPECT_EQ(planFile(), GBK("第一行\r\n第二行\r\n"));
  const auto kept = backups();
  ASSERT_EQ(kept.size(), 3u);  // the area's text first, and only once
  EXPECT_EQ(kept.at(GBK("计划区-20140313-140000.txt")), GBK("今天的计划"));
  // ... and where it is now.
  EXPECT_EQ(form->text(rpf::标签_结果), msg::restoreDone("2014-03-11 08:30:15", "2014-03-13 14:00:00"));
  EXPECT_EQ(form->rowCount(rpf::列表_备份), 3);
}

TEST_F(PlanBackupTest, EachLotterysPlanKeepsItsOwnCopies) {
  const std::string builtIn = GBK("050期:计划一|800注\r\n");
  const std::string other = GBK("0050期:分分彩|800注\r\n");
  start(builtIn);
  h.clock.setTimeOfDay(9, 0, 0);
  typePlan(builtIn + "051");
  h.main().userClick(mf::菜单_恢复计划);
  h.runUntilIdle();
  auto form = window.window();
  ASSERT_EQ(form->rowCount(rpf::列表_备份), 1);

  // Another lottery: its plan's first change of the day is copied under its
  // own name, although the built-in plan was copied today; the open window
  // lists its copies only.
  const shell::Lottery ffc{GBK("分分彩"), 1440, false};
  h.files.put(shell::planPathOf(ffc), other);
  writer.switchTo(shell::planPathOf(ffc), planBackupPrefixOf(ffc));
  window.refresh();
  EXPECT_EQ(form->rowCount(rpf::列表_备份), 0);
  h.clock.setTimeOfDay(9, 30, 0);
  typePlan(other + "0051");
  EXPECT_EQ(backups(), (std::map<std::string, std::string>{{GBK("计划区-20140313-090000.txt"), builtIn},
                                                           {GBK("计划区_分分彩-20140313-093000.txt"), other}}));
  window.refresh();
  ASSERT_EQ(form->rowCount(rpf::列表_备份), 1);
  EXPECT_EQ(form->cell(rpf::列表_备份, 0, 2), GBK("0050期:分分彩|800注"));

  // Back: the built-in plan's copies, its day already copied.
  writer.switchTo(shell::planFilePath(), builtInBackupPrefix());
  window.refresh();
  ASSERT_EQ(form->rowCount(rpf::列表_备份), 1);
  EXPECT_EQ(form->cell(rpf::列表_备份, 0, 2), GBK("050期:计划一|800注"));
  typePlan(builtIn + "0512");
  EXPECT_EQ(backups().size(), 2u);
}

// What a restore would take out of the plan area: its lines that the copy
// does not hold, each line of the copy answering for one.
TEST(LinesNotIn, CountsTheAreasLinesTheCopyLacks) {
  const struct {
    const char* name;
    const char* current;
    const char* copy;
    long long count;
    const char* first;
  } cases[] = {
      {"the copy holds them all", "050\r\n051\r\n", "049\r\n050\r\n051\r\n", 0, ""},
      {"lines written since", "050\r\n051\r\n052\r\n053", "050\r\n", 3, "051"},
      {"a line twice, once in the copy", "061\r\n061\r\n", "061\r\n", 1, "061"},
      {"blank lines and line ends do not count", "\r\n  \r\n050\n", "050", 0, ""},
      {"an empty area", "", "050\r\n", 0, ""},
      {"an empty copy", "050\r\n051\r\n", "", 2, "050"},
  };
  for (const auto& c : cases) {
    const LinesNotIn lost = linesNotIn(c.current, c.copy);
    EXPECT_EQ(lost.count, c.count) << c.name;
    EXPECT_EQ(lost.first, c.first) << c.name;
  }
}

TEST_F(PlanBackupTest, RestoringWhatTheAreaHoldsAlreadyLosesNothing) {
  h.files.put(backupPath("20140312-200000"), "a\r\nb\r\n");
  start("a\r\n");
  auto form = restoreNewest();
  ASSERT_TRUE(form);
  EXPECT_EQ(h.dialogs.messages().back().text, msg::restoreQuestion("2014-03-12 20:00:00"));
  EXPECT_EQ(h.main().text(mf::编辑框_计划区), "a\r\nb\r\n");
}

TEST_F(PlanBackupTest, NoRestoreWhenTheAreaCannotBeCopied) {
  h.files.put(backupPath("20140312-200000"), "yesterday");
  start("today");
  h.files.setFolderWritable(shell::planBackupFolder(), false);
  auto form = restoreNewest();
  ASSERT_TRUE(form);
  EXPECT_EQ(form->text(rpf::标签_结果), msg::restoreNotBackedUp());
  EXPECT_EQ(h.main().text(mf::编辑框_计划区), "today");
  EXPECT_EQ(planFile(), "today");
}

TEST_F(PlanBackupTest, AnEmptyFolderIsSaidInTheWindow) {
  start("");
  h.main().userClick(mf::菜单_恢复计划);
  h.runUntilIdle();
  auto form = window.window();
  ASSERT_TRUE(form);
  EXPECT_EQ(form->rowCount(rpf::列表_备份), 0);
  EXPECT_EQ(form->text(rpf::标签_结果), msg::restoreNoBackups());
}

TEST(PlanBackupName, OnlyTheBackupsOwnNamesAreRead) {
  struct Case {
    const char* name;
    bool read;
    platform::LocalTime made;
    int serial;
    const char* prefix = "计划区-";  // whose copies are read
  } cases[] = {
      {"计划区-20140313-090507.txt", true, {{2014, 3, 13}, 9, 5, 7}, 1},
      {"计划区-20141231-235959-12.txt", true, {{2014, 12, 31}, 23, 59, 59}, 12},
      {"计划区-20140313-090507-1.txt", false, {}, 0},
      {"计划区-20141313-090507.txt", false, {}, 0},
      {"计划区-20140313-250507.txt", false, {}, 0},
      {"计划区-20140313090507.txt", false, {}, 0},
      {"计划区-20140313-090507.txt.tmp", false, {}, 0},
      {"计划区.txt", false, {}, 0},
      {"说明.txt", false, {}, 0},
      // Each lottery's copies by their names' beginning.
      {"计划区_分分彩-20140313-090507.txt", false, {}, 0},
      {"计划区_分分彩-20140313-090507.txt", true, {{2014, 3, 13}, 9, 5, 7}, 1, "计划区_分分彩-"},
      {"计划区-20140313-090507.txt", false, {}, 0, "计划区_分分彩-"},
      // The copies of a lottery named A-2026 are not A's.
      {"计划区_A-2026-20140313-090507.txt", false, {}, 0, "计划区_A-"},
      {"计划区_A-2026-20140313-090507.txt", true, {{2014, 3, 13}, 9, 5, 7}, 1, "计划区_A-2026-"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const auto backup = readBackupName(text::utf8ToGbk(c.name), text::utf8ToGbk(c.prefix));
    ASSERT_EQ(backup.has_value(), c.read);
    if (!backup) continue;
    EXPECT_EQ(backup->made, c.made);
    EXPECT_EQ(backup->serial, c.serial);
  }
}

}  // namespace
}  // namespace zr::plan
