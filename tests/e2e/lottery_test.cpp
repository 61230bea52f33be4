// A lottery of 1,440 draws a day, chosen in the settings file and served by
// the demo portal's pages: the list fills from its own source into its own
// history, a past day held whole is not asked again, its last period gets a
// plan line and the pending line names the next day's first, and the
// announcement names the lottery. The 彩种 submenu plays one in one click:
// the status bar, the tray icon and the notification name it, and each
// lottery's plan keeps its own copies.
#include <gtest/gtest.h>

#include <mutex>

#include "app/wiring/wiring.h"
#include "draws/history.h"
#include "shell/messages.h"
#include "support/headless.h"
#include "text/bytes.h"
#include "text/gbk.h"
#include "tools/portal/draw_book.h"

namespace zr {
namespace {

using testing::Headless;
using testing::HeadlessOptions;

const text::Date kToday{2014, 3, 13};

// The demo portal's 1440-a-day pages: every past day whole, today as many as published.
class LotteryPages {
 public:
  LotteryPages(web::FakeTransport& http, int published) : published_(published) {
    http.setHandler([this](const web::HttpRequest& request) {
      const auto at = request.path.find("/lottery/1440/");
      if (at == std::string::npos) return web::HttpResult{};
      const std::string digits = request.path.substr(at + 14, 8);
      const auto day = text::parseDate(digits.substr(0, 4) + "-" + digits.substr(4, 2) + "-" + digits.substr(6, 2));
      if (!day) return web::HttpResult{};
      const long ahead = text::daysBetween(kToday, *day);
      std::lock_guard lock(mutex_);
      return web::FakeTransport::page(portal::lotteryPage(1440, *day, ahead < 0 ? 1440 : ahead == 0 ? published_ : 0));
    });
  }
  void publish() {
    std::lock_guard lock(mutex_);
    ++published_;
  }

 private:
  std::mutex mutex_;
  int published_;
};

struct Lottery1440 : ::testing::Test {
  Headless h{HeadlessOptions{kToday}};
  LotteryPages pages{h.http, 1439};
  void TearDown() override { h.stop(); }

