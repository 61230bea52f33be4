// The statistics' windows over the program without a desktop: the trend
// chart published for the view and its picture saved or copied, the value
// table sorted and exported, the plan's record following the plan area.
#include "stats/windows.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "shell/messages.h"
#include "shell/paths.h"
#include "stats/png.h"
#include "support/headless.h"
#include "text/gbk.h"
#include "ui/chart.h"
#include "ui/forms.h"
#include "ui/trend_chart.h"

namespace zr::stats {
namespace {

class StatsWindowsTest : public ::testing::Test {
 protected:
  // The list shows 2014-3-12 to 2014-3-13, so the draw of 2014-03-11 in the history falls outside
  // it. All three windows are installed before any test opens one.
  StatsWindowsTest() {
    list.showRange(h.main(), {"2014-3-12", "2014-3-13"});
    history.add({{"2014-03-11", "001", "99999", "site"},
                 {"2014-03-12", "001", "12345", "site"},
                 {"2014-03-12", "002", "00345", "site"},
                 {"2014-03-13", "001", "55555", "site"}});
    trend.install();
    omission.install();
    record.install();
  }
  ~StatsWindowsTest() override { h.stop(); }

  // Chooses a menu item of the main window; the window it opens is then the
  // subsystem's window().
  void choose(int item) {
    h.main().userClick(item);
    h.runUntilIdle();
  }

