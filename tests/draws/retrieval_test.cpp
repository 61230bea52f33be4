/*
 * Checks that the draw-list retrieval asks for one results page per day of the form's range and
 * fills the list, the latest-draw labels and the notice. It also checks that a retrieval that
 * brings nothing keeps the rows it had and says why. RetrievalWorld ties a headless program, its
 * main form, a DrawList and a NetworkSettingsFile together, and routine() runs refreshDrawList on
 * them. refresh() starts that routine as the Retrieval job and waits until the program is idle. A
 * test sets the range with setRange and installs a transport handler before it calls refresh, then
 * reads the recorded requests back through dayOf.
 */
#include <gtest/gtest.h>

#include <thread>

#include "draws/retrieval.h"
#include "support/headless.h"
#include "text/gbk.h"
#include "web/fetch.h"

namespace zr::draws {
namespace {

using testing::Headless;

// Each day's request uses this path, followed by the span "day_day". The tests build the full
// address they expect from it.
const std::string kPath = "/kaijiang/kaijiang?lotId=255401&spanType=2&span=";

// One table row in the page's layout: the period in the 'gray' cell, the number in the 'red big'
// cell, then a cell the reader must not take as a draw.
std::string row(const std::string& period, const std::string& number) {
  return "<tr><td class='gray'>" + period + "</td><td class='red big'>" + number + "</td><td>x</td></tr>\n";
}

// A results page of the given rows between some text that is no draw.
std::string page(const std::string& rows) {
  // The header row and the last row, which has the 'grey' class, period 999 and an unclosed cell,
  // surround the given rows. The tests' row counts only ever match the given rows, so a reader
  // that took either of these rows would fail them.
  return "<html><head><title>" + GBK("开奖") + "</title></head><body><table>\n<tr><th>" + GBK("期号") + "</th></tr>\n" +
         rows + "<tr><td class='grey'>999</td><td class='red big'>00000</td><td></tr>\n" + "</table></body></html>";
}

// The day of a recorded request, from its span.
std::string dayOf(const web::HttpRequest& request) {
  // This takes the ten bytes after "span=", which are the first day of the span. For example,
  // "...span=2014-03-13_2014-03-13" gives "2014-03-13".
  const std::size_t at = request.path.find("span=");
  return request.path.substr(at + 5, 10);
}

// The headless program with a date range and a retrieval to run.
struct RetrievalWorld {
  // Stopping the program here ends its worker before the form, list and settings reader go away.
  ~RetrievalWorld() { h.stop(); }

  Headless h;
  // This refers into h, so h must stay declared before it.
  ui::FormModel& form = h.main();
  DrawList list;
  // The settings are read through the fake files of h. A file put between refreshes is seen by the
  // next routine, which PortalHostComesFromTheSettingsFile relies on.
  NetworkSettingsFile network{h.files};

  void routine() { refreshDrawList(h.services, network, form, list); }

