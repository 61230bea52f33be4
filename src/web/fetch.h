#pragma once
// The page fetcher: one blocking GET over HTTP(S), with the composed request
// handed to a transport (WinInet on Windows, libcurl elsewhere).
#include <optional>
#include <string>

namespace zr::web {

class HttpTransport;

// How a fetch ended.
enum class FetchEnd {
  Answered,  // a whole response came in time
  TimedOut,  // the time-out passed first
  Failed,    // no whole response: no address, nothing reached, or the connection dropped
};

struct FetchResult {
  FetchEnd end = FetchEnd::Failed;
  int status = 0;       // the response's status code, 0 when unknown
  std::string body;     // as received (an error page too); empty at a time-out
  std::string headers;  // the raw response header block; empty at a time-out

  // A page worth reading: a whole response with a success status and a body.
  bool gotPage() const { return end == FetchEnd::Answered && status >= 200 && status < 300 && !body.empty(); }
};

struct FetchOptions {
  std::optional<std::string> proxy;  // host:port; empty or absent: see systemProxy
  // Without a proxy given: true takes the system's proxy settings (WinInet's
  // preconfigured ones, as browsers use them; libcurl's environment), false
  // connects directly.
  bool systemProxy = false;
  std::optional<int> timeoutSeconds;  // absent: 60
};

// The request runs on a thread of its own; at the time-out the call returns
// at once and the request is cancelled, so the transport must outlive every
// request (the system's transport lives as long as the process). Cookies a
// response sets go to the transport's store, which later requests to the
// same host send.
FetchResult fetchPage(HttpTransport& transport, const std::string& address, const FetchOptions& options = {});

}  // namespace zr::web
