// How the main window's searches leave LatestResults' state, which decides
// whether a draw gets a plan line or a no-numbers line: refused at the
// button, running, stopped, finished.
#include <gtest/gtest.h>

#include "search/search_fixture.h"

namespace zr::search {
namespace {

using State = LatestResults::State;

class SearchStateTest : public SearchFixture {
 protected:
  State state() const { return searches.latest().state(ui::SearchKind::LastThree); }
};

TEST_F(SearchStateTest, EachEndOfTheChosenSearchIsKept) {
  setTenDraws();
  EXPECT_EQ(state(), State::None);

  searchToEnd();
  EXPECT_EQ(state(), State::Finished);

  // A window of no draws is refused before anything starts.
  form().setText(settingsOf(Mode::LastThree).windowBox, "0");
  click(mf::按钮_搜索);
  h.runUntilIdle();
  EXPECT_EQ(state(), State::Refused);
  form().setText(settingsOf(Mode::LastThree).windowBox, "10");

  setImpossible(Mode::LastThree);
  ASSERT_TRUE(startRunning(Mode::LastThree));
  EXPECT_EQ(state(), State::Running);
  click(mf::按钮_搜索);  // 停止搜索
  ASSERT_TRUE(waitFor([&] { return state() == State::Stopped; }));
  // The other kinds never ran.
  EXPECT_EQ(searches.latest().state(ui::SearchKind::LastTwo), State::None);
  EXPECT_EQ(searches.latest().state(ui::SearchKind::Joint), State::None);
}

// The sets of the latest search as they are found, a search's found() after
// found() with more; the next search's begin() starts them again.
TEST(LatestSets, GrowAsFoundAndBeginAgainWithTheNextSearch) {
  LatestResults latest;
  latest.begin(Mode::LastThree);
  std::vector<std::string> sets;
  for (const char* set : {"001 002", "003 004", "005 006"}) {
    sets.emplace_back(set);
    latest.found(Mode::LastThree, sets);
    EXPECT_EQ(latest.sets(Mode::LastThree), sets);
  }
  latest.begin(Mode::LastThree);
  EXPECT_TRUE(latest.sets(Mode::LastThree).empty());
  latest.found(Mode::LastThree, {"007 008"});
  EXPECT_EQ(latest.sets(Mode::LastThree), std::vector<std::string>{"007 008"});
  EXPECT_TRUE(latest.sets(Mode::LastTwo).empty());
}

}  // namespace
}  // namespace zr::search