  void setRange(const std::string& first, const std::string& last) {
    // The routine reads the range back from the form, so this must come before refresh.
    list.showRange(form, {first, last});
  }
  // Runs the retrieval worker's routine as start-up would.
  void refresh() {
    // If the start fails, the assertion only leaves this helper. runUntilIdle then waits for the
    // worker and for what it posts to the form.
    ASSERT_TRUE(h.app.workers.start(shell::Job::Retrieval, [this] { routine(); }));
    h.runUntilIdle();
  }
  std::vector<std::string> requestedDays() {
    std::vector<std::string> days;
    // This collects the days of every request made so far in the test, not only those of the last
    // refresh.
    for (const auto& r : h.http.requests()) days.push_back(dayOf(r));
    return days;
  }
  // Every day answers with one draw named after it.
  void answerEveryDay() {
    // Each draw's period is the day it was asked for. That lets the latest-period label show which
    // day was filled last.
    h.http.setHandler([](const web::HttpRequest& r) { return web::FakeTransport::page(page(row(dayOf(r), "12345"))); });
  }
};

struct RetrievalTest : ::testing::Test, RetrievalWorld {};

struct DayCase {
  const char* first;
  const char* last;
  std::vector<std::string> days;
};

// The cases walk month ends, a year end, a leap day, unpadded dates, a date written with 年月日, and
// a reversed range. Requests pile up across the cases, so seen marks where each case's requests
// begin.
TEST_F(RetrievalTest, OneRequestPerDayInOrder) {
  const DayCase cases[] = {
      {"2014-03-13", "2014-03-13", {"2014-03-13"}},
      {"2014-02-28", "2014-03-01", {"2014-02-28", "2014-03-01"}},
      {"2014-09-30", "2014-10-02", {"2014-09-30", "2014-10-01", "2014-10-02"}},
      {"2013-12-31", "2014-01-01", {"2013-12-31", "2014-01-01"}},
      {"2016-02-28", "2016-03-01", {"2016-02-28", "2016-02-29", "2016-03-01"}},
      {"2014-3-5", "2014年3月6日", {"2014-03-05", "2014-03-06"}},
      {"2014-03-13", "2014-03-12", {}},
  };
  answerEveryDay();
  std::size_t seen = 0;
  int rowsBefore = 0;
  for (const DayCase& c : cases) {
    SCOPED_TRACE(std::string(c.first) + " .. " + c.last);
    // The form holds GBK text, so the UTF-8 literals are converted. "2014年3月6日" must be read as
    // 2014-03-06.
    setRange(text::utf8ToGbk(c.first), text::utf8ToGbk(c.last));
    refresh();
    const auto requests = h.http.requests();
    std::vector<std::string> days;
    for (std::size_t i = seen; i < requests.size(); ++i) {
      EXPECT_EQ(requests[i].address, "http://127.0.0.1:8080" + kPath + dayOf(requests[i]) + "_" + dayOf(requests[i]));
      days.push_back(dayOf(requests[i]));
    }
    seen = requests.size();
    EXPECT_EQ(days, c.days);
    // A range without a day asks nothing and keeps the list.
    EXPECT_EQ(form.rowCount(mf::列表_开奖), c.days.empty() ? rowsBefore : static_cast<int>(c.days.size()));
    rowsBefore = form.rowCount(mf::列表_开奖);
  }
}

// Two days are asked: the 12th with two short numbers and the 13th with 120 draws, which makes 122
// rows in all. Column 1 shows the last three digits of a five-digit number, while the labels show
// the whole latest draw.
TEST_F(RetrievalTest, RowsLabelsAndStatusOfAFullDay) {
  std::string day1, day2;
  // "%03d" gives the periods "001" to "120". The numbers run from 10007 at p=1 to 10833 at p=119,
  // and p=120 has 12345 so the labels can be checked.
  for (int p = 1; p <= 120; ++p) {
    char period[8];
    std::snprintf(period, sizeof period, "%03d", p);
    day2 += row(period, p == 120 ? "12345" : std::to_string(10000 + p * 7));
  }
  day1 = row("119", "7") + row("120", "88");  // numbers shorter than three bytes stay whole
  // answer binds one exact path to a fixed page; each day has its own page here.
  h.http.answer(kPath + "2014-03-12_2014-03-12", web::FakeTransport::page(page(day1)));
  h.http.answer(kPath + "2014-03-13_2014-03-13", web::FakeTransport::page(page(day2)));
  setRange("2014-03-12", "2014-03-13");
  refresh();

  ASSERT_EQ(form.rowCount(mf::列表_开奖), 122);
  EXPECT_EQ(form.cell(mf::列表_开奖, 0, 0), "119");
  EXPECT_EQ(form.cell(mf::列表_开奖, 0, 1), "7");
  EXPECT_EQ(form.cell(mf::列表_开奖, 1, 1), "88");
  EXPECT_EQ(form.cell(mf::列表_开奖, 2, 0), "001");
  // "10007".substr(2) is "007", the last three of its five digits.
  EXPECT_EQ(form.cell(mf::列表_开奖, 2, 1), std::to_string(10007).substr(2));
  EXPECT_EQ(form.cell(mf::列表_开奖, 121, 0), "120");
  EXPECT_EQ(form.cell(mf::列表_开奖, 121, 1), "345");
  // The last row, index 121, is the one scrolled into view.
  EXPECT_EQ(form.visibleRow(mf::列表_开奖), 121);
  EXPECT_EQ(form.text(mf::标签_最新一期期号), "120");
  EXPECT_EQ(form.text(mf::标签_最新一期号码), "12345");
  EXPECT_EQ(form.status(shell::kNoticePart), GBK("温馨提示：<开奖获取完毕!>"));
  EXPECT_TRUE(form.enabled(mf::按钮_手动更新));
  // The worker's slot is closed once the routine has ended.
  EXPECT_TRUE(h.app.workers.slot(shell::Job::Retrieval).closed);
}

struct NoDrawCase {
  const char* name;
  std::string first, last;
  web::HttpResult answer;  // what every day answers
  std::size_t requests;
  std::string notice;
};

// This gives a page with a draw in its body but only a status line as raw headers, so the routine
// must judge the answer by that line.
web::HttpResult withStatus(const std::string& statusLine, std::string body) {
  web::HttpResult result = web::FakeTransport::page(std::move(body));
  result.rawHeaders = statusLine + "\r\n\r\n";
  return result;
}

// The body is complete, but the transfer is marked as cut short, so the draw in it must not be
// used.
web::HttpResult cutShort(std::string body) {
  web::HttpResult result = web::FakeTransport::page(std::move(body));
  result.complete = false;
  return result;
}

// A retrieval that brings nothing never empties the list: the rows and the
// labels of the last retrieval stay, and the notice says what went wrong.
TEST_F(RetrievalTest, NothingRetrievedKeepsTheListAndSaysWhy) {
  const std::string noDraw = GBK("温馨提示：未获取到开奖,请检查网络或日期!");
  const std::string badDate = GBK("温馨提示：日期格式不对,请按2000-01-01填写!");
  const std::string thirteenth = GBK("温馨提示：未获取到2014-03-13的开奖,请稍后再试!");
  // Cases with 0 requests are refused before any fetch: a reversed range, 2014-02-30, text in a
  // date box, and 2013-03-01..2014-03-02, which is 367 days (2014 has no 29 February). The "fewer
  // draws" case answers a page with no rows for a day whose single row the list holds, and the
  // notice names that day.
  const std::vector<NoDrawCase> cases = {
      {"no answer", "2014-03-12", "2014-03-13", web::HttpResult{}, 2, noDraw},
      {"error status", "2014-03-12", "2014-03-13",
       withStatus("HTTP/1.1 500 Internal Server Error", page(row("001", "11111"))), 2, noDraw},
      {"not found", "2014-03-13", "2014-03-13", withStatus("HTTP/1.1 404 Not Found", "<html></html>"), 1, noDraw},
      {"connection dropped", "2014-03-13", "2014-03-13", cutShort(page(row("001", "11111"))), 1, noDraw},
      {"empty body", "2014-03-13", "2014-03-13", web::FakeTransport::page(""), 1, noDraw},
      {"a page with fewer draws than the list holds", "2014-03-13", "2014-03-13", web::FakeTransport::page(page("")), 1,
       thirteenth},
      {"last day before the first", "2014-03-13", "2014-03-01", web::FakeTransport::page(page(row("001", "12345"))), 0,
       noDraw},
      {"a date that is no date", "2014-02-30", "2014-03-01", web::FakeTransport::page(page(row("001", "12345"))), 0,
       badDate},
      {"text in a date box", "2014-03-01", GBK("明天"), web::FakeTransport::page(page(row("001", "12345"))), 0,
       badDate},
      {"367 days", "2013-03-01", "2014-03-02", web::FakeTransport::page(page(row("001", "12345"))), 0,
       GBK("温馨提示：日期范围太大,最多366天!")},
  };
  for (const NoDrawCase& c : cases) {
    SCOPED_TRACE(c.name);
    // A good retrieval first, so that a kept or emptied list shows.
    h.http.setHandler([](const web::HttpRequest&) { return web::FakeTransport::page(page(row("050", "54321"))); });
    setRange("2014-03-13", "2014-03-13");
    refresh();
    ASSERT_EQ(form.rowCount(mf::列表_开奖), 1);
    const std::size_t before = h.http.requests().size();

    // c is captured by reference; it lives for the whole iteration in which the handler is used.
    h.http.setHandler([&](const web::HttpRequest&) { return c.answer; });
    setRange(c.first, c.last);
    refresh();
    EXPECT_EQ(h.http.requests().size() - before, c.requests);
    EXPECT_EQ(form.status(shell::kNoticePart), c.notice);
    EXPECT_TRUE(form.enabled(mf::按钮_手动更新));
    ASSERT_EQ(form.rowCount(mf::列表_开奖), 1);
    EXPECT_EQ(form.cell(mf::列表_开奖, 0, 0), "050");
    EXPECT_EQ(form.text(mf::标签_最新一期期号), "050");
    EXPECT_EQ(form.text(mf::标签_最新一期号码), "54321");
  }
}

struct PartCase {
  const char* name;
  std::vector<std::string> held13;  // periods the list holds of the 13th before
  bool twelfthAnswers, thirteenthAnswers;
  std::vector<std::string> periods13;  // what the 13th's page lists
  std::vector<std::string> rows;       // the list after, column 0
  std::string notice;
};

// When one day of two fails, the day that came replaces its rows, the day
// that failed keeps the rows the list had of it, and the notice names it.
TEST(RetrievalParts, OneDayOfTwoFailing) {
  const std::string done = GBK("温馨提示：<开奖获取完毕!>");
  const std::vector<PartCase> cases = {
      {"both come", {"001"}, true, true, {"001", "002"}, {"d12", "001", "002"}, done},
      {"yesterday fails, list had none of it",
       {"001"},
       false,
       true,
       {"001", "002"},
       {"001", "002"},
       GBK("温馨提示：未获取到2014-03-12的开奖,请稍后再试!")},
      {"today fails: its rows are kept",
       {"001", "002"},
       true,
       false,
       {},
       {"d12", "001", "002"},
       GBK("温馨提示：未获取到2014-03-13的开奖,请稍后再试!")},
      {"today comes short",
       {"001", "002", "003"},
       true,
       true,
       {"001"},
       {"d12", "001", "002", "003"},
       GBK("温馨提示：未获取到2014-03-13的开奖,请稍后再试!")},
  };
  for (const PartCase& c : cases) {
    SCOPED_TRACE(c.name);
    // A fresh world per case keeps one case's rows and requests out of the next; its destructor
    // stops the program at the end of each iteration.
    RetrievalWorld t;
    auto& h = t.h;
    auto& form = t.form;
    auto setRange = [&](const std::string& a, const std::string& b) { t.setRange(a, b); };
    auto refresh = [&] { t.refresh(); };
    std::string held;
    for (const auto& p : c.held13) held += row(p, "12345");
    // held is filled before the handler is installed and outlives its use in this iteration.
    h.http.setHandler([&](const web::HttpRequest&) { return web::FakeTransport::page(page(held)); });
    setRange("2014-03-13", "2014-03-13");
    refresh();
    ASSERT_EQ(form.rowCount(mf::列表_开奖), static_cast<int>(c.held13.size()));

    h.http.setHandler([&](const web::HttpRequest& r) {
      const bool twelfth = dayOf(r) == "2014-03-12";
      // A default HttpResult is an answer that never came, as in the "no answer" case above.
      if (!(twelfth ? c.twelfthAnswers : c.thirteenthAnswers)) return web::HttpResult{};
      std::string rows;
      // Only the 12th's page has the row "d12"; only the 13th's page lists periods13.
      if (twelfth) rows = row("d12", "99999");
      for (const auto& p : twelfth ? std::vector<std::string>{} : c.periods13) rows += row(p, "12345");
      return web::FakeTransport::page(page(rows));
    });
    setRange("2014-03-12", "2014-03-13");
    refresh();
    std::vector<std::string> rows;
    for (int i = 0; i < form.rowCount(mf::列表_开奖); ++i) rows.push_back(form.cell(mf::列表_开奖, i, 0));
    EXPECT_EQ(rows, c.rows);
    // The latest-period label follows the last row of the list.
    EXPECT_EQ(form.text(mf::标签_最新一期期号), c.rows.back());
    EXPECT_EQ(form.status(shell::kNoticePart), c.notice);
  }
}

TEST_F(RetrievalTest, A366DayRangeIsWalked) {
  answerEveryDay();
  // 366 days is the largest range taken; one more day is refused without a request, as the "367
  // days" case shows.
  setRange("2012-01-01", "2012-12-31");  // a leap year: 366 days
  refresh();
  const auto days = requestedDays();
  ASSERT_EQ(days.size(), 366u);
  EXPECT_EQ(days.front(), "2012-01-01");
  EXPECT_EQ(days.back(), "2012-12-31");
}

// The cases are: a host with a port in the 网络 section; an https address whose trailing slash is
// dropped; no 网络 section; and an empty 开奖网站 value. The last two fall back to the default host.
TEST_F(RetrievalTest, PortalHostComesFromTheSettingsFile) {
  answerEveryDay();
  setRange("2014-03-13", "2014-03-13");
  const std::string settings = GBK("D:\\保存配置ZRTK.ini");
  const struct {
    std::string file;
    std::string address;
  } cases[] = {
      {GBK("[数据]\r\n编辑框1=3\r\n[网络]\r\n开奖网站=portal.example:9000\r\n"), "http://portal.example:9000"},
      {GBK("[网络]\r\n开奖网站=https://secure.example/\r\n"), "https://secure.example"},
      {GBK("[数据]\r\n编辑框1=3\r\n"), "http://127.0.0.1:8080"},
      {GBK("[网络]\r\n开奖网站=\r\n"), "http://127.0.0.1:8080"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.address);
    h.files.put(settings, c.file);
    refresh();
    // Every refresh asks the single day 2014-03-13, so the last request is that refresh's only
    // request.
    EXPECT_EQ(h.http.requests().back().address, c.address + kPath + "2014-03-13_2014-03-13");
  }
}

// The second routine's requests must all come after both of the first's, and the second fill
// replaces the first's two rows rather than adding to them.
TEST_F(RetrievalTest, TwoFillsNeverRunAtOnce) {
  // The first refresh's first request waits a while for a second request; a
  // refresh that did not wait for the first one's end would make it.
  h.http.setHandler([&](const web::HttpRequest& r) {
    // Only while the first request runs is the count exactly 1. The wait ends after 500 ms when no
    // second request starts.
    if (h.http.requests().size() == 1) h.http.waitForStarted(2, std::chrono::milliseconds(500));
    return web::FakeTransport::page(page(row(dayOf(r), "12345")));
  });
  setRange("2014-03-12", "2014-03-13");
  h.app.workers.start(shell::Job::Retrieval, [this] { routine(); });
  // The second start must come while the first routine is inside its first request, or the test
  // would prove nothing.
  ASSERT_TRUE(h.http.waitForStarted(1));
  h.app.workers.start(shell::Job::Retrieval, [this] { routine(); });
  h.runUntilIdle();
  const std::vector<std::string> expected = {"2014-03-12", "2014-03-13", "2014-03-12", "2014-03-13"};
  EXPECT_EQ(requestedDays(), expected);
  EXPECT_EQ(form.rowCount(mf::列表_开奖), 2);
}

// The hook must be set before installShell. The range comes from the clock, which puts yesterday
// and today in it, and opening the form starts the retrieval.
TEST_F(RetrievalTest, StartUpRunsTheRetrieval) {
  answerEveryDay();
  h.app.hooks.retrievalRoutine = [this] { routine(); };
  installDayRange(h.services.clock, form, list);
  shell::installShell(h.app);
  form.open();
  h.runUntilIdle();
  EXPECT_EQ(requestedDays(), (std::vector<std::string>{"2014-03-12", "2014-03-13"}));
  EXPECT_EQ(form.rowCount(mf::列表_开奖), 2);
  // answerEveryDay names each draw after its day, so the latest period is the later day.
  EXPECT_EQ(form.text(mf::标签_最新一期期号), "2014-03-13");
}

}  // namespace
}  // namespace zr::draws
