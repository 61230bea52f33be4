// The retrieval over several results sources: a day the first one does not
// give is asked of the next, the notice names the source that gave it, and
// the monitor starts with the source that answered it last.
#include <gtest/gtest.h>

#include <map>
#include <mutex>
#include <set>

#include "draws/retrieval.h"
#include "monitor_world.h"
#include "support/headless.h"
#include "text/gbk.h"

namespace zr::draws {
namespace {

using testing::Headless;

// The settings file's path as the headless file store keys it.
const std::string kSettings = GBK("D:\\保存配置ZRTK.ini");

// Two sites: the built-in source's layout on "one.test", a UTF-8 page of
// another layout on "two.test" (newest first, periods with the day, the
// digits in tags).
const char* const kTwoSources =
    "[网络]\r\n开奖网站=one.test\r\n源1名称=备用站\r\n源1地址=http://two.test/cqssc/{日期8}.html\r\n源1编码=自动\r\n"
    "源1行模板=<tr class=\"draw\"> <td class=\"qh\">{期号}</td> <td class=\"hm\">{号码}</td> </tr>\r\n";

// Recovers the day from a request's path. one.test uses the classic span=yyyy-mm-dd form; any
// other host must have eight digits after "cqssc/", so "20140313" gives "2014-03-13".
std::string dayOf(const web::HttpRequest& r) {
  if (r.host == "one.test") return r.path.substr(r.path.find("span=") + 5, 10);
  const std::string d8 = r.path.substr(r.path.find("cqssc/") + 6, 8);
  return d8.substr(0, 4) + "-" + d8.substr(4, 2) + "-" + d8.substr(6, 2);
}

// Rows in the order given, which is ascending period order, as in the built-in source's layout.
std::string classicPage(const std::vector<std::pair<std::string, std::string>>& draws) {
  std::string rows;
  for (const auto& [p, n] : draws) {
    rows += "<tr><td class='gray'>";
    rows += p;
    rows += "</td><td class='red big'>";
    rows += n;
    rows += "</td><td>";
  }
  return "<html><body><table>" + rows + "</table></body></html>";
}

// Writes rows newest first, with periods such as "20140313-001" and each digit in its own <i>. The
// trailing table's row does not follow the draw row template, and the row counts in the tests show
// it is never taken as a draw.
std::string otherLayoutPage(const std::string& day, const std::vector<std::pair<std::string, std::string>>& draws) {
  std::string d8;
  for (char c : day) {
    if (c != '-') d8 += c;
  }
  std::string rows;
  for (auto it = draws.rbegin(); it != draws.rend(); ++it) {
    std::string digits;
    for (char c : it->second) digits += std::string("<i>") + c + "</i>";
    rows += "<tr class=\"draw\">\n  <td class=\"qh\">";
    rows += d8 + "-" + it->first;
    rows += "</td>\n  <td class=\"hm\">";
    rows += digits;
    rows += "</td>\n</tr>\n";
  }
  return "<html><head><meta charset=\"utf-8\"><title>开奖结果</title></head><body>\n<table>" + rows +
         "</table>\n<table><tr class=\"other\"><td>001</td><td>9 9 9</td></tr></table></body></html>";
}

// The draws each site publishes per day, and which site is down.
class Sites {
 public:
  explicit Sites(web::FakeTransport& http) {
    http.setHandler([this](const web::HttpRequest& r) { return serve(r); });
  }
  // Replaces the day's draws with periods 001 to count and numbers 10000 + (p*37)%90000. For
  // example, p = 1 gives 10037, p = 40 gives 11480 and p = 120 gives 14440.
  void publish(const std::string& day, int count) {
    std::lock_guard lock(mutex_);
    draws_[day].clear();
    for (int p = 1; p <= count; ++p) {
      char period[8];
      std::snprintf(period, sizeof period, "%03d", p);
      draws_[day].emplace_back(period, std::to_string(10000 + p * 37 % 90000));
    }
  }
  // A down host gets an empty HttpResult for every day.
  void down(const std::string& host, bool isDown = true) {
    std::lock_guard lock(mutex_);
    if (isDown) {
      down_.insert(host);
    } else {
      down_.erase(host);
    }
  }
  // One day of one site answers 503.
  void failDay(const std::string& host, const std::string& day) {
    std::lock_guard lock(mutex_);
    failing_.insert(host + " " + day);
  }
  // One day of one site lists only its first count draws.
  void cut(const std::string& host, const std::string& day, std::size_t count) {
    std::lock_guard lock(mutex_);
    cut_[host + " " + day] = count;
  }
  // Returns a copy, so the caller holds a snapshot taken under the lock.
  std::vector<std::string> asked() {
    std::lock_guard lock(mutex_);
    return asked_;
  }
  void forget() {
    std::lock_guard lock(mutex_);
    asked_.clear();
  }

