// Whole searches through the search button, on the headless program.
#include <gtest/gtest.h>

#include <optional>
#include <set>

#include "literal_search.h"
#include "search/evaluation.h"
#include "search/tolerance.h"
#include "search_fixture.h"
#include "text/bytes.h"

namespace zr::search {
namespace {

std::string attemptMessage(long long n) { return GBK("温馨提示：当前搜索第：") + std::to_string(n) + GBK("个文本."); }
// The count an attempt notice names; 0 for another text.
long long attemptNumber(const std::string& notice) {
  const std::string& prefix = GBK("温馨提示：当前搜索第：");
  if (notice.compare(0, prefix.size(), prefix) != 0) return 0;
  return text::readNumber(std::string_view(notice).substr(prefix.size()));
}
std::string progressMessage(int k) { return GBK("搜索提示：当前大底搜索-") + std::to_string(k) + "-个."; }
const std::string& doneMessage() { return GBK("搜索提示：[全部任务搜索完毕!]"); }
// What the search part shows from the start of a search to its first progress.
const std::string& startMessage() { return GBK("搜索提示："); }

std::set<std::string> members(const std::string& text) {
  std::set<std::string> m;
  for (const std::string& x : text::split(text, " "))
    if (!x.empty()) m.insert(x);
  return m;
}

// Every search on one thread, and on four at once (more than this machine
// has cores, so that threads really interleave).
class SearchRunTest : public SearchFixture, public ::testing::WithParamInterface<int> {
 protected:
  SearchRunTest() : SearchFixture(GetParam()) {}
  bool oneThread() const { return GetParam() == 1; }
};

TEST_P(SearchRunTest, DefaultTextsFindThreeSetsOf800AndLeaveTheResultsEmpty) {
  setTenDraws();
  form().setText(mf::编辑框_后二结果, "keep");
  form().setText(mf::编辑框_结果, "old");
  record.clear();
  searchToEnd();

  const auto sets = found(Mode::LastThree);
  ASSERT_EQ(sets.size(), 3u);
  std::string joined;
  for (const std::string& set : sets) {
    EXPECT_EQ(set.size(), 3199u);
    EXPECT_EQ(evaluateCandidate(draws, form(), Mode::LastThree, set), Verdict::Accepted);
    joined += "-----" + set;
  }
  EXPECT_EQ(searches.latest().joined(Mode::LastThree), joined);
  EXPECT_EQ(form().text(mf::编辑框_后三结果), "");
  EXPECT_EQ(form().text(mf::编辑框_结果), "");
  EXPECT_EQ(form().text(mf::编辑框_后二结果), "keep");
  EXPECT_EQ(form().status(shell::kSearchPart), doneMessage());
  EXPECT_EQ(form().status(shell::kNoticePart), attemptMessage(attempts(Mode::LastThree)));
  EXPECT_EQ(record.of(kSearchKey), (std::vector<std::string>{startMessage(), progressMessage(1), progressMessage(2),
                                                             progressMessage(3), doneMessage()}));
  // Every attempt of every thread counted; the notice never goes back, and
  // on one thread it names each attempt.
  const auto notices = record.of(kNoticeKey);
  ASSERT_FALSE(notices.empty());
  if (oneThread()) ASSERT_EQ(static_cast<long long>(notices.size()), attempts(Mode::LastThree));
  long long shown = 0;
  for (const std::string& notice : notices) {
    long long n = 0;
    for (long long k = shown + 1; k <= attempts(Mode::LastThree) && n == 0; ++k)
      if (notice == attemptMessage(k)) n = k;
    ASSERT_GT(n, shown) << text::gbkToUtf8(notice) << " after attempt " << shown;
    shown = n;
  }
  EXPECT_EQ(shown, attempts(Mode::LastThree));
  // The searching threads run below normal priority: the search's own, and
  // each helper that joined before the sets were found.
  EXPECT_GE(h.process.threadsLowered(), 1);
  EXPECT_LE(h.process.threadsLowered(), GetParam());
  // 编辑框_结果 is emptied first, the mode's own box written before the final result.
  const auto writes = record.writes();
  std::vector<int> boxes;
  for (const auto& w : writes)
    if (w.ctl == mf::编辑框_结果 || w.ctl == mf::编辑框_后三结果) boxes.push_back(w.ctl);
  EXPECT_EQ(boxes, (std::vector<int>{mf::编辑框_结果, mf::编辑框_后三结果, mf::编辑框_结果}));
}

using Boxes = std::vector<std::pair<int, const char*>>;

// On one thread the attempts are those of the procedure as written.
class LiteralSearchTest : public SearchFixture {};

// Two searches in a row: the second goes on from the seed offset that the
// first left, as the procedure's would (seeds the search took ahead but did
// not use are given back).
TEST_F(LiteralSearchTest, FindsTheSetsOfTheLiteralProcedure) {
  setTenDraws();

  // The same searches, attempt by attempt as written, from the same tick
  // count and a fresh offset.
  testing::Headless shadow{{{2014, 3, 13}, 5000}};
  DrawTexts shadowDraws;
  fillDraws(shadow.main(), shadowDraws, tenDraws());
  SeedOffset offset{0};
  literal::Context context{shadow.clock, shadow.main(), shadowDraws, offset};
  for (int search = 0; search < 2; ++search) {
    searchToEnd();
    context.attempts = 0;
    std::vector<std::string> expected;
    std::string text;
    for (int k = 0; k < 3; ++k) {
      while (literal::attempt(context, Mode::LastThree, text) != Verdict::Accepted) {
      }
      expected.push_back(text);
    }
    EXPECT_EQ(found(Mode::LastThree), expected) << "search " << search + 1;
    EXPECT_EQ(attempts(Mode::LastThree), context.attempts) << "search " << search + 1;
  }
}

// Limits whose candidates are mostly decided before they are drawn whole (a
// draw the limits need missed is picked early): the sets and the attempts are
// still the procedure's, in both modes.
TEST_F(LiteralSearchTest, CandidatesDecidedEarlyKeepTheSetsOfTheLiteralProcedure) {
  struct Case {
    const char* name;
    Mode mode;
    Boxes boxes;
  } cases[] = {
      {"three misses last, none longer, 700 numbers",
       Mode::LastThree,
       {{mf::编辑框_当前连挂_左, "3"},
        {mf::编辑框_当前连挂_右, "3"},
        {mf::编辑框_范围最大连挂_左, "3"},
        {mf::编辑框_范围最大连挂_右, "3"},
        {mf::编辑框_注数_左, "700"},
        {mf::编辑框_注数_右, "700"}}},
      {"last two, at most 12 hits of 20, sizes 40 to 60",
       Mode::LastTwo,
       {{mf::编辑框_当前连挂_左_后二, "2"},
        {mf::编辑框_当前连挂_右_后二, "2"},
        {mf::编辑框_范围最大连挂_左_后二, ""},
        {mf::编辑框_范围最大连挂_右_后二, ""},
        {mf::编辑框_取中奖期_左_后二, "0"},
        {mf::编辑框_取中奖期_右_后二, "12"},
        {mf::编辑框_注数_左_后二, "40"},
        {mf::编辑框_注数_右_后二, "60"}}},
      // Every candidate lacking a draw of the window is rejected once its
      // picks still missing cannot cover the draws not yet picked.
      {"every one of eight draws a hit, 600 numbers",
       Mode::LastThree,
       {{mf::编辑框_取开奖期, "8"},
        {mf::编辑框_当前连挂_左, ""},
        {mf::编辑框_当前连挂_右, ""},
        {mf::编辑框_范围最大连挂_左, ""},
        {mf::编辑框_范围最大连挂_右, ""},
        {mf::编辑框_取不中期_左, "0"},
        {mf::编辑框_取不中期_右, "0"},
        {mf::编辑框_注数_左, "600"},
        {mf::编辑框_注数_右, "600"}}},
      // Sizes below the ten draws needed hit are rejected before a pick.
      {"last two, ten hits of ten, sizes 1 to 95",
       Mode::LastTwo,
       {{mf::编辑框_取开奖期_后二, "10"},
        {mf::编辑框_当前连挂_左_后二, ""},
        {mf::编辑框_当前连挂_右_后二, ""},
        {mf::编辑框_范围最大连挂_左_后二, ""},
        {mf::编辑框_范围最大连挂_右_后二, ""},
        {mf::编辑框_取中奖期_左_后二, "10"},
        {mf::编辑框_取中奖期_右_后二, "10"},
        {mf::编辑框_注数_左_后二, "1"},
        {mf::编辑框_注数_右_后二, "95"}}},
      // A draw needed hit among draws needed missed: the fourth newest, after
      // three misses (the same limits over twelve draws, sizes in a range).
      {"three misses last, then a hit, over twelve draws, 500 to 900 numbers",
       Mode::LastThree,
       {{mf::编辑框_取开奖期, "12"},
        {mf::编辑框_当前连挂_左, "3"},
        {mf::编辑框_当前连挂_右, "3"},
        {mf::编辑框_范围最大连挂_左, "3"},
        {mf::编辑框_范围最大连挂_右, "3"},
        {mf::编辑框_注数_左, "900"},
        {mf::编辑框_注数_右, "500"}}},
  };
  std::vector<std::string> twenty;
  for (int i = 0; i < 20; ++i) twenty.push_back(universeEntry((i * 37 + 11) % 1000, 3));
  for (const Case& c : cases) {
    testing::Headless run{{{2014, 3, 13}, 5000}};
    DrawTexts runDraws;
    Searches runSearches(run.services, run.main(), runDraws, run.app.workers, 1);
    runSearches.install();
    ui::FormModel& f = run.main();
    fillDraws(f, runDraws, twenty);
    const ModeSettings& s = settingsOf(c.mode);
    f.setText(s.windowBox, "20");
    f.setText(s.setCountBox, "2");
    for (auto [ctl, text] : c.boxes) f.setText(ctl, text);
    f.userClick(c.mode == Mode::LastTwo ? mf::单选框_后二 : mf::单选框_后三);
    f.userClick(mf::按钮_搜索);
    run.runUntilIdle();

    testing::Headless shadow{{{2014, 3, 13}, 5000}};
    DrawTexts shadowDraws;
    fillDraws(shadow.main(), shadowDraws, twenty);
    shadow.main().setText(s.windowBox, "20");
    for (auto [ctl, text] : c.boxes) shadow.main().setText(ctl, text);
    SeedOffset offset{0};
    literal::Context context{shadow.clock, shadow.main(), shadowDraws, offset};
    std::vector<std::string> expected;
    std::string text;
    for (int k = 0; k < 2; ++k) {
      while (literal::attempt(context, c.mode, text) != Verdict::Accepted) {
      }
      expected.push_back(text);
    }
    EXPECT_EQ(runSearches.latest().sets(c.mode), expected) << c.name;
    EXPECT_EQ(runSearches.latest().attempts(c.mode), context.attempts) << c.name;
    EXPECT_GT(context.attempts, 20) << c.name;  // most candidates rejected
    runSearches.stopAll();
    run.runUntilIdle();
    run.stop();
  }
}

// A search that takes a while has every thread asked for searching, each
// below normal priority, the helpers kept from earlier searches included.
TEST_P(SearchRunTest, EveryThreadSearchesBelowNormalPriority) {
  setTenDraws();
  for (auto [ctl, text] : Boxes{{mf::编辑框_当前连挂_左, ""},
                                {mf::编辑框_当前连挂_右, ""},
                                {mf::编辑框_范围最大连挂_左, ""},
                                {mf::编辑框_范围最大连挂_右, ""},
                                {mf::编辑框_取不中期_左, "0"},
                                {mf::编辑框_取不中期_右, "0"},
                                {mf::编辑框_注数_左, "400"},
                                {mf::编辑框_注数_右, "400"}})
    form().setText(ctl, text);
  // Ten draws all hit at 400 numbers: about one candidate in ten thousand.
  searchToEnd();
  ASSERT_EQ(found(Mode::LastThree).size(), 3u);
  EXPECT_EQ(h.process.threadsLowered(), GetParam());
}

TEST_P(SearchRunTest, HitToleranceOneToThreeGivesTheUnion) {
  setTenDraws();
  setPair({mf::编辑框_容对_左, mf::编辑框_容对_右}, "1", "3");
  searchToEnd();
  std::set<std::string> all;
  for (const std::string& set : found(Mode::LastThree))
    for (const std::string& x : members(set)) all.insert(x);
  std::string expected;
  for (const std::string& x : all) expected += x + " ";
  EXPECT_EQ(form().text(mf::编辑框_结果), expected);
  EXPECT_EQ(form().text(mf::编辑框_后三结果), expected);
}

TEST_P(SearchRunTest, ASingleSetTakesPartInTheToleranceStep) {
  setTenDraws();
  form().setText(mf::编辑框_大底个数, "1");
  setPair({mf::编辑框_容对_左, mf::编辑框_容对_右}, "1", "1");
  searchToEnd();
  const auto sets = found(Mode::LastThree);
  ASSERT_EQ(sets.size(), 1u);
  EXPECT_EQ(searches.latest().joined(Mode::LastThree), "-----" + sets[0]);
  EXPECT_EQ(form().text(mf::编辑框_结果), sets[0] + " ");
  EXPECT_EQ(form().status(shell::kSearchPart), doneMessage());
}

TEST_P(SearchRunTest, InversionFollowsTheCompletionMessage) {
  setTenDraws();
  form().setText(mf::编辑框_大底个数, "1");
  setPair({mf::编辑框_注数_左, mf::编辑框_注数_右}, "200", "200");
  setPair({mf::编辑框_容对_左, mf::编辑框_容对_右}, "1", "1");
  form().setChecked(mf::选择框_自动反选, true);
  searchToEnd();
  const std::string result = form().text(mf::编辑框_后三结果);
  EXPECT_EQ(text::countPieces(result, " "), 200u);
  EXPECT_EQ(form().text(mf::编辑框_结果), complementText(result));
  EXPECT_EQ(text::countPieces(form().text(mf::编辑框_结果), " "), 800u);
  const auto messages = record.of(kSearchKey);
  ASSERT_GE(messages.size(), 2u);
  EXPECT_EQ(messages[messages.size() - 2], doneMessage());
  EXPECT_EQ(messages.back(), GBK("搜索提示：已经将文本反转!"));
}

TEST_P(SearchRunTest, SizeBoundsInEitherOrder) {
  setTenDraws();
  clearLimits(Mode::LastThree);
  setPair({mf::编辑框_取中奖期_左, mf::编辑框_取中奖期_右}, "0", "10");  // every set passes
  setPair({mf::编辑框_注数_左, mf::编辑框_注数_右}, "900", "700");
  form().setText(mf::编辑框_大底个数, "12");
  searchToEnd();
  std::set<std::size_t> sizes;
  for (const std::string& set : found(Mode::LastThree)) sizes.insert(members(set).size());
  ASSERT_FALSE(sizes.empty());
  EXPECT_GE(*sizes.begin(), 700u);
  EXPECT_LE(*sizes.rbegin(), 900u);
  EXPECT_GT(sizes.size(), 1u);
}

TEST_P(SearchRunTest, AttemptCountersRestartWithEverySearch) {
  setTenDraws();
  clearLimits(Mode::LastThree);  // no limits: one attempt per base set, no set found
  for (int run = 0; run < 2; ++run) {
    record.clear();
    searchToEnd();
    EXPECT_EQ(record.of(kNoticeKey),
              (std::vector<std::string>{attemptMessage(1), attemptMessage(2), attemptMessage(3)}));
    EXPECT_EQ(record.of(kSearchKey), (std::vector<std::string>{startMessage(), progressMessage(0), progressMessage(0),
                                                               progressMessage(0), doneMessage()}));
  }
  form().setText(mf::编辑框_大底个数_后二, "2");
  clearLimits(Mode::LastTwo);
  click(mf::单选框_后二);
  record.clear();
  searchToEnd();
  EXPECT_EQ(record.of(kNoticeKey), (std::vector<std::string>{attemptMessage(1), attemptMessage(2)}));
  EXPECT_EQ(attempts(Mode::LastThree), 3);
}

TEST_P(SearchRunTest, LastTwoSearch) {
  setTenDraws();
  form().setText(mf::编辑框_大底个数_后二, "2");
  setPair({mf::编辑框_容对_左_后二, mf::编辑框_容对_右_后二}, "1", "2");
  form().setChecked(mf::选择框_自动反选, true);  // no inversion in last-two mode
  form().setText(mf::编辑框_后三结果, "keep");
  click(mf::单选框_后二);
  searchToEnd();
  const auto sets = found(Mode::LastTwo);
  ASSERT_EQ(sets.size(), 2u);
  for (const std::string& set : sets) {
    EXPECT_EQ(set.size(), 149u);  // "50." reads as 50
    EXPECT_EQ(evaluateCandidate(draws, form(), Mode::LastTwo, set), Verdict::Accepted);
  }
  EXPECT_FALSE(form().text(mf::编辑框_后二结果).empty());
  EXPECT_EQ(form().text(mf::编辑框_结果), form().text(mf::编辑框_后二结果));
  EXPECT_EQ(form().text(mf::编辑框_后三结果), "keep");
  EXPECT_EQ(form().status(shell::kSearchPart), doneMessage());
}

TEST_P(SearchRunTest, JointSearchKeepsTheNumbersBothAccept) {
  setTenDraws();
  setPair({mf::编辑框_容对_左, mf::编辑框_容对_右}, "2", "3");
  form().setText(mf::编辑框_大底个数_后二, "2");
  setPair({mf::编辑框_容对_左_后二, mf::编辑框_容对_右_后二}, "2", "2");
  click(mf::单选框_拼接);
  searchToEnd();
  const std::string lastThree = form().text(mf::编辑框_后三结果), lastTwo = form().text(mf::编辑框_后二结果);
  EXPECT_FALSE(lastThree.empty());
  EXPECT_FALSE(lastTwo.empty());
  const std::string joint = form().text(mf::编辑框_结果);
  EXPECT_EQ(joint, jointNumbers(lastThree, expandToThreeDigits(lastTwo)));
  const auto three = members(lastThree), two = members(lastTwo);
  for (const std::string& x : members(joint)) {
    EXPECT_TRUE(three.count(x)) << x;
    EXPECT_TRUE(two.count(x.substr(1))) << x;
  }
  // 编辑框_后三结果, then 编辑框_后二结果, then the joint numbers last.
  std::vector<int> order;
  for (const auto& w : record.writes())
    if ((w.ctl == mf::编辑框_后三结果 || w.ctl == mf::编辑框_后二结果 || w.ctl == mf::编辑框_结果) && !w.text.empty())
      order.push_back(w.ctl);
  EXPECT_EQ(order, (std::vector<int>{mf::编辑框_后三结果, mf::编辑框_后二结果, mf::编辑框_结果}));
}

const std::string& conflictMessage() { return GBK("搜索提示：条件冲突,请只填写二选一中的一组!"); }
const std::string& oversizeMessage() { return GBK("搜索提示：注数超出范围!"); }
const std::string& emptySizeMessage() { return GBK("搜索提示：注数范围不对,请填写大于0的注数!"); }
const std::string& windowMessage() { return GBK("搜索提示：取开奖期须大于0,请重新填写!"); }
std::string beyondWindowMessage(const char* pair) {
  return GBK("搜索提示：") + text::utf8ToGbk(pair) + GBK("的下限大于取开奖期,请改小!");
}

// Where refusal draws its lines: what is refused and what, just inside, runs.
TEST_P(SearchRunTest, WhatARefusalLooksAt) {
  struct Case {
    const char* name;
    Mode mode;
    Boxes boxes;  // on the initial texts; both modes' K set to 3 first
    std::optional<std::string> message;
  } cases[] = {
      {"initial texts", Mode::LastThree, {}, std::nullopt},
      {"one size bound 0", Mode::LastThree, {{mf::编辑框_注数_左, "0"}}, std::nullopt},
      {"size 1000", Mode::LastThree, {{mf::编辑框_注数_左, "1000"}, {mf::编辑框_注数_右, "1000"}}, std::nullopt},
      {"size bounds 0 and -5",
       Mode::LastThree,
       {{mf::编辑框_注数_左, "0"}, {mf::编辑框_注数_右, "-5"}},
       emptySizeMessage()},
      {"size boxes empty",
       Mode::LastTwo,
       {{mf::编辑框_注数_左_后二, ""}, {mf::编辑框_注数_右_后二, ""}},
       emptySizeMessage()},
      {"size above the universe first",
       Mode::LastTwo,
       {{mf::编辑框_注数_左_后二, "0"}, {mf::编辑框_注数_右_后二, "101"}},
       oversizeMessage()},
      {"window 0", Mode::LastThree, {{mf::编辑框_取开奖期, "0"}}, windowMessage()},
      {"window empty", Mode::LastTwo, {{mf::编辑框_取开奖期_后二, ""}}, windowMessage()},
      {"window -3", Mode::LastThree, {{mf::编辑框_取开奖期, "-3"}}, windowMessage()},
      {"the other mode's window 0", Mode::LastThree, {{mf::编辑框_取开奖期_后二, "0"}}, std::nullopt},
      {"a group in conflict before a window 0",
       Mode::LastThree,
       {{mf::编辑框_取开奖期, "0"}, {mf::编辑框_当前连中_右, "1"}},
       conflictMessage()},
      {"hits from 11 of 10",
       Mode::LastThree,
       {{mf::编辑框_取中奖期_左, "11"}, {mf::编辑框_取中奖期_右, "20"}},
       beyondWindowMessage("取中奖期")},
      {"hits from 10 of 10",
       Mode::LastThree,
       {{mf::编辑框_取中奖期_左, "10"}, {mf::编辑框_取中奖期_右, "20"}},
       std::nullopt},
      {"misses from 31 of 30",
       Mode::LastTwo,
       {{mf::编辑框_取开奖期_后二, "30"}, {mf::编辑框_取不中期_左_后二, "31"}, {mf::编辑框_取不中期_右_后二, "40"}},
       beyondWindowMessage("取不中期")},
      {"current miss run from 11", Mode::LastThree, {{mf::编辑框_当前连挂_左, "11"}}, beyondWindowMessage("当前连挂")},
      {"current hit run from 11",
       Mode::LastTwo,
       {{mf::编辑框_当前连挂_左_后二, ""},
        {mf::编辑框_当前连挂_右_后二, ""},
        {mf::编辑框_当前连中_左_后二, "11"},
        {mf::编辑框_当前连中_右_后二, "11"}},
       beyondWindowMessage("当前连中")},
      {"longest miss run from 3 of 2",
       Mode::LastThree,
       {{mf::编辑框_取开奖期, "2"}, {mf::编辑框_范围最大连挂_左, "3"}, {mf::编辑框_范围最大连挂_右, "3"}},
       beyondWindowMessage("范围最大连挂")},
      {"longest hit run from 2 of 1",
       Mode::LastThree,
       {{mf::编辑框_取开奖期, "1"},
        {mf::编辑框_当前连挂_左, ""},
        {mf::编辑框_当前连挂_右, ""},
        {mf::编辑框_范围最大连挂_左, ""},
        {mf::编辑框_范围最大连挂_右, ""},
        {mf::编辑框_范围最大连中_左, "2"},
        {mf::编辑框_范围最大连中_右, "5"}},
       beyondWindowMessage("范围最大连中")},
      {"K = 0 comes first: nothing to search",
       Mode::LastThree,
       {{mf::编辑框_大底个数, "0"}, {mf::编辑框_取开奖期, "0"}, {mf::编辑框_注数_左, "0"}, {mf::编辑框_注数_右, "0"}},
       GBK("搜索提示：后三的大底个数为空或为0,请填写要找几个大底!")},
      {"last-two K empty",
       Mode::LastTwo,
       {{mf::编辑框_大底个数_后二, ""}},
       GBK("搜索提示：后二的大底个数为空或为0,请填写要找几个大底!")},
  };
  for (const Case& c : cases) {
    testing::Headless fresh{{{2014, 3, 13}, 5000}};
    ui::FormModel& f = fresh.main();
    f.setText(mf::编辑框_大底个数, "3");
    f.setText(mf::编辑框_大底个数_后二, "3");
    for (auto [ctl, text] : c.boxes) f.setText(ctl, text);
    const auto why = refusal(f, c.mode);
    EXPECT_EQ(text::gbkToUtf8(why.value_or("none")), text::gbkToUtf8(c.message.value_or("none"))) << c.name;
  }
}

TEST_P(SearchRunTest, SearchesThatCouldNeverFinishAreRefused) {
  struct Case {
    const char* name;
    int radio;
    Boxes boxes;
    std::string message;
  } cases[] = {
      {"a group in conflict", mf::单选框_后三, {{mf::编辑框_当前连中_左, "1"}}, conflictMessage()},
      {"set size above 1000", mf::单选框_后三, {{mf::编辑框_注数_右, "1001"}}, oversizeMessage()},
      {"last-two set size above 100",
       mf::单选框_后二,
       {{mf::编辑框_大底个数_后二, "1"}, {mf::编辑框_注数_左_后二, "101"}},
       oversizeMessage()},
      {"both set sizes 0", mf::单选框_后三, {{mf::编辑框_注数_左, "0"}, {mf::编辑框_注数_右, "0"}}, emptySizeMessage()},
      {"last-two set sizes below 0",
       mf::单选框_后二,
       {{mf::编辑框_大底个数_后二, "2"}, {mf::编辑框_注数_左_后二, "-1"}, {mf::编辑框_注数_右_后二, "-4"}},
       emptySizeMessage()},
      {"window 0", mf::单选框_后三, {{mf::编辑框_取开奖期, "0"}}, windowMessage()},
      {"last-two window empty",
       mf::单选框_后二,
       {{mf::编辑框_大底个数_后二, "1"}, {mf::编辑框_取开奖期_后二, ""}},
       windowMessage()},
      {"more hits than draws",
       mf::单选框_后三,
       {{mf::编辑框_取中奖期_左, "11"}, {mf::编辑框_取中奖期_右, "15"}},
       beyondWindowMessage("取中奖期")},
      {"last-two, more misses than draws",
       mf::单选框_后二,
       {{mf::编辑框_大底个数_后二, "1"}, {mf::编辑框_取不中期_左_后二, "12"}, {mf::编辑框_取不中期_右_后二, "12"}},
       beyondWindowMessage("取不中期")},
      {"joint, last-two in conflict",
       mf::单选框_拼接,
       {{mf::编辑框_大底个数_后二, "1"}, {mf::编辑框_取不中期_右_后二, "3"}},
       conflictMessage()},
      {"joint, last-three window 0",
       mf::单选框_拼接,
       {{mf::编辑框_大底个数_后二, "1"}, {mf::编辑框_取开奖期, "0"}},
       windowMessage()},
      {"joint, last-two set sizes 0",
       mf::单选框_拼接,
       {{mf::编辑框_大底个数_后二, "1"}, {mf::编辑框_注数_左_后二, "0"}, {mf::编辑框_注数_右_后二, ""}},
       emptySizeMessage()},
      {"joint, last-two run beyond its window",
       mf::单选框_拼接,
       {{mf::编辑框_大底个数_后二, "1"}, {mf::编辑框_取开奖期_后二, "5"}, {mf::编辑框_范围最大连挂_左_后二, "6"}},
       beyondWindowMessage("范围最大连挂")},
  };
  for (const Case& c : cases) {
    testing::Headless fresh{{{2014, 3, 13}, 5000}};
    DrawTexts freshDraws;
    Searches freshSearches(fresh.services, fresh.main(), freshDraws, fresh.app.workers, 1);
    freshSearches.install();
    ui::FormModel& f = fresh.main();
    fillDraws(f, freshDraws, tenDraws());
    for (int box : {mf::编辑框_结果, mf::编辑框_后三结果, mf::编辑框_后二结果}) f.setText(box, "keep");
    f.setStatus(shell::kSearchPart, GBK("搜索提示：[全部任务搜索完毕!]"));
    LatestResults& latest = freshSearches.latest();
    latest.finish(Mode::LastThree, {{"001"}, "-----001", "001 ", 0});
    latest.attempts(Mode::LastThree, 7);
    latest.found(Mode::LastTwo, {"01"});
    latest.attempts(Mode::LastTwo, 8);
    for (auto [ctl, text] : c.boxes) f.setText(ctl, text);
    f.userClick(c.radio);
    f.userClick(mf::按钮_搜索);
    fresh.runUntilIdle();
    EXPECT_EQ(text::gbkToUtf8(f.status(shell::kSearchPart)), text::gbkToUtf8(c.message)) << c.name;
    EXPECT_EQ(f.status(shell::kNoticePart), GBK("温馨提示：")) << c.name;
    for (int box : {mf::编辑框_结果, mf::编辑框_后三结果, mf::编辑框_后二结果})
      EXPECT_EQ(f.text(box), "keep") << c.name;
    EXPECT_EQ(f.text(mf::按钮_搜索), GBK("搜索")) << c.name;
    freshSearches.stopAll();  // one that was let through must not outlive its program
    fresh.runUntilIdle();
    EXPECT_EQ(latest.sets(Mode::LastThree), std::vector<std::string>{"001"}) << c.name;
    EXPECT_EQ(latest.sets(Mode::LastTwo), std::vector<std::string>{"01"}) << c.name;
    EXPECT_EQ(latest.joined(Mode::LastThree), "-----001") << c.name;
    EXPECT_EQ(latest.attempts(Mode::LastThree), 7) << c.name;
    EXPECT_EQ(latest.attempts(Mode::LastTwo), 8) << c.name;
  }
}

// A search with no set to look for is refused before anything changes: the
// result of the other mode's search stays where it is.
TEST_P(SearchRunTest, NothingToSearchIsRefusedBeforeAnyBoxIsEmptied) {
  const std::string lastThree = GBK("搜索提示：后三的大底个数为空或为0,请填写要找几个大底!");
  const std::string lastTwo = GBK("搜索提示：后二的大底个数为空或为0,请填写要找几个大底!");
  struct Case {
    const char* name;
    int radio;
    const char *lastThreeCount, *lastTwoCount;
    std::string message;
  } cases[] = {
      {"last-two, its count empty (as it starts)", mf::单选框_后二, "3", "", lastTwo},
      {"last-two, its count 0", mf::单选框_后二, "3", "0", lastTwo},
      {"last-three, its count empty", mf::单选框_后三, "", "3", lastThree},
      {"joint, the last-two count empty", mf::单选框_拼接, "3", "", lastTwo},
      {"joint, the last-three count 0", mf::单选框_拼接, "0", "3", lastThree},
  };
  setTenDraws();
  setPair({mf::编辑框_容对_左, mf::编辑框_容对_右}, "1", "3");
  searchToEnd();  // a last-three result to keep
  const std::string shown = form().text(mf::编辑框_结果);
  ASSERT_FALSE(shown.empty());
  for (const Case& c : cases) {
    form().setText(mf::编辑框_大底个数, c.lastThreeCount);
    form().setText(mf::编辑框_大底个数_后二, c.lastTwoCount);
    click(c.radio);
    record.clear();
    searchToEnd();
    EXPECT_EQ(text::gbkToUtf8(form().status(shell::kSearchPart)), text::gbkToUtf8(c.message)) << c.name;
    EXPECT_EQ(form().text(mf::编辑框_结果), shown) << c.name;
    EXPECT_EQ(form().text(mf::编辑框_后三结果), shown) << c.name;
    EXPECT_FALSE(record.any(mf::编辑框_结果)) << c.name;
    EXPECT_FALSE(record.any(kNoticeKey)) << c.name;
    EXPECT_EQ(found(Mode::LastThree).size(), 3u) << c.name;
  }
}

// No draw in the list, under limits the empty window fails: refused, with
// the result empty.
TEST_P(SearchRunTest, NoDrawsIsRefused) {
  form().setText(mf::编辑框_结果, "old");
  searchToEnd();
  EXPECT_EQ(text::gbkToUtf8(form().status(shell::kSearchPart)), "搜索提示：开奖列表中还没有开奖号码,请先获取开奖!");
  EXPECT_EQ(form().text(mf::编辑框_结果), "");
  EXPECT_EQ(form().text(mf::按钮_搜索), GBK("搜索"));
}

// A window whose repeated draws leave no set a chance: the search is refused
// at once, says why, and leaves the result empty, in every kind of search.
TEST_P(SearchRunTest, AWindowNoSetCanMeetIsRefusedWithItsCause) {
  std::vector<std::string> draws = tenDraws();  // the newest last
  draws[7] = draws[9];                          // the third newest is the newest
  const std::string because =
      GBK("搜索提示：最近第1期和第3期开的都是086,条件却要第1期挂、第3期中,没有大底能做到,请改条件!");
  const std::string lastTwoBecause =
      GBK("搜索提示：最近第1期和第3期开的都是86,条件却要第1期挂、第3期中,没有大底能做到,请改条件!");
  struct Case {
    const char* name;
    int radio;
    std::string message;
  } cases[] = {
      {"last three", mf::单选框_后三, because},
      {"last two", mf::单选框_后二, lastTwoBecause},
      {"joint", mf::单选框_拼接, because},
  };
  setDraws(draws);
  form().setText(mf::编辑框_大底个数_后二, "3");
  for (const Case& c : cases) {
    form().setText(mf::编辑框_结果, "old");
    click(c.radio);
    record.clear();
    searchToEnd();
    EXPECT_EQ(text::gbkToUtf8(form().status(shell::kSearchPart)), text::gbkToUtf8(c.message)) << c.name;
    EXPECT_EQ(form().text(mf::编辑框_结果), "") << c.name;
    EXPECT_EQ(form().text(mf::按钮_搜索), GBK("搜索")) << c.name;
    EXPECT_FALSE(record.any(kNoticeKey)) << c.name;  // not one attempt
    EXPECT_TRUE(found(Mode::LastThree).empty()) << c.name;
  }

  // The search itself ends refused, with no result.
  FixedRequest asked(requestOf(form()));
  Listener unheard;
  SeedOffset offset{0};
  std::atomic<bool> never{false};
  SearchContext context{h.clock, asked, this->draws, unheard, offset, never};
  for (SearchKind kind : {SearchKind::LastThree, SearchKind::LastTwo, SearchKind::Joint}) {
    const Result result = runRequested(context, kind);
    EXPECT_EQ(result.end, SearchEnd::Refused);
    EXPECT_FALSE(result.refusal.empty());
    EXPECT_FALSE(result.of(Mode::LastThree) || result.of(Mode::LastTwo) || result.jointNumbers);
    EXPECT_EQ(result.attempts(), 0);
  }
}

// New draws under a running search that leave no set a chance end it,
// refused, with the cause: it would never end otherwise.
TEST_P(SearchRunTest, DrawsThatRuleOutEverySetEndTheRunningSearch) {
  setTenDraws();
  // The defaults (two misses last, none longer) and every other draw a hit
  // of a set of ten numbers: possible, but not before the test ends.
  setPair({mf::编辑框_取中奖期_左, mf::编辑框_取中奖期_右}, "8", "8");
  setPair({mf::编辑框_注数_左, mf::编辑框_注数_右}, "10", "10");
  ASSERT_TRUE(startRunning(Mode::LastThree));
  std::vector<std::string> next = tenDraws();
  next.push_back(next[8]);  // the new draw repeats the one two before it
  setDraws(next);
  ASSERT_TRUE(waitFor([&] { return form().text(mf::按钮_搜索) == GBK("搜索"); }));
  h.runUntilIdle();
  EXPECT_EQ(text::gbkToUtf8(form().status(shell::kSearchPart)),
            "搜索提示：最近第1期和第3期开的都是721,条件却要第1期挂、第3期中,没有大底能做到,请改条件!");
  EXPECT_EQ(form().text(mf::编辑框_结果), "");
  EXPECT_TRUE(found(Mode::LastThree).empty());
}

// The draw monitor starts the search again after a new draw; a start that is
// refused leaves the search that runs alone.
TEST_P(SearchRunTest, ARefusedStartLeavesTheRunningSearchAlone) {
  setTenDraws();
  setImpossible(Mode::LastThree);
  click(mf::按钮_搜索);
  ASSERT_TRUE(waitRunning(Mode::LastThree));
  form().setText(mf::编辑框_取开奖期, "0");
  searches.start();
  EXPECT_EQ(form().status(shell::kSearchPart), windowMessage());
  const long long at = attempts(Mode::LastThree);
  ASSERT_TRUE(waitFor([&] { return attempts(Mode::LastThree) > at + 10; }));
  EXPECT_EQ(form().text(mf::按钮_搜索), GBK("停止搜索"));
  EXPECT_EQ(record.of(kSearchKey).back(), windowMessage());
}

TEST_P(SearchRunTest, AClickStopsTheRunningSearch) {
  setTenDraws();
  setImpossible(Mode::LastThree);
  form().setText(mf::编辑框_后三结果, "keep");
  click(mf::按钮_搜索);
  ASSERT_TRUE(waitRunning(Mode::LastThree));
  click(mf::按钮_搜索);
  h.runUntilIdle();
  EXPECT_EQ(form().status(shell::kSearchPart), GBK("搜索提示：搜索已停止!"));
  EXPECT_EQ(form().text(mf::按钮_搜索), GBK("搜索"));
  EXPECT_EQ(form().text(mf::编辑框_后三结果), "keep");
  // The notice part shows the attempt the search stopped at.
  EXPECT_EQ(form().status(shell::kNoticePart), attemptMessage(attempts(Mode::LastThree)));
}

TEST_P(SearchRunTest, AnEditTakesEffectWhileTheSearchRuns) {
  setTenDraws();
  setImpossible(Mode::LastThree);
  click(mf::按钮_搜索);
  ASSERT_TRUE(waitRunning(Mode::LastThree));
  form().userSetText(mf::编辑框_取中奖期_左, "0");  // 0 to 10 hits, the newest a hit: soon met
  h.runUntilIdle();
  EXPECT_EQ(found(Mode::LastThree).size(), 3u);
  EXPECT_EQ(form().status(shell::kSearchPart), doneMessage());
}

// Edits that pass through a state a start would refuse, made while a search
// runs: every attempt fails while the state lasts, none is accepted, and the
// search goes on. The edits before the state is put right leave limits that
// every set would meet, so an attempt let through would be seen.
struct PassingEdit {
  const char* name;
  Boxes into;  // in order, from setImpossible's limits
  Boxes out;   // puts it right
};
const PassingEdit kPassingEdits[] = {
    {"a bound cleared before the new one is typed",
     {{mf::编辑框_取中奖期_左, ""}, {mf::编辑框_当前连挂_左, ""}, {mf::编辑框_当前连挂_右, ""}},
     {{mf::编辑框_取中奖期_左, "0"}}},
    {"the other pair of a group filled",
     {{mf::编辑框_取不中期_左, "0"},
      {mf::编辑框_当前连挂_左, ""},
      {mf::编辑框_当前连挂_右, ""},
      {mf::编辑框_取中奖期_左, "0"}},
     {{mf::编辑框_取不中期_左, ""}}},
    {"a set size above the universe",
     {{mf::编辑框_注数_右, "1200"},
      {mf::编辑框_当前连挂_左, ""},
      {mf::编辑框_当前连挂_右, ""},
      {mf::编辑框_取中奖期_左, "0"}},
     {{mf::编辑框_注数_右, "10"}}},
};

TEST_P(SearchRunTest, AStateThatWouldBeRefusedDuringASearchFailsItsAttempts) {
  setTenDraws();
  for (const PassingEdit& c : kPassingEdits) {
    setImpossible(Mode::LastThree);
    ASSERT_TRUE(startRunning(Mode::LastThree)) << c.name;
    for (auto [ctl, text] : c.into) form().userSetText(ctl, text);
    const long long at = attempts(Mode::LastThree);
    ASSERT_TRUE(waitFor([&] { return attempts(Mode::LastThree) > at + 200; })) << c.name;
    EXPECT_TRUE(found(Mode::LastThree).empty()) << c.name;
    EXPECT_EQ(form().text(mf::按钮_搜索), GBK("停止搜索")) << c.name;

    for (auto [ctl, text] : c.out) form().userSetText(ctl, text);
    h.runUntilIdle();
    EXPECT_EQ(found(Mode::LastThree).size(), 3u) << c.name;
    EXPECT_EQ(form().status(shell::kSearchPart), doneMessage()) << c.name;
    const auto messages = record.of(kSearchKey);
    EXPECT_EQ(std::count(messages.begin(), messages.end(), conflictMessage()), 0) << c.name;
    EXPECT_EQ(std::count(messages.begin(), messages.end(), oversizeMessage()), 0) << c.name;
  }
}

TEST_P(SearchRunTest, TheStopButtonStopsASearchWhoseAttemptsAllFail) {
  setTenDraws();
  for (const PassingEdit& c : kPassingEdits) {
    setImpossible(Mode::LastThree);
    form().setText(mf::编辑框_后三结果, "keep");
    ASSERT_TRUE(startRunning(Mode::LastThree)) << c.name;
    for (auto [ctl, text] : c.into) form().userSetText(ctl, text);
    const long long at = attempts(Mode::LastThree);
    ASSERT_TRUE(waitFor([&] { return attempts(Mode::LastThree) > at + 10; })) << c.name;
    click(mf::按钮_搜索);
    h.runUntilIdle();
    EXPECT_EQ(form().status(shell::kSearchPart), GBK("搜索提示：搜索已停止!")) << c.name;
    EXPECT_EQ(form().text(mf::按钮_搜索), GBK("搜索")) << c.name;
    EXPECT_EQ(form().text(mf::编辑框_后三结果), "keep") << c.name;
  }
}

// A new search does not show the outcome of the last one while it runs.
TEST_P(SearchRunTest, AStartClearsTheLastOutcome) {
  struct Case {
    const char* name;
    std::function<void()> before;  // leaves an outcome in the search part
    std::string outcome;
  } cases[] = {
      {"a refusal",
       [&] {
         form().setText(mf::编辑框_注数_右, "1001");
         searchToEnd();
       },
       oversizeMessage()},
      {"a finished search",
       [&] {
         form().setText(mf::编辑框_取中奖期_左, "0");  // every set meets the limits
         setPair({mf::编辑框_当前连挂_左, mf::编辑框_当前连挂_右}, "", "");
         searchToEnd();
       },
       doneMessage()},
      {"a stopped search",
       [&] {
         ASSERT_TRUE(startRunning(Mode::LastThree));
         click(mf::按钮_搜索);
         h.runUntilIdle();
       },
       GBK("搜索提示：搜索已停止!")},
  };
  auto neverFinishing = [&] {
    setImpossible(Mode::LastThree);
    form().setText(mf::编辑框_大底个数, "3");
  };
  setTenDraws();
  for (const Case& c : cases) {
    neverFinishing();
    c.before();
    ASSERT_EQ(form().status(shell::kSearchPart), c.outcome) << c.name;
    neverFinishing();
    ASSERT_TRUE(startRunning(Mode::LastThree)) << c.name;
    EXPECT_EQ(form().status(shell::kSearchPart), startMessage()) << c.name;
    EXPECT_EQ(record.of(kSearchKey), std::vector<std::string>{startMessage()}) << c.name;
    click(mf::按钮_搜索);
    h.runUntilIdle();
  }
}

TEST_P(SearchRunTest, ASecondStartEndsTheSearchOfTheSameMode) {
  setTenDraws();
  setImpossible(Mode::LastThree);
  click(mf::按钮_搜索);
  ASSERT_TRUE(waitRunning(Mode::LastThree));
  record.clear();
  searches.start();  // as the draw monitor does after a new draw
  const std::string& stoppedMessage = GBK("搜索提示：搜索已停止!");
  // The notices written after the first search said it stopped.
  auto secondNotices = [&] {
    const auto writes = record.writes();
    auto it = std::find_if(writes.begin(), writes.end(),
                           [&](const auto& w) { return w.ctl == kSearchKey && w.text == stoppedMessage; });
    std::vector<long long> counts;
    if (it == writes.end()) return counts;
    for (++it; it != writes.end(); ++it)
      if (it->ctl == kNoticeKey) counts.push_back(attemptNumber(it->text));
    return counts;
  };
  // The first search ends, then the second starts counting from 1.
  ASSERT_TRUE(waitFor([&] {
    const auto counts = secondNotices();
    return h.app.workers.running() == 1 && !counts.empty() && counts.back() >= 2;
  }));
  const auto stopped = record.of(kSearchKey);
  ASSERT_FALSE(stopped.empty());
  EXPECT_EQ(stopped.front(), stoppedMessage);
  // Nothing of the first search is written after the second one began (its
  // threads have all ended when it says it stopped): the counts rise from
  // the start (on one thread 1, 2, 3, …).
  const auto counts = secondNotices();
  ASSERT_FALSE(counts.empty());
  for (std::size_t i = 1; i < counts.size(); ++i) EXPECT_GT(counts[i], counts[i - 1]);
  if (oneThread())
    for (std::size_t i = 0; i < counts.size(); ++i) EXPECT_EQ(counts[i], static_cast<long long>(i + 1));
  EXPECT_EQ(form().text(mf::按钮_搜索), GBK("停止搜索"));
  click(mf::按钮_搜索);
  h.runUntilIdle();
  EXPECT_EQ(form().text(mf::按钮_搜索), GBK("搜索"));
}

TEST_P(SearchRunTest, AJointStartEndsARunningLastThreeSearch) {
  setTenDraws();
  setImpossible(Mode::LastThree);
  click(mf::按钮_搜索);
  ASSERT_TRUE(waitRunning(Mode::LastThree));
  click(mf::单选框_拼接);
  EXPECT_TRUE(waitFor([&] { return form().text(mf::按钮_搜索) == GBK("搜索"); }));
  click(mf::单选框_后三);
  EXPECT_TRUE(waitFor([&] { return form().text(mf::按钮_搜索) == GBK("停止搜索"); }));
  click(mf::单选框_拼接);
  form().setText(mf::编辑框_大底个数_后二, "1");
  record.clear();
  click(mf::按钮_搜索);
  ASSERT_TRUE(waitFor([&] { return !record.of(kSearchKey).empty(); }));
  form().setText(mf::编辑框_取中奖期_左, "0");  // now the joint search can finish
  h.runUntilIdle();
  const auto messages = record.of(kSearchKey);
  ASSERT_FALSE(messages.empty());
  EXPECT_EQ(messages.front(), GBK("搜索提示：搜索已停止!"));
  EXPECT_EQ(messages.back(), doneMessage());
  // Both modes ended with the joint search chosen: the joint numbers show.
  EXPECT_EQ(form().text(mf::编辑框_结果),
            jointNumbers(form().text(mf::编辑框_后三结果), expandToThreeDigits(form().text(mf::编辑框_后二结果))));
}

INSTANTIATE_TEST_SUITE_P(OnThreads, SearchRunTest, ::testing::Values(1, 4),
                         [](const ::testing::TestParamInfo<int>& info) { return std::to_string(info.param); });

}  // namespace
}  // namespace zr::search
