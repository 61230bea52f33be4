#include <cstdlib>
#include <optional>
#include <string>

#include "web/transport_cases.h"

// libcurl's own side: the system's proxy settings are its environment.
namespace zr::web {
namespace {

// Sets (or, with no value, removes) an environment variable for a test's
// length and puts the old value back afterwards. Only while no request runs:
// libcurl reads the environment on the request's thread.
class ScopedVariable {
 public:
  ScopedVariable(const char* name, const std::optional<std::string>& value) : name_(name) {
    if (const char* old = std::getenv(name)) old_ = old;  // NOLINT(concurrency-mt-unsafe)
    set(value);
  }
  ~ScopedVariable() { set(old_); }
  ScopedVariable(const ScopedVariable&) = delete;
  ScopedVariable& operator=(const ScopedVariable&) = delete;

 private:
  void set(const std::optional<std::string>& value) const {
    if (value) {
      setenv(name_, value->c_str(), 1);  // NOLINT(concurrency-mt-unsafe)
    } else {
      unsetenv(name_);  // NOLINT(concurrency-mt-unsafe)
    }
  }
  const char* name_;
  std::optional<std::string> old_;
};

TEST(ProxyTest, ChoiceAgainstTheEnvironment) {
  enum Reached { Site, EnvProxy, GivenProxy };
  const struct {
    const char* name;
    bool givenProxy;
    bool systemProxy;
    const char* noProxy;  // the environment's no_proxy, or none
    Reached reached;
  } cases[] = {
      {"system's settings take the environment's proxy", false, true, nullptr, EnvProxy},
      {"system's settings keep no_proxy", false, true, "127.0.0.1", Site},
      {"direct despite the environment", false, false, nullptr, Site},
      {"given proxy rather than the environment's", true, false, nullptr, GivenProxy},
      {"given proxy before the system's settings", true, true, nullptr, GivenProxy},
      {"given proxy despite no_proxy", true, false, "127.0.0.1", GivenProxy},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    SiteAndProxy servers;
    LoopbackServer envProxy([](const std::string&) { return LoopbackServer::response("200 OK", "env proxy"); });
    const ScopedVariable httpProxy("http_proxy", "http://" + servers.hostPort(envProxy));
    const ScopedVariable noProxy("no_proxy", c.noProxy ? std::optional<std::string>(c.noProxy) : std::nullopt);
    const ScopedVariable upperNoProxy("NO_PROXY", std::nullopt);
    FetchOptions options;
    if (c.givenProxy) options.proxy = servers.hostPort(servers.proxy);
    options.systemProxy = c.systemProxy;
    const std::string body = fetchPage(systemTransport(), servers.site.url("/draws"), options).body;

    const char* const bodies[] = {"site", "env proxy", "proxy"};
    EXPECT_EQ(body, bodies[c.reached]);
    EXPECT_EQ(firstRequestLine(servers.site), c.reached == Site ? "GET /draws HTTP/1.1" : "");
    EXPECT_EQ(firstRequestLine(envProxy), c.reached == EnvProxy ? servers.proxiedLine() : "");
    EXPECT_EQ(firstRequestLine(servers.proxy), c.reached == GivenProxy ? servers.proxiedLine() : "");
  }
}

}  // namespace
}  // namespace zr::web