  ui::FormModel& m() { return h.main(); }
  std::size_t requestsFor(const std::string& digits) {
    std::size_t n = 0;
    for (const auto& r : h.http.requests()) n += r.path.find("/" + digits + ".html") != std::string::npos ? 1 : 0;
    return n;
  }
};

TEST_F(Lottery1440, FillsPlansAndAnnouncesItsOwnPeriods) {
  h.files.put(GBK("D:\\保存配置ZRTK.ini"),
              GBK("[网络]\r\n开奖网站=kj.example.com\r\n[选项]\r\n彩种=分分彩\r\n"
                  "[彩种:分分彩]\r\n每天期数=1440\r\n源1名称=演示站\r\n"
                  "源1地址=http://kj.example.com/lottery/1440/{日期8}.html\r\n源1编码=UTF-8\r\n"
                  "源1行模板=<tr class=\"draw\"><td class=\"qh\">{期号}</td><td class=\"hm\">{号码}</td></tr>\r\n"));
  h.files.put(GBK("D:\\计划区_分分彩.txt"), "");
  app::Program program{h.app};
  program.install();
  m().open();
  ASSERT_TRUE(h.runUntilIdle());

  // Yesterday's 1,440 draws and today's 1,439, periods of four digits.
  ASSERT_EQ(m().rowCount(mf::列表_开奖), 1440 + 1439);
  EXPECT_EQ(m().cell(mf::列表_开奖, 0, 0), "0001");
  EXPECT_EQ(m().cell(mf::列表_开奖, 1439, 0), "1440");
  EXPECT_EQ(m().text(mf::标签_最新一期期号), "1439");
  EXPECT_EQ(m().status(shell::kNoticePart), GBK("温馨提示：<开奖获取完毕!>"));
  EXPECT_EQ(requestsFor("20140312"), 1u);
  // Its own history; the built-in lottery's is not touched.
  draws::History kept(h.files, GBK("D:\\开奖历史_分分彩.csv"), {GBK("分分彩"), 1440, false});
  ASSERT_TRUE(kept.load());
  EXPECT_TRUE(kept.holdsWhole("2014-03-12"));
  EXPECT_FALSE(h.files.get(GBK("D:\\开奖历史.csv")).has_value());

  m().setText(mf::编辑框_容对_左, "1");
  m().setText(mf::编辑框_容对_右, "3");
  m().userClick(mf::按钮_搜索);
  ASSERT_TRUE(h.runUntilIdle());

  // The day's last draw: a check asks today only, yesterday is held whole.
  pages.publish();
  ASSERT_TRUE(h.advance(30000));
  EXPECT_EQ(requestsFor("20140312"), 1u);
  EXPECT_EQ(m().text(mf::标签_最新一期期号), "1440");
  const std::string number = m().text(mf::标签_最新一期号码);
  EXPECT_EQ(h.clipboard.content(), GBK("[Quovix] <1440期>-分分彩-<") + number + GBK("> [Quovix]"));
  const std::string plan = m().text(mf::编辑框_计划区);
  EXPECT_EQ(plan.rfind(GBK("1440期:Pellor|"), 0), 0u) << text::gbkToUtf8(plan);
  EXPECT_EQ(h.files.get(GBK("D:\\计划区_分分彩.txt")), plan);
  EXPECT_FALSE(h.files.get(GBK("D:\\计划区.txt")).has_value());

  // The pending line is for the next day's first period.
  m().userClick(mf::按钮_复制号码和计划);
  ASSERT_TRUE(h.runUntilIdle());
  EXPECT_NE(h.clipboard.content().find(GBK("\r\n0001期:Pellor|")), std::string::npos)
      << text::gbkToUtf8(h.clipboard.content());

  // Back to the built-in lottery: its own files, remembered in [选项].
  program.play(shell::builtInLottery());
  ASSERT_TRUE(h.runUntilIdle());
  EXPECT_EQ(m().text(mf::编辑框_计划区), "");
  EXPECT_EQ(h.files.get(GBK("D:\\保存配置ZRTK.ini")).value_or("").find(GBK("彩种=")), std::string::npos);
  // Its source here answers nothing: the other lottery's draws are gone from the list.
  EXPECT_EQ(m().rowCount(mf::列表_开奖), 0);
}

TEST_F(Lottery1440, TheSubmenuPlaysALotteryInOneClickAndNamesIt) {
  h.files.put(GBK("D:\\保存配置ZRTK.ini"),
              GBK("[网络]\r\n开奖网站=kj.example.com\r\n"
                  "[彩种:分分彩]\r\n每天期数=1440\r\n源1名称=演示站\r\n"
                  "源1地址=http://kj.example.com/lottery/1440/{日期8}.html\r\n源1编码=UTF-8\r\n"
                  "源1行模板=<tr class=\"draw\"><td class=\"qh\">{期号}</td><td class=\"hm\">{号码}</td></tr>\r\n"
                  "[彩种:零]\r\n每天期数=0\r\n[彩种:五九]\r\n每天期数=59\r\n"));
  h.files.put(GBK("D:\\计划区.txt"), "120 plan\r\n");
  h.files.put(GBK("D:\\计划区_分分彩.txt"), "1440 plan\r\n");
  app::Program program{h.app};
  program.install();
  m().open();
  ASSERT_TRUE(h.runUntilIdle());

  // The playable lotteries, the one played checked and named in the status bar.
  using Rows = std::vector<std::vector<std::string>>;
  EXPECT_EQ(m().rows(mf::菜单_彩种), (Rows{{GBK("重庆五星开"), "1"}, {GBK("分分彩"), ""}, {GBK("五九"), ""}}));
  EXPECT_EQ(text::gbkToUtf8(m().status(shell::kLotteryPart)), "彩种：重庆五星开");
  EXPECT_EQ(text::gbkToUtf8(h.tray.tip()).rfind("ZRTK 大底搜索\n期号：", 0), 0u);

  m().userSelectRow(mf::菜单_彩种, 1);
  ASSERT_TRUE(h.runUntilIdle());
  EXPECT_EQ(m().rows(mf::菜单_彩种), (Rows{{GBK("重庆五星开"), ""}, {GBK("分分彩"), "1"}, {GBK("五九"), ""}}));
  EXPECT_EQ(text::gbkToUtf8(m().status(shell::kLotteryPart)), "彩种：分分彩");
  EXPECT_NE(h.files.get(GBK("D:\\保存配置ZRTK.ini")).value_or("").find(GBK("彩种=分分彩")), std::string::npos);
  EXPECT_EQ(m().rowCount(mf::列表_开奖), 1440 + 1439);
  EXPECT_EQ(m().text(mf::编辑框_计划区), "1440 plan\r\n");
  const std::string monitor = msg::trayWatching(30);
  EXPECT_EQ(h.tray.tip(), msg::trayTipOf(GBK("分分彩"), "1439", m().text(mf::标签_最新一期号码), monitor));
  // A period typed without its zeros is named with the lottery's four digits.
  program.drawList.showTypedLatest(m(), {"2014-03-13", "41", m().text(mf::标签_最新一期号码)});
  ASSERT_TRUE(h.runUntilIdle());
  EXPECT_EQ(text::gbkToUtf8(h.tray.tip()).rfind("ZRTK 大底搜索 · 分分彩\n期号：0041  号码：", 0), 0u);

  // A new draw while minimised: the window and the balloon name the lottery.
  h.tray.setMinimised(true);
  pages.publish();
  ASSERT_TRUE(h.advance(30000));
  const auto window = h.windows.lastShown(ui::notifyFormDef());
  ASSERT_TRUE(window);
  EXPECT_EQ(window->text(nf::标签_最新一期期号), "1440");
  EXPECT_EQ(text::gbkToUtf8(window->text(nf::标签_理性购彩)), "分分彩·理性购彩");
  ASSERT_EQ(h.tray.balloons().size(), 1u);
  EXPECT_EQ(text::gbkToUtf8(h.tray.balloons()[0].title), "分分彩 新一期开奖");

  // Most of the plan cut: the copy is the lottery's own; 恢复计划 lists its
  // copies only, and the built-in lottery's once that is played again.
  m().setText(mf::编辑框_计划区, "x");
  ASSERT_TRUE(h.runUntilIdle());
  platform::FileSystem& files = h.app.svc.files;
  plan::PlanBackups own(files, h.app.svc.clock, plan::planBackupPrefixOf({GBK("分分彩"), 1440, false}));
  plan::PlanBackups builtIn(files, h.app.svc.clock);
  ASSERT_EQ(own.list().size(), 1u);
  EXPECT_EQ(text::gbkToUtf8(own.list()[0].name).rfind("计划区_分分彩-20140313-", 0), 0u);
  EXPECT_EQ(own.read(own.list()[0]), "1440 plan\r\n");
  for (const plan::PlanBackup& copy : builtIn.list()) EXPECT_EQ(builtIn.read(copy), "120 plan\r\n") << copy.name;
  program.restoreWindow.open();
  ASSERT_TRUE(h.runUntilIdle());
  const auto listed = [&program] { return program.restoreWindow.window()->rows(rpf::列表_备份); };
  ASSERT_EQ(listed().size(), 1u);
  EXPECT_EQ(listed()[0][2], "1440 plan");

  m().userSelectRow(mf::菜单_彩种, 0);
  ASSERT_TRUE(h.runUntilIdle());
  EXPECT_EQ(text::gbkToUtf8(m().status(shell::kLotteryPart)), "彩种：重庆五星开");
  EXPECT_EQ(m().text(mf::编辑框_计划区), "120 plan\r\n");
  ASSERT_EQ(listed().size(), builtIn.list().size());
  for (const auto& row : listed()) EXPECT_EQ(row[2], "120 plan");
  // The tip is the built-in lottery's again.
  EXPECT_EQ(text::gbkToUtf8(h.tray.tip()).rfind("ZRTK 大底搜索\n期号：", 0), 0u);
}

}  // namespace
}  // namespace zr
