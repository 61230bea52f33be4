#include "web/fetch.h"

#include <chrono>
#include <memory>
#include <system_error>
#include <thread>

#include "text/bytes.h"
#include "web/address.h"
#include "web/done_event.h"
#include "web/request.h"

namespace zr::web {
namespace {

// Owned jointly by the caller and the request thread, so an abandoned
// request writes into a record that nobody reads any more.
struct Exchange {
  ExchangeRecord record;
  ExchangeResult result;
  CancelToken cancel;
  DoneEvent done;
};

ExchangeRecord fillRecord(const std::string& address, const FetchOptions& options) {
  ExchangeRecord record;
  // "HTTPS://host" names its scheme as much as "https://host" does.
  record.address = schemeLength(address) > 0 ? address : "http://" + address;
  record.proxy = options.proxy.value_or("");
  record.systemProxy = options.systemProxy;
  return record;
}

FetchResult timedOut() {
  FetchResult result;
  result.end = FetchEnd::TimedOut;
  return result;
}

}  // namespace

FetchResult fetchPage(HttpTransport& transport, const std::string& address, const FetchOptions& options) {
  if (text::trim(address).empty()) return {};
  const long long timeoutMs = options.timeoutSeconds ? static_cast<long long>(*options.timeoutSeconds) * 1000 : 60000;
  // A limit of zero (or less) has passed before any answer could come.
  if (timeoutMs <= 0) return timedOut();

  auto exchange = std::make_shared<Exchange>();
  exchange->record = fillRecord(address, options);
  try {
    std::thread([exchange, &transport] {
      exchange->result = runExchange(transport, exchange->record, exchange->cancel);
      exchange->done.set();
    }).detach();
  } catch (const std::system_error&) {
    return {};
  }

  if (!exchange->done.wait(std::chrono::milliseconds(timeoutMs))) {
    exchange->cancel.signal();
    return timedOut();
  }

  ExchangeResult& received = exchange->result;
  FetchResult result;
  result.end = received.answered ? FetchEnd::Answered : FetchEnd::Failed;
  result.status = received.status;
  result.body = std::move(received.body);
  result.headers = std::move(received.rawHeaders);
  return result;
}

}  // namespace zr::web
