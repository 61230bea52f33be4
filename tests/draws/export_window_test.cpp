// The 导出 window over the program without a desktop: a range of the draw
// history and the plan area, each written where the Save As dialog says.
#include "draws/export_window.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "plan/plan_csv.h"
#include "shell/messages.h"
#include "shell/paths.h"
#include "support/headless.h"
#include "text/gbk.h"
#include "ui/forms.h"

namespace zr::draws {
namespace {

// The program's files live away from drive D:; a chosen path on D: stays there.
testing::HeadlessOptions awayFromD() {
  // The program's home is put on drive C, so a path chosen on D: can be told apart from one placed
  // under the home folder.
  testing::HeadlessOptions options;
  options.home = {"C:\\zrtk\\", true};
  return options;
}

// Every answered Save As dialog in these tests returns this path on D:, and the file checks look
// it up byte for byte.
const std::string kChosen = GBK("D:\\备份\\导出.csv");

class ExportWindowTest : public ::testing::Test {
 protected:
  // The main window's range is set unpadded. Each of three days gets one site draw and one typed
  // draw, so 12 to 13 March holds four draws.
  ExportWindowTest() {
    list.showRange(h.main(), {"2014-3-12", "2014-3-13"});
    for (const char* day : {"2014-03-11", "2014-03-12", "2014-03-13"}) {
      history.add({{day, "001", "11111", "site"}, {day, "002", "22222", typedSource()}});
    }
    window.install();
  }
  ~ExportWindowTest() override { h.stop(); }

  // Runs the loop after the click so the window has opened. The form can still be null, so callers
  // ASSERT on it.
  std::shared_ptr<ui::FormModel> openWindow(int item = mf::菜单_列表_导出) {
    h.main().userClick(item);
    h.runUntilIdle();
    auto form = window.window();
    EXPECT_TRUE(form && form->isOpen());
    return form;
  }

  // The answer is queued before the click, because the dialog is asked while the click is being
  // handled. nullopt plays the part of a cancelled dialog.
  std::string click(ui::FormModel& form, int button, std::optional<std::string> answer) {
    h.dialogs.answerFileDialog(std::move(answer));
    form.userClick(button);
    h.runUntilIdle();
    return form.text(exf::标签_结果);
  }

