// The draw monitor's check and its refresh after a new draw, headless against
// the test portal: what counts as a new draw and what a new draw sets off.
#include <gtest/gtest.h>

#include <vector>

#include "monitor_world.h"
#include "resources/resources.h"
#include "text/bytes.h"

namespace zr::testing {
namespace {

const std::string kYesterday = "2014-03-12", kToday = "2014-03-13";
const std::vector<Row> kYesterdayDraws = {{"20140312-119", "50811"}, {"20140312-120", "73402"}};
const std::vector<Row> kTodayDraws = {{"20140313-001", "11223"}, {"20140313-002", "90876"}};

std::vector<Row> concat(std::vector<Row> a, const std::vector<Row>& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

std::vector<Row> asListed(std::vector<Row> rows) {
  for (Row& r : rows)
    if (r.number.size() > 3) r.number = r.number.substr(r.number.size() - 3);
  return rows;
}

// The portal and the draw list agree on the newest draw: the check says so and
// changes nothing but the date range.
struct NoNewDrawCase {
  const char* name;
  std::vector<Row> yesterday, today;  // on the portal
  std::vector<Row> list;              // in the draw list before the check
};

TEST(MonitorCheck, SameNewestDrawChangesOnlyTheDateRange) {
  const NoNewDrawCase cases[] = {
      {"both days published", kYesterdayDraws, kTodayDraws, concat(kYesterdayDraws, kTodayDraws)},
      {"just after midnight", kYesterdayDraws, {}, kYesterdayDraws},
      {"a number shorter than three", {{"20140312-120", "12"}}, {}, {{"20140312-120", "12"}}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    MonitorWorld w;
    w.publish(kYesterday, c.yesterday);
    w.publish(kToday, c.today);
    w.fillList(c.list);
    w.form().setText(mf::编辑框_日期_左, "2014-01-01");
    w.form().setText(mf::编辑框_日期_右, "2014-01-02");
    w.form().setText(mf::标签_最新一期期号, "P");
    w.form().setText(mf::标签_最新一期号码, "N");
    w.form().setText(mf::编辑框_计划区, "plan");

    ASSERT_TRUE(w.pollOnce());
    EXPECT_EQ(w.notice(), GBK("温馨提示：[尚未开奖...]"));
    EXPECT_EQ(w.form().text(mf::编辑框_日期_左), kYesterday);
    EXPECT_EQ(w.form().text(mf::编辑框_日期_右), kToday);
    EXPECT_EQ(w.portal.daysAsked(), (std::vector<std::string>{kYesterday, kToday}));
    EXPECT_EQ(w.listRows(), asListed(c.list));
    EXPECT_EQ(w.form().text(mf::标签_最新一期期号), "P");
    EXPECT_EQ(w.form().text(mf::标签_最新一期号码), "N");
    EXPECT_EQ(w.form().text(mf::编辑框_计划区), "plan");
    EXPECT_EQ(w.h.sound.playCount(), 0);
    EXPECT_EQ(w.windowsShown(), 0);
    EXPECT_EQ(w.slot(shell::Job::Retrieval).handle, 0u);
  }
}

// A draw after the list's latest is a new draw, and so is the latest draw
// with another number; the refresh then replaces the list with the portal's
// draws.
TEST(MonitorCheck, ALaterOrCorrectedDrawIsNew) {
  const struct {
    const char* name;
    std::vector<Row> list;
  } cases[] = {
      {"empty list", {}},
      {"a later period", kYesterdayDraws},
      {"a later day", {{"20140311-120", "55555"}}},
      {"the same period with another number",
       concat(kYesterdayDraws, {{"20140313-001", "11223"}, {"20140313-002", "12999"}})},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    MonitorWorld w;
    w.publish(kYesterday, kYesterdayDraws);
    w.publish(kToday, kTodayDraws);
    w.fillList(c.list);

    ASSERT_TRUE(w.pollOnce());
    EXPECT_EQ(w.listRows(), asListed(concat(kYesterdayDraws, kTodayDraws)));
    EXPECT_EQ(w.windowsShown(), 1);
    EXPECT_EQ(w.h.sound.playCount(), 1);
    EXPECT_EQ(w.portal.daysAsked(), (std::vector<std::string>{kYesterday, kToday, kYesterday, kToday}));
  }
}

// A draw typed by hand stays the latest until the portal has a later one: it
// is not taken for a difference that the portal's older draw would replace.
TEST(MonitorCheck, ATypedDrawWaitsForThePortal) {
  MonitorWorld w;
  w.publish(kYesterday, kYesterdayDraws);
  w.publish(kToday, {kTodayDraws[0]});
  w.fillList(concat(kYesterdayDraws, {kTodayDraws[0]}));
  const int typed = w.form().appendRow(mf::列表_开奖);
  w.form().setCell(mf::列表_开奖, typed, 0, "20140313-002");
  w.form().setCell(mf::列表_开奖, typed, 1, "90876");

  ASSERT_TRUE(w.pollOnce());
  EXPECT_EQ(w.notice(), GBK("温馨提示：[尚未开奖...]"));
  EXPECT_EQ(w.form().rowCount(mf::列表_开奖), 4);
  EXPECT_EQ(w.windowsShown(), 0);

  w.publish(kToday, {kTodayDraws[1]});
  ASSERT_TRUE(w.h.advance(30000));
  EXPECT_EQ(w.listRows(), asListed(concat(kYesterdayDraws, kTodayDraws)));
  EXPECT_EQ(w.windowsShown(), 1);
  EXPECT_EQ(w.h.sound.playCount(), 1);
}

// A page that did not come is not a day without draws: the check decides
// nothing, says so, and announces the real next draw once the portal is back.
TEST(MonitorCheck, APageThatDidNotComeDecidesNothing) {
  const std::string noAnswer = GBK("温馨提示：开奖网站未应答,无法判断是否开奖,稍后自动重试!");
  const struct {
    const char* name;
    std::vector<std::string> failing;  // days whose pages fail
    std::vector<Row> today;            // on the portal
    std::vector<Row> list;
  } cases[] = {
      {"today fails", {kToday}, kTodayDraws, concat(kYesterdayDraws, {kTodayDraws[0]})},
      {"both fail", {kYesterday, kToday}, kTodayDraws, concat(kYesterdayDraws, {kTodayDraws[0]})},
      {"yesterday fails before today's first draw", {kYesterday}, {}, {kYesterdayDraws[0]}},
      {"today's page comes without the rows the list has", {}, {}, concat(kYesterdayDraws, kTodayDraws)},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    MonitorWorld w;
    w.publish(kYesterday, kYesterdayDraws);
    w.publish(kToday, c.today);
    for (const auto& day : c.failing) w.portal.failDay(day);
    w.fillList(c.list);
    const auto listed = w.listRows();

    ASSERT_TRUE(w.pollOnce());
    EXPECT_EQ(w.notice(), noAnswer);
    EXPECT_EQ(w.listRows(), listed);
    EXPECT_EQ(w.windowsShown(), 0);
    EXPECT_EQ(w.h.sound.playCount(), 0);
    EXPECT_EQ(w.portal.daysAsked().size(), 2u);
    EXPECT_TRUE(w.slot(shell::Job::Monitor).closed);
  }

  // Back again, with today's next draw published meanwhile: announced once.
  MonitorWorld w;
  w.publish(kYesterday, kYesterdayDraws);
  w.publish(kToday, kTodayDraws);
  w.fillList(concat(kYesterdayDraws, {kTodayDraws[0]}));
  w.result.show("");
  w.form().setText(mf::编辑框_计划区, "");
  w.portal.failDay(kToday);
  ASSERT_TRUE(w.pollOnce());
  ASSERT_TRUE(w.h.advance(30000));
  EXPECT_EQ(w.windowsShown(), 0);
  w.portal.failDay(kToday, false);
  ASSERT_TRUE(w.h.advance(30000));
  ASSERT_TRUE(w.h.advance(30000));
  EXPECT_EQ(w.windowsShown(), 1);
  EXPECT_EQ(w.h.sound.playCount(), 1);
  EXPECT_EQ(w.listRows(), asListed(concat(kYesterdayDraws, kTodayDraws)));
  const std::string plan = w.form().text(mf::编辑框_计划区);
  EXPECT_EQ(plan.find("20140313-001"), std::string::npos) << plan;
  EXPECT_EQ(text::countOccurrences(plan, "20140313-002"), 1) << plan;
}

// What a new draw sets off, for each setting of 声音 and 自动更新计划.
TEST(MonitorRefresh, NewDrawActionsFollowTheCheckBoxes) {
  const struct { bool sound, plan; } cases[] = {{true, true}, {true, false}, {false, true}, {false, false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(::testing::Message() << "sound " << c.sound << ", plan " << c.plan);
    MonitorWorld w;
    w.publish(kYesterday, kYesterdayDraws);
    w.publish(kToday, kTodayDraws);
    w.fillList(concat(kYesterdayDraws, {kTodayDraws[0]}));
    w.form().setChecked(mf::选择框_声音, c.sound);
    w.form().setChecked(mf::选择框_自动更新计划, c.plan);
    // A previous search's outcome, for the plan line.
    w.result.show("876 ");
    w.form().setText(mf::编辑框_计划区, "");

    const std::string searchPart = w.form().status(shell::kSearchPart);
    ASSERT_TRUE(w.pollOnce());
    EXPECT_EQ(w.listRows(), asListed(concat(kYesterdayDraws, kTodayDraws)));
    EXPECT_EQ(w.form().visibleRow(mf::列表_开奖), 3);
    EXPECT_EQ(w.form().text(mf::标签_最新一期期号), "20140313-002");
    EXPECT_EQ(w.form().text(mf::标签_最新一期号码), "90876");
    EXPECT_EQ(w.notice(), GBK("温馨提示：<开奖获取完毕!>"));
    EXPECT_TRUE(w.form().enabled(mf::按钮_手动更新));

    ASSERT_EQ(w.h.sound.playCount(), c.sound ? 1 : 0);
    if (c.sound) {
      auto chime = res::chimeWav();
      EXPECT_EQ(w.h.sound.played()[0], std::vector<std::uint8_t>(chime.begin(), chime.end()));
    }

    ASSERT_EQ(w.windowsShown(), 1);
    auto window = w.h.windows.shown()[0].form;
    EXPECT_EQ(window->text(nf::标签_最新一期期号), "20140313-002");
    EXPECT_EQ(window->text(nf::标签_最新一期号码), "90876");
    EXPECT_EQ(w.h.clipboard.content(), GBK("[Quovix] <20140313-002期>-重庆五星开-<90876> [Quovix]"));

    const std::string plan = w.form().text(mf::编辑框_计划区);
    EXPECT_EQ(plan.find("20140313-002") != std::string::npos, c.plan) << plan;
    // A search was started: it still runs, or it has already said how it
    // ended (one that no set can finish is refused at once).
    const bool searched =
        w.slot(shell::Job::LastThree).handle != 0 || w.form().status(shell::kSearchPart) != searchPart;
    EXPECT_EQ(searched, c.plan);
  }
}

// While the portal is asked, the notice part says who asks: the check, under
// the one notice that begins "温馨提醒：", then the refresh it starts.
TEST(MonitorRefresh, NoticeWhileThePortalIsAsked) {
  MonitorWorld w;
  w.publish(kYesterday, kYesterdayDraws);
  w.publish(kToday, kTodayDraws);
  w.fillList(kYesterdayDraws);
  w.portal.setProbe([&w] { return w.notice(); });

  ASSERT_TRUE(w.pollOnce());
  const std::string checking = GBK("温馨提醒：[正在判断是否开奖...]");
  const std::string fetching = GBK("温馨提示：[正在获取开奖...]");
  EXPECT_EQ(w.portal.probed(), (std::vector<std::string>{checking, checking, fetching, fetching}));
}

// The mended failure: a refresh that brings no draw does not leave the button
// disabled under a message of a retrieval in progress; the next tick retries.
TEST(MonitorRefresh, NoDrawRefetchedSaysSoAndTheNextTickRetries) {
  MonitorWorld w;
  w.publish(kYesterday, kYesterdayDraws);
  w.publish(kToday, kTodayDraws);
  w.fillList(kYesterdayDraws);
  w.form().setText(mf::标签_最新一期期号, "P");
  w.portal.failFrom(3);  // the check's two pages answer, the refresh's do not

  ASSERT_TRUE(w.pollOnce());
  EXPECT_EQ(w.notice(), GBK("温馨提示：未获取到开奖,请检查网络或日期!"));
  EXPECT_TRUE(w.form().enabled(mf::按钮_手动更新));
  EXPECT_EQ(w.listRows(), asListed(kYesterdayDraws));
  EXPECT_EQ(w.form().text(mf::标签_最新一期期号), "P");
  EXPECT_EQ(w.h.sound.playCount(), 0);
  EXPECT_EQ(w.windowsShown(), 0);

  w.portal.failFrom(0);
  ASSERT_TRUE(w.h.advance(30000));
  EXPECT_EQ(w.listRows(), asListed(concat(kYesterdayDraws, kTodayDraws)));
  EXPECT_EQ(w.notice(), GBK("温馨提示：<开奖获取完毕!>"));
  EXPECT_EQ(w.windowsShown(), 1);
}

// A new draw found while a list refresh is still filling the list waits for
// it: the refresh fetches only once that fill has ended, and the list ends
// with the portal's draws, not a mix of both fills.
TEST(MonitorRefresh, WaitsForAListRefreshStillFilling) {
  MonitorWorld w;
  w.publish("2014-03-01", {{"20140301-120", "55555"}});
  w.publish(kYesterday, kYesterdayDraws);
  w.publish(kToday, kTodayDraws);
  w.form().setText(mf::编辑框_日期_左, "2014-03-01");
  w.form().setText(mf::编辑框_日期_右, "2014-03-01");
  w.portal.holdIf([](int, const std::string& day) { return day == "2014-03-01"; });
  w.portal.setProbe([&w] { return w.form().text(mf::标签_最新一期期号); });

  w.form().userClick(mf::按钮_手动更新);
  ASSERT_TRUE(w.portal.waitForAsked(1));
  w.automatic("30");
  ASSERT_TRUE(w.h.ui.advance(30000));  // the check runs beside the held list refresh
  ASSERT_TRUE(w.portal.waitForAsked(3));
  w.portal.open();
  ASSERT_TRUE(w.h.runUntilIdle());

  const auto probed = w.portal.probed();
  ASSERT_EQ(probed.size(), 5u);
  EXPECT_EQ(probed[3], "20140301-120") << "the refresh fetched while the list refresh was filling";
  EXPECT_EQ(probed[4], "20140301-120");
  EXPECT_EQ(w.listRows(), asListed(concat(kYesterdayDraws, kTodayDraws)));
  EXPECT_EQ(w.form().text(mf::标签_最新一期期号), "20140313-002");
  EXPECT_TRUE(w.form().enabled(mf::按钮_手动更新));
}

}  // namespace
}  // namespace zr::testing
