// The backtest window over the whole program without a desktop: opened from
// the menus, refusing what cannot run, running, stopping and copying, and
// never touching the live state.
#include "backtest/window.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "search/run_search.h"
#include "shell/messages.h"
#include "shell/paths.h"
#include "support/headless.h"
#include "support/wait.h"
#include "text/bytes.h"
#include "text/gbk.h"
#include "ui/chart.h"
#include "ui/forms.h"
#include "ui/search_modes.h"

namespace zr::backtest {
namespace {

using testing::waitFor;

// Drives the backtest window through a headless copy of the whole program. The fixture empties
// every LastThree hits and misses pair, asks for at least 3 hits in 10 draws, builds 80 fixed
// draws, fills the main form's plan box and two status parts, and installs the window. Each test
// opens the window from a menu, sets its fields, clicks 开始 and waits until running() is false. It
// then checks the form's texts and chart and, where it matters, that the main form and the plan
// file did not change. The window reads the draws through a callback over the fixture's vector, so
// a test can change them between runs.
class BacktestWindowTest : public ::testing::Test {
 protected:
  BacktestWindowTest() {
    ui::FormModel& main = h.main();
    // Limits that most candidates meet: at least 3 hits in 10 draws.
    for (const auto& group : ui::settingsOf(ui::SearchMode::LastThree).groups) {
      // Emptying both sides of every pair keeps whatever those boxes held from mixing with the
      // limit set just below.
      for (ui::BoxPair pair : {group.hits, group.misses}) {
        main.setText(pair.left, "");
        main.setText(pair.right, "");
      }
    }
    main.setText(mf::编辑框_取中奖期_左, "3");
    main.setText(mf::编辑框_取中奖期_右, "10");
    std::uint32_t x = 99;
    // A fixed recurrence from x = 99 gives the same 80 draws on every run, so runs can be
    // compared. Draw i is named by 1001 + i without its first digit: "001" for i = 0, "080" for i
    // = 79. Its number is 1000 + (x >> 16) % 1000 without the leading 1, so it always has three
    // digits with zeros kept; for example, 1007 gives "007".
    for (int i = 0; i < 80; ++i) {
      x = x * 1103515245u + 12345u;
      draws.emplace_back(std::to_string(1001 + i).substr(1), std::to_string(1000 + (x >> 16) % 1000).substr(1));
    }
    // A plan already sits in the main form, so a later check can tell that the backtest wrote its
    // plan lines only into its own window.
    main.setText(mf::编辑框_计划区, GBK("001期:Pellor|800注|开123 中 底/\r\n"));
    main.setStatus(shell::kNoticePart, "notice");
    main.setStatus(shell::kSearchPart, "search");
    window.install();
  }
  ~BacktestWindowTest() override { h.stop(); }

  std::shared_ptr<ui::FormModel> openWindow() {
    h.main().userClick(mf::菜单_历史回测);
    h.runUntilIdle();
    auto form = window.window();
    // EXPECT rather than ASSERT, because ASSERT cannot be used in a function that returns a value;
    // callers ASSERT on the returned pointer.
    EXPECT_TRUE(form && form->isOpen());
    return form;
  }

  void startAndWait(ui::FormModel& form) {
    form.userClick(bf::按钮_开始);
    h.runUntilIdle();  // the click's handler starts the backtest
    // The backtest ends out of step with runUntilIdle, so waitFor polls running(). The second
    // runUntilIdle lets anything posted at the finish reach the form before the test reads it.
    EXPECT_TRUE(waitFor([&] { return !window.running(); }));
    h.runUntilIdle();
  }

  // Every control's text and the draw list, to tell that nothing changed.
  std::vector<std::string> mainState() {
    std::vector<std::string> all;
    // Each control adds two entries, its text and its checked state as "1" or "0", so a change to
    // either one alters the vector.
    for (int c = 0; c < static_cast<int>(h.main().def().controls.size()); ++c) {
      all.push_back(h.main().text(c));
      all.push_back(h.main().checked(c) ? "1" : "0");
    }
    for (const auto& row : h.main().rows(mf::列表_开奖))
      for (const auto& cell : row) all.push_back(cell);
    all.push_back(h.main().status(shell::kNoticePart));
    all.push_back(h.main().status(shell::kSearchPart));
    return all;
  }

