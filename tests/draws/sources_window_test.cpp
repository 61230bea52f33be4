// The results sources as the player sets them in their window: the list's
// operations, what 保存 writes and what it refuses, what 测试 says of a
// source against the web double, the proxy boxes, and the start-up notice
// when no source is set.
#include "draws/sources_window.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "draws/retrieval.h"
#include "shell/ini_file.h"
#include "shell/messages.h"
#include "support/headless.h"
#include "text/bytes.h"
#include "text/gbk.h"

namespace zr::draws {
namespace {

using testing::Headless;

// The settings file as the fake files know it, named in GBK.
const std::string kSettings = GBK("D:\\保存配置ZRTK.ini");
const std::string kSection = GBK("网络");

// The window and the file hold GBK, so the UTF-8 literals pass through this.
std::string u(const char* utf8) { return text::utf8ToGbk(utf8); }

// A source that is not built in, with encodingText set to what the file would hold for that
// encoding. The window and the refusal judge that text.
ResultsSource numbered(const char* name, const char* address, const char* rowTemplate,
                       PageEncoding encoding = PageEncoding::Gbk) {
  ResultsSource s;
  s.name = u(name);
  s.address = u(address);
  s.rowTemplate = u(rowTemplate);
  s.encoding = encoding;
  s.encodingText = encoding == PageEncoding::Gbk ? "GBK" : encoding == PageEncoding::Utf8 ? "UTF-8" : u("自动");
  return s;
}

// With today being 2014-03-13, {日期8} gives /cq/20140313.html, the path that PagesByDay serves.
const char* const kAddress = "http://data.example.org/cq/{日期8}.html";
const char* const kTemplate = "<tr><td>{期号}</td><td>{号码}</td></tr>";

// Unlike in the settings tests, the names stay in GBK here.
std::vector<std::string> names(const SourceList& list) {
  std::vector<std::string> out;
  out.reserve(static_cast<std::size_t>(list.size()));
  for (int i = 0; i < list.size(); ++i) out.push_back(list.at(i).name);
  return out;
}

// --- the list -------------------------------------------------------------------------

TEST(SourceList, BuiltInFirstThenTheNumberedOnesInOrder) {
  // Even without a built-in source in the settings, row 0 is the built-in one, with an empty host.
  NetworkSettings settings;
  settings.sources = {numbered("甲", kAddress, kTemplate), numbered("乙", kAddress, kTemplate)};
  const SourceList list(settings);
  ASSERT_EQ(list.size(), 3);
  EXPECT_TRUE(list.at(0).builtIn);
  EXPECT_EQ(list.at(0).name, builtInSourceName());
  EXPECT_EQ(list.at(0).address, "");  // the file names no host
  EXPECT_EQ(names(list), (std::vector<std::string>{builtInSourceName(), u("甲"), u("乙")}));
}

// add appends a row named with the lowest unused 源N and returns its index: 源2 is taken, so 源1
// comes first, then 源3. The steps show that the built-in row cannot be removed or moved, that
// nothing moves above it or below the last row, and that rows out of range are refused. idAt gives
// an identity that follows a source through moves, and -1 past the end.
TEST(SourceList, AddRemoveAndMoveKeepTheBuiltInSourceFirst) {
  NetworkSettings settings;
  ResultsSource builtIn;
  builtIn.builtIn = true;
  builtIn.name = builtInSourceName();
  builtIn.address = "kj.example.com:81";
  settings.sources = {builtIn, numbered("源2", kAddress, kTemplate)};
  SourceList list(settings);

  // A new source takes the first 源N that no source is named by.
  EXPECT_EQ(list.add(), 2);
  EXPECT_EQ(list.add(), 3);
  EXPECT_EQ(names(list), (std::vector<std::string>{builtInSourceName(), u("源2"), u("源1"), u("源3")}));
  EXPECT_EQ(list.at(2).address, "");
  const std::int64_t source1 = list.idAt(2);

  struct Step {
    const char* op;
    int row;
    bool done;
    std::vector<const char*> after;  // the numbered sources' names
  };
  const std::vector<Step> steps = {
      {"remove", 0, false, {"源2", "源1", "源3"}},  // the built-in source stays
      {"up", 0, false, {"源2", "源1", "源3"}},     {"down", 0, false, {"源2", "源1", "源3"}},
      {"up", 1, false, {"源2", "源1", "源3"}},  // never above the built-in one
      {"down", 3, false, {"源2", "源1", "源3"}},   {"up", 2, true, {"源1", "源2", "源3"}},
      {"down", 1, true, {"源2", "源1", "源3"}},    {"down", 2, true, {"源2", "源3", "源1"}},
      {"remove", 2, true, {"源2", "源1"}},         {"remove", 9, false, {"源2", "源1"}},
      {"up", -1, false, {"源2", "源1"}},
  };
  for (const Step& step : steps) {
    const std::string op = step.op;
    // Each step's result says whether the list changed; a refused step leaves the order as it was.
    const bool done = op == "remove" ? list.remove(step.row)
                      : op == "up"   ? list.moveUp(step.row)
                                     : list.moveDown(step.row);
    EXPECT_EQ(done, step.done) << op << " " << step.row;
    std::vector<std::string> want{builtInSourceName()};
    for (const char* name : step.after) want.push_back(u(name));
    EXPECT_EQ(names(list), want) << op << " " << step.row;
    EXPECT_EQ(list.at(0).address, "kj.example.com:81");
  }
  // The identity went with the source.
  EXPECT_EQ(list.indexOf(source1), 2);
  EXPECT_EQ(list.idAt(5), -1);

  // The built-in source stays first in the saved settings even after the moves.
  const NetworkSettings saved = list.settings(ProxySetting{});
  ASSERT_EQ(saved.sources.size(), 3u);
  EXPECT_TRUE(saved.sources[0].builtIn);
}

// refusal names the first row whose source checkSource faults, with that problem's text. The
// built-in source without a host is not refused, but a host with a blank is refused at row 0.
// noteTest with noDraw refuses the source as it was tested. A renamed copy is still refused, while
// a changed template lifts the refusal until it is set back. A later test that reads draws lifts
// it, and a test for a removed source is ignored.
TEST(SourceList, RefusesTheFirstSourceWithAProblemOrAFailedTest) {
  NetworkSettings settings;
  settings.sources = {numbered("好", kAddress, kTemplate), numbered("坏", kAddress, kTemplate)};
  SourceList list(settings);
  EXPECT_FALSE(list.refusal());  // the built-in source without a host is simply not set

  struct Case {
    const char* what;
    void (*change)(ResultsSource&);
  };
  const Case cases[] = {
      {"no day in the address", [](ResultsSource& s) { s.address = "http://data.example.org/cq/today.html"; }},
      {"an empty address", [](ResultsSource& s) { s.address.clear(); }},
      {"no period", [](ResultsSource& s) { s.rowTemplate = u("<tr><td>*</td><td>{号码}</td></tr>"); }},
      {"no number", [](ResultsSource& s) { s.rowTemplate = u("<tr><td>{期号}</td></tr>"); }},
      {"a field first", [](ResultsSource& s) { s.rowTemplate = u("{期号}</td><td>{号码}</td>"); }},
      {"an unknown encoding", [](ResultsSource& s) { s.encodingText = "BIG5"; }},
      {"no name", [](ResultsSource& s) { s.name.clear(); }},
  };
  for (const Case& c : cases) {
    // A copy per case, so each case changes only 坏 of an otherwise good list.
    SourceList changed = list;
    c.change(changed.at(2));
    const auto refusal = changed.refusal();
    ASSERT_TRUE(refusal) << c.what;
    EXPECT_EQ(refusal->row, 2) << c.what;
    EXPECT_EQ(refusal->text, sourceProblemText(changed.at(2), checkSource(changed.at(2)))) << c.what;
  }
  // A host the built-in source cannot use.
  SourceList badHost = list;
  badHost.at(0).address = "kj example.com";
  ASSERT_TRUE(badHost.refusal());
  EXPECT_EQ(badHost.refusal()->row, 0);

  // A test that read no draw refuses the source as it was tested; a change
  // to it, or a test that read draws, lifts that.
  const ResultsSource tested = list.at(1);
  list.noteTest(list.idAt(1), tested, /*noDraw=*/true);
  ASSERT_TRUE(list.refusal());
  EXPECT_EQ(list.refusal()->row, 1);
  EXPECT_EQ(list.refusal()->text, GBK("没有保存：“好”上次测试没有读出开奖,请改好后再测试!"));
  list.at(1).name = u("改了名字");  // the name does not change what is read
  EXPECT_TRUE(list.refusal());
  list.at(1).rowTemplate = u("<tr><td class=\"p\">{期号}</td><td>{号码}</td></tr>");
  EXPECT_FALSE(list.refusal());
  list.at(1).rowTemplate = tested.rowTemplate;
  EXPECT_TRUE(list.refusal());
  list.noteTest(list.idAt(1), tested, /*noDraw=*/false);
  EXPECT_FALSE(list.refusal());
  // A test that ends after its source was removed changes nothing.
  const std::int64_t gone = list.idAt(2);
  ASSERT_TRUE(list.remove(2));
  list.noteTest(gone, tested, true);
  EXPECT_FALSE(list.refusal());
}

// When 直连 is checked it wins over any typed text. The typed text is trimmed, a blank means System,
// and a host without a port or with port 99999 gives no setting.
TEST(SourcesProxy, TheBoxesGiveTheSetting) {
  struct Case {
    const char* typed;
    bool direct;
    bool taken;
    ProxySetting::Kind kind;
    const char* hostPort;
  };
  const Case cases[] = {
      {"", false, true, ProxySetting::Kind::System, ""},
      {"  ", false, true, ProxySetting::Kind::System, ""},
      {"", true, true, ProxySetting::Kind::Direct, ""},
      {"proxy.example.com:3128", true, true, ProxySetting::Kind::Direct, ""},  // 直连 wins
      {"127.0.0.1:8080", false, true, ProxySetting::Kind::Given, "127.0.0.1:8080"},
      {" proxy.example.com:3128 ", false, true, ProxySetting::Kind::Given, "proxy.example.com:3128"},
      {"proxy.example.com", false, false, {}, ""},
      {"proxy.example.com:99999", false, false, {}, ""},
  };
  for (const Case& c : cases) {
    const auto proxy = proxyFromBoxes(c.typed, c.direct);
    ASSERT_EQ(proxy.has_value(), c.taken) << c.typed;
    if (!proxy) continue;
    EXPECT_EQ(proxy->kind, c.kind) << c.typed;
    EXPECT_EQ(proxy->hostPort, c.hostPort) << c.typed;
  }
}

// Blank lines are dropped, each line is trimmed, and lines are joined by CR LF, up to 15 lines
// (line15 is the last of 20). A line keeps at most 120 bytes, cut before a two-byte GBK character
// that would cross the limit. For example, 119 'a' plus 开 would end at byte 121, so 开 goes, but
// 118 plus 开 ends at 120 and is kept.
TEST(SourcesPageStart, FirstLinesWithTextCutOnACharacter) {
  EXPECT_EQ(pageStart(""), "");
  EXPECT_EQ(pageStart("\r\n \r\n\t<html>  \r\n\r\n  <body>\n"), "<html>\r\n<body>");
  std::string many;
  for (int i = 1; i <= 20; ++i) many += "line" + std::to_string(i) + "\n\n";
  const std::string start = pageStart(many);
  EXPECT_EQ(start.substr(0, 13), "line1\r\nline2\r");
  EXPECT_EQ(start.substr(start.size() - 6), "line15");
  // A line of 130 bytes keeps 120; a two-byte character across the cut goes whole.
  EXPECT_EQ(pageStart(std::string(130, 'a')), std::string(120, 'a'));
  EXPECT_EQ(pageStart(std::string(119, 'a') + GBK("开奖")), std::string(119, 'a'));
  EXPECT_EQ(pageStart(std::string(118, 'a') + GBK("开奖")), std::string(118, 'a') + GBK("开"));
}

// --- the test ---------------------------------------------------------------------------

// A page of the second source's layout, in GBK: a head of a few lines, then
// one row a draw.
struct Row {
  std::string period, number;
};
// The rows match kTemplate. The lines end in LF here; pageStart shows them joined by CR LF.
std::string page(const std::vector<Row>& rows) {
  std::string body = GBK("<html>\n<head><title>重庆时时彩开奖</title></head>\n<body>\n<table>\n");
  for (const Row& r : rows) body += "<tr><td>" + r.period + "</td><td>" + r.number + "</td></tr>\n";
  return body + "</table>\n</body>\n</html>\n";
}

// The source's pages by day (20140313 today, 20140312 yesterday).
struct PagesByDay {
  std::string today, yesterday;
  web::HttpResult operator()(const web::HttpRequest& r) const {
    if (r.host != "data.example.org") return {};
    if (r.path == "/cq/20140313.html") return web::FakeTransport::page(today);
    if (r.path == "/cq/20140312.html") return web::FakeTransport::page(yesterday);
    web::HttpResult missing = web::FakeTransport::page("<html>no such day</html>");
    missing.rawHeaders = "HTTP/1.1 404 Not Found\r\n\r\n";
    missing.status = 404;
    return missing;
  }
};

// Periods are shown without their date prefix ("20140313001" gives "001"). Numbers are read from
// their digits ("5,4,3,2,1" gives 54321), and rows whose number is not five digits are counted and
// skipped. Yesterday's page is read only when today's has no draw. noDraw is set when the template
// finds no usable row on either page.
TEST(SourceTest, SaysWhatThePagesGave) {
  const std::string head = GBK("<html>\r\n<head><title>重庆时时彩开奖</title></head>\r\n<body>\r\n<table>");
  const std::vector<Row> day = {{"20140313001", "1 2 3 4 5"}, {"20140313002", "67890"}, {"20140313003", "5,4,3,2,1"}};
  struct Case {
    const char* what;
    std::string today, yesterday;
    const char* result;  // UTF-8, its lines joined by CR LF
    bool noDraw;
    bool shown;  // the page's start is shown
  };
  const Case cases[] = {
      {"today's draws", page(day), "", "测试成功：今天的页面有3期开奖\r\n第一期 001 12345,最后一期 003 54321", false,
       true},
      {"rows whose number is not five digits",
       page({{"20140313001", "12345"}, {"20140313002", "1234"}, {"20140313003", "-"}, {"20140313004", "55555"}}), "",
       "测试成功：今天的页面有2期开奖\r\n第一期 001 12345,最后一期 004 55555\r\n另有2行的号码不是五位数字,已跳过",
       false, true},
      {"no draw yet today: yesterday's", page({}), page({{"20140312120", "11111"}}),
       "测试成功：今天还没有开奖,昨天的页面有1期开奖\r\n第一期 120 11111,最后一期 120 11111", false, true},
      {"the template matches nothing", "<html>\n<p>other layout</p>\n</html>", "<html>\n<p>other</p>\n</html>",
       "测试失败：行模板在今天和昨天的页面中一行也没有找到!\r\n请对照页面源代码改行模板,下面是页面的开头几行", true,
       true},
      {"no number of five digits", page({{"20140313001", "12"}}), page({{"20140312001", "12"}}),
       "测试失败：昨天的页面中找到1行,但号码都不是五位数字!\r\n请对照页面源代码改行模板,下面是页面的开头几行", true,
       true},
  };
  for (const Case& c : cases) {
    Headless h;
    h.http.setHandler(PagesByDay{c.today, c.yesterday});
    // The last argument is the timeout that the SaysWhyNoPageCame lambda passes on.
    const SourceTest test = testSource(h.http, h.clock.today(), numbered("乙", kAddress, kTemplate), ProxySetting{}, 5);
    EXPECT_EQ(test.result, u(c.result)) << c.what;
    EXPECT_EQ(test.noDraw, c.noDraw) << c.what;
    EXPECT_EQ(!test.pageStart.empty(), c.shown) << c.what;
  }

  // The start shown is of the page the result speaks of.
  Headless h;
  h.http.setHandler(PagesByDay{page(day), ""});
  // The shown start is today's page, whose LF lines come back joined by CR LF.
  EXPECT_EQ(testSource(h.http, h.clock.today(), numbered("乙", kAddress, kTemplate), ProxySetting{}, 5).pageStart,
            head +
                "\r\n<tr><td>20140313001</td><td>1 2 3 4 5</td></tr>\r\n<tr><td>20140313002</td><td>67890</td></"
                "tr>\r\n<tr><td>20140313003</td><td>5,4,3,2,1</td></tr>\r\n</table>\r\n</body>\r\n</html>");
}

// The worked example of the player's guide (设置开奖源, 行模板): two rows of a
// page copied as they stand and the template made of one of them.
TEST(SourceTest, TheGuidesWorkedExampleReads) {
  // Each row spans several LF-ended lines, while the template below has CR LF breaks. The test
  // expects them to match, with "*" taking the class and the time cell, and the number read out of
  // its <i> tags as 30741.
  const std::string rows =
      "<table>\n<tr class=\"odd\">\n  <td>20140313-023</td>\n  <td>13:50</td>\n"
      "  <td class=\"num\"><i>3</i><i>0</i><i>7</i><i>4</i><i>1</i></td>\n</tr>\n"
      "<tr class=\"even\">\n  <td>20140313-024</td>\n  <td>14:00</td>\n"
      "  <td class=\"num\"><i>1</i><i>1</i><i>2</i><i>2</i><i>3</i></td>\n</tr>\n</table>\n";
  Headless h;
  h.http.setHandler(PagesByDay{rows, ""});
  const ResultsSource source =
      numbered("备用站", kAddress,
               "<tr class=\"*\">\r\n  <td>{期号}</td>\r\n  <td>*</td>\r\n  <td class=\"num\">{号码}</td>\r\n</tr>");
  EXPECT_EQ(testSource(h.http, h.clock.today(), source, ProxySetting{}, 5).result,
            GBK("测试成功：今天的页面有2期开奖\r\n第一期 023 30741,最后一期 024 11223"));
}

TEST(SourceTest, SaysWhyNoPageCame) {
  Headless h;
  const ResultsSource source = numbered("乙", kAddress, kTemplate);
  // The source is valid, so each failure here comes from the transport.
  auto test = [&](int timeout = 5) { return testSource(h.http, h.clock.today(), source, ProxySetting{}, timeout); };

  // No answer at all gives the connection failure.
  h.http.setHandler([](const web::HttpRequest&) { return web::HttpResult{}; });
  EXPECT_EQ(test().result, GBK("测试失败：连不上网站,请检查地址、代理或网络!"));
  h.http.setHandler([](const web::HttpRequest&) {
    web::HttpResult gone = web::FakeTransport::page("<html>\n<h1>503 Service Unavailable</h1>\n</html>");
    gone.rawHeaders = "HTTP/1.1 503 Service Unavailable\r\n\r\n";
    gone.status = 503;
    return gone;
  });
  // An error status is a site fault, not a template fault, so noDraw stays false.
  EXPECT_EQ(test().result, GBK("测试失败：网站回应状态码503,请检查地址!"));
  EXPECT_FALSE(test().noDraw);
  h.http.setHandler([](const web::HttpRequest&) { return web::FakeTransport::page(""); });
  EXPECT_EQ(test().result, GBK("测试失败：网站回应了一个空白页面!"));
  h.http.setSlow(true);
  // With the transport slow, a one-second timeout ends the test as a time-out; that is not noDraw
  // either.
  EXPECT_EQ(test(1).result, GBK("测试失败：网站超时未应答!"));
  EXPECT_FALSE(test(1).noDraw);
}

TEST(SourceTest, GoesThroughTheProxyGiven) {
  Headless h;
  h.http.setHandler(PagesByDay{page({{"20140313001", "12345"}}), ""});
  ProxySetting proxy;
  proxy.kind = ProxySetting::Kind::Given;
  proxy.hostPort = "127.0.0.1:3128";
  // A Given proxy's host:port travels with the request.
  testSource(h.http, h.clock.today(), numbered("乙", kAddress, kTemplate), proxy, 5);
  ASSERT_FALSE(h.http.requests().empty());
  EXPECT_EQ(h.http.requests().back().proxy, "127.0.0.1:3128");
}

// --- the window -----------------------------------------------------------------------

struct SourcesWindowTest : ::testing::Test {
  Headless h;
  // sources is built after h, whose main form, workers and hooks it holds.
  SourcesWindow sources{h.services, h.main(), h.app.workers, h.app.hooks};
  std::shared_ptr<ui::FormModel> w;

