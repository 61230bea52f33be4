// The position a mode plays: which digits of each draw its window judges,
// and which pairings the joint search takes.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "form_fixture.h"
#include "search/main_form.h"
#include "search/tolerance.h"
#include "search_fixture.h"
#include "text/gbk.h"

namespace zr::search {
namespace {

class PositionWindowTest : public FormFixture {};

TEST_F(PositionWindowTest, TheWindowHoldsTheDigitsAtTheModesPosition) {
  struct Case {
    Mode mode;
    int radio;
    std::vector<std::string> expected;  // newest first
  } cases[] = {
      {Mode::LastThree, mf::单选框_位置_前三, {"678", "123"}}, {Mode::LastThree, mf::单选框_位置_中三, {"789", "234"}},
      {Mode::LastThree, mf::单选框_位置_后三, {"890", "345"}}, {Mode::LastTwo, mf::单选框_位置_前二, {"67", "12"}},
      {Mode::LastTwo, mf::单选框_位置_后二, {"90", "45"}},
  };
  // Draws are listed oldest first, so each window opens with digits of "67890"; with a window of
  // 2, 中三 takes digits two to four of each draw, giving "789" then "234".
  setDraws({"12345", "67890"});
  for (const Case& c : cases) {
    form.setText(settingsOf(c.mode).windowBox, "2");
    form.setChecked(c.radio, true);
    // The first call reads window and position from the form; the second takes them from the
    // request, so both paths must yield the same newest-first digits.
    EXPECT_EQ(drawWindow(draws, form, c.mode), c.expected) << form.def().controls[c.radio].name;
    // The request the search reads carries the same position.
    EXPECT_EQ(drawWindow(draws, modeRequestOf(form, c.mode).window, c.mode, modeRequestOf(form, c.mode).position),
              c.expected);
  }
}

TEST(JointExpansion, TheTwoDigitsGoWhereTheirPositionLiesInTheThreeDigitOne) {
  // With position 1 the pair becomes the last two digits, and each of 0 to 9 is put in front; with
  // position 0 the pair leads and 0 to 9 follow.
  EXPECT_EQ(expandToThreeDigits("45 ", 1), "045 145 245 345 445 545 645 745 845 945 ");
  EXPECT_EQ(expandToThreeDigits("12 ", 0), "120 121 122 123 124 125 126 127 128 129 ");
  // Leaving out the position gives the same result as position 1.
  EXPECT_EQ(expandToThreeDigits("45 "), expandToThreeDigits("45 ", 1));
}

class PositionSearchTest : public SearchFixture {
 protected:
  // Each mode: one set of one number that the newest draw hits, its number
  // the result.
  void oneNumberOfTheNewestDraw() {
    // Window 1, exactly one hit, set size 1, one set and tolerance 1 to 1, so only a number from
    // the newest draw can be accepted.
    for (Mode mode : ui::kBothModes) {
      const ModeSettings& s = settingsOf(mode);
      clearLimits(mode);
      form().setText(s.windowBox, "1");
      setPair(s.groups[0].hits, "1", "1");
      setPair(s.sizeBoxes, "1", "1");
      form().setText(s.setCountBox, "1");
      setPair(s.hitTolerance, "1", "1");
    }
  }
};

TEST_F(PositionSearchTest, EachModeFindsTheDigitsAtItsPosition) {
  struct Case {
    int searchRadio, positionRadio;
    const char* result;
  } cases[] = {
      {mf::单选框_后三, mf::单选框_位置_前三, "123 "}, {mf::单选框_后三, mf::单选框_位置_中三, "234 "},
      {mf::单选框_后三, mf::单选框_位置_后三, "345 "}, {mf::单选框_后二, mf::单选框_位置_前二, "12 "},
      {mf::单选框_后二, mf::单选框_位置_后二, "45 "},
  };
  // The draws are reversed from the window test, so "12345" is now the newest draw and every
  // expected result is cut from it.
  setDraws({"67890", "12345"});
  oneNumberOfTheNewestDraw();
  for (const Case& c : cases) {
    // The search radio is clicked before the position radio, so the position is set under the mode
    // being run.
    click(c.searchRadio);
    click(c.positionRadio);
    searchToEnd();
    EXPECT_EQ(form().text(mf::编辑框_结果), c.result) << form().def().controls[c.positionRadio].name;
  }
}

TEST_F(PositionSearchTest, TheJointSearchPairsOnePositionInsideTheOtherAndRefusesTheRest) {
  struct Case {
    int three, two;
    const char* refusedAs;  // null: it runs
    const char* joint;
  } cases[] = {
      {mf::单选框_位置_前三, mf::单选框_位置_前二, nullptr, "123 "},
      {mf::单选框_位置_后三, mf::单选框_位置_后二, nullptr, "345 "},
      {mf::单选框_位置_中三, mf::单选框_位置_前二, "搜索提示：中三不能与前二拼接,请选前三配前二或后三配后二!", nullptr},
      {mf::单选框_位置_中三, mf::单选框_位置_后二, "搜索提示：中三不能与后二拼接,请选前三配前二或后三配后二!", nullptr},
      {mf::单选框_位置_前三, mf::单选框_位置_后二, "搜索提示：前三不能与后二拼接,请选前三配前二或后三配后二!", nullptr},
      {mf::单选框_位置_后三, mf::单选框_位置_前二, "搜索提示：后三不能与前二拼接,请选前三配前二或后三配后二!", nullptr},
  };
  setDraws({"67890", "12345"});
  oneNumberOfTheNewestDraw();
  click(mf::单选框_拼接);
  for (const Case& c : cases) {
    const std::string label =
        std::string(form().def().controls[c.three].name) + "+" + form().def().controls[c.two].name;
    // A marker text, so a refused search can be seen to leave the result box untouched.
    form().setText(mf::编辑框_结果, "kept");
    click(c.three);
    click(c.two);
    // Cleared so that record.any sees only what this search writes.
    record.clear();
    searchToEnd();
    if (c.refusedAs) {
      // The status is held as GBK and is converted to UTF-8 to compare with the literal.
      EXPECT_EQ(text::gbkToUtf8(form().status(shell::kSearchPart)), c.refusedAs) << label;
      // Refused before any attempt: nothing emptied, nothing counted.
      EXPECT_EQ(form().text(mf::编辑框_结果), "kept") << label;
      EXPECT_FALSE(record.any(kNoticeKey)) << label;
      EXPECT_FALSE(record.any(mf::编辑框_后三结果)) << label;
    } else {
      // Accepted pairings give the three-digit position's digits of the newest draw, the same
      // result as the three-digit search alone.
      EXPECT_EQ(form().text(mf::编辑框_结果), c.joint) << label;
    }
  }
}

}  // namespace
}  // namespace zr::search