  testing::Headless h;
  std::vector<std::pair<std::string, std::string>> draws;  // what the draw list and its history hold
  // Declared after h and draws, so both exist when the window is built. The callback returns a
  // copy of draws at each call, so clearing the vector later changes what the next start sees.
  BacktestWindow window{h.services, h.main(), h.app.hooks, [this] { return draws; }, 2};
};

TEST_F(BacktestWindowTest, RunsFromTheListMenuAndLeavesTheLiveStateAlone) {
  auto form = openWindow();
  ASSERT_TRUE(form);
  const auto before = mainState();
  const auto planFileBefore = h.files.readFile(shell::planFilePath());
  form->setText(bf::编辑框_期数, "12");
  form->setText(bf::编辑框_次数, "2");
  startAndWait(*form);

  EXPECT_EQ(form->text(bf::标签_提示), msg::backtestFinished());
  EXPECT_EQ(form->text(bf::标签_进度), msg::backtestProgress(12, 12));
  EXPECT_EQ(form->text(bf::进度条), "12/12");
  // Two searches per period over 12 periods give 12 × 2 = 24 pieces when the plan is split on
  // "\r\n".
  EXPECT_EQ(text::countPieces(form->text(bf::编辑框_计划), "\r\n"), 24u);
  EXPECT_EQ(form->text(bf::编辑框_摘要).rfind(GBK("回测期数：12期  每期搜索：2次"), 0), 0u);
  const auto chart = ui::decodeChart(form->text(bf::图表));
  ASSERT_TRUE(chart);
  EXPECT_EQ(chart->repeats, 2);
  EXPECT_EQ(chart->hits.size(), 12u);

  // The same seed again: the same record.
  const std::string lines = form->text(bf::编辑框_计划);
  // The seed field was not touched between runs, so this run must reproduce the plan text exactly.
  startAndWait(*form);
  EXPECT_EQ(form->text(bf::编辑框_计划), lines);

  EXPECT_EQ(mainState(), before);
  EXPECT_EQ(h.files.readFile(shell::planFilePath()), planFileBefore);
}

TEST_F(BacktestWindowTest, BadFieldsAreRefusedAndNothingStarts) {
  h.main().userClick(mf::菜单_回测);  // the system menu's item
  h.runUntilIdle();
  auto form = window.window();
  ASSERT_TRUE(form && form->isOpen());
  struct Case {
    const char *periods, *repeats, *seed;
    std::string why;
  };
  // Each row breaks one field and names the message it must show. The periods bound is 70, so "0"
  // and "71" sit just outside it. 4294967296 is 2^32, one past the largest unsigned 32-bit value,
  // and "-5" is negative; both are refused as seeds.
  const Case cases[] = {
      {"abc", "1", "1", msg::backtestPeriodsOutOfRange(70)},
      {"0", "1", "1", msg::backtestPeriodsOutOfRange(70)},
      {"71", "1", "1", msg::backtestPeriodsOutOfRange(70)},
      {"10", "", "1", msg::backtestRepeatsOutOfRange(kMaxRepeats)},
      {"10", "101", "1", msg::backtestRepeatsOutOfRange(kMaxRepeats)},
      {"10", "1", "-5", msg::backtestBadSeed()},
      {"10", "1", "4294967296", msg::backtestBadSeed()},
  };
  for (const Case& c : cases) {
    form->setText(bf::编辑框_期数, c.periods);
    form->setText(bf::编辑框_次数, c.repeats);
    form->setText(bf::编辑框_种子, c.seed);
    form->userClick(bf::按钮_开始);
    h.runUntilIdle();
    EXPECT_EQ(form->text(bf::标签_提示), c.why) << c.periods << " " << c.repeats << " " << c.seed;
    EXPECT_FALSE(window.running());
    // A refused start leaves the plan box empty, showing that nothing ran.
    EXPECT_TRUE(form->text(bf::编辑框_计划).empty());
  }
  // The search's own refusal, in its words.
  form->setText(bf::编辑框_期数, "10");
  form->setText(bf::编辑框_次数, "1");
  form->setText(bf::编辑框_种子, "1");
  // The window takes its limits from the main form at each start, so emptying this box on the main
  // form is enough to trigger the refusal.
  h.main().setText(mf::编辑框_取中奖期_右, "");
  form->userClick(bf::按钮_开始);
  h.runUntilIdle();
  EXPECT_EQ(form->text(bf::标签_提示), msg::limitsConflict());
  // An empty list.
  h.main().setText(mf::编辑框_取中奖期_右, "10");
  // draws is read again at this start, so the window sees an empty list; the message gets 0 and
  // 10.
  draws.clear();
  form->userClick(bf::按钮_开始);
  h.runUntilIdle();
  EXPECT_EQ(form->text(bf::标签_提示), msg::backtestTooFewDraws(0, 10));
}

TEST_F(BacktestWindowTest, StopKeepsWhatWasDoneAndCopyTakesLinesAndSummary) {
  auto form = openWindow();
  ASSERT_TRUE(form);
  // Strict limits: each period takes many attempts.
  h.main().setText(mf::编辑框_取中奖期_左, "10");
  h.main().setText(mf::编辑框_注数_左, "500");
  h.main().setText(mf::编辑框_注数_右, "500");
  form->setText(bf::编辑框_期数, "70");
  form->userClick(bf::按钮_开始);
  h.runUntilIdle();
  // Waiting for the progress to leave 0/70 means at least one period is done before 停止 is clicked.
  // That is why the finished count must fall between 1 and 69.
  ASSERT_TRUE(waitFor([&] { return form->text(bf::标签_进度) != msg::backtestProgress(0, 70); }));
  form->userClick(bf::按钮_停止);
  ASSERT_TRUE(waitFor([&] { return !window.running(); }));
  h.runUntilIdle();
  const auto chart = ui::decodeChart(form->text(bf::图表));
  ASSERT_TRUE(chart);
  const long long done = static_cast<long long>(chart->hits.size());
  EXPECT_GE(done, 1);
  EXPECT_LT(done, 70);
  EXPECT_EQ(form->text(bf::标签_提示), msg::backtestStopped(done));
  // The plan holds exactly one line per finished period, matching the chart's count.
  EXPECT_EQ(static_cast<long long>(text::countPieces(form->text(bf::编辑框_计划), "\r\n")), done);

  form->userClick(bf::按钮_复制);
  h.runUntilIdle();
  // The clipboard gets the plan, then a CRLF, then the summary.
  EXPECT_EQ(h.clipboard.content(), form->text(bf::编辑框_计划) + "\r\n" + form->text(bf::编辑框_摘要));
  EXPECT_EQ(form->text(bf::标签_提示), msg::backtestCopied());
}

}  // namespace
}  // namespace zr::backtest
