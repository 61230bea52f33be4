// The positions a search mode plays: a draw's digits at each of them, and
// which two-digit position lies in which three-digit one.
#include "ui/positions.h"

#include <gtest/gtest.h>

#include "text/gbk.h"

namespace zr::ui {
namespace {

Position named(const char* utf8) {
  const auto p = positionNamed(text::utf8ToGbk(utf8));
  EXPECT_TRUE(p) << utf8;
  return p.value_or(Position{});
}

TEST(Positions, TheDigitsOfADrawAtEachPosition) {
  struct Case {
    const char* position;
    const char* number;
    const char* expected;
  } cases[] = {
      {"前三", "12345", "123"},
      {"中三", "12345", "234"},
      {"后三", "12345", "345"},
      {"前二", "12345", "12"},
      {"后二", "12345", "45"},
      {"万", "12345", "1"},
      {"个", "12345", "5"},
      // A text of other than five digits (typed by hand): the 后 positions
      // take its last bytes as the list always did, the others count from
      // its start and give at most what it holds.
      {"后三", "345", "345"},
      {"后二", "345", "45"},
      {"后三", "", ""},
      {"前三", "345", "345"},
      {"中三", "345", "45"},
      {"前二", "7", "7"},
      {"中三", "1", ""},
  };
  for (const Case& c : cases)
    EXPECT_EQ(digitsAt(c.number, named(c.position)), c.expected) << c.position << " " << c.number;
  // A 后 position is the number's last bytes whatever the text: 后三 was
  // the draw list's text before positions were chosen.
  for (const char* number : {"123456", "1 2 3", "abcd"}) {
    EXPECT_EQ(digitsAt(number, lastThree()), std::string(number).substr(std::string(number).size() - 3));
  }
  // The values the statistics count are the same digits read as a number.
  const Digits d = *digitsOf("12345");
  for (const char* name : {"前三", "中三", "后三", "前二", "后二"})
    EXPECT_EQ(valueText(valueAt(d, named(name)), named(name)), digitsAt("12345", named(name))) << name;
}

TEST(Positions, ATwoDigitPositionLiesInAThreeDigitOneOrNot) {
  struct Case {
    const char *inner, *outer;
    int place;  // -1: not within
  } cases[] = {
      {"前二", "前三", 0},  {"后二", "后三", 1},  {"后二", "前三", -1}, {"前二", "后三", -1},
      {"前二", "中三", -1}, {"后二", "中三", -1}, {"后三", "后三", 0},
  };
  for (const Case& c : cases) {
    const auto place = placeWithin(named(c.inner), named(c.outer));
    EXPECT_EQ(place.value_or(-1), c.place) << c.inner << " in " << c.outer;
  }
}

}  // namespace
}  // namespace zr::ui