 private:
  // Every request is recorded before the down and failing checks, so asked() includes the requests
  // that failed.
  web::HttpResult serve(const web::HttpRequest& r) {
    std::lock_guard lock(mutex_);
    const std::string day = dayOf(r);
    asked_.push_back(r.host + " " + day);
    if (down_.contains(r.host)) return {};
    if (failing_.contains(r.host + " " + day)) {
      web::HttpResult result = web::FakeTransport::page("busy");
      result.rawHeaders = "HTTP/1.1 503 Service Unavailable\r\n\r\n";
      return result;
    }
    // Copied, so that cutting a page leaves the published draws whole for the next request.
    auto draws = draws_[day];
    // A cut longer than the day's draws leaves the page whole.
    if (const auto c = cut_.find(r.host + " " + day); c != cut_.end() && c->second < draws.size()) draws.resize(c->second);
    return web::FakeTransport::page(r.host == "one.test" ? classicPage(draws) : otherLayoutPage(day, draws));
  }

  std::mutex mutex_;
  std::map<std::string, std::vector<std::pair<std::string, std::string>>> draws_;
  std::set<std::string> down_, failing_;
  std::map<std::string, std::size_t> cut_;
  std::vector<std::string> asked_;
};

// Two configured sources, 120 draws on 2014-03-12 and 40 on 2014-03-13, and a list set to show
// both days.
struct SourcesWorld {
  SourcesWorld() {
    h.files.put(kSettings, text::utf8ToGbk(kTwoSources));
    sites.publish("2014-03-12", 120);
    sites.publish("2014-03-13", 40);
    list.showRange(h.main(), {"2014-03-12", "2014-03-13"});
  }
  ~SourcesWorld() { h.stop(); }

  // Runs the retrieval as a worker job, as the program does, and waits until all work has
  // finished.
  void refresh() {
    ASSERT_TRUE(
        h.app.workers.start(shell::Job::Retrieval, [this] { refreshDrawList(h.services, network, h.main(), list); }));
    h.runUntilIdle();
  }
  std::vector<std::string> column(int col) {
    std::vector<std::string> cells;
    for (const auto& row : h.main().rows(mf::列表_开奖)) cells.push_back(row.at(static_cast<std::size_t>(col)));
    return cells;
  }

