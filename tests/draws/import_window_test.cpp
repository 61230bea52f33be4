// The 导入开奖 window over the program without a desktop: draws from a file
// chosen in the Open dialog or from the clipboard into the history and the
// draw list, all or nothing.
#include "draws/import_window.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "draws/retrieval.h"
#include "shell/messages.h"
#include "shell/paths.h"
#include "support/headless.h"
#include "text/gbk.h"
#include "ui/forms.h"

namespace zr::draws {
namespace {

// The program's files live away from drive D:, so that a chosen file on D:
// would be looked for in the wrong place if it were taken for one of them.
testing::HeadlessOptions awayFromD() {
  testing::HeadlessOptions options;  // today 2014-03-13
  options.home = {"C:\\zrtk\\", true};
  return options;
}

// The fixture reads the history file at this path, so it must name the same file that History
// writes through h.homedFiles under the home above; the first three characters of
// historyFilePath() are replaced by that home.
const std::string kHistoryFile = "C:\\zrtk\\" + shell::historyFilePath().substr(3);
// A GBK path on D:, so the import must read the file from exactly where it was chosen.
const std::string kChosen = GBK("D:\\下载\\开奖.txt");

class ImportWindowTest : public ::testing::Test {
 protected:
  ImportWindowTest() {
    // The list's range covers 2014-03-12 and today, so both the stored draws and the draws
    // imported for today show as rows.
    list.showRange(h.main(), {"2014-03-12", "2014-03-13"});
    // Yesterday's first three draws from a site, shown as start-up shows them.
    h.files.put(kHistoryFile, historyCsv({{"2014-03-12", "001", "11111", "site"},
                                          {"2014-03-12", "002", "22222", "site"},
                                          {"2014-03-12", "003", "33333", "site"}}));
    // The three stored draws become the list's first rows, the baseline that later checks compare
    // against.
    showHistory(h.main(), list);
    window.install();
  }
  ~ImportWindowTest() override { h.stop(); }

  std::shared_ptr<ui::FormModel> openWindow(int item = mf::菜单_列表_导入开奖) {
    // Clicks the menu item, runs queued work until idle, and fails unless the window is open;
    // callers still ASSERT on the returned pointer.
    h.main().userClick(item);
    h.runUntilIdle();
    auto form = window.window();
    EXPECT_TRUE(form && form->isOpen());
    return form;
  }

  // Imports the bytes as the file kChosen, with the day box holding day.
  std::string importFile(ui::FormModel& form, const std::string& bytes, const std::string& day = "2014-03-13",
                         const std::string& path = kChosen) {
    // Each file import stores the bytes, fills the day box and queues the Open dialog's answer
    // before the click; runUntilIdle lets the import finish before the result label is read.
    h.files.put(path, bytes);
    form.setText(imf::编辑框_日期, day);
    h.dialogs.answerFileDialog(path);
    form.userClick(imf::按钮_文件);
    h.runUntilIdle();
    return form.text(imf::标签_结果);
  }

  std::vector<std::string> listRows() {
    std::vector<std::string> rows;
    // The second cell holds only the number's last three digits, for example 345 for 12345.
    for (const auto& row : h.main().rows(mf::列表_开奖)) rows.push_back(row.at(0) + " " + row.at(1));
    return rows;
  }

