/*
 * Tests the counter wiring on a headless main form: count labels that follow the three result
 * boxes, the current result taken from the main result box, copy buttons that write a box to the
 * clipboard, and the guard that refuses a draw window larger than the draw list. The fixture
 * installs the counters with a clipboard and a CurrentResult before opening the form. Each test
 * then sets text or clicks, and runs the headless loop until idle before it checks.
 */
#include <gtest/gtest.h>

#include <string>
#include <thread>

#include "search/counters.h"
#include "support/headless.h"
#include "text/gbk.h"

namespace zr::search {
namespace {

class CountersTest : public ::testing::Test {
 protected:
  CountersTest() {
    installCounters(h.main(), h.clipboard, result);
    h.main().open();
  }

  // Appends n rows to the draw list, so the window guard sees a row count of n.
  void addRows(int n) {
    for (int i = 0; i < n; ++i) h.main().appendRow(mf::列表_开奖);
  }

  testing::Headless h;
  CurrentResult result;
};

// numbers(800) gives "100 101 … 899 ", which is 800 three-digit numbers, each followed by a space.
std::string numbers(int n) {
  std::string s;
  for (int i = 0; i < n; ++i) s += std::to_string(100 + i) + " ";
  return s;
}

TEST_F(CountersTest, CounterLabelsFollowTheirBoxes) {
  struct Box {
    int box, label;
    const char* unit;
  } boxes[] = {{mf::编辑框_结果, mf::标签_注数, "注"},
               {mf::编辑框_后三结果, mf::标签_后三注数, ""},
               {mf::编辑框_后二结果, mf::标签_后二注数, ""}};
  // The expected counts are the space-separated fields, with a trailing space adding none. "003
  // 017" has two spaces and counts 3. A line break does not separate, so "003\r\n017" counts 1.
  struct Case {
    std::string text;
    int count;
  } cases[] = {
      {numbers(800), 800}, {"003 017 245", 3}, {"003 017 245 ", 3}, {"003  017", 3}, {" ", 1}, {"", 0},
      {"003\r\n017", 1},
  };
  for (const Box& b : boxes) {
    for (const Case& c : cases) {
      h.main().setText(b.box, c.text);
      h.runUntilIdle();
      EXPECT_EQ(h.main().text(b.label), GBK("注数：") + std::to_string(c.count) + text::utf8ToGbk(b.unit))
          << "box " << b.box << " text '" << c.text.substr(0, 20) << "'";
    }
  }
}

// The plan lines read the current result as the result box shows it (a
// search's numbers, or what the player typed), and only once the box has
// shown something; the modes' own boxes do not count.
TEST_F(CountersTest, TheCurrentResultIsWhatTheResultBoxShows) {
  // Renders "none" until the result box has shown something; otherwise numbers, a slash, and the
  // count with its unit.
  const auto shown = [this] {
    const auto r = result.shown();
    return r ? r->numbers + "/" + r->count : std::string("none");
  };
  EXPECT_EQ(shown(), "none");
  h.main().setText(mf::编辑框_后三结果, "003 017");
  h.runUntilIdle();
  EXPECT_EQ(shown(), "none");
  h.main().setText(mf::编辑框_结果, "003 017 245 ");
  h.runUntilIdle();
  EXPECT_EQ(shown(), GBK("003 017 245 /3注"));
  h.main().userSetText(mf::编辑框_结果, "003 017 ");
  h.runUntilIdle();
  EXPECT_EQ(shown(), GBK("003 017 /2注"));
  // An emptied box still counts as shown, with empty numbers and 0注.
  h.main().setText(mf::编辑框_结果, "");
  h.runUntilIdle();
  EXPECT_EQ(shown(), GBK("/0注"));
}

TEST_F(CountersTest, CopyButtonsPutTheirBoxOnTheClipboard) {
  struct Case {
    int button, box;
  } cases[] = {{mf::按钮_复制号码, mf::编辑框_结果},
               {mf::按钮_复制后三结果, mf::编辑框_后三结果},
               {mf::按钮_复制后二结果, mf::编辑框_后二结果},
               {mf::按钮_复制计划, mf::编辑框_计划区}};
  for (const Case& c : cases) {
    // The box's number ends the text, so each case differs from what the previous case left on the
    // clipboard.
    const std::string text = GBK("050期:Pellor|800注|开123 中\r\n") + std::to_string(c.box);
    h.main().setText(c.box, text);
    h.main().userClick(c.button);
    h.runUntilIdle();
    EXPECT_EQ(h.clipboard.content(), text) << c.button;
  }
  // An empty plan area leaves the empty text, not the previous one.
  h.main().setText(mf::编辑框_计划区, "");
  h.main().userClick(mf::按钮_复制计划);
  h.runUntilIdle();
  ASSERT_FALSE(h.clipboard.history().empty());
  EXPECT_EQ(h.clipboard.history().back(), "");
}

// A clipboard held elsewhere keeps its old content, and the notice stays as its bare prefix, with
// no dialog.
TEST_F(CountersTest, HeldClipboardLeavesTheCopyUndoneSilently) {
  h.clipboard.setText("before");
  h.clipboard.setHeldByOther(true);
  h.main().setText(mf::编辑框_结果, "123 ");
  h.main().userClick(mf::按钮_复制号码);
  h.runUntilIdle();
  h.clipboard.setHeldByOther(false);
  EXPECT_EQ(h.clipboard.content(), "before");
  EXPECT_EQ(h.main().status(shell::kNoticePart), GBK("温馨提示："));
  EXPECT_TRUE(h.dialogs.messages().empty());
}

TEST_F(CountersTest, DrawWindowLargerThanTheListIsRefused) {
  addRows(20);
  h.main().setText(mf::编辑框_取开奖期, "");
  h.runUntilIdle();
  const std::string shortage = GBK("温馨提示：开奖期数不够,请获取更多开奖![目前共：") + "20" + GBK("期奖号]");
  struct Step {
    const char* typed;
    const char* kept;
    bool refused;
  } steps[] = {{"3", "3", false}, {"30", "", true}, {"20", "20", false}, {"21abc", "", true}, {"abc", "abc", false}};
  for (const Step& s : steps) {
    // Cleared before each step so that a refusal's notice does not carry into the next step.
    h.main().setStatus(shell::kNoticePart, "");
    h.main().userSetText(mf::编辑框_取开奖期, s.typed);
    h.runUntilIdle();
    EXPECT_EQ(h.main().text(mf::编辑框_取开奖期), s.kept) << s.typed;
    EXPECT_EQ(h.main().status(shell::kNoticePart), s.refused ? shortage : "") << s.typed;
  }
  // The twin box of the last-two group has no guard.
  h.main().userSetText(mf::编辑框_取开奖期_后二, "500");
  h.runUntilIdle();
  EXPECT_EQ(h.main().text(mf::编辑框_取开奖期_后二), "500");
}

TEST_F(CountersTest, AListStillToBeFilledRefusesNoWindow) {
  // At start the remembered 方案 is shown before any draw has come.
  h.main().userSetText(mf::编辑框_取开奖期, "30");
  h.runUntilIdle();
  EXPECT_EQ(h.main().text(mf::编辑框_取开奖期), "30");
  EXPECT_EQ(h.main().status(shell::kNoticePart), GBK("温馨提示："));
}

}  // namespace
}  // namespace zr::search
