/*
 * Turns an exchange record into a transport request and the transport's answer into an exchange
 * result. composeRequest derives scheme, host, path, port, flags and header text from the address;
 * runExchange sends that request, bounds the body and header sizes, takes the status code, and
 * passes each Set-Cookie line through eachCookie to the transport's cookie store.
 */
#include "web/request.h"

#include <algorithm>

#include "text/bytes.h"
#include "web/address.h"

namespace zr::web {

const char* const kDefaultAgent =
    "Mozilla/4.0 (compatible; MSIE 6.0; Windows NT 5.1; SV1; .NET CLR 2.0.50727; .NET CLR 3.0.04506.648; .NET CLR "
    "3.5.21022)";
const char* const kAcceptLine =
    "Accept: image/gif, image/bmp, image/x-xbitmap, image/jpeg, image/pjpeg, application/x-shockwave-flash, "
    "application/vnd.ms-excel, application/vnd.ms-powerpoint, application/msword, */*\r\n";

std::string completeHeaders(const ExchangeRecord& record) {
  return kAcceptLine + ("Referer: " + record.address + "\r\n") + "Accept-Language: zh-cn\r\n";
}

std::uint32_t requestFlags(bool secure) {
  return kFlagReload | kFlagNeedFile | (secure ? kFlagSecure : kFlagIgnoreRedirectToHttps);
}

HttpRequest composeRequest(const ExchangeRecord& record) {
  HttpRequest request;
  request.address = record.address;
  // Only the scheme decides: "https://" further on, in a query say, does not.
  request.secure = isSecure(record.address);
  request.host = hostOf(record.address);
  request.path = pathOf(record.address);
  // A secure address always uses port 443, whatever port the address names.
  request.port = request.secure ? 443 : portOf(record.address);
  request.agent = kDefaultAgent;
  request.proxy = record.proxy;
  request.systemProxy = record.systemProxy;
  request.flags = requestFlags(request.secure);
  request.headers = completeHeaders(record);
  return request;
}

void eachCookie(const std::string& rawHeaders,
                const std::function<void(const std::string& name, const std::string& data)>& store) {
  static const std::string kMarker = "Set-Cookie: ";
  // A header block with no marker at all skips splitting it into lines.
  if (text::findText(rawHeaders, kMarker, 1, true) <= 0) return;
  for (const std::string& line : text::split(rawHeaders, "\r\n")) {
    if (text::findText(line, kMarker, 1, true) <= 0) continue;
    const std::string cookie = line.substr(std::min(line.size(), kMarker.size()));
    const std::size_t eq = cookie.find('=');
    if (eq == std::string::npos) {
      store(cookie, std::string());
    } else {
      store(cookie.substr(0, eq), cookie.substr(eq + 1));
    }
  }
}

int statusOf(const std::string& rawHeaders) {
  if (!rawHeaders.starts_with("HTTP/")) return 0;
  const std::size_t blank = rawHeaders.find(' ');
  // The first space must lie on the status line; if there is no line break, find returns npos and
  // any space passes.
  if (blank == std::string::npos || blank > rawHeaders.find("\r\n")) return 0;
  int status = 0;
  // Reads at most the three bytes after the space: "HTTP/1.1 200 OK" has its space at 8, so 9..11
  // give 200. A non-digit yields 0, and so does a shorter result, because it stays below 100.
  for (std::size_t i = blank + 1; i < rawHeaders.size() && i < blank + 4; ++i) {
    const char c = rawHeaders[i];
    if (c < '0' || c > '9') return 0;
    status = status * 10 + (c - '0');
  }
  return status >= 100 ? status : 0;
}

ExchangeResult runExchange(HttpTransport& transport, const ExchangeRecord& record, CancelToken& cancel) {
  const HttpRequest request = composeRequest(record);
  HttpResult received = transport.perform(request, cancel);
  ExchangeResult result;
  // An unopened request gives a default result: not answered, status 0, empty body and headers.
  if (!received.opened) return result;
  if (received.body.size() > kBodyLimit) received.body.resize(kBodyLimit);
  // An oversized header block is dropped whole, so no cookies are stored and the status comes only
  // from the transport.
  if (received.rawHeaders.size() >= kHeaderBuffer) received.rawHeaders.clear();
  result.status = received.status != 0 ? received.status : statusOf(received.rawHeaders);
  result.answered = received.complete;
  result.body = std::move(received.body);
  result.rawHeaders = std::move(received.rawHeaders);
  const std::string cookieAddress = "http://" + request.host;
  eachCookie(result.rawHeaders, [&](const std::string& name, const std::string& data) {
    // An abandoned request leaves nothing behind, not even its cookies.
    if (!cancel.cancelled()) transport.storeCookie(cookieAddress, name, data);
  });
  return result;
}

}  // namespace zr::web
