#include "draws/retrieval.h"

#include <algorithm>
#include <iterator>
#include <mutex>

#include "shell/app.h"
#include "shell/ini_file.h"
#include "shell/messages.h"
#include "shell/paths.h"
#include "text/bytes.h"
#include "text/dates.h"
#include "text/gbk.h"
#include "web/fetch.h"
#include "web/pattern.h"

namespace zr::draws {
namespace {

const char* const kDefaultHost = "127.0.0.1:8080";

// The days of the range, complete before the first request; empty when the
// range cannot be walked.
std::vector<std::string> dayList(const std::string& firstDay, const std::string& lastDay) {
  std::vector<std::string> days;
  const auto first = text::parseDate(firstDay);
  const auto last = text::parseDate(lastDay);
  if (!first || !last) return days;
  const long count = text::daysBetween(*first, *last) + 1;
  if (count < 1 || count > kMaxDays) return days;
  for (long i = 0; i < count; ++i) days.push_back(text::dayText(text::addDays(*first, static_cast<int>(i))));
  return days;
}

enum class Range { Fine, BadDate, TooLong };

Range checkRange(const std::string& firstDay, const std::string& lastDay) {
  const auto first = text::parseDate(firstDay);
  const auto last = text::parseDate(lastDay);
  if (!first || !last) return Range::BadDate;
  if (text::daysBetween(*first, *last) + 1 > kMaxDays) return Range::TooLong;
  return Range::Fine;
}

}  // namespace

std::optional<std::string> configuredPortal(platform::FileSystem& files) {
  const auto bytes = files.readFile(shell::settingsFilePath());
  if (!bytes) return std::nullopt;
  auto value = shell::IniFile::parse(*bytes).get(GBK("网络"), GBK("开奖网站"));
  if (!value) return std::nullopt;
  std::string address = text::trim(*value);
  if (address.empty()) return std::nullopt;
  return address;
}

std::string portalHost(platform::FileSystem& files) {
  std::string host = configuredPortal(files).value_or("");
  while (!host.empty() && host.back() == '/') host.pop_back();
  return host.empty() ? kDefaultHost : host;
}

std::string resultsAddress(const std::string& host, const std::string& day) {
  return host + "/kaijiang/kaijiang?lotId=255401&spanType=2&span=" + day + "_" + day;
}

DayPage fetchDayPage(web::HttpTransport& http, const std::string& host, const std::string& day,
                     std::optional<int> timeoutSeconds) {
  DayPage page;
  web::FetchOptions options;
  options.outcome = &page.outcome;
  options.timeoutSeconds = timeoutSeconds;
  const std::string bytes = web::fetchPage(http, resultsAddress(host, day), options);
  page.gotPage = page.outcome.gotPage(bytes);
  // An error page or a time-out message holds no draw worth reading.
  if (page.gotPage) {
    web::PatternExtractor extractor;
    extractor.create(std::string(drawRowPattern), bytes.substr(0, bytes.find('\0')));
    const int count = extractor.matchCount();
    for (int k = 1; k <= count; ++k) {
      page.periods.push_back(extractor.subMatchText(k, 1));
      page.numbers.push_back(extractor.subMatchText(k, 2));
    }
  }
  return page;
}

RetrievedDraws retrieveDraws(platform::Services& svc, const std::string& firstDay, const std::string& lastDay) {
  RetrievedDraws draws;
  const std::vector<std::string> days = dayList(firstDay, lastDay);
  if (days.empty()) return draws;
  const std::string host = portalHost(svc.files);
  for (const std::string& day : days) {
    DayPage page = fetchDayPage(svc.http, host, day);
    RetrievedDay result{day, page.gotPage, draws.periods.size(), page.periods.size()};
    std::move(page.periods.begin(), page.periods.end(), std::back_inserter(draws.periods));
    std::move(page.numbers.begin(), page.numbers.end(), std::back_inserter(draws.numbers));
    draws.days.push_back(std::move(result));
  }
  return draws;
}

Refill refillDrawList(platform::Services& svc, ui::FormModel& form, DrawList& list, RefillBy by) {
  std::lock_guard fill(list.fillMutex());
  const RetrievedDraws fetched = retrieveDraws(svc, text::normaliseDate(form.text(mf::编辑框_日期_左)),
                                               text::normaliseDate(form.text(mf::编辑框_日期_右)));
  const std::vector<DayDraws> held = list.days();
  Merge merge = mergeRetrieval(held, fetched);
  Refill refill;
  refill.anyAnswered = merge.anyAnswered;
  refill.failedDays = std::move(merge.failedDays);
  refill.listEmpty = !latestOf(merge.days);
  // A retrieval in which no page came leaves the list and the labels alone.
  if (merge.anyAnswered) list.show(form, std::move(merge.days));
  if (by == RefillBy::Monitor) {
    refill.fresh = list.claimUnannounced();
  } else {
    list.markBaseline();
  }
  return refill;
}

std::string refillNotice(const Refill& refill) {
  if (!refill.anyAnswered || (refill.listEmpty && refill.failedDays.empty())) return msg::noDrawRetrieved();
  if (!refill.failedDays.empty()) return failedDaysNotice(refill.failedDays);
  return msg::retrievalDone();
}

void refreshDrawList(platform::Services& svc, ui::FormModel& form, DrawList& list) {
  form.setStatus(shell::kNoticePart, msg::fetchingDraws());
  form.setEnabled(mf::按钮_手动更新, false);

  const std::string firstDay = text::normaliseDate(form.text(mf::编辑框_日期_左));
  const std::string lastDay = text::normaliseDate(form.text(mf::编辑框_日期_右));
  // A range that cannot be walked makes no request and leaves the list as it is.
  const Range range = checkRange(firstDay, lastDay);
  if (range != Range::Fine) {
    form.setStatus(shell::kNoticePart, range == Range::BadDate ? msg::badDateFormat() : msg::dateRangeTooLong());
  } else {
    // The list is kept until the pages have come: a request that fails never
    // empties it.
    form.setStatus(shell::kNoticePart, refillNotice(refillDrawList(svc, form, list, RefillBy::Retrieval)));
  }
  form.setEnabled(mf::按钮_手动更新, true);
}

}  // namespace zr::draws
