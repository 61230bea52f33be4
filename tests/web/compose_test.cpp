// The request a fetch composes, as the transport receives it.
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "web/fake_transport.h"
#include "web/fetch.h"
#include "web/request.h"

namespace zr::web {
namespace {

const std::string kAccept = kAcceptLine;
constexpr std::uint32_t kPlainFlags = kFlagReload | kFlagNeedFile | kFlagIgnoreRedirectToHttps;

struct ComposeCase {
  const char* name;
  std::string address;
  FetchOptions options;
  std::string url;  // the completed address
  std::uint32_t flags;
  std::string headers;
  int port;
  std::string path;
  std::string proxy;
};

TEST(ComposeTest, RequestAsTheTransportGetsIt) {
  const std::string page = "http://127.0.0.1:8080/kaijiang/kaijiang?lotId=255401&spanType=2&span=2014-03-13_2014-03-13";
  const std::string referer = "Referer: " + page + "\r\n";
  const std::string language = "Accept-Language: zh-cn\r\n";
  const std::string onward = page + "&next=https://other.org/";
  FetchOptions viaProxy;
  viaProxy.proxy = "10.0.0.1:3128";

  const std::vector<ComposeCase> cases = {
      {"every option absent",
       page,
       {},
       page,
       kPlainFlags,
       kAccept + referer + language,
       8080,
       "/kaijiang/kaijiang?lotId=255401&spanType=2&span=2014-03-13_2014-03-13",
       ""},
      {"no scheme",
       "example.com/a?b=1",
       {},
       "http://example.com/a?b=1",
       kPlainFlags,
       kAccept + "Referer: http://example.com/a?b=1\r\n" + language,
       80,
       "/a?b=1",
       ""},
      {"no path",
       "http://example.com",
       {},
       "http://example.com",
       kPlainFlags,
       kAccept + "Referer: http://example.com\r\n" + language,
       80,
       "/",
       ""},
      {"secure uses 443",
       "https://example.com:8443/x",
       {},
       "https://example.com:8443/x",
       kFlagReload | kFlagNeedFile | kFlagSecure,
       kAccept + "Referer: https://example.com:8443/x\r\n" + language,
       443,
       "/x",
       ""},
      {"https:// in the query stays plain http",
       onward,
       {},
       onward,
       kPlainFlags,
       kAccept + "Referer: " + onward + "\r\n" + language,
       8080,
       "/kaijiang/kaijiang?lotId=255401&spanType=2&span=2014-03-13_2014-03-13&next=https://other.org/",
       ""},
      {"proxy", page, viaProxy, page, kPlainFlags, kAccept + referer + language, 8080, "", "10.0.0.1:3128"},
  };
  for (const ComposeCase& c : cases) {
    SCOPED_TRACE(c.name);
    FakeTransport transport;
    transport.setHandler([](const HttpRequest&) { return FakeTransport::page("ok"); });
    EXPECT_EQ(fetchPage(transport, c.address, c.options).body, "ok");
    const auto requests = transport.requests();
    ASSERT_EQ(requests.size(), 1u);
    const HttpRequest& r = requests[0];
    EXPECT_EQ(r.address, c.url);
    EXPECT_EQ(r.flags, c.flags);
    EXPECT_EQ(r.agent, kDefaultAgent);
    EXPECT_EQ(r.headers, c.headers);
    EXPECT_EQ(r.port, c.port);
    if (!c.path.empty()) {
      EXPECT_EQ(r.path, c.path);
    }
    EXPECT_EQ(r.proxy, c.proxy);
  }
}

// The proxy choice reaches the transport as given; the transport decides
// that a given proxy goes before the system's settings.
TEST(ComposeTest, ProxyChoiceReachesTheTransport) {
  const struct {
    const char* name;
    std::optional<std::string> proxy;
    bool systemProxy;
  } cases[] = {
      {"direct", std::nullopt, false},
      {"system's settings", std::nullopt, true},
      {"empty proxy text, system's settings", "", true},
      {"given proxy", "10.0.0.1:3128", false},
      {"given proxy and system's settings", "10.0.0.1:3128", true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    FakeTransport transport;
    transport.setHandler([](const HttpRequest&) { return FakeTransport::page("ok"); });
    FetchOptions options;
    options.proxy = c.proxy;
    options.systemProxy = c.systemProxy;
    fetchPage(transport, "http://example.com/", options);
    const auto requests = transport.requests();
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(requests[0].proxy, c.proxy.value_or(""));
    EXPECT_EQ(requests[0].systemProxy, c.systemProxy);
  }
}

// Only an address that begins with "https://", in any letter case, is secure.
TEST(ComposeTest, SecureOnlyByTheScheme) {
  const struct {
    const char* address;
    bool secure;
    const char* host;
    int port;
    const char* path;
  } cases[] = {
      {"https://example.com:8443/x", true, "example.com", 443, "/x"},
      {"HTTPS://Example.com:8443/x", true, "example.com", 443, "/x"},
      {"hTtPs://example.com", true, "example.com", 443, "/"},
      {"http://example.com/go?to=https://other.org/", false, "example.com", 80, "/go?to=https://other.org/"},
      {"http://example.com:8080/HTTPS://other.org/", false, "example.com", 8080, "/HTTPS://other.org/"},
      {"http://example.com/a", false, "example.com", 80, "/a"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.address);
    ExchangeRecord record;
    record.address = c.address;
    const HttpRequest r = composeRequest(record);
    EXPECT_EQ(r.secure, c.secure);
    EXPECT_EQ(r.host, c.host);
    EXPECT_EQ(r.port, c.port);
    EXPECT_EQ(r.path, c.path);
    EXPECT_EQ(r.flags & (kFlagSecure | kFlagIgnoreRedirectToHttps),
              c.secure ? kFlagSecure : kFlagIgnoreRedirectToHttps);
  }
}

TEST(ComposeTest, BlankAddressMakesNoRequest) {
  FakeTransport transport;
  for (const std::string address : {"", "   ", "\xA1\xA1 \xA1\xA1"}) {
    const FetchResult result = fetchPage(transport, address);
    EXPECT_EQ(result.body, "");
    EXPECT_EQ(result.end, FetchEnd::Failed);
  }
  EXPECT_TRUE(transport.requests().empty());
}

}  // namespace
}  // namespace zr::web
