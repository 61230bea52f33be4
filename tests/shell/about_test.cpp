// The system menu's 关于 and 使用说明 items of the main window.
#include <gtest/gtest.h>

#include <algorithm>
#include <regex>
#include <string>

#include "resources/resources.h"
#include "shell/about.h"
#include "shell/guide.h"
#include "support/headless.h"
#include "text/gbk.h"

namespace zr::shell {
namespace {

TEST(About, ShowsTheNameTheVersionAndTheCommitOfTheBuild) {
  // The build's own version and commit: x.y.z from the project, a short
  // hash (or "unknown" outside git).
  const std::string version = programVersion();
  const std::string commit = programCommit();
  EXPECT_TRUE(std::regex_match(version, std::regex(R"(\d+\.\d+\.\d+)"))) << version;
  EXPECT_TRUE(std::regex_match(commit, std::regex(R"([0-9a-f]{7,40}|unknown)"))) << commit;

  testing::Headless h;
  installAbout(h.dialogs, h.main());
  h.main().open();
  h.main().userClick(mf::菜单_关于);
  ASSERT_TRUE(h.runUntilIdle());
  const auto boxes = h.dialogs.messages();
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_EQ(boxes[0].title, GBK("关于"));
  EXPECT_EQ(boxes[0].text, GBK("ZRTK 大底搜索\n版本：") + version + GBK("\n提交：") + commit);
}

TEST(GuideText, GbkWithWindowsLineEndsAndImagesNamed) {
  struct Case {
    const char* markdown;  // UTF-8
    const char* shown;     // UTF-8, converted to GBK for the comparison
  };
  const Case cases[] = {
      {"# 使用说明\n\n第一行\n", "# 使用说明\r\n\r\n第一行\r\n"},
      {"已是\r\n回车换行", "已是\r\n回车换行"},
      {"上\n![主窗口](guide/main.png)\n下", "上\r\n[图：主窗口]\r\n下"},
      {"  ![通知窗口](guide/n.png)  \r\n", "[图：通知窗口]\r\n"},
      // Only a line that is an image and nothing else is replaced.
      {"见 ![图](a.png) 右", "见 ![图](a.png) 右"},
      {"![没有结尾](a.png", "![没有结尾](a.png"},
      {"", ""},
  };
  for (const Case& c : cases) EXPECT_EQ(guideText(c.markdown), text::utf8ToGbk(c.shown)) << c.markdown;
}

TEST(GuideText, TheEmbeddedGuideIsThereAndEveryCharacterHasAGbkForm) {
  const std::string_view markdown = res::guideMarkdown();
  ASSERT_GT(markdown.size(), 1000u);
  // A character outside GBK would show as '?' in the window: the first line
  // holding one is named.
  std::size_t at = 0;
  while (at < markdown.size()) {
    const std::size_t end = std::min(markdown.find('\n', at), markdown.size());
    const std::string_view line = markdown.substr(at, end - at);
    ASSERT_EQ(text::gbkToUtf8(text::utf8ToGbk(line)), line);
    at = end + 1;
  }
}

struct GuideWindowTest : ::testing::Test {
  testing::Headless h;
  GuideWindow guide{h.services, h.main(), h.app.hooks, "# 使用说明\n\n![主窗口](guide/main.png)\n正文"};

  void TearDown() override { h.stop(); }

  void choose() {
    h.main().userClick(mf::菜单_使用说明);
    ASSERT_TRUE(h.runUntilIdle());
  }
};

TEST_F(GuideWindowTest, OpensOneWindowHoldingTheGuide) {
  guide.install();
  h.main().open();
  ASSERT_TRUE(h.runUntilIdle());
  choose();
  const auto w = guide.window();
  ASSERT_TRUE(w);
  ASSERT_TRUE(w->isOpen());
  EXPECT_EQ(h.windows.lastShown(ui::guideFormDef()), w);
  EXPECT_EQ(w->text(gf::编辑框_说明), GBK("# 使用说明\r\n\r\n[图：主窗口]\r\n正文"));
  EXPECT_TRUE(h.dialogs.messages().empty());

  // While it is open, the menu brings no second one.
  choose();
  EXPECT_EQ(guide.window(), w);
  EXPECT_EQ(h.windows.shown().size(), 1u);

  // Closed, the menu opens it anew.
  w->close();
  ASSERT_TRUE(h.runUntilIdle());
  choose();
  ASSERT_NE(guide.window(), w);
  EXPECT_TRUE(guide.window()->isOpen());
  EXPECT_EQ(h.windows.shown().size(), 2u);
}

}  // namespace
}  // namespace zr::shell