  // Members are built in declaration order, so h exists before history, list and window take parts
  // of it; window holds list and history.
  testing::Headless h{awayFromD()};
  History history{h.homedFiles, shell::historyFilePath()};
  DrawList list{&history};
  ImportWindow window{h.services, h.main(), h.app.workers, h.app.hooks, list, history};
};

TEST_F(ImportWindowTest, AFileChosenOnDriveDIsImportedAndTheListShowsTheHistorysDays) {
  auto form = openWindow();
  ASSERT_TRUE(form);
  EXPECT_EQ(form->text(imf::编辑框_日期), "2014-03-13");  // today, as the date boxes write it
  // The 004 line for 2014-03-12 is new, 003 is already held, and "001 12345" takes today's day
  // from the box, so the result is importDone(2, 1, 0). Both days appear in the list, the label
  // shows the last draw's number, and the file gains both new rows.
  const std::string said = importFile(*form, "2014-03-12,004,44444\r\n2014-03-12,003,33333\r\n001 12345\r\n");

  EXPECT_EQ(said, msg::importDone(2, 1, 0));
  ASSERT_EQ(h.dialogs.fileAsks().size(), 1u);
  // The dialog was asked once, as an Open dialog (save false) with the import's title and filter.
  EXPECT_FALSE(h.dialogs.fileAsks()[0].save);
  EXPECT_EQ(h.dialogs.fileAsks()[0].title, msg::importFileTitle());
  EXPECT_EQ(h.dialogs.fileAsks()[0].filter, msg::importFileFilter());
  EXPECT_EQ(listRows(), (std::vector<std::string>{"001 111", "002 222", "003 333", "004 444", "001 345"}));
  EXPECT_EQ(h.main().text(mf::标签_最新一期号码), "12345");
  const auto file = h.files.get(kHistoryFile);
  ASSERT_TRUE(file);
  EXPECT_NE(file->find("2014-03-12,004,44444,导入\r\n"), std::string::npos);
  EXPECT_NE(file->find("2014-03-13,001,12345,导入\r\n"), std::string::npos);
  // The buttons take clicks again.
  EXPECT_TRUE(form->enabled(imf::按钮_文件));
  EXPECT_TRUE(form->enabled(imf::按钮_剪贴板));
}

TEST_F(ImportWindowTest, TheDayBoxGivesTheDayOfLinesWithoutOne) {
  auto form = openWindow(mf::菜单_导入开奖);  // the system menu's item
  ASSERT_TRUE(form);
  struct Case {
    std::string box, path, day;  // day: where the draw lands; empty when refused
    std::string said;
  };
  const Case cases[] = {
      {"2014-3-11", kChosen, "2014-03-11", msg::importDone(1, 0, 0)},
      {" 2014/03/10 ", kChosen, "2014-03-10", msg::importDone(1, 0, 0)},
      // Emptied: the day the file's name gives.
      {"", GBK("D:\\下载\\20140309.txt"), "2014-03-09", msg::importDone(1, 0, 0)},
      {"", kChosen, "", msg::importRefused(1, msg::importDayNeeded())},
      {"2014-02-30", kChosen, "", msg::importBadDay()},
      {"abc", kChosen, "", msg::importBadDay()},
  };
  for (const Case& c : cases) {
    // Each accepted case lands period 120 on a different day, so a refused case shows as an
    // unchanged history size.
    const std::size_t before = history.size();
    const std::string said = importFile(*form, "120 98765\r\n", c.box, c.path);
    // Every accepted import also appends importOutsideRange after a CRLF, since days 2014-03-09 to
    // 2014-03-11 lie outside the list's range of 2014-03-12 to 2014-03-13.
    EXPECT_EQ(said, c.said + (c.day.empty() ? "" : "\r\n" + msg::importOutsideRange())) << c.box;
    if (c.day.empty()) {
      EXPECT_EQ(history.size(), before) << c.box;
    } else {
      EXPECT_EQ(history.day(c.day).numbers, std::vector<std::string>{"98765"}) << c.box;
    }
  }
}

TEST_F(ImportWindowTest, ARefusedImportLeavesTheHistoryAndTheListAlone) {
  auto form = openWindow();
  ASSERT_TRUE(form);
  const auto fileBefore = h.files.get(kHistoryFile);
  const auto rowsBefore = listRows();
  // A refusal must leave everything unchanged: the file's bytes, the history size of three, the
  // rows and the list's revision counter are all compared.
  const auto revisionBefore = list.revision();
  struct Case {
    std::string bytes, said;
  };
  // The second line's four-digit number refuses the input, so the good first line is not kept
  // either.
  const Case cases[] = {
      {"2014-03-13,001,12345\r\n2014-03-13,002,1234\r\n", msg::importRefused(2, msg::importBadNumber())},
      {"\r\n\r\n", msg::importRefused(0, msg::importNoDraws())},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(importFile(*form, c.bytes), c.said);
    EXPECT_EQ(h.files.get(kHistoryFile), fileBefore);
    EXPECT_EQ(history.size(), 3u);
    EXPECT_EQ(listRows(), rowsBefore);
    EXPECT_EQ(list.revision(), revisionBefore);
  }
  // A file that cannot be read is said with its path.
  h.dialogs.answerFileDialog(GBK("D:\\下载\\没有.txt"));
  form->userClick(imf::按钮_文件);
  h.runUntilIdle();
  EXPECT_EQ(form->text(imf::标签_结果), msg::importFileUnreadable(GBK("D:\\下载\\没有.txt")));
  EXPECT_EQ(list.revision(), revisionBefore);
}

TEST_F(ImportWindowTest, TheClipboardsTextIsImportedWithTheBoxsDay) {
  auto form = openWindow();
  ASSERT_TRUE(form);
  // Whether or not another program holds the clipboard, a text of only blanks gives
  // importClipboardEmpty.
  for (bool held : {false, true}) {
    h.clipboard.setHeldByOther(held);
    h.clipboard.setText(" \r\n");
    form->userClick(imf::按钮_剪贴板);
    h.runUntilIdle();
    EXPECT_EQ(form->text(imf::标签_结果), msg::importClipboardEmpty());
  }
  h.clipboard.setHeldByOther(false);
  // Tab-separated lines without a day take the box's default day, today 2014-03-13; the five rows
  // are the three stored draws plus two.
  h.clipboard.setText("001\t54321\r\n002\t65432\r\n");
  form->userClick(imf::按钮_剪贴板);
  h.runUntilIdle();
  EXPECT_EQ(form->text(imf::标签_结果), msg::importDone(2, 0, 0));
  EXPECT_EQ(history.day("2014-03-13").numbers, (std::vector<std::string>{"54321", "65432"}));
  EXPECT_EQ(listRows().size(), 5u);
}

TEST_F(ImportWindowTest, ACancelledOpenDialogDoesNothing) {
  auto form = openWindow();
  ASSERT_TRUE(form);
  const auto rowsBefore = listRows();
  // A null answer cancels the dialog: it was shown once, but the label stays empty and nothing is
  // added.
  h.dialogs.answerFileDialog(std::nullopt);
  form->userClick(imf::按钮_文件);
  h.runUntilIdle();
  EXPECT_EQ(h.dialogs.fileAsks().size(), 1u);
  EXPECT_EQ(form->text(imf::标签_结果), "");
  EXPECT_EQ(history.size(), 3u);
  EXPECT_EQ(listRows(), rowsBefore);
}

TEST_F(ImportWindowTest, ImportedDrawsAreNotAnnouncedAsNew) {
  auto form = openWindow();
  ASSERT_TRUE(form);
  ASSERT_TRUE(list.announced());
  EXPECT_EQ(list.announced()->key, drawKey("003", "33333"));
  importFile(*form, "2014-03-13,001,12345\r\n2014-03-13,002,23456\r\n");
  ASSERT_TRUE(list.announced());
  // The announced draw moves to the last imported one, 002, and claimUnannounced is empty, so
  // imported draws are not left waiting to be announced.
  EXPECT_EQ(list.announced()->key, drawKey("002", "23456"));
  EXPECT_TRUE(list.claimUnannounced().empty());
}

TEST_F(ImportWindowTest, AHistoryThatCannotBeWrittenIsSaidAndTheListStillShowsTheDraws) {
  auto form = openWindow();
  ASSERT_TRUE(form);
  h.files.put(kChosen, "2014-03-13,001,12345\r\n");
  // With writes refused, the draws still reach the list (three rows plus one), and the result adds
  // historyUnwritable after the count. The empty day box is enough because the line carries its
  // own day.
  h.files.setWritable(false);
  form->setText(imf::编辑框_日期, "");
  h.dialogs.answerFileDialog(kChosen);
  form->userClick(imf::按钮_文件);
  h.runUntilIdle();
  EXPECT_EQ(form->text(imf::标签_结果), msg::importDone(1, 0, 0) + "\r\n" + msg::historyUnwritable());
  EXPECT_EQ(listRows().size(), 4u);
}

}  // namespace
}  // namespace zr::draws
