// The new-draw notification window, headless: its opening, the slide into the
// lower right corner, the countdown and the close, the clipboard announcement.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "draws/notify.h"
#include "support/headless.h"
#include "text/gbk.h"
#include "ui/forms.h"

namespace zr::draws {
namespace {

class NotifyWindow : public ::testing::Test {
 protected:
  void SetUp() override {
    h.app.hooks.attachSkin = [this] { ++skinAttaches; };
  }

  // Opens a window for a draw as the monitor's worker does and lets its
  // creation run.
  std::shared_ptr<ui::FormModel> open(const std::string& period = "20140313-050", const std::string& number = "12345") {
    notifier.open(period, number);
    EXPECT_TRUE(h.runUntilIdle());
    return h.windows.lastShown(ui::notifyFormDef());
  }

  static std::string countdownText(int n) { return "   " + std::to_string(n) + GBK("秒后自动关闭~"); }

  void TearDown() override { h.stop(); }

  testing::Headless h;
  Notifier notifier{h.services, h.main(), h.app.hooks};
  int skinAttaches = 0;
};

TEST_F(NotifyWindow, OpensBelowTheScreenShowingTheLatestDraw) {
  auto w = open();
  ASSERT_TRUE(w);
  ASSERT_EQ(h.windows.shown().size(), 1u);
  EXPECT_TRUE(h.windows.shown()[0].topmostNoActivate);
  EXPECT_TRUE(w->isOpen());
  EXPECT_EQ(w->text(nf::标签_最新一期期号), "20140313-050");
  EXPECT_EQ(w->text(nf::标签_最新一期号码), "12345");
  EXPECT_EQ(w->text(nf::标签_倒计时), countdownText(8));
  EXPECT_EQ(w->position().x, 1920 - 256);
  EXPECT_EQ(w->position().y, 1080);
  EXPECT_EQ(skinAttaches, 1);
  EXPECT_EQ(notifier.countdown(), 0);
}

TEST_F(NotifyWindow, AnnouncementReplacesTheClipboard) {
  h.clipboard.setText("something the user copied");
  open();
  EXPECT_EQ(h.clipboard.content(), GBK("[Quovix] <20140313-050期>-重庆五星开-<12345> [Quovix]"));
}

// The system menu's 新开奖时复制到剪贴板: on, the announcement replaces the
// clipboard and the window says so; off, the clipboard keeps the player's
// text and the window claims no copy. Either way the listener hears the draw.
TEST_F(NotifyWindow, CopiesOnlyWhileTheMenuOptionIsTicked) {
  std::vector<std::string> heard;
  notifier.whenShown(
      [&heard](const std::string& period, const std::string& number) { heard.push_back(period + " " + number); });
  struct Case {
    bool copy;
    std::string clipboard, label;
  };
  const Case cases[] = {
      {false, "the player's", ""},
      {true, GBK("[Quovix] <20140313-050期>-重庆五星开-<12345> [Quovix]"), GBK("已将开奖号码复制到剪辑板!")},
  };
  for (const Case& c : cases) {
    h.main().setChecked(mf::菜单_新开奖复制, c.copy);
    h.clipboard.setText("the player's");
    auto w = open();
    ASSERT_TRUE(w);
    EXPECT_EQ(h.clipboard.content(), c.clipboard) << c.copy;
    EXPECT_EQ(w->text(nf::标签_已复制), c.label) << c.copy;
  }
  EXPECT_EQ(heard, (std::vector<std::string>(2, "20140313-050 12345")));
}

TEST_F(NotifyWindow, ClaimsTheCopyEvenWhenTheClipboardIsHeld) {
  h.clipboard.setHeldByOther(true);
  auto w = open();
  ASSERT_TRUE(w);
  EXPECT_EQ(h.clipboard.setCount(), 1);
  EXPECT_EQ(w->text(nf::标签_已复制), GBK("已将开奖号码复制到剪辑板!"));
  EXPECT_TRUE(w->isOpen());
}

// Ten steps of 20 pixels, one every 50 ms; the tenth brings the top edge above
// screen height - 180 and stops the slide.
TEST_F(NotifyWindow, SlidesUpTenStepsAndRests) {
  auto w = open();
  ASSERT_TRUE(w);
  for (int step = 1; step <= 10; ++step) {
    ASSERT_TRUE(h.advance(50));
    EXPECT_EQ(w->position().y, 1080 - 20 * step) << "step " << step;
    EXPECT_EQ(w->timerPeriod(nf::时钟_滑入), step < 10 ? 50 : 0) << "step " << step;
  }
  ASSERT_TRUE(h.advance(500));
  EXPECT_EQ(w->position().x, 1664);
  EXPECT_EQ(w->position().y, 880);
}

TEST_F(NotifyWindow, FinalPlaceFollowsTheScreenSize) {
  struct Case {
    int width, height, left, top;
  } cases[] = {{1920, 1080, 1664, 880}, {1280, 800, 1024, 600}, {1366, 768, 1110, 568}, {800, 190, 544, -10}};
  for (const auto& c : cases) {
    h.windows.setScreenSize(c.width, c.height);
    auto w = open();
    ASSERT_TRUE(w);
    ASSERT_TRUE(h.advance(1000));
    EXPECT_EQ(w->position().x, c.left) << c.width << "x" << c.height;
    EXPECT_EQ(w->position().y, c.top) << c.width << "x" << c.height;
  }
}

// A balloon over the tray icon takes the corner: the window rests above it,
// and only while one shows.
TEST_F(NotifyWindow, RestsAboveTheTraysBalloon) {
  bool balloon = true;
  notifier.restAboveWhen([&balloon] { return balloon; });
  for (const auto& [shows, top] : {std::pair{true, 720}, std::pair{false, 880}}) {
    balloon = shows;
    auto w = open();
    ASSERT_TRUE(w);
    ASSERT_TRUE(h.advance(1000));
    EXPECT_EQ(w->position().y, top) << shows;
  }
}

TEST_F(NotifyWindow, CountsDownFromEightAndClosesAfterTheZero) {
  auto w = open();
  ASSERT_TRUE(w);
  for (int second = 1; second <= 8; ++second) {
    EXPECT_TRUE(w->isOpen()) << "before second " << second;
    ASSERT_TRUE(h.advance(1000));
    EXPECT_EQ(w->text(nf::标签_倒计时), countdownText(8 - second)) << "second " << second;
    EXPECT_EQ(notifier.countdown(), second);
  }
  EXPECT_FALSE(w->isOpen());
  ASSERT_TRUE(h.advance(3000));
  EXPECT_EQ(w->text(nf::标签_倒计时), countdownText(0));
  EXPECT_EQ(notifier.countdown(), 8);
}

TEST_F(NotifyWindow, ASecondDrawReplacesTheWindowStillShowing) {
  auto first = open();
  ASSERT_TRUE(first);
  ASSERT_TRUE(h.advance(5000));
  auto second = open("20140313-051", "67890");
  ASSERT_TRUE(second);
  ASSERT_NE(first, second);
  EXPECT_FALSE(first->isOpen());
  EXPECT_EQ(second->text(nf::标签_最新一期期号), "20140313-051");
  EXPECT_EQ(second->text(nf::标签_倒计时), countdownText(8));
  EXPECT_EQ(notifier.countdown(), 0);
  EXPECT_EQ(skinAttaches, 2);
  EXPECT_EQ(h.clipboard.content(), GBK("[Quovix] <20140313-051期>-重庆五星开-<67890> [Quovix]"));

  // The fresh window lives its own eight seconds.
  ASSERT_TRUE(h.advance(7000));
  EXPECT_TRUE(second->isOpen());
  EXPECT_EQ(second->text(nf::标签_倒计时), countdownText(1));
  ASSERT_TRUE(h.advance(1000));
  EXPECT_FALSE(second->isOpen());
  EXPECT_EQ(first->text(nf::标签_倒计时), countdownText(3));
}

}  // namespace
}  // namespace zr::draws
