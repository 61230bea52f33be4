// The system menu's 使用说明 item of the main window; the guide as plain
// text: every Markdown construct the guide uses, and the whole guide with no
// Markdown syntax left.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "guide/guide.h"
#include "guide/guide_text.h"
#include "resources/resources.h"
#include "support/headless.h"
#include "text/gbk.h"

namespace zr::guide {
namespace {

// guideText ends each line with CR LF and leaves an existing CR LF single. Each case's expected
// text is converted from UTF-8, so the comparison is byte for byte in GBK.
TEST(GuideText, ThePlainTextInGbkWithWindowsLineEnds) {
  struct Case {
    const char* markdown;  // UTF-8
    const char* shown;     // UTF-8, converted to GBK for the comparison
  };
  const Case cases[] = {
      {"# 使用说明\n\n第一行\n", "使用说明\r\n＝＝＝＝\r\n\r\n第一行\r\n"},
      {"已是\r\n回车换行", "已是\r\n回车换行"},
      {"上\n![主窗口](guide/main.png)\n下", "上\r\n[图：主窗口]\r\n下"},
      {"| 期号 | 号码 |\n|---|---|\n| 041 | 38123 |\n", "· 期号：041　号码：38123\r\n"},
      {"", ""},
  };
  for (const Case& c : cases) EXPECT_EQ(guideText(c.markdown), text::utf8ToGbk(c.shown)) << c.markdown;
}

// More than 1000 bytes shows the embedded guide is really there.
TEST(GuideText, TheEmbeddedGuideIsThereAndEveryCharacterHasAGbkForm) {
  const std::string_view markdown = res::guideMarkdown();
  ASSERT_GT(markdown.size(), 1000u);
  // A character outside GBK would show as '?' in the window: the first line
  // holding one is named.
  std::size_t at = 0;
  while (at < markdown.size()) {
    // When no '\n' is left, npos is cut to the size, so the last line runs to the end; then at
    // passes the size and the loop stops.
    const std::size_t end = std::min(markdown.find('\n', at), markdown.size());
    const std::string_view line = markdown.substr(at, end - at);
    // A line comes back from the GBK round trip unchanged only if each character has a GBK form.
    // ASSERT stops at the first line that does not.
    ASSERT_EQ(text::gbkToUtf8(text::utf8ToGbk(line)), line);
    at = end + 1;
  }
}

// Output keeps LF line ends. Underlines are full-width and sized from display columns: "1. 运行环境"
// is 3 + 8 = 11 columns, rounded up to 6 marks of two columns each. A labelled record wider than
// 64 columns is shown cell by cell, the first cell unlabelled.
TEST(GuidePlainText, EachConstructReadsAsPlainText) {
  struct Case {
    const char* what;
    const char* markdown;
    const char* text;
  };
  const Case cases[] = {
      {"title", "# 使用说明\n正文\n", "使用说明\n＝＝＝＝\n\n正文\n"},
      {"section, ASCII counted half", "## 1. 运行环境\n\n正文\n", "1. 运行环境\n＝＝＝＝＝＝\n\n正文\n"},
      {"subsection", "### 3.1 奖号\n", "3.1 奖号\n－－－－\n"},
      {"heading set off from its neighbours", "上\n## 中\n下", "上\n\n中\n＝\n\n下"},
      {"bold", "**请记住：** 号码是随机的", "请记住： 号码是随机的"},
      {"a lone star stays", "不要的部分请换成*!", "不要的部分请换成*!"},
      {"lists", "- **期号**：最新\n  - 自动开奖\n1. 主窗口打开", "· 期号：最新\n  · 自动开奖\n1. 主窗口打开"},
      {"link", "详见 [使用说明（docs/guide.zh-CN.md）](docs/guide.zh-CN.md) 吧",
       "详见 使用说明（docs/guide.zh-CN.md） 吧"},
      {"brackets that are no link", "温馨提示：[正在获取开奖...] 与 ![目前共：N期]",
       "温馨提示：[正在获取开奖...] 与 ![目前共：N期]"},
      {"image line", "上\n  ![主窗口](guide/main.png)  \n下", "上\n[图：主窗口]\n下"},
      {"image in a line", "见 ![通知](n.png) 右", "见 [图：通知] 右"},
      {"code spans, their text as written", "填 `主机:端口`（如 `127.0.0.1:8888`），`a**b` `[x](y)`",
       "填 主机:端口（如 127.0.0.1:8888），a**b [x](y)"},
      {"escapes; a path's backslashes stay", "分隔符 \\| 和 \\*，D:\\计划区.txt，C:\\Users\\zrtk",
       "分隔符 | 和 *，D:\\计划区.txt，C:\\Users\\zrtk"},
      {"quote", "显示：\n\n> 温馨提示：**稍等**\n", "显示：\n\n    温馨提示：稍等\n"},
      {"fenced block", "模板：\n\n```\n<tr class=\"*\">\n  <td>{期号}</td>\n```\n\n完",
       "模板：\n\n    <tr class=\"*\">\n      <td>{期号}</td>\n\n完"},
      {"indented block as written", "    050期:Pellor|800注|开123 中\n", "    050期:Pellor|800注|开123 中\n"},
      {"short table: a record a line", "| 大底 | 号码 |\n|---|---|\n| 第 1 组 | 001 002 |\n| `第 2 组` | 002 |\n",
       "· 大底：第 1 组　号码：001 002\n· 大底：第 2 组　号码：002\n"},
      {"wide table: a line a cell, empty cells left out",
       "前\n| 提示 | 意思 | 怎么办 |\n|:---|---:|---|\n| 温馨提示：[尚未开奖...] | 还没有新的一期，到时间会再查 | |\n"
       "| \\| | **分隔符** | 改 |\n后",
       "前\n\n· 温馨提示：[尚未开奖...]\n    意思：还没有新的一期，到时间会再查\n\n· |\n    意思：分隔符\n    "
       "怎么办：改\n\n后"},
      {"a record of 64 columns fits on a line",
       "| a |\n|---|\n| 0123456789012345678901234567890123456789012345678901234567 |\n",
       "· a：0123456789012345678901234567890123456789012345678901234567\n"},
      {"one of 65 does not", "| a |\n|---|\n| 01234567890123456789012345678901234567890123456789012345678 |\n",
       "· 01234567890123456789012345678901234567890123456789012345678\n"},
      {"a bar line without a rule is text", "| 不是表格 |\n", "| 不是表格 |\n"},
      {"byte-order mark and CR LF", "\xEF\xBB\xBF# 标题\r\n正文\r\n", "标题\n＝＝\n\n正文\n"},
      {"blank lines kept single", "一\n\n\n\n二", "一\n\n二"},
      {"nothing", "", ""},
  };
  for (const Case& c : cases) EXPECT_EQ(guidePlainText(c.markdown), c.text) << c.what;
}

// ASCII counts one column each; the middle dot, full-width marks, CJK characters and curly quotes
// count two each. Example: “开奖” is 2 + 4 + 2 = 8.
TEST(GuidePlainText, ColumnsCountCjkTwiceAsWide) {
  struct Case {
    const char* text;
    std::size_t columns;
  };
  const Case cases[] = {{"", 0}, {"abc 1", 5}, {"中文", 4}, {"a中", 3}, {"· ＝", 5}, {"“开奖”", 8}};
  for (const Case& c : cases) EXPECT_EQ(displayColumns(c.text), c.columns) << c.text;
}

// On failure it prints up to 80 bytes from where the marker was found, or from the start if none
// was found.
TEST(GuidePlainText, TheWholeGuideHoldsNoMarkdown) {
  const std::string_view markdown = res::guideMarkdown();
  const std::string text = guidePlainText(markdown);
  for (const char* syntax : {"|---", "**", "](", "`", "\n#", "\n> ", "\n- "}) {
    const std::size_t at = text.find(syntax);
    EXPECT_EQ(at, std::string::npos) << syntax << " at: " << text.substr(at == std::string::npos ? 0 : at, 80);
  }
  // Every image (the guide's are PNG files) is named where it stood.
  std::size_t images = 0, named = 0;
  // Counts each ".png)" in the Markdown; each should give exactly one "[图：" in the plain text.
  for (std::size_t at = markdown.find(".png)"); at != std::string_view::npos; at = markdown.find(".png)", at + 1))
    ++images;
  for (std::size_t at = text.find("[图：", 0); at != std::string::npos; at = text.find("[图：", at + 1)) ++named;
  EXPECT_GT(images, 0u);
  EXPECT_EQ(named, images);
}

// Builds a GuideWindow on a headless harness with a short guide of its own, so the window's text
// is known.
struct GuideWindowTest : ::testing::Test {
  testing::Headless h;
  GuideWindow guide{h.services, h.main(), h.app.hooks, "# 使用说明\n\n![主窗口](guide/main.png)\n正文"};

