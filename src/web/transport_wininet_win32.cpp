// The WinInet transport. A request is cancelled by closing its handles from
// the cancelling thread, which makes a blocked WinInet call return.
#include <windows.h>
#include <wininet.h>

#include <mutex>
#include <string>

#include "web/transport.h"

namespace zr::web {
namespace {

// The three handles of one request, closed once: by the request itself when
// it ends, or by a cancellation while it runs.
class Handles {
 public:
  // Keeps an opened handle; false (and the handle closed) once cancelled.
  bool keep(HINTERNET& slot, HINTERNET handle) {
    std::lock_guard lock(mutex_);
    if (closed_) {
      if (handle) InternetCloseHandle(handle);
      return false;
    }
    slot = handle;
    return handle != nullptr;
  }
  void closeAll() {
    std::lock_guard lock(mutex_);
    closed_ = true;
    for (HINTERNET* h : {&request, &connection, &root}) {
      if (*h) InternetCloseHandle(*h);
      *h = nullptr;
    }
  }
  bool closed() {
    std::lock_guard lock(mutex_);
    return closed_;
  }

  HINTERNET root = nullptr, connection = nullptr, request = nullptr;

 private:
  std::mutex mutex_;
  bool closed_ = false;
};

// The session with the request's proxy choice. A given proxy carries http
// and https pages, and loopback addresses too, which WinInet would otherwise
// leave out of it; the system's settings are the preconfigured ones that
// browsers use.
HINTERNET openSession(const HttpRequest& r) {
  if (!r.proxy.empty()) {
    const std::string list = "http=" + r.proxy + " https=" + r.proxy;
    return InternetOpenA(r.agent.c_str(), INTERNET_OPEN_TYPE_PROXY, list.c_str(), "<-loopback>", 0);
  }
  const DWORD access = r.systemProxy ? INTERNET_OPEN_TYPE_PRECONFIG : INTERNET_OPEN_TYPE_DIRECT;
  return InternetOpenA(r.agent.c_str(), access, nullptr, nullptr, 0);
}

class WinInetTransport : public HttpTransport {
 public:
  HttpResult perform(const HttpRequest& r, CancelToken& cancel) override {
    HttpResult result;
    Handles handles;
    CancelRegistration abort(cancel, [&handles] { handles.closeAll(); });

    HINTERNET root = openSession(r);
    if (!handles.keep(handles.root, root)) return finish(handles, result);
    HINTERNET connection =
        InternetConnectA(root, r.host.c_str(), static_cast<INTERNET_PORT>(r.port), "", "", INTERNET_SERVICE_HTTP, 0, 0);
    if (!handles.keep(handles.connection, connection)) return finish(handles, result);
    HINTERNET request = HttpOpenRequestA(connection, "GET", r.path.c_str(), "HTTP/1.1", nullptr, nullptr, r.flags, 0);
    if (!handles.keep(handles.request, request)) return finish(handles, result);
    result.opened = true;

    const BOOL sent = HttpSendRequestA(request, r.headers.c_str(), static_cast<DWORD>(r.headers.size()), nullptr, 0);

    char buffer[kReadChunk];
    bool ended = false;  // the body was read to its end, or to the limit
    while (!handles.closed()) {
      if (result.body.size() >= kBodyLimit) {
        ended = true;
        break;
      }
      DWORD read = 0;
      if (!InternetReadFile(request, buffer, sizeof buffer, &read)) break;
      if (read == 0) {
        ended = true;
        break;
      }
      const std::size_t room = kBodyLimit - result.body.size();
      result.body.append(buffer, read < room ? read : room);
    }
    result.complete = sent && ended && !handles.closed();

    if (!handles.closed()) {
      char headers[kHeaderBuffer];
      DWORD size = sizeof headers;
      if (HttpQueryInfoA(request, HTTP_QUERY_RAW_HEADERS_CRLF, headers, &size, nullptr)) {
        result.rawHeaders.assign(headers, size < sizeof headers ? size : 0);
      }
      DWORD status = 0;
      DWORD statusSize = sizeof status;
      if (HttpQueryInfoA(request, HTTP_QUERY_STATUS_CODE | HTTP_QUERY_FLAG_NUMBER, &status, &statusSize, nullptr)) {
        result.status = static_cast<int>(status);
      }
      // A connection that drops before the body the headers announced has
      // come ends the read as if the body were whole.
      DWORD length = 0;
      DWORD lengthSize = sizeof length;
      if (result.complete && result.body.size() < kBodyLimit &&
          HttpQueryInfoA(request, HTTP_QUERY_CONTENT_LENGTH | HTTP_QUERY_FLAG_NUMBER, &length, &lengthSize, nullptr) &&
          result.body.size() < length) {
        result.complete = false;
      }
    }
    return finish(handles, result);
  }

  void storeCookie(const std::string& address, const std::string& name, const std::string& data) override {
    InternetSetCookieA(address.c_str(), name.c_str(), data.c_str());
  }

 private:
  static HttpResult finish(Handles& handles, HttpResult& result) {
    handles.closeAll();
    return std::move(result);
  }
};

}  // namespace

std::unique_ptr<HttpTransport> makeSystemTransport() { return std::make_unique<WinInetTransport>(); }

}  // namespace zr::web
