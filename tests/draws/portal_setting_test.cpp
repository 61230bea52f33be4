// The portal's address as the player sets it in its window: what addresses
// are taken, the save that keeps the rest of the settings file, the test
// against the web double, and the start-up notice when none is set.
#include <gtest/gtest.h>

#include "draws/portal_setting.h"
#include "draws/retrieval.h"
#include "support/headless.h"
#include "text/gbk.h"

namespace zr::draws {
namespace {

using testing::Headless;

// The settings file's path as the headless file store keys it; each test reads and writes the file
// through this key.
const std::string kSettings = GBK("D:\\保存配置ZRTK.ini");

// Each typed address is converted from UTF-8 and checked. The problem class must match, and for
// taken addresses so must the saved form. The cases show the normalising: outer spaces, including
// a full-width one, and trailing slashes are dropped ("  kj.example.com:80/  " becomes
// "kj.example.com:80"). The scheme's case is kept. A port must be digits from 1 to 65535. A bare
// "/" trims to nothing and counts as empty.
TEST(PortalAddress, TakenAndRefused) {
  struct Case {
    const char* typed;  // UTF-8
    AddressProblem problem;
    const char* address;  // as saved, when taken
  };
  const Case cases[] = {
      {"kj.example.com", AddressProblem::None, "kj.example.com"},
      {"127.0.0.1:8080", AddressProblem::None, "127.0.0.1:8080"},
      {"  kj.example.com:80/  ", AddressProblem::None, "kj.example.com:80"},
      {"http://kj.example.com", AddressProblem::None, "http://kj.example.com"},
      {"HTTPS://kj.example.com:8443/cq/ssc//", AddressProblem::None, "HTTPS://kj.example.com:8443/cq/ssc"},
      {"https://kj.example.com/开奖", AddressProblem::None, "https://kj.example.com/开奖"},
      {"", AddressProblem::Empty, ""},
      {"　 ", AddressProblem::Empty, ""},
      {"/", AddressProblem::Empty, ""},
      {"kj.example .com", AddressProblem::BlankOrControl, ""},
      {"kj.example　com", AddressProblem::BlankOrControl, ""},  // full-width space
      {"kj.example.com\t", AddressProblem::BlankOrControl, ""},
      {"kj\x01.example.com", AddressProblem::BlankOrControl, ""},
      {"http://kj.example.com/a\x7F", AddressProblem::BlankOrControl, ""},
      {"ftp://kj.example.com", AddressProblem::Scheme, ""},
      {"file:///C:/draws", AddressProblem::Scheme, ""},
      {"://kj.example.com", AddressProblem::Scheme, ""},
      {"http://", AddressProblem::Malformed, ""},
      {"http:///path", AddressProblem::Malformed, ""},
      {"kj.example.com:", AddressProblem::Malformed, ""},
      {"kj.example.com:0", AddressProblem::Malformed, ""},
      {"kj.example.com:65536", AddressProblem::Malformed, ""},
      {"kj.example.com:80a", AddressProblem::Malformed, ""},
      {"mailto:someone", AddressProblem::Malformed, ""},
      {"user@kj.example.com", AddressProblem::Malformed, ""},
      {"开奖.example.com", AddressProblem::Malformed, ""},
      {"kj.example.com/page?x=1", AddressProblem::Malformed, ""},
      {"kj.example.com/#top", AddressProblem::Malformed, ""},
  };
  for (const Case& c : cases) {
    // The checker is given GBK text, as the edit box holds it, while the failure message prints
    // the readable UTF-8 original.
    const CheckedAddress checked = checkPortalAddress(text::utf8ToGbk(c.typed));
    EXPECT_EQ(checked.problem, c.problem) << c.typed;
    // The saved form is compared only for taken addresses; for refused ones the table's empty
    // address is never looked at.
    if (c.problem == AddressProblem::None) EXPECT_EQ(checked.address, text::utf8ToGbk(c.address)) << c.typed;
  }
}

// Every case starts from a fresh Headless, so no file is left over from the case before. Case two
// shows a file with no final newline getting a CRLF before the new [网络] section is added at the
// end. Case three shows an existing key having only its value replaced, with the other key in the
// section and the blank line kept.
TEST(PortalSave, WritesTheKeyAndKeepsTheRestOfTheFile) {
  struct Case {
    const char* before;  // UTF-8; null: no file
    const char* after;
  };
  const Case cases[] = {
      {nullptr, "[网络]\r\n开奖网站=kj.example.com\r\n"},
      {"; 注释\r\n[数据]\r\n取开奖期=5\r\n\r\n[其他]\r\nx=1",
       "; 注释\r\n[数据]\r\n取开奖期=5\r\n\r\n[其他]\r\nx=1\r\n[网络]\r\n开奖网站=kj.example.com\r\n"},
      {"[网络]\r\n代理=\r\n开奖网站=127.0.0.1:8080\r\n\r\n[数据]\r\n取开奖期=5\r\n",
       "[网络]\r\n代理=\r\n开奖网站=kj.example.com\r\n\r\n[数据]\r\n取开奖期=5\r\n"},
  };
  for (const Case& c : cases) {
    Headless h;
    if (c.before) h.files.put(kSettings, text::utf8ToGbk(c.before));
    EXPECT_TRUE(savePortal(h.files, "kj.example.com"));
    EXPECT_EQ(h.files.get(kSettings), text::utf8ToGbk(c.after)) << (c.before ? c.before : "(none)");
    // portalHost reads back what savePortal wrote, so both must agree on the section and key
    // names.
    EXPECT_EQ(portalHost(h.files), "kj.example.com");
  }

  // A file that cannot be read, or written, stays as it was.
  Headless h;
  h.files.put(kSettings, GBK("[数据]\r\n取开奖期=5\r\n"));
  // The file is first made unreadable and then, once readable again, unwritable. Both saves must
  // fail, and the final comparison covers both attempts.
  h.files.setReadable(false);
  EXPECT_FALSE(savePortal(h.files, "kj.example.com"));
  h.files.setReadable(true);
  h.files.setWritable(false);
  EXPECT_FALSE(savePortal(h.files, "kj.example.com"));
  EXPECT_EQ(h.files.get(kSettings), GBK("[数据]\r\n取开奖期=5\r\n"));
}

// Builds one results row with the period unpadded (7 gives "7") and a fixed five-digit number.
// Only the count of rows matters to the tests that serve it.
std::string row(int period) {
  return "<tr><td class='gray'>" + std::to_string(period) + "</td><td class='red big'>12345</td><td>x</td></tr>\n";
}

// The portal setting window, opened from the main window's menu.
struct PortalWindow : ::testing::Test {
  // Declared before setting because setting is built from references into it, and members are
  // built in declaration order.
  Headless h;
  PortalSetting setting{h.services, h.main(), h.app.state, h.app.workers, h.app.hooks};
  // Null until openWindow stores the window the setting has shown.
  std::shared_ptr<ui::FormModel> w;