  // This stops the program before the window and the SourcesWindow are destroyed.
  void TearDown() override { h.stop(); }

  void openWindow() {
    sources.install();
    h.main().open();
    ASSERT_TRUE(h.runUntilIdle());
    // The menu item opens the window; install must come first so the click is handled.
    h.main().userClick(mf::菜单_开奖网站);
    ASSERT_TRUE(h.runUntilIdle());
    w = sources.window();
    ASSERT_TRUE(w);
    ASSERT_TRUE(w->isOpen());
    ASSERT_EQ(h.windows.lastShown(ui::sourcesFormDef()), w);
  }
  void click(int ctl) {
    w->userClick(ctl);
    ASSERT_TRUE(h.runUntilIdle());
  }
  void choose(int row) {
    w->userSelectRow(sf::列表_源, row);
    ASSERT_TRUE(h.runUntilIdle());
  }
  void type(int box, const std::string& text) {
    w->userSetText(box, text);
    ASSERT_TRUE(h.runUntilIdle());
  }
  std::string result() const { return w->text(sf::标签_结果); }
  std::vector<std::vector<std::string>> rows() const { return w->rows(sf::列表_源); }
  // An absent file reads as empty.
  std::string settingsFile() { return h.files.get(kSettings).value_or(""); }
  // This reads one key of the 网络 section, or nullopt when it is not there.
  std::optional<std::string> key(const char* name) {
    return shell::IniFile::parse(settingsFile()).get(kSection, u(name));
  }
};

// Two other sections surround 网络. 乙's {日期8} address is the one PagesByDay serves, and the proxy
// must survive a save.
const char* const kFile =
    "[数据]\r\n取开奖期=7\r\n\r\n[网络]\r\n开奖网站=kj.example.com:81\r\n源1名称=甲\r\n"
    "源1地址=http://a.example.org/{日期}.html\r\n源1编码=UTF-8\r\n源1行模板=<li><b>{期号}</b>{号码}</li>\r\n"
    "源2名称=乙\r\n源2地址=http://data.example.org/cq/{日期8}.html\r\n源2编码=GBK\r\n"
    "源2行模板=<tr><td>{期号}</td><td>{号码}</td></tr>\r\n代理=127.0.0.1:3128\r\n\r\n[其他]\r\nx=1\r\n";

// Rows show name and address. The built-in row allows only its host, so the name, template,
// encoding and move controls are off, and its address hint differs from a numbered source's.
// Choosing row -1 keeps the current choice, and the menu opens no second window.
TEST_F(SourcesWindowTest, ShowsTheSourcesAndTheChosenOneBelow) {
  h.files.put(kSettings, u(kFile));
  openWindow();
  EXPECT_EQ(rows(), (std::vector<std::vector<std::string>>{{builtInSourceName(), "kj.example.com:81"},
                                                           {u("甲"), u("http://a.example.org/{日期}.html")},
                                                           {u("乙"), u("http://data.example.org/cq/{日期8}.html")}}));
  EXPECT_EQ(w->text(sf::编辑框_代理), "127.0.0.1:3128");
  EXPECT_FALSE(w->checked(sf::选择框_直连));

  // The built-in source: its host only.
  EXPECT_EQ(w->selectedRow(sf::列表_源), 0);
  EXPECT_EQ(w->text(sf::编辑框_地址), "kj.example.com:81");
  for (int ctl : {sf::编辑框_名称, sf::编辑框_行模板, sf::单选框_自动, sf::单选框_GBK, sf::单选框_UTF8, sf::按钮_删除,
                  sf::按钮_上移, sf::按钮_下移}) {
    EXPECT_FALSE(w->enabled(ctl)) << ctl;
  }
  EXPECT_EQ(w->text(sf::标签_地址说明), GBK("内置源只填网站的主机名,可带端口和路径,如 kj.example.com:8080"));

  choose(1);
  EXPECT_EQ(w->text(sf::编辑框_名称), u("甲"));
  EXPECT_EQ(w->text(sf::编辑框_地址), u("http://a.example.org/{日期}.html"));
  EXPECT_EQ(w->text(sf::编辑框_行模板), u("<li><b>{期号}</b>{号码}</li>"));
  EXPECT_TRUE(w->checked(sf::单选框_UTF8));
  EXPECT_FALSE(w->checked(sf::单选框_自动));
  EXPECT_TRUE(w->enabled(sf::编辑框_行模板));
  EXPECT_TRUE(w->enabled(sf::按钮_删除));
  EXPECT_FALSE(w->enabled(sf::按钮_上移));
  EXPECT_TRUE(w->enabled(sf::按钮_下移));
  EXPECT_EQ(w->text(sf::标签_地址说明), GBK("用{日期}(如2026-12-13)或{日期8}(如20261213)代表哪一天"));

  // A click beside the rows leaves the source chosen.
  choose(-1);
  EXPECT_EQ(w->selectedRow(sf::列表_源), 1);
  EXPECT_EQ(w->text(sf::编辑框_名称), u("甲"));

  // One window at a time.
  h.main().userClick(mf::菜单_开奖网站);
  ASSERT_TRUE(h.runUntilIdle());
  EXPECT_EQ(sources.window(), w);
  EXPECT_EQ(h.windows.shown().size(), 1u);
}

// Edits change the chosen source and its list cell at once. A template's line breaks and the
// indentation after them are saved as single blanks, and the host is trimmed. An added source
// takes 源1 (no source has that name), and deleting selects the row above. On save 乙站 becomes 源1,
// so the 源2 keys go while the proxy and other sections stay.
TEST_F(SourcesWindowTest, EditsAddsRemovesAndMovesThenSavesTheSectionWhole) {
  h.files.put(kSettings, u(kFile));
  openWindow();
  // The player's edits change the chosen source at once.
  choose(2);
  type(sf::编辑框_名称, u("乙站"));
  EXPECT_EQ(w->cell(sf::列表_源, 2, 0), u("乙站"));
  type(sf::编辑框_行模板, u("<tr>\r\n  <td>{期号}</td>\r\n  <td>{号码}</td>\r\n</tr>\r\n"));
  click(sf::单选框_自动);

  // 上移 puts it above 甲; the built-in host changes too.
  click(sf::按钮_上移);
  EXPECT_EQ(w->selectedRow(sf::列表_源), 1);
  EXPECT_EQ(w->cell(sf::列表_源, 1, 0), u("乙站"));
  EXPECT_FALSE(w->enabled(sf::按钮_上移));
  choose(0);
  type(sf::编辑框_地址, " kj2.example.com ");
  EXPECT_EQ(w->cell(sf::列表_源, 0, 1), "kj2.example.com");

  // A source added and removed again leaves nothing behind; 甲 is removed too.
  click(sf::按钮_添加);
  // The added source is appended as row 3, named 源1 and set to automatic encoding.
  EXPECT_EQ(w->selectedRow(sf::列表_源), 3);
  EXPECT_EQ(w->text(sf::编辑框_名称), u("源1"));
  EXPECT_TRUE(w->checked(sf::单选框_自动));
  // Deleting row 3 selects row 2 (甲); deleting 甲 then selects row 1 (乙站).
  click(sf::按钮_删除);
  EXPECT_EQ(w->selectedRow(sf::列表_源), 2);
  click(sf::按钮_删除);
  EXPECT_EQ(w->selectedRow(sf::列表_源), 1);
  EXPECT_EQ(rows().size(), 2u);

  click(sf::按钮_保存);
  EXPECT_EQ(result(), GBK("已保存,下次取开奖时按这些开奖源去取"));
  // The section holds the sources as the window shows them; every other
  // section stays, and the keys of 源2 are gone.
  const NetworkSettings saved = readNetworkSettings(h.files.get(kSettings));
  ASSERT_EQ(saved.sources.size(), 2u);
  EXPECT_TRUE(saved.sources[0].builtIn);
  EXPECT_EQ(saved.sources[0].address, "kj2.example.com");
  EXPECT_EQ(saved.sources[1].name, u("乙站"));
  EXPECT_EQ(saved.sources[1].rowTemplate, u("<tr> <td>{期号}</td> <td>{号码}</td> </tr>"));
  EXPECT_EQ(saved.sources[1].encoding, PageEncoding::Auto);
  EXPECT_EQ(saved.proxy.kind, ProxySetting::Kind::Given);
  EXPECT_EQ(saved.proxy.hostPort, "127.0.0.1:3128");
  EXPECT_EQ(key("源1名称"), u("乙站"));
  for (const char* stale : {"源2名称", "源2地址", "源2编码", "源2行模板"}) EXPECT_FALSE(key(stale)) << stale;
  const shell::IniFile ini = shell::IniFile::parse(settingsFile());
  EXPECT_EQ(ini.get(GBK("数据"), GBK("取开奖期")), "7");
  EXPECT_EQ(ini.get(GBK("其他"), "x"), "1");
}

// A proxy the file holds but cannot be read is shown as it stands and blocks the save, leaving the
// file unchanged. Checking 直连 turns off the box and saves 直连, and an empty box saves no 代理 key.
TEST_F(SourcesWindowTest, TheProxyBoxesAreSaved) {
  h.files.put(kSettings, u("[网络]\r\n代理=not a proxy\r\n"));
  openWindow();
  EXPECT_EQ(w->text(sf::编辑框_代理), "not a proxy");  // shown as it stands, to be mended
  const std::string before = settingsFile();
  click(sf::按钮_保存);
  EXPECT_EQ(result(), msg::proxyMalformed());
  EXPECT_EQ(settingsFile(), before);

  struct Case {
    const char* typed;
    bool direct;
    const char* saved;  // the 代理 key; null: none
  };
  const Case cases[] = {{"proxy.example.com:3128", false, "proxy.example.com:3128"},
                        {"proxy.example.com:3128", true, "直连"},
                        {"", false, nullptr}};
  for (const Case& c : cases) {
    type(sf::编辑框_代理, c.typed);
    // Clicking toggles the check, so it is clicked only when it differs from the case.
    if (w->checked(sf::选择框_直连) != c.direct) click(sf::选择框_直连);
    EXPECT_EQ(w->enabled(sf::编辑框_代理), !c.direct);
    click(sf::按钮_保存);
    EXPECT_EQ(result(), GBK("已保存,下次取开奖时按这些开奖源去取")) << c.typed;
    const NetworkSettings saved = readNetworkSettings(h.files.get(kSettings));
    EXPECT_FALSE(saved.badProxy);
    EXPECT_EQ(proxyValue(saved.proxy), c.saved ? u(c.saved) : "") << c.typed;
  }
}

// Each case breaks one field of 甲 (row 1), chooses row 2 and saves. The save must be refused, go
// back to row 1 with the typed text still shown, give a reason, and leave the file unchanged. The
// kept text is then typed back so the next case starts clean.
TEST_F(SourcesWindowTest, BadInputIsNamedChosenAndNothingIsSaved) {
  h.files.put(kSettings, u(kFile));
  openWindow();
  const std::string before = settingsFile();

  struct Case {
    const char* what;
    int box;
    const char* typed;
  };
  const Case cases[] = {
      {"an address without the day", sf::编辑框_地址, "http://a.example.org/today.html"},
      {"a template without the number", sf::编辑框_行模板, "<li>{期号}</li>"},
      {"a template that starts with a field", sf::编辑框_行模板, "{期号} {号码}</li>"},
      {"no name", sf::编辑框_名称, " "},
  };
  for (const Case& c : cases) {
    choose(1);
    const std::string kept = w->text(c.box);
    type(c.box, u(c.typed));
    choose(2);
    click(sf::按钮_保存);
    EXPECT_EQ(w->selectedRow(sf::列表_源), 1) << c.what;
    // The comparison trims both sides, since the window may trim what it takes.
    EXPECT_EQ(text::trim(w->text(c.box)), text::trim(u(c.typed))) << c.what;
    EXPECT_NE(result(), "") << c.what;
    EXPECT_NE(result(), GBK("已保存,下次取开奖时按这些开奖源去取")) << c.what;
    EXPECT_EQ(settingsFile(), before) << c.what;
    type(c.box, kept);
  }
  // With every field restored, the same file saves.
  click(sf::按钮_保存);
  EXPECT_EQ(result(), GBK("已保存,下次取开奖时按这些开奖源去取"));

  // A file that cannot be read, or written, stays as it was.
  const std::string now = settingsFile();
  // When the file can be neither read nor written, the save fails and changes nothing.
  h.files.setReadable(false);
  click(sf::按钮_保存);
  EXPECT_EQ(result(), GBK("保存失败,设置文件无法读取或写入,没有改动!"));
  h.files.setReadable(true);
  h.files.setWritable(false);
  click(sf::按钮_保存);
  EXPECT_EQ(result(), GBK("保存失败,设置文件无法读取或写入,没有改动!"));
  EXPECT_EQ(settingsFile(), now);
}

// An encoding the window does not know checks no radio button. The save names the source and the
// text until a choice is clicked, and then "UTF-8" is written.
TEST_F(SourcesWindowTest, AnUnknownEncodingShowsNoChoiceUntilOneIsMade) {
  h.files.put(kSettings, u("[网络]\r\n源1名称=甲\r\n源1地址=http://a.example.org/{日期}.html\r\n源1编码=BIG5\r\n"
                           "源1行模板=<li><b>{期号}</b>{号码}</li>\r\n"));
  openWindow();
  choose(1);
  for (int radio : {sf::单选框_自动, sf::单选框_GBK, sf::单选框_UTF8}) EXPECT_FALSE(w->checked(radio)) << radio;
  click(sf::按钮_保存);
  EXPECT_EQ(result(), GBK("开奖源“甲”：不认识的编码“BIG5”,请填自动、GBK或UTF-8!"));
  click(sf::单选框_UTF8);
  click(sf::按钮_保存);
  EXPECT_EQ(result(), GBK("已保存,下次取开奖时按这些开奖源去取"));
  EXPECT_EQ(key("源1编码"), "UTF-8");
}

TEST_F(SourcesWindowTest, TheNextRetrievalAsksTheSourcesJustSaved) {
  // One reader of the section for the whole run, as the program keeps it:
  // a save of the window and an edit of the file by hand are both seen by the
  // next retrieval.
  NetworkSettingsFile network{h.files};
  // retrieveDraws runs in place for one day. The address it returns is empty when nothing was
  // asked.
  const auto hostAsked = [&] {
    retrieveDraws(h.services, network, "2014-03-13", "2014-03-13");
    return h.http.requests().empty() ? std::string() : h.http.requests().back().address;
  };
  h.files.put(kSettings, u("[网络]\r\n开奖网站=kj.example.com:81\r\n"));
  EXPECT_TRUE(hostAsked().starts_with("http://kj.example.com:81/"));

  openWindow();
  choose(0);
  type(sf::编辑框_地址, "kj2.example.com:82");
  click(sf::按钮_保存);
  EXPECT_EQ(result(), GBK("已保存,下次取开奖时按这些开奖源去取"));
  EXPECT_TRUE(hostAsked().starts_with("http://kj2.example.com:82/"));

  // A hand edit of the file, with no save in between, is seen by the next retrieval.
  h.files.put(kSettings, u("[网络]\r\n开奖网站=kj3.example.com:83\r\n"));
  EXPECT_TRUE(hostAsked().starts_with("http://kj3.example.com:83/"));
  h.files.remove(kSettings);
  // With no file, the default portal host is asked.
  EXPECT_TRUE(hostAsked().starts_with("http://" + defaultPortalHost() + "/"));
}

// 测试 fetches the chosen source for today through the proxy in the window's box and shows the page
// start. A template that matches nothing marks the source, and 保存 from any row refuses it and
// selects it. Mending the template lifts that without another test. A source with a problem, or a
// proxy that cannot be read, is not fetched at all.
TEST_F(SourcesWindowTest, TestReadsTheChosenSourceAndATemplateThatMatchesNothingSavesNothing) {
  h.files.put(kSettings, u(kFile));
  openWindow();
  h.http.setHandler(
      PagesByDay{page({{"20140313001", "12345"}, {"20140313002", "23456"}}), page({{"20140312120", "34567"}})});
  choose(2);
  click(sf::按钮_测试);
  EXPECT_EQ(result(), GBK("测试成功：今天的页面有2期开奖\r\n第一期 001 12345,最后一期 002 23456"));
  EXPECT_NE(w->text(sf::编辑框_网页).find("<tr><td>20140313001</td>"), std::string::npos);
  EXPECT_TRUE(w->enabled(sf::按钮_测试));
  EXPECT_EQ(h.http.requests().back().path, "/cq/20140313.html");
  EXPECT_EQ(h.http.requests().back().proxy, "127.0.0.1:3128");  // the window's proxy

  // A template that matches nothing says so, and 保存 refuses until it changes.
  const std::string before = settingsFile();
  type(sf::编辑框_行模板, u("<tr><td class='qh'>{期号}</td><td>{号码}</td></tr>"));
  click(sf::按钮_测试);
  EXPECT_EQ(result(), GBK("测试失败：行模板在今天和昨天的页面中一行也没有找到!\r\n"
                          "请对照页面源代码改行模板,下面是页面的开头几行"));
  EXPECT_EQ(w->text(sf::编辑框_网页).substr(0, 8), "<html>\r\n");
  choose(0);
  click(sf::按钮_保存);
  EXPECT_EQ(result(), GBK("没有保存：“乙”上次测试没有读出开奖,请改好后再测试!"));
  // The refusal goes back to the refused source's row, 乙 at row 2.
  EXPECT_EQ(w->selectedRow(sf::列表_源), 2);
  EXPECT_EQ(settingsFile(), before);
  // Mended, it saves without another test.
  type(sf::编辑框_行模板, u("<tr><td>{期号}</td><td>{号码}</td></tr>"));
  click(sf::按钮_保存);
  EXPECT_EQ(result(), GBK("已保存,下次取开奖时按这些开奖源去取"));

  // A source with a problem is not fetched: its problem is said.
  const std::size_t requests = h.http.requests().size();
  type(sf::编辑框_地址, "http://data.example.org/cq/today.html");
  click(sf::按钮_测试);
  const ResultsSource noDay = numbered("乙", "http://data.example.org/cq/today.html", kTemplate);
  EXPECT_EQ(result(), sourceProblemText(noDay, SourceProblem::AddressNoDay));
  // No new request was made.
  EXPECT_EQ(h.http.requests().size(), requests);
  // Neither is one with a bad proxy.
  type(sf::编辑框_地址, u(kAddress));
  type(sf::编辑框_代理, "nowhere");
  click(sf::按钮_测试);
  EXPECT_EQ(result(), msg::proxyMalformed());
  EXPECT_EQ(h.http.requests().size(), requests);
}

// The shown result and page start belong to the source they came from. A test that stops on a
// problem clears the old page, and choosing another row or deleting the tested source clears both.
TEST_F(SourcesWindowTest, ATestResultBelongsToItsSource) {
  h.files.put(kSettings, u(kFile));
  openWindow();
  h.http.setHandler(PagesByDay{page({{"20140313001", "12345"}}), ""});
  choose(2);
  click(sf::按钮_测试);
  ASSERT_NE(w->text(sf::编辑框_网页), "");
  // A template that cannot be used: its problem, and no page of before.
  type(sf::编辑框_行模板, u("<tr>{期号}"));
  click(sf::按钮_测试);
  EXPECT_EQ(w->text(sf::编辑框_网页), "");
  EXPECT_NE(result(), "");
  type(sf::编辑框_行模板, u(kTemplate));
  click(sf::按钮_测试);
  ASSERT_NE(result(), "");
  ASSERT_NE(w->text(sf::编辑框_网页), "");
  // Another source chosen: the result and the page go.
  choose(1);
  EXPECT_EQ(result(), "");
  EXPECT_EQ(w->text(sf::编辑框_网页), "");
  // The source tested and then deleted: they go too.
  choose(2);
  click(sf::按钮_测试);
  ASSERT_NE(w->text(sf::编辑框_网页), "");
  click(sf::按钮_删除);
  EXPECT_EQ(result(), "");
  EXPECT_EQ(w->text(sf::编辑框_网页), "");
}

// The built-in lottery (120 draws a day) can be neither renamed nor removed. Another lottery is
// kept in its own [彩种:name] section with 每天期数 and its own 源N keys. A lottery must keep at least
// one source, and a new lottery is named 彩种1 with one empty source. 每天期数 0 blocks the save, and
// 玩此彩种 saves and then plays the chosen lottery.
TEST_F(SourcesWindowTest, LotteriesAreAddedEditedRemovedAndPlayed) {
  h.files.put(kSettings,
              u(kFile) + u("[彩种:旧彩]\r\n每天期数=59\r\n源1名称=旧站\r\n源1地址=http://o.example.org/{日期}.html\r\n"
                           "源1编码=UTF-8\r\n源1行模板=<tr><td>{期号}</td><td>{号码}</td></tr>\r\n"));
  std::vector<shell::Lottery> played;
  // The play callback collects each lottery played, so its count and value can be checked.
  sources.onPlay([] { return std::string(); }, [&played](const shell::Lottery& l) { played.push_back(l); });
  openWindow();
  ASSERT_EQ(w->rows(sf::列表_彩种),
            (std::vector<std::vector<std::string>>{{u("重庆五星开"), "120"}, {u("旧彩"), "59"}}));
  EXPECT_FALSE(w->enabled(sf::编辑框_彩种名称));  // the built-in lottery is as it is
  EXPECT_FALSE(w->enabled(sf::按钮_删除彩种));

  // The old lottery's sources; then a new lottery with a source of its own.
  w->userSelectRow(sf::列表_彩种, 1);
  ASSERT_TRUE(h.runUntilIdle());
  EXPECT_EQ(rows(), (std::vector<std::vector<std::string>>{{u("旧站"), u("http://o.example.org/{日期}.html")}}));
  EXPECT_FALSE(w->enabled(sf::按钮_删除));  // a lottery keeps one source at least
  click(sf::按钮_添加彩种);
  EXPECT_EQ(w->selectedRow(sf::列表_彩种), 2);
  EXPECT_EQ(w->text(sf::编辑框_彩种名称), u("彩种1"));
  EXPECT_EQ(rows().size(), 1u);
  type(sf::编辑框_彩种名称, u("分分彩"));
  type(sf::编辑框_每天期数, "0");
  type(sf::编辑框_地址, u("http://kj.example.com/lottery/1440/{日期8}.html"));
  type(sf::编辑框_行模板, u("<tr class=\"draw\"><td class=\"qh\">{期号}</td><td class=\"hm\">{号码}</td></tr>"));
  const std::string before = settingsFile();
  click(sf::按钮_保存);
  // The expected text is built from the lottery, the typed "0" and the DrawsPerDay problem.
  EXPECT_EQ(result(), shell::lotteryProblemText({{u("分分彩"), 120, false}, "0", shell::LotteryProblem::DrawsPerDay}));
  EXPECT_EQ(settingsFile(), before);
  type(sf::编辑框_每天期数, "1440");

  // The old one removed; 保存并玩这个彩种 saves and plays the new one.
  w->userSelectRow(sf::列表_彩种, 1);
  ASSERT_TRUE(h.runUntilIdle());
  click(sf::按钮_删除彩种);
  // The built-in lottery and 分分彩 remain, so row 1 is now 分分彩.
  EXPECT_EQ(w->rows(sf::列表_彩种).size(), 2u);
  w->userSelectRow(sf::列表_彩种, 1);
  ASSERT_TRUE(h.runUntilIdle());
  click(sf::按钮_玩此彩种);
  EXPECT_EQ(result(), GBK("已保存,下次取开奖时按这些开奖源去取"));
  ASSERT_EQ(played.size(), 1u);
  EXPECT_EQ(played[0], (shell::Lottery{u("分分彩"), 1440, false}));
  const shell::IniFile ini = shell::IniFile::parse(settingsFile());
  // The removed lottery's section is gone from the file.
  EXPECT_FALSE(ini.get(u("彩种:旧彩"), u("每天期数")).has_value());
  EXPECT_EQ(ini.get(u("彩种:分分彩"), u("每天期数")), "1440");
  EXPECT_EQ(ini.get(u("彩种:分分彩"), u("源1地址")), u("http://kj.example.com/lottery/1440/{日期8}.html"));
  EXPECT_EQ(ini.get(kSection, u("源2名称")), u("乙"));  // the built-in lottery's sources stay
  EXPECT_EQ(ini.get(u("其他"), "x"), "1");
}

// Closing asks only when something changed. The first close after a change leaves the window open;
// Discard closes it and writes nothing. Save writes and then closes, unless the change cannot be
// saved, in which case the window stays open with the reason.
TEST_F(SourcesWindowTest, ClosingWithChangesNotSavedAsks) {
  using Answer = platform::Dialogs::SaveAnswer;
  h.files.put(kSettings, u(kFile));
  const std::string file = u(kFile);
  const auto questions = [&] { return h.dialogs.messages().size(); };
  // Nothing changed: it closes without a question.
  openWindow();
  w->userClose();
  ASSERT_TRUE(h.runUntilIdle());
  EXPECT_FALSE(w->isOpen());
  EXPECT_EQ(questions(), 0u);

  // A source renamed: 取消 keeps the window, 不保存 closes it and saves nothing.
  h.main().userClick(mf::菜单_开奖网站);
  ASSERT_TRUE(h.runUntilIdle());
  w = sources.window();
  choose(1);
  type(sf::编辑框_名称, u("甲站"));
  w->userClose();
  ASSERT_TRUE(h.runUntilIdle());
  EXPECT_TRUE(w->isOpen());
  ASSERT_EQ(questions(), 1u);
  EXPECT_EQ(h.dialogs.messages().back().text, msg::sourcesAskSave());
  // The answer is set before the close that asks the question.
  h.dialogs.answerSave(Answer::Discard);
  w->userClose();
  ASSERT_TRUE(h.runUntilIdle());
  EXPECT_FALSE(w->isOpen());
  EXPECT_EQ(settingsFile(), file);

  // 保存: saved, then closed; a change that cannot be saved keeps it open.
  h.main().userClick(mf::菜单_开奖网站);
  ASSERT_TRUE(h.runUntilIdle());
  w = sources.window();
  choose(1);
  type(sf::编辑框_名称, u("甲站"));
  h.dialogs.answerSave(Answer::Save);
  w->userClose();
  ASSERT_TRUE(h.runUntilIdle());
  EXPECT_FALSE(w->isOpen());
  EXPECT_EQ(key("源1名称"), u("甲站"));

  h.main().userClick(mf::菜单_开奖网站);
  ASSERT_TRUE(h.runUntilIdle());
  w = sources.window();
  choose(1);
  type(sf::编辑框_地址, "http://a.example.org/today.html");
  h.dialogs.answerSave(Answer::Save);
  w->userClose();
  ASSERT_TRUE(h.runUntilIdle());
  EXPECT_TRUE(w->isOpen());
  EXPECT_NE(result(), "");
  // The refused save left the file's address as it was.
  EXPECT_EQ(key("源1地址"), u("http://a.example.org/{日期}.html"));
}

// The hint also names a lottery whose 每天期数 is outside 1 to 1440.
TEST(SourcesHint, ALotteryThatCannotBePlayedIsNamed) {
  Headless h;
  h.files.put(kSettings, u("[网络]\r\n开奖网站=kj.example.com\r\n[彩种:零]\r\n每天期数=0\r\n"));
  SourcesWindow sources{h.services, h.main(), h.app.workers, h.app.hooks};
  sources.hintWhenUnset();
  EXPECT_EQ(text::gbkToUtf8(h.main().status(shell::kNoticePart)),
            "温馨提示：彩种“零”的每天期数“0”不对：应是1到1440之间的整数,请在“开奖网站…”中修改");
  h.stop();
}

// The hint appears only when there is nothing to ask: no file, no 网络 section, or an empty host. A
// host or a numbered source silences it.
TEST(SourcesHint, FirstStartWithoutASourceSaysWhereToSetIt) {
  struct Case {
    const char* file;  // UTF-8; null: none
    bool hint;
  };
  const Case cases[] = {
      {nullptr, true},
      {"[数据]\r\n取开奖期=5\r\n", true},
      {"[网络]\r\n开奖网站=\r\n", true},
      {"[网络]\r\n开奖网站=kj.example.com\r\n", false},
      {"[网络]\r\n源1名称=甲\r\n源1地址=http://a.example.org/{日期}.html\r\n源1行模板=<li><b>{期号}</b>{号码}</li>\r\n",
       false},
  };
  for (const Case& c : cases) {
    Headless h;
    SourcesWindow sources{h.services, h.main(), h.app.workers, h.app.hooks};
    if (c.file) h.files.put(kSettings, u(c.file));
    sources.hintWhenUnset();
    // Only whether the notice equals the hint is compared, so any other notice counts as no hint.
    EXPECT_EQ(h.main().status(shell::kNoticePart) == GBK("温馨提示：请在窗口菜单的“开奖网站…”中设置开奖网站"), c.hint)
        << (c.file ? c.file : "(none)");
    h.stop();
  }
}

}  // namespace
}  // namespace zr::draws
