#pragma once
// The request side of a fetch, shared by every transport: the exchange
// record the caller fills, the composition of the request from it, and the
// results taken from the response (body, raw headers, the cookies it sets).
#include <cstdint>
#include <functional>
#include <string>

#include "web/transport.h"

namespace zr::web {

// What the caller hands to the request thread.
struct ExchangeRecord {
  std::string address;  // completed with its scheme
  std::string proxy;
  bool systemProxy = false;
};

// What the request thread gives back.
struct ExchangeResult {
  bool answered = false;  // a whole response came
  int status = 0;         // its status code, 0 when unknown
  std::string body;
  std::string rawHeaders;
};

extern const char* const kDefaultAgent;
extern const char* const kAcceptLine;

// The header text: Accept, Referer (the address) and Accept-Language, in that order.
std::string completeHeaders(const ExchangeRecord& record);
std::uint32_t requestFlags(bool secure);
HttpRequest composeRequest(const ExchangeRecord& record);

// The status code of a raw header block's first line ("HTTP/1.1 200 OK"),
// 0 when it has none.
int statusOf(const std::string& rawHeaders);

// Calls store(name, data) for every "Set-Cookie: " line of a raw header
// block (the name ignores case): name before the first "=", data after it,
// attributes and all.
void eachCookie(const std::string& rawHeaders,
                const std::function<void(const std::string& name, const std::string& data)>& store);

// The request thread's work: performs the request through the transport
// and builds the result, storing the response's cookies unless cancelled.
ExchangeResult runExchange(HttpTransport& transport, const ExchangeRecord& record, CancelToken& cancel);

}  // namespace zr::web