  // Members are built in declared order, and history, list and window all take parts of h, so h
  // must stay first.
  testing::Headless h{awayFromD()};
  History history{h.homedFiles, shell::historyFilePath()};
  DrawList list;
  ExportWindow window{h.services, h.main(), h.app.hooks, history, list};
};

TEST_F(ExportWindowTest, TheDaysOfTheRangeAreWrittenInTheHistorysForm) {
  auto form = openWindow();
  ASSERT_TRUE(form);
  // The main window's range, as the date boxes mean it.
  EXPECT_EQ(form->text(exf::编辑框_从), "2014-03-12");
  EXPECT_EQ(form->text(exf::编辑框_至), "2014-03-13");

  // Four draws: two days with one site and one typed draw each.
  EXPECT_EQ(click(*form, exf::按钮_导出开奖, kChosen), msg::exportDrawsDone(4, kChosen));
  ASSERT_EQ(h.dialogs.fileAsks().size(), 1u);
  const auto ask = h.dialogs.fileAsks()[0];
  EXPECT_TRUE(ask.save);
  EXPECT_EQ(ask.title, msg::exportDrawsTitle());
  // The suggested name carries the normalised dates of the range, without their dashes.
  EXPECT_EQ(ask.name, GBK("开奖历史_20140312-20140313.csv"));
  EXPECT_EQ(ask.extension, "csv");
  EXPECT_EQ(h.files.get(kChosen), historyCsv(history.between("2014-03-12", "2014-03-13")));
  // The chosen D: path is written as given, not moved under the home folder.
  EXPECT_FALSE(h.files.get(GBK("C:\\zrtk\\备份\\导出.csv")));

  // One day, typed as the player may type it.
  form->setText(exf::编辑框_从, "2014-3-11");
  // An unpadded date and a slashed date both read as 2014-03-11, one day with its two draws.
  form->setText(exf::编辑框_至, "2014/03/11");
  EXPECT_EQ(click(*form, exf::按钮_导出开奖, kChosen), msg::exportDrawsDone(2, kChosen));
  EXPECT_EQ(h.files.get(kChosen), historyCsv(history.between("2014-03-11", "2014-03-11")));
}

TEST_F(ExportWindowTest, ARangeWithoutDrawsOrNotADateRangeAsksForNoFile) {
  auto form = openWindow(mf::菜单_导出);  // the system menu's item
  ASSERT_TRUE(form);
  struct Case {
    const char *from, *to;
    std::string said;
  };
  const Case cases[] = {
      {"abc", "2014-03-13", msg::exportBadRange()},
      {"2014-03-12", "", msg::exportBadRange()},
      {"2014-03-13", "2014-03-12", msg::exportBadRange()},
      {"2014-02-30", "2014-03-12", msg::exportBadRange()},
      {"2014-03-01", "2014-03-10", msg::exportNoDraws("2014-03-01", "2014-03-10")},
      {"2014-03-14", "2014-03-14", msg::exportNoDraws("2014-03-14", "2014-03-14")},
  };
  for (const Case& c : cases) {
    form->setText(exf::编辑框_从, c.from);
    form->setText(exf::编辑框_至, c.to);
    form->userClick(exf::按钮_导出开奖);
    h.runUntilIdle();
    EXPECT_EQ(form->text(exf::标签_结果), c.said) << c.from << " " << c.to;
  }
  // No case in the list got as far as asking for a file.
  EXPECT_TRUE(h.dialogs.fileAsks().empty());
}

TEST_F(ExportWindowTest, ThePlanAreaIsWrittenAsPlanCsvMakesIt) {
  auto form = openWindow();
  ASSERT_TRUE(form);
  const std::string plan =
      GBK("001期:Pellor|800注|开123 中 底/\r\n"
          "\r\n"
          "002期:Pellor|800注|开456 挂 底/错/容 3/1/0-1\r\n"
          "记一笔,\"引号\"\r\n");
  // Four lines of which one is blank, so the count of three written rows leaves the blank line
  // out.
  h.main().setText(mf::编辑框_计划区, plan);
  h.main().setText(mf::编辑框_分隔符, "|");
  h.main().setText(mf::编辑框_外号, "Pellor");
  EXPECT_EQ(click(*form, exf::按钮_导出计划, kChosen), msg::exportPlanDone(3, kChosen));
  const auto ask = h.dialogs.fileAsks().at(0);
  EXPECT_EQ(ask.title, msg::exportPlanTitle());
  EXPECT_EQ(ask.name, GBK("计划区.csv"));
  EXPECT_EQ(h.files.get(kChosen), plan::planCsv(plan, "|", "Pellor"));

  // An area of blanks has nothing to write.
  h.main().setText(mf::编辑框_计划区, " \r\n\r\n");
  // Blanks alone give an empty message before any dialog, so the count of file asks stays at one.
  form->userClick(exf::按钮_导出计划);
  h.runUntilIdle();
  EXPECT_EQ(form->text(exf::标签_结果), msg::exportPlanEmpty());
  EXPECT_EQ(h.dialogs.fileAsks().size(), 1u);
}

TEST_F(ExportWindowTest, ACancelledDialogWritesNothingAndAFailedWriteIsSaid) {
  auto form = openWindow();
  ASSERT_TRUE(form);
  h.main().setText(mf::编辑框_计划区, GBK("001期:Pellor|800注|开123 中 底/\r\n"));
  // A baseline count, so a cancel can be shown to add no writes at all.
  const int writesBefore = h.files.writeCount();
  for (int button : {exf::按钮_导出开奖, exf::按钮_导出计划}) {
    // A cancelled dialog leaves the result label empty.
    EXPECT_EQ(click(*form, button, std::nullopt), "");
  }
  EXPECT_EQ(h.dialogs.fileAsks().size(), 2u);
  EXPECT_EQ(h.files.writeCount(), writesBefore);

  // With writes failing, both buttons report the failure and no file appears at the chosen path.
  h.files.setWritable(false);
  for (int button : {exf::按钮_导出开奖, exf::按钮_导出计划}) {
    EXPECT_EQ(click(*form, button, kChosen), msg::exportFailed(kChosen));
  }
  EXPECT_FALSE(h.files.get(kChosen));
}

}  // namespace
}  // namespace zr::draws
