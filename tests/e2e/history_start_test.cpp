// Start-up with a draw history on disk: its draws of the date range are
// shown before any site answers, so that a start without the portal has
// draws to search on; a past day it holds whole is not asked again.
#include <gtest/gtest.h>

#include "draws/history.h"
#include "e2e/program_fixture.h"
#include "text/bytes.h"
#include "text/gbk.h"

namespace zr {
namespace {

const text::Date kToday = testing::kProgramToday;

struct HistoryStart : testing::ProgramTest {
  // The history the portal's draws would have left: yesterday whole and
  // today's first `today` draws.
  void keepHistory(int today) {
    std::vector<draws::HistoryDraw> kept;
    for (int p = 1; p <= 120; ++p) {
      kept.push_back({"2014-03-12", portal::periodText(p), portal::drawNumber(text::addDays(kToday, -1), p), "site"});
    }
    for (int p = 1; p <= today; ++p)
      kept.push_back({"2014-03-13", portal::periodText(p), portal::drawNumber(kToday, p), "site"});
    h.files.put(GBK("D:\\开奖历史.csv"), draws::historyCsv(kept));
  }
  std::size_t requestsFor(const std::string& day) {
    const std::string span = day + "_" + day;  // the built-in source's day in its address
    std::size_t n = 0;
    for (const auto& r : h.http.requests()) n += r.path.find(span) != std::string::npos ? 1 : 0;
    return n;
  }
};

TEST_F(HistoryStart, WithoutThePortalTheHistoryHasDrawsToSearchOn) {
  keepHistory(30);
  portal.setDown(true);
  start();
  ASSERT_EQ(m().rowCount(mf::列表_开奖), 120 + 30);
  EXPECT_EQ(m().text(mf::标签_最新一期期号), "030");
  EXPECT_EQ(m().cell(mf::列表_开奖, 149, 1), text::lastBytes(portal::drawNumber(kToday, 30), 3));
  EXPECT_EQ(m().status(shell::kNoticePart), GBK("温馨提示：未获取到2014-03-13的开奖,请稍后再试!"));

  m().setText(mf::编辑框_容对_左, "1");
  m().setText(mf::编辑框_容对_右, "3");
  m().userClick(mf::按钮_搜索);
  ASSERT_TRUE(h.runUntilIdle());
  EXPECT_EQ(m().status(shell::kSearchPart), GBK("搜索提示：[全部任务搜索完毕!]"));
  EXPECT_GE(text::countPieces(m().text(mf::编辑框_结果), " "), 800u);
}

TEST_F(HistoryStart, AWholeDayIsNotAskedAgainAndNewDrawsAreKept) {
  keepHistory(30);
  start();
  EXPECT_EQ(requestsFor("2014-03-12"), 0u);
  EXPECT_GE(requestsFor("2014-03-13"), 1u);
  ASSERT_EQ(m().rowCount(mf::列表_开奖), 120 + 40);
  EXPECT_EQ(m().status(shell::kNoticePart), GBK("温馨提示：<开奖获取完毕!>"));
  // The ten draws the portal gave are in the history, once each.
  draws::History again(h.files, GBK("D:\\开奖历史.csv"));
  ASSERT_TRUE(again.load());
  EXPECT_EQ(again.size(), 160u);
  EXPECT_EQ(draws::readHistory(*h.files.get(GBK("D:\\开奖历史.csv"))).draws.size(), 160u);
}

TEST_F(HistoryStart, ADayWithAGapIsAskedAgain) {
  keepHistory(30);
  std::string file = *h.files.get(GBK("D:\\开奖历史.csv"));
  const std::size_t at = file.find("2014-03-12,057,");
  file.erase(at, file.find('\n', at) + 1 - at);
  h.files.put(GBK("D:\\开奖历史.csv"), file);
  start();
  EXPECT_GE(requestsFor("2014-03-12"), 1u);
  EXPECT_EQ(m().rowCount(mf::列表_开奖), 120 + 40);
}

}  // namespace
}  // namespace zr
