// What a fetch gives back: body, header text, stored cookies, failures and
// the time-out.
#include <gtest/gtest.h>

#include <chrono>

#include "web/fake_transport.h"
#include "web/fetch.h"
#include "web/request.h"

namespace zr::web {
namespace {

struct CookieCase {
  const char* name;
  std::string headerLines;
  std::vector<std::pair<std::string, std::string>> stored;  // name, data
};

TEST(ResultsTest, HeadersAndStoredCookies) {
  const std::vector<CookieCase> cases = {
      {"two cookies with attributes",
       "Set-Cookie: a=1; path=/\r\nSet-Cookie: b=2; expires=Wed, 01 Jan 2031 00:00:00 GMT\r\n",
       {{"a", "1; path=/"}, {"b", "2; expires=Wed, 01 Jan 2031 00:00:00 GMT"}}},
      {"no cookie", "X-A: 1\r\n", {}},
      {"line without a semicolon", "Set-Cookie: solo=9\r\n", {{"solo", "9"}}},
      {"name ignores case", "set-cookie: c=3;\r\n", {{"c", "3;"}}},
      {"no equals sign", "Set-Cookie: flag\r\n", {{"flag", ""}}},
  };
  for (const CookieCase& c : cases) {
    SCOPED_TRACE(c.name);
    FakeTransport transport;
    const std::string raw = "HTTP/1.1 200 OK\r\n" + c.headerLines + "\r\n";
    transport.answer("/p", [&] {
      HttpResult r = FakeTransport::page("body");
      r.rawHeaders = raw;
      return r;
    }());
    const FetchResult result = fetchPage(transport, "Host.Example:81/p");
    EXPECT_EQ(result.body, "body");
    EXPECT_EQ(result.headers, raw);
    const auto stored = transport.cookies();
    ASSERT_EQ(stored.size(), c.stored.size());
    for (std::size_t i = 0; i < stored.size(); ++i) {
      EXPECT_EQ(stored[i].address, "http://host.example");
      EXPECT_EQ(stored[i].name, c.stored[i].first);
      EXPECT_EQ(stored[i].data, c.stored[i].second);
    }
  }
}

TEST(ResultsTest, OversizedHeaderBlockGivesNoHeadersAndNoCookies) {
  for (const std::size_t size : {kHeaderBuffer - 1, kHeaderBuffer, kHeaderBuffer * 4}) {
    SCOPED_TRACE(size);
    FakeTransport transport;
    HttpResult r = FakeTransport::page("body");
    r.rawHeaders = "HTTP/1.1 200 OK\r\nSet-Cookie: a=1\r\nX-Pad: ";
    r.rawHeaders += std::string(size - r.rawHeaders.size() - 4, 'p') + "\r\n\r\n";
    ASSERT_EQ(r.rawHeaders.size(), size);
    transport.setHandler([&](const HttpRequest&) { return r; });
    const FetchResult result = fetchPage(transport, "h/");
    EXPECT_EQ(result.body, "body");
    const bool fits = size < kHeaderBuffer;
    EXPECT_EQ(result.headers.empty(), !fits);
    EXPECT_EQ(transport.cookies().size(), fits ? 1u : 0u);
  }
}

TEST(ResultsTest, BodyIsCutAtTheLimit) {
  FakeTransport transport;
  transport.setHandler([](const HttpRequest&) { return FakeTransport::page(std::string(kBodyLimit + 5000, 'x')); });
  EXPECT_EQ(fetchPage(transport, "h/").body.size(), kBodyLimit);
}

TEST(ResultsTest, UnopenedRequestGivesEmptyResults) {
  FakeTransport transport;  // no handler: every request fails to open
  const FetchResult result = fetchPage(transport, "h/");
  EXPECT_EQ(result.end, FetchEnd::Failed);
  EXPECT_EQ(result.body, "");
  EXPECT_EQ(result.headers, "");
}

TEST(ResultsTest, ErrorPageIsTheBody) {
  FakeTransport transport;
  HttpResult r = FakeTransport::page("<h1>404</h1>");
  r.rawHeaders = "HTTP/1.1 404 Not Found\r\n\r\n";
  transport.answer("/missing", r);
  EXPECT_EQ(fetchPage(transport, "h/missing").body, "<h1>404</h1>");
}

// What a caller learns of how the fetch ended: only a whole response with a
// success status and a body is a page worth reading.
TEST(ResultsTest, EndTellsAPageFromAFailure) {
  auto with = [](HttpResult r, auto change) {
    change(r);
    return r;
  };
  const struct {
    const char* name;
    HttpResult answer;
    bool answered;
    int status;
    bool page;
  } cases[] = {
      {"a page", FakeTransport::page("<html>rows</html>"), true, 200, true},
      {"no answer", HttpResult{}, false, 0, false},
      {"error status",
       with(FakeTransport::page("<h1>500</h1>"),
            [](HttpResult& r) { r.rawHeaders = "HTTP/1.1 500 Internal Server Error\r\n\r\n"; }),
       true, 500, false},
      {"status from the transport",
       with(FakeTransport::page("x"),
            [](HttpResult& r) {
              r.status = 204;
              r.rawHeaders.clear();
            }),
       true, 204, true},
      {"no status line", with(FakeTransport::page("x"), [](HttpResult& r) { r.rawHeaders = "garbage\r\n"; }), true, 0,
       false},
      {"connection dropped", with(FakeTransport::page("<html>ro"), [](HttpResult& r) { r.complete = false; }), false,
       200, false},
      {"empty body", FakeTransport::page(""), true, 200, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    FakeTransport transport;
    transport.setHandler([&](const HttpRequest&) { return c.answer; });
    const FetchResult result = fetchPage(transport, "h/");
    EXPECT_EQ(result.end, c.answered ? FetchEnd::Answered : FetchEnd::Failed);
    EXPECT_EQ(result.status, c.status);
    EXPECT_EQ(result.gotPage(), c.page);
  }
}

TEST(ResultsTest, StatusOfARawHeaderBlock) {
  const struct {
    const char* headers;
    int status;
  } cases[] = {{"HTTP/1.1 200 OK\r\n", 200}, {"HTTP/1.0 404 Not Found\r\n\r\n", 404},
               {"HTTP/2 503\r\n", 503},      {"HTTP/1.1 20\r\n", 0},
               {"HTTP/1.1 abc\r\n", 0},      {"", 0},
               {"FTP 200\r\n", 0},           {"HTTP/1.1\r\nX: 200\r\n", 0}};
  for (const auto& c : cases) EXPECT_EQ(statusOf(c.headers), c.status) << c.headers;
}

TEST(ResultsTest, BodyComesAsReceived) {
  const std::string received("\xE5\xBC\x80\0tail", 8);
  FakeTransport transport;
  transport.setHandler([&](const HttpRequest&) { return FakeTransport::page(received); });
  EXPECT_EQ(fetchPage(transport, "h/").body, received);
}

TEST(TimeoutTest, ZeroTimesOutAtOnce) {
  FakeTransport transport;
  transport.setSlow(true);
  FetchOptions options;
  options.timeoutSeconds = 0;
  const FetchResult result = fetchPage(transport, "h/", options);
  EXPECT_EQ(result.end, FetchEnd::TimedOut);
  EXPECT_EQ(result.body, "");
  EXPECT_TRUE(transport.requests().empty());
}

TEST(TimeoutTest, SlowServerIsAbandonedAtTheLimit) {
  FakeTransport transport;
  transport.setSlow(true);
  FetchOptions options;
  options.timeoutSeconds = 1;
  const auto start = std::chrono::steady_clock::now();
  const FetchResult result = fetchPage(transport, "h/", options);
  EXPECT_EQ(result.end, FetchEnd::TimedOut);
  EXPECT_FALSE(result.gotPage());
  const auto waited = std::chrono::steady_clock::now() - start;
  EXPECT_GE(waited, std::chrono::milliseconds(1000));
  EXPECT_LT(waited, std::chrono::milliseconds(5000));
  EXPECT_EQ(result.body, "");
  EXPECT_EQ(result.headers, "");
  // The abandoned request was cancelled, not left running.
  EXPECT_TRUE(transport.waitForFinished(1));
}

}  // namespace
}  // namespace zr::web