  // Stops the harness after each test.
  void TearDown() override { h.stop(); }

  // ASSERT_TRUE here leaves only this helper, not the calling test.
  void choose() {
    h.main().userClick(mf::菜单_使用说明);
    ASSERT_TRUE(h.runUntilIdle());
  }
};

TEST_F(GuideWindowTest, OpensOneWindowHoldingTheGuide) {
  // The item is installed before the main window opens, so the menu click reaches it.
  guide.install();
  h.main().open();
  ASSERT_TRUE(h.runUntilIdle());
  choose();
  const auto w = guide.window();
  ASSERT_TRUE(w);
  ASSERT_TRUE(w->isOpen());
  EXPECT_EQ(h.windows.lastShown(ui::guideFormDef()), w);
  // The window holds guideText's output: GBK with CR LF line ends and the image named.
  EXPECT_EQ(w->text(gf::编辑框_说明), GBK("使用说明\r\n＝＝＝＝\r\n\r\n[图：主窗口]\r\n正文"));
  EXPECT_TRUE(h.dialogs.messages().empty());

  // While it is open, the menu brings no second one.
  choose();
  EXPECT_EQ(guide.window(), w);
  // The count of shown windows stays at one.
  EXPECT_EQ(h.windows.shown().size(), 1u);

  // Closed, the menu opens it anew.
  w->close();
  ASSERT_TRUE(h.runUntilIdle());
  choose();
  // Once the window is closed, a new window object is made, and the shown count grows to two.
  ASSERT_NE(guide.window(), w);
  EXPECT_TRUE(guide.window()->isOpen());
  EXPECT_EQ(h.windows.shown().size(), 2u);
}

}  // namespace
}  // namespace zr::guide
