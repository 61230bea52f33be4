#pragma once
// The draw list's retrieval from the results portal.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "draws/draw_list.h"
#include "draws/sources.h"
#include "platform/services.h"
#include "ui/form_model.h"
#include "web/fetch.h"

namespace zr::draws {

// A draw row of the results page: group 1 the period, group 2 the number.
inline constexpr std::string_view drawRowPattern = "<tr><td class='gray'>(.*?)</td><td class='red big'>(.*?)</td><td";

// The longest date range a retrieval walks, in days.
inline constexpr long kMaxDays = 366;

// The address in the settings file (key 开奖网站 of section 网络), trimmed
// of blanks, or nothing when the key is missing or empty.
std::optional<std::string> configuredPortal(platform::FileSystem& files);
// The portal's host (and port) as a retrieval asks it: the configured
// address without trailing "/", read anew each time; "127.0.0.1:8080" when
// none is set.
std::string portalHost(platform::FileSystem& files);
// The results page address of one day (a day text, yyyy-mm-dd).
std::string resultsAddress(const std::string& host, const std::string& day);

// One day's results page from a host: how the fetch ended and, when a page
// came, its draws in page order.
struct DayPage {
  web::FetchOutcome outcome;
  bool gotPage = false;
  std::vector<std::string> periods, numbers;
};
// timeoutSeconds: absent, the fetcher's own.
DayPage fetchDayPage(web::HttpTransport& http, const std::string& host, const std::string& day,
                     std::optional<int> timeoutSeconds = std::nullopt);

// One day's page from one source, read: its rows in draw order, each with
// the day it belongs to (a page may list draws of another day).
struct SourcePage {
  web::FetchOutcome outcome;
  bool gotPage = false;  // a whole response with a success status and a body
  std::string text;      // the page as GBK text, as the rows were read from it
  std::vector<std::string> periods, numbers, days;
  std::size_t matched = 0;  // rows the source's template (or the built-in pattern) found
  std::size_t skipped = 0;  // of those, rows whose number did not give five digits
};
// timeoutSeconds: absent, the fetcher's own.
SourcePage fetchSourcePage(web::HttpTransport& http, const ResultsSource& source, const ProxySetting& proxy,
                           const std::string& day, std::optional<int> timeoutSeconds = std::nullopt);

// One results page per day from first to last (both already normalised),
// with each day's outcome. No request is made when a date cannot be read,
// when the last day lies before the first, or when the range is longer than
// kMaxDays.
RetrievedDraws retrieveDraws(platform::Services& svc, const std::string& firstDay, const std::string& lastDay);

// How a refill of the draw list went.
struct Refill {
  bool anyAnswered = false;             // at least one page came
  std::vector<std::string> failedDays;  // pages that did not come
  bool listEmpty = false;               // the list holds no retrieved draw after it
  std::vector<Draw> fresh;              // the draws to announce, in order (monitor only)
};

// Who refills: a plain retrieval (start-up, 手动更新) announces nothing; the
// monitor's refresh takes the draws not yet announced.
enum class RefillBy { Retrieval, Monitor };

// Retrieves the range of the two date boxes and refills the draw list and
// the labels with what came, keeping the list's rows of the days whose pages
// did not. Holds the list's fill lock throughout.
Refill refillDrawList(platform::Services& svc, ui::FormModel& form, DrawList& list, RefillBy by);

// The notice after a refill that found no new draw, or no draw at all.
std::string refillNotice(const Refill& refill);

// The retrieval worker's routine: refills the draw list and the labels.
void refreshDrawList(platform::Services& svc, ui::FormModel& form, DrawList& list);

}  // namespace zr::draws
