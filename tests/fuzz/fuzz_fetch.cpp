// The page fetcher's handling of whatever a server sends: any header block
// (Set-Cookie lines among others), any body, any address and time-out of the
// caller, through the scripted transport. The result and the cookies stored
// must follow from the response, and the request from the address.
#include <fuzzer/FuzzedDataProvider.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "fuzz_check.h"
#include "text/bytes.h"
#include "web/fake_transport.h"
#include "web/fetch.h"

namespace {

using zr::web::FakeTransport;
using zr::web::FetchEnd;
using zr::web::FetchOptions;
using zr::web::HttpResult;

std::string lowered(std::string_view text) {
  std::string out(text);
  for (char& c : out) c = (c >= 'A' && c <= 'Z') ? static_cast<char>(c + 32) : c;
  return out;
}

void checkRequest(const zr::web::HttpRequest& request, const std::string& address) {
  // The scheme in any letter case: "HTTPS://host" names its scheme too.
  const std::string scheme = lowered(std::string_view(request.address).substr(0, 8));
  FUZZ_CHECK(scheme.starts_with("http://") || scheme.starts_with("https://"));
  FUZZ_CHECK(request.address.ends_with(address));
  FUZZ_CHECK(lowered(request.host) == request.host);
  FUZZ_CHECK(request.host.find_first_of("/:") == std::string::npos);
  FUZZ_CHECK(request.path.starts_with("/"));
  if (request.secure) FUZZ_CHECK(request.port == 443);
  FUZZ_CHECK(request.headers.ends_with("Accept-Language: zh-cn\r\n"));
}

// Every cookie stored is cut from a Set-Cookie line of the header block.
void checkCookies(const std::string& headers, const std::string& host,
                  const std::vector<FakeTransport::StoredCookie>& stored) {
  if (lowered(headers).find("set-cookie: ") == std::string::npos) FUZZ_CHECK(stored.empty());
  for (const auto& cookie : stored) {
    FUZZ_CHECK(cookie.address == "http://" + host);
    FUZZ_CHECK(cookie.name.find('=') == std::string::npos);
    const std::string line = cookie.data.empty() && headers.find(cookie.name + "=") == std::string::npos
                                 ? cookie.name
                                 : cookie.name + "=" + cookie.data;
    FUZZ_CHECK(headers.find(line) != std::string::npos);
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  FuzzedDataProvider input(data, size);
  const std::string address = input.ConsumeRandomLengthString(64);
  FetchOptions options;
  // Some limits pass before any answer; the others are long enough for the double.
  if (input.ConsumeBool()) options.timeoutSeconds = input.ConsumeIntegralInRange(-2, 120);

  HttpResult response;
  response.opened = input.ConsumeIntegralInRange(0, 7) != 0;
  response.rawHeaders = input.ConsumeRandomLengthString(3000);
  if (input.ConsumeBool()) response.rawHeaders = "HTTP/1.1 200 OK\r\n" + response.rawHeaders + "\r\n";
  // The body as the chunks of a read; a marker stands for one longer than the limit.
  const int chunks = input.ConsumeIntegralInRange(0, 4);
  for (int i = 0; i < chunks; ++i) response.body += input.ConsumeRandomLengthString(2048);
  response.body += input.ConsumeRemainingBytesAsString();
  if (response.body == "<huge>") {
    response.body.resize(zr::web::kBodyLimit + 1, 'x');
  }

  FakeTransport transport;
  transport.setHandler([&](const zr::web::HttpRequest&) { return response; });
  const zr::web::FetchResult result = zr::web::fetchPage(transport, address, options);

  const auto requests = transport.requests();
  if (zr::text::trim(address).empty()) {
    FUZZ_CHECK(result.end == FetchEnd::Failed && result.body.empty() && requests.empty());
    return 0;
  }
  if (options.timeoutSeconds && *options.timeoutSeconds <= 0) {
    FUZZ_CHECK(result.end == FetchEnd::TimedOut && requests.empty());
    FUZZ_CHECK(result.body.empty() && result.headers.empty());
    return 0;
  }
  FUZZ_CHECK(requests.size() == 1);
  checkRequest(requests[0], address);

  const bool fits = response.rawHeaders.size() < zr::web::kHeaderBuffer;
  const std::string headers = response.opened && fits ? response.rawHeaders : std::string();
  FUZZ_CHECK(result.headers == headers);
  checkCookies(headers, requests[0].host, transport.cookies());

  const std::string body = response.opened ? response.body.substr(0, zr::web::kBodyLimit) : std::string();
  FUZZ_CHECK(result.body == body);
  FUZZ_CHECK((result.end == FetchEnd::Answered) == (response.opened && response.complete));
  return 0;
}