  // h is declared first because history and the windows are built from its services; the windows
  // take history and list as arguments, so they come after both.
  testing::Headless h;
  draws::History history{h.homedFiles, shell::historyFilePath()};
  draws::DrawList list;
  TrendWindow trend{h.services, h.main(), h.app.hooks, history, list};
  OmissionWindow omission{h.services, h.main(), h.app.hooks, history, list};
  PlanRecordWindow record{h.services, h.main(), h.app.hooks};
};

TEST_F(StatsWindowsTest, TheTrendChartShowsTheRangeAndFollowsNewDraws) {
  choose(mf::菜单_列表_走势图);
  auto form = trend.window();
  ASSERT_TRUE(form && form->isOpen());
  // The range is shown with padded dates, and the three draws from 03-12 and 03-13 make up the
  // chart.
  EXPECT_EQ(form->text(tcf::编辑框_日期_左), "2014-03-12");
  const auto control = ui::decodeTrendControl(form->text(tcf::图表_走势));
  ASSERT_TRUE(control);
  EXPECT_FALSE(control->lines);
  // The chart box holds only the encoded control; the chart itself is looked up in TrendCharts by
  // the id inside it.
  const auto chart = ui::TrendCharts::find(control->id);
  ASSERT_TRUE(chart);
  EXPECT_EQ(chart->numbers, (std::vector<std::string>{"12345", "00345", "55555"}));
  EXPECT_EQ(chart->bands.size(), 8u);  // 后三 played
  EXPECT_EQ(form->text(tcf::标签_提示), msg::trendShown(3));

  // Lines turned on: the same chart, drawn with lines.
  form->userClick(tcf::选择框_连线);
  h.runUntilIdle();
  EXPECT_TRUE(ui::decodeTrendControl(form->text(tcf::图表_走势))->lines);

  // A new draw comes: the chart is made again, with it.
  history.add({{"2014-03-13", "002", "11111", "site"}});
  // Setting the latest-draw label is what makes the window build a new chart. It gets a new id and
  // the old id is no longer found.
  h.main().setText(mf::标签_最新一期号码, "11111");
  h.runUntilIdle();
  const auto next = ui::decodeTrendControl(form->text(tcf::图表_走势));
  ASSERT_TRUE(next);
  EXPECT_NE(next->id, control->id);
  EXPECT_FALSE(ui::TrendCharts::find(control->id));  // the old one is let go
  EXPECT_EQ(ui::TrendCharts::find(next->id)->rows(), 4);

  // A range that is not one.
  form->setText(tcf::编辑框_日期_右, "2014-3-1");
  form->userClick(tcf::按钮_显示);
  h.runUntilIdle();
  EXPECT_EQ(form->text(tcf::标签_提示), msg::statsBadRange());
}

TEST_F(StatsWindowsTest, ThePictureTheViewPaintsIsSavedOrCopied) {
  choose(mf::菜单_走势图);
  auto form = trend.window();
  ASSERT_TRUE(form && form->isOpen());
  const ui::Picture picture{2, 1, {0xFF0000, 0x00FF00}};
  const std::string path = GBK("D:\\走势.png");
  h.dialogs.answerFileDialog(path);
  form->userClick(tcf::按钮_保存图片);
  h.runUntilIdle();
  auto asked = ui::decodeTrendControl(form->text(tcf::图表_走势));
  ASSERT_TRUE(asked);
  // Asking to save raises the shot to 1. The suggested file name carries the range's dates.
  EXPECT_EQ(asked->shot, 1);
  EXPECT_EQ(h.dialogs.fileAsks().at(0).name, GBK("走势图_20140312-20140313.png"));
  // A picture of an earlier shot is not taken.
  ui::TrendCharts::deliver(asked->id, 0, picture);
  EXPECT_FALSE(h.files.get(path));
  ui::TrendCharts::deliver(asked->id, asked->shot, picture);
  EXPECT_EQ(h.files.get(path), encodePng(picture));
  EXPECT_EQ(form->text(tcf::标签_提示), msg::trendPictureSaved(path));

  // The dialog cancelled: no picture asked for.
  h.dialogs.answerFileDialog(std::nullopt);
  form->userClick(tcf::按钮_保存图片);
  h.runUntilIdle();
  // After the file dialog is cancelled the shot stays at 1, so no new picture was asked for.
  EXPECT_EQ(ui::decodeTrendControl(form->text(tcf::图表_走势))->shot, 1);

  form->userClick(tcf::按钮_复制图片);
  h.runUntilIdle();
  asked = ui::decodeTrendControl(form->text(tcf::图表_走势));
  ui::TrendCharts::deliver(asked->id, asked->shot, picture);
  EXPECT_EQ(h.clipboard.picture(), encodePng(picture));
  EXPECT_EQ(form->text(tcf::标签_提示), msg::trendPictureCopied());
}

TEST_F(StatsWindowsTest, TheValueTableSortsOnAColumnAndExports) {
  choose(mf::菜单_遗漏冷热);
  auto form = omission.window();
  ASSERT_TRUE(form && form->isOpen());
  EXPECT_TRUE(form->checked(omf::单选框_后三));
  ASSERT_EQ(form->rowCount(omf::列表_遗漏), 1000);
  // Columns: value, count, current wait, average, longest wait, recent count, heat. 345 came in
  // 12345 and 00345 and not in 55555: count 2, current 1, average (3 - 2) / 3 shown as "0.3",
  // longest 1 and recent 2, so it is hot.
  EXPECT_EQ(form->rows(omf::列表_遗漏)[345],
            (std::vector<std::string>{"345", "2", "1", "0.3", "1", "2", msg::omissionHot()}));
  EXPECT_EQ(form->text(omf::标签_结果), msg::omissionShown(3, 30));

  // 出现次数, most first; again: fewest first (ties by the value).
  form->userClickColumn(omf::列表_遗漏, 1);
  h.runUntilIdle();
  EXPECT_EQ(form->cell(omf::列表_遗漏, 0, 0), "345");
  EXPECT_EQ(form->cell(omf::列表_遗漏, 1, 0), "555");
  form->userClickColumn(omf::列表_遗漏, 1);
  h.runUntilIdle();
  EXPECT_EQ(form->cell(omf::列表_遗漏, 0, 0), "000");
  EXPECT_EQ(form->cell(omf::列表_遗漏, 999, 0), "345");

  // One digit, 冷热 over the last draw.
  form->setText(omf::编辑框_冷热, "1");
  form->userClick(omf::单选框_个);
  h.runUntilIdle();
  ASSERT_EQ(form->rowCount(omf::列表_遗漏), 10);
  form->userClickColumn(omf::列表_遗漏, 0);
  h.runUntilIdle();
  // With 个 every draw gives 5: count 3, no waits, average 0 / 4 = "0.0", and it is hot over the
  // last 1 draw. Sorting on column 0 puts the rows back in value order so row 5 is 5.
  EXPECT_EQ(form->rows(omf::列表_遗漏)[5],
            (std::vector<std::string>{"5", "3", "0", "0.0", "0", "1", msg::omissionHot()}));

  h.dialogs.answerFileDialog(GBK("D:\\遗漏.csv"));
  form->userClick(omf::按钮_导出);
  h.runUntilIdle();
  // The suggested file name carries the position and the range. Value 0 never came in 3 draws, so
  // its line is 0,0,3,3.0,3,0,冷.
  EXPECT_EQ(h.dialogs.fileAsks().back().name, GBK("遗漏_个_20140312-20140313.csv"));
  const auto csv = h.files.get(GBK("D:\\遗漏.csv"));
  ASSERT_TRUE(csv);
  EXPECT_TRUE(
      csv->starts_with("\xEF\xBB\xBF号码,出现次数,当前遗漏,平均遗漏,最大遗漏,最近出现,冷热\r\n0,0,3,3.0,3,0,冷\r\n"));
  EXPECT_EQ(form->text(omf::标签_结果), msg::omissionExported(10, GBK("D:\\遗漏.csv")));

  form->userClick(omf::按钮_复制);
  h.runUntilIdle();
  EXPECT_TRUE(h.clipboard.content().starts_with(GBK("号码\t出现次数")));

  form->setText(omf::编辑框_冷热, "0");
  form->userClick(omf::按钮_统计);
  h.runUntilIdle();
  // A recent count of 0 is refused; the message carries 100000.
  EXPECT_EQ(form->text(omf::标签_结果), msg::omissionBadRecent(100000));
}

TEST_F(StatsWindowsTest, ThePlanRecordFollowsThePlanArea) {
  choose(mf::菜单_计划战绩);
  auto form = record.window();
  ASSERT_TRUE(form && form->isOpen());
  // Before any plan text the record chart has no hits.
  EXPECT_TRUE(ui::decodeChart(form->text(prf::图表))->hits.empty());
  h.main().setText(mf::编辑框_计划区, GBK("001期:Pellor|800注|开345 中 底/\r\n002期:Pellor|800注|开345 挂 底/\r\n"));
  h.runUntilIdle();
  const std::string text = form->text(prf::编辑框_战绩);
  // Two plan lines with one hit give the totals 2, 1 and 50, and the run is one miss. The chart's
  // hits follow the lines, 1 then 0.
  EXPECT_TRUE(text.starts_with(msg::planRecordAll(2, 1, 50) + "\r\n")) << text;
  EXPECT_NE(text.find(msg::planRecordRun(1, false)), std::string::npos);
  const auto chart = ui::decodeChart(form->text(prf::图表));
  ASSERT_TRUE(chart);
  EXPECT_EQ(chart->hits, (std::vector<int>{1, 0}));
  form->setText(prf::编辑框_最近, "x");
  h.runUntilIdle();
  // Text that is not a number in 最近 replaces the record with msg::planRecordBadRecent(100000).
  EXPECT_EQ(form->text(prf::编辑框_战绩), msg::planRecordBadRecent(100000));
}

}  // namespace
}  // namespace zr::stats
