// The notification-area icon with the whole program and no desktop: its tip
// follows the latest draw and the monitor, a new draw while the window is
// minimised flashes it and shows a balloon, the menu's options reach the
// tray and the notification, and the icon goes when the program ends.
#include <gtest/gtest.h>

#include "e2e/program_fixture.h"
#include "shell/messages.h"
#include "text/gbk.h"

namespace zr {
namespace {

const text::Date kToday = testing::kProgramToday;

struct Tray : testing::ProgramTest {
  static std::string tip(int period, const std::string& monitor) {
    return msg::trayTip(period < 100 ? "0" + std::to_string(period) : std::to_string(period),
                        portal::drawNumber(kToday, period), text::utf8ToGbk(monitor));
  }
};

TEST_F(Tray, TheTipTellsTheLatestDrawAndWhatTheMonitorDoes) {
  start();
  EXPECT_TRUE(h.tray.shown());
  EXPECT_EQ(h.tray.tip(), tip(40, "自动开奖：每30秒查看一次"));
  EXPECT_EQ(text::gbkToUtf8(h.tray.tip()), "ZRTK 大底搜索\n期号：040  号码：" +
                                               text::gbkToUtf8(portal::drawNumber(kToday, 40)) +
                                               "\n自动开奖：每30秒查看一次");

  struct Step {
    const char* interval;
    int mode;
    const char* monitor;
  };
  const Step steps[] = {
      {"30", mf::单选框_手动开奖, "手动开奖：请点“手动更新”取开奖"},
      {"5", mf::单选框_自动开奖, "自动开奖：每5秒查看一次"},
      {"0", mf::单选框_自动开奖, "自动开奖未开启：开奖时间无效"},
      {"30", mf::单选框_自动开奖, "自动开奖：每30秒查看一次"},
  };
  for (const Step& s : steps) {
    m().setText(mf::编辑框_自动开奖时间, s.interval);
    choose(s.mode);
    EXPECT_EQ(h.tray.tip(), tip(40, s.monitor)) << s.monitor;
  }

  // A new draw: the tip tells it.
  newDraw();
  EXPECT_EQ(h.tray.tip(), tip(41, "自动开奖：每30秒查看一次"));
}

TEST_F(Tray, ANewDrawWhileMinimisedFlashesAndShowsABalloon) {
  start();
  h.tray.setMinimised(true);
  newDraw();
  EXPECT_EQ(h.tray.flashes(), 1);
  ASSERT_EQ(h.tray.balloons().size(), 1u);
  EXPECT_EQ(h.tray.balloons()[0].title, GBK("新一期开奖"));
  EXPECT_EQ(h.tray.balloons()[0].text, GBK("期号：041\n号码：") + portal::drawNumber(kToday, 41));
  // The notification window opens and copies as ever.
  EXPECT_EQ(h.windows.lastShown(ui::notifyFormDef())->text(nf::标签_最新一期期号), "041");
  EXPECT_EQ(h.clipboard.content(),
            GBK("[Quovix] <041期>-重庆五星开-<") + portal::drawNumber(kToday, 41) + GBK("> [Quovix]"));

  // In sight, the window alone says it.
  h.tray.setMinimised(false);
  newDraw();
  EXPECT_EQ(h.windows.lastShown(ui::notifyFormDef())->text(nf::标签_最新一期期号), "042");
  EXPECT_EQ(h.tray.flashes(), 1);
  EXPECT_EQ(h.tray.balloons().size(), 1u);
}

TEST_F(Tray, WithTheCopyTurnedOffTheClipboardStaysThePlayers) {
  start();
  choose(mf::菜单_新开奖复制);
  h.clipboard.setText("the player's");
  newDraw();
  auto window = h.windows.lastShown(ui::notifyFormDef());
  ASSERT_TRUE(window);
  EXPECT_EQ(window->text(nf::标签_最新一期期号), "041");
  EXPECT_EQ(window->text(nf::标签_已复制), "");
  EXPECT_EQ(h.clipboard.content(), "the player's");
  EXPECT_EQ(h.clipboard.setCount(), 1);
  EXPECT_NE(h.files.get(GBK("D:\\保存配置ZRTK.ini"))->find(GBK("新开奖时复制到剪贴板=0")), std::string::npos);

  // Back on, the next draw is copied again.
  choose(mf::菜单_新开奖复制);
  newDraw();
  EXPECT_EQ(h.clipboard.content(),
            GBK("[Quovix] <042期>-重庆五星开-<") + portal::drawNumber(kToday, 42) + GBK("> [Quovix]"));
}

TEST_F(Tray, TheTrayOptionReachesTheTrayFromTheFileAndTheMenu) {
  start("[选项]\r\n最小化到托盘=1\r\n");
  EXPECT_TRUE(h.tray.minimiseToTray());
  choose(mf::菜单_最小化到托盘);
  EXPECT_FALSE(h.tray.minimiseToTray());
  choose(mf::菜单_最小化到托盘);
  EXPECT_TRUE(h.tray.minimiseToTray());
}

TEST_F(Tray, TheIconGoesWhenTheProgramEnds) {
  start();
  ASSERT_TRUE(h.tray.shown());
  m().close();
  ASSERT_TRUE(h.process.waitForExit(5000));
  EXPECT_FALSE(h.tray.shown());
}

}  // namespace
}  // namespace zr