  // Stops the headless program before the fixture's members are destroyed.
  void TearDown() override { h.stop(); }

  // Installs the setting before the main window opens, then drains all queued work. An ASSERT in a
  // void helper returns only from the helper, so the calling test carries on after a failure here.
  void start() {
    setting.install();
    h.main().open();
    ASSERT_TRUE(h.runUntilIdle());
  }
  // Opens the window from the main menu, then checks that the setting hands back that same open
  // window and that it was the last portal form shown.
  void openWindow() {
    h.main().userClick(mf::菜单_开奖网站);
    ASSERT_TRUE(h.runUntilIdle());
    w = setting.window();
    ASSERT_TRUE(w);
    ASSERT_TRUE(w->isOpen());
    ASSERT_EQ(h.windows.lastShown(ui::portalFormDef()), w);
  }
  // Types the address as GBK, clicks the given button, waits for the work it starts to finish, and
  // returns the result label, which each test compares.
  std::string press(int button, const char* address) {
    w->userSetText(pf::编辑框_地址, text::utf8ToGbk(address));
    w->userClick(button);
    EXPECT_TRUE(h.runUntilIdle());
    return w->text(pf::标签_结果);
  }
  // The portal at kj.example.com: today's page holds `draws` rows; another
  // host is not there.
  void serve(int draws) {
    // draws is captured by value, so a later serve call replaces the earlier page. Any host other
    // than kj.example.com gets an empty HttpResult, which the window reports as no connection.
    h.http.setHandler([draws](const web::HttpRequest& r) {
      if (r.host != "kj.example.com") return web::HttpResult{};
      std::string rows;
      for (int i = 1; i <= draws; ++i) rows += row(i);
      return web::FakeTransport::page("<table>" + rows + "</table>");
    });
  }
};

TEST_F(PortalWindow, ShowsTheAddressInUseAndOpensOnce) {
  // The stored address carries port 81 and must appear in the edit box as stored.
  h.files.put(kSettings, GBK("[网络]\r\n开奖网站=kj.example.com:81\r\n"));
  start();
  openWindow();
  EXPECT_EQ(w->text(pf::编辑框_地址), "kj.example.com:81");
  // A second menu click while the window is open gives the same window and shows no new one.
  h.main().userClick(mf::菜单_开奖网站);
  ASSERT_TRUE(h.runUntilIdle());
  EXPECT_EQ(setting.window(), w);
  EXPECT_EQ(h.windows.shown().size(), 1u);
}

// The Test button fetches today's results page for the typed address and reports how many draw
// rows it found.
TEST_F(PortalWindow, TestFetchesTodaysPageAndSaysWhatCame) {
  start();
  openWindow();
  EXPECT_EQ(w->text(pf::编辑框_地址), "");  // none set yet
  serve(40);
  EXPECT_EQ(press(pf::按钮_测试, "http://kj.example.com/cq"), GBK("测试成功：今天的开奖页有40期开奖"));
  const web::HttpRequest last = h.http.requests().back();
  // The path of the typed address, "/cq", comes before the results path, and the span is today's
  // date on the headless clock, 2014-03-13, at both ends.
  EXPECT_EQ(last.path, "/cq/kaijiang/kaijiang?lotId=255401&spanType=2&span=2014-03-13_2014-03-13");
  EXPECT_TRUE(w->enabled(pf::按钮_测试));

  serve(0);
  // serve(0) returns a table with no rows, which yields the "none found" message rather than a
  // failure.
  EXPECT_EQ(press(pf::按钮_测试, "kj.example.com"), GBK("测试完成：今天的开奖页中没有找到开奖号码"));
  EXPECT_EQ(press(pf::按钮_测试, "other.example.com"), GBK("测试失败：连不上开奖网站,请检查地址或网络!"));
  // A page with a body but status 404 must be reported by its status code.
  h.http.setHandler([](const web::HttpRequest&) {
    web::HttpResult result = web::FakeTransport::page("<html>gone</html>");
    result.rawHeaders = "HTTP/1.1 404 Not Found\r\n\r\n";
    result.status = 404;
    return result;
  });
  EXPECT_EQ(press(pf::按钮_测试, "kj.example.com"), GBK("测试失败：开奖网站回应状态码404!"));

  // A refused address makes no request.
  const std::size_t requests = h.http.requests().size();
  // The scheme check refuses this address before any fetch, so the request count stays the same.
  EXPECT_EQ(press(pf::按钮_测试, "gopher://kj.example.com"), GBK("地址只能以http://或https://开头!"));
  EXPECT_EQ(h.http.requests().size(), requests);
  // Nothing of it was saved.
  EXPECT_FALSE(h.files.get(kSettings));
}

// testPortal is called directly, with 1 as its last argument, against a transport that never
// answers in time.
TEST(PortalTest, APortalThatNeverAnswersTimesOut) {
  Headless h;
  h.http.setSlow(true);
  EXPECT_EQ(testPortal(h.services, "kj.example.com", 1), GBK("测试失败：开奖网站超时未应答!"));
}

TEST_F(PortalWindow, SaveWritesTheAddressForTheNextRetrieval) {
  h.files.put(kSettings, GBK("[数据]\r\n取开奖期=5\r\n"));
  start();
  openWindow();
  const std::string before = *h.files.get(kSettings);
  // Each refused input must leave some message and the settings file byte for byte as it was.
  for (const char* refused : {"", "kj example.com", "ftp://kj.example.com", "kj.example.com:99999"}) {
    EXPECT_NE(press(pf::按钮_保存, refused), "") << refused;
    EXPECT_EQ(h.files.get(kSettings), before) << refused;
  }
  // The taken address is saved in its normalised form, and the edit box is rewritten to show it.
  EXPECT_EQ(press(pf::按钮_保存, " kj.example.com/ "), GBK("已保存,下次获取开奖时使用此地址"));
  EXPECT_EQ(w->text(pf::编辑框_地址), "kj.example.com");
  EXPECT_EQ(h.files.get(kSettings), GBK("[数据]\r\n取开奖期=5\r\n[网络]\r\n开奖网站=kj.example.com\r\n"));

  // The next retrieval asks the new portal, without a restart.
  serve(3);
  DrawList list;
  h.main().setText(mf::编辑框_日期_左, "2014-03-13");
  h.main().setText(mf::编辑框_日期_右, "2014-03-13");
  // The retrieval runs after the save with nothing rebuilt, so the host it asks must come from the
  // file as it is now.
  refreshDrawList(h.services, h.main(), list);
  EXPECT_EQ(h.http.requests().back().host, "kj.example.com");
  // Three rows, from serve(3), for the single day.
  EXPECT_EQ(h.main().rowCount(mf::超级列表框1), 3);

  h.files.setWritable(false);
  // A save that cannot write reports failure in the label.
  EXPECT_EQ(press(pf::按钮_保存, "kj2.example.com"), GBK("保存失败,设置文件无法写入!"));
}

}  // namespace
}  // namespace zr::draws