  Headless h;
  Sites sites{h.http};
  DrawList list;
  // Built after h, whose file store it reads the sources from.
  NetworkSettingsFile network{h.files};
};

// "001" to the given count, three digits wide.
std::vector<std::string> periods(int count) {
  std::vector<std::string> out;
  out.reserve(static_cast<std::size_t>(count));
  for (int p = 1; p <= count; ++p) {
    char period[8];
    std::snprintf(period, sizeof period, "%03d", p);
    out.push_back(period);
  }
  return out;
}

TEST(RetrievalSources, EachDayFromTheFirstSourceThatGivesIt) {
  struct Case {
    const char* name;
    std::function<void(Sites&)> setUp;
    std::vector<std::string> asked;
    std::string notice;
  };
  // The asked lists give the order of requests. A day is asked of two.test only after one.test
  // fails it. Once one.test has not answered at all, the later day goes to two.test alone.
  const Case cases[] = {
      {"both up", [](Sites&) {}, {"one.test 2014-03-12", "one.test 2014-03-13"}, "温馨提示：<开奖获取完毕!>"},
      {"the first failing one day",
       [](Sites& s) { s.failDay("one.test", "2014-03-12"); },
       {"one.test 2014-03-12", "two.test 2014-03-12", "one.test 2014-03-13"},
       "温馨提示：<开奖获取完毕!>(来自 备用站)"},
      // A site that does not answer is asked last for the later days.
      {"the first down",
       [](Sites& s) { s.down("one.test"); },
       {"one.test 2014-03-12", "two.test 2014-03-12", "two.test 2014-03-13"},
       "温馨提示：<开奖获取完毕!>(来自 备用站)"},
      {"both failing one day",
       [](Sites& s) {
         s.failDay("one.test", "2014-03-13");
         s.failDay("two.test", "2014-03-13");
       },
       {"one.test 2014-03-12", "one.test 2014-03-13", "two.test 2014-03-13"},
       "温馨提示：未获取到2014-03-13的开奖,请稍后再试!"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    SourcesWorld w;
    c.setUp(w.sites);
    w.refresh();
    EXPECT_EQ(w.sites.asked(), c.asked);
    EXPECT_EQ(text::gbkToUtf8(w.h.main().status(0)), c.notice);
    // Whichever site gave them, the draws are the same and in draw order.
    std::vector<std::string> expected = periods(120);
    // When both sites fail 2014-03-13, only the 120 draws of the first day remain.
    if (std::string(c.name) != "both failing one day") {
      const auto today = periods(40);
      expected.insert(expected.end(), today.begin(), today.end());
    }
    EXPECT_EQ(w.column(0), expected);
    // The latest number is the last published draw: 14440 for period 120 of the first day, and
    // 11480 for period 40 of the second.
    EXPECT_EQ(w.h.main().text(mf::标签_最新一期号码), std::string(c.name) == "both failing one day"
                                                         ? std::to_string(10000 + 120 * 37 % 90000)
                                                         : std::to_string(10000 + 40 * 37 % 90000));
  }
}

TEST(RetrievalSources, APageWithFewerDrawsThanTheListIsAskedOfTheNext) {
  SourcesWorld w;
  w.refresh();
  // A first, whole retrieval: 120 + 40 rows.
  ASSERT_EQ(w.h.main().rowCount(mf::列表_开奖), 160);
  // The first site's page of today comes cut to 10 draws: the second's whole one is taken.
  w.sites.cut("one.test", "2014-03-13", 10);
  w.sites.forget();
  // The list already holds 40 draws for 2014-03-13, so one.test's cut page of 10 is not enough and
  // two.test is asked for that day. 2014-03-12 is still asked of one.test alone.
  w.refresh();
  EXPECT_EQ(w.sites.asked(),
            (std::vector<std::string>{"one.test 2014-03-12", "one.test 2014-03-13", "two.test 2014-03-13"}));
  EXPECT_EQ(w.h.main().rowCount(mf::列表_开奖), 160);
  EXPECT_EQ(text::gbkToUtf8(w.h.main().status(0)), "温馨提示：<开奖获取完毕!>(来自 备用站)");
}

TEST(RetrievalSources, ARowOfAnotherDayGoesToThatDay) {
  Headless h;
  // A single source whose row template separates the period and the number with "|".
  h.files.put(kSettings, text::utf8ToGbk("[网络]\r\n源1名称=甲\r\n源1地址=http://a.test/{日期}\r\n源1行模板=<p>{期号}|{号码}</p>\r\n"));
  // Each day's page starts with the day before's last draw.
  h.http.setHandler([](const web::HttpRequest& r) {
    const std::string day = r.path.substr(1);
    const std::string before = day == "2014-03-13" ? "20140312" : "20140311";
    const std::string own = day == "2014-03-13" ? "20140313" : "20140312";
    // Each page lists the day before's period 120 first, then its own 002 and 001, newest first.
    return web::FakeTransport::page("<p>" + before + "-120|99999</p><p>" + own + "-002|22222</p><p>" + own +
                                    "-001|11111</p>");
  });
  // The row headed 20140312-120 on the 2014-03-13 page joins 2014-03-12. That day gets 001, 002
  // and 120 (three rows), and 2014-03-13 gets 001 and 002. The 20140311 row falls outside the
  // range and is not kept.
  const RetrievedDraws draws = retrieveDraws(h.services, "2014-03-12", "2014-03-13");
  ASSERT_EQ(draws.days.size(), 2u);
  EXPECT_EQ(draws.periods, (std::vector<std::string>{"001", "002", "120", "001", "002"}));
  EXPECT_EQ(draws.days[0].count, 3u);
  EXPECT_EQ(draws.days[1].count, 2u);
}

TEST(RetrievalSources, UnusableSourcesAreNamed) {
  SourcesWorld w;
  // Adds a third source, 源2, whose address has neither {日期} nor {日期8}.
  w.h.files.put(kSettings, text::utf8ToGbk(std::string(kTwoSources) +
                                           "源2名称=坏站\r\n源2地址=http://bad.test/today.html\r\n源2行模板=<p>{期号}|{号码}</p>\r\n"));
  w.refresh();
  EXPECT_EQ(text::gbkToUtf8(w.h.main().status(0)), "温馨提示：开奖源“坏站”设置有误,已跳过,请在“开奖网站…”中修改");
  // The other two sources still give all 160 rows.
  EXPECT_EQ(w.h.main().rowCount(mf::列表_开奖), 160);
}

TEST(RetrievalSources, TheMonitorStartsWithTheSourceThatAnsweredLast) {
  testing::MonitorWorld w;
  w.h.files.put(kSettings, text::utf8ToGbk(kTwoSources));
  Sites sites(w.h.http);
  sites.publish("2014-03-12", 120);
  sites.publish("2014-03-13", 40);
  // one.test does not answer, so the first poll takes both days from two.test.
  sites.down("one.test");

  ASSERT_TRUE(w.pollOnce());
  EXPECT_EQ(w.form().rowCount(mf::列表_开奖), 160);
  EXPECT_EQ(text::gbkToUtf8(w.notice()), "温馨提示：<开奖获取完毕!>(来自 备用站)");

  // The next check asks the second site first and never waits for the first.
  sites.forget();
  sites.publish("2014-03-13", 41);
  ASSERT_TRUE(w.h.advance(30000));
  // Two checks ran, each asking two.test first for both days and never one.test. The new period 41
  // brings the row count to 161.
  EXPECT_EQ(sites.asked(), (std::vector<std::string>{"two.test 2014-03-12", "two.test 2014-03-13", "two.test 2014-03-12",
                                                    "two.test 2014-03-13"}));
  EXPECT_EQ(w.form().rowCount(mf::列表_开奖), 161);

  sites.forget();
  ASSERT_TRUE(w.h.advance(30000));
  // A check that finds no new draw still names the source it used.
  EXPECT_EQ(text::gbkToUtf8(w.notice()), "温馨提示：[尚未开奖...](来自 备用站)");

  // When it fails, the sources' own order is back.
  sites.down("one.test", false);
  sites.down("two.test");
  sites.forget();
  // Two checks run. After two.test fails, the second-last request must again go to one.test for
  // the first day, and the notice names no source.
  ASSERT_TRUE(w.h.advance(30000));
  ASSERT_TRUE(w.h.advance(30000));
  const auto asked = sites.asked();
  ASSERT_GE(asked.size(), 2u);
  EXPECT_EQ(asked[asked.size() - 2], "one.test 2014-03-12");
  EXPECT_EQ(text::gbkToUtf8(w.notice()), "温馨提示：[尚未开奖...]");
}

}  // namespace
}  // namespace zr::draws
