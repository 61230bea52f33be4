#pragma once
// The draw list's retrieval from the results portal.
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "draws/draw_list.h"
#include "draws/history.h"
#include "draws/sources.h"
#include "platform/services.h"
#include "text/dates.h"
#include "ui/form_model.h"
#include "web/fetch.h"

namespace zr::draws {

// A draw row of the built-in source's results page: group 1 the period,
// group 2 the number.
inline constexpr std::string_view drawRowPattern = "<tr><td class='gray'>(.*?)</td><td class='red big'>(.*?)</td><td";

// The longest date range a retrieval walks, in days.
inline constexpr long kMaxDays = 366;

// The built-in source's results page address of one day (a day text, yyyy-mm-dd).
std::string resultsAddress(const std::string& host, const std::string& day);

// The days of a range (both ends normalised), complete before the first
// request; empty when a date cannot be read, when the last day lies before
// the first, or when the range is longer than kMaxDays.
std::vector<std::string> dayList(const std::string& firstDay, const std::string& lastDay);

// One day's page from one source, read: its rows in draw order, each with
// the day it belongs to (a page may list draws of another day).
struct SourcePage {
  web::FetchEnd end = web::FetchEnd::Failed;  // how the fetch ended
  int status = 0;                             // the response's status code, 0 when unknown
  bool gotPage = false;                       // a whole response with a success status and a body
  std::string text;                           // the page as GBK text, as the rows were read from it
  std::vector<std::string> periods, numbers, days;
  std::size_t matched = 0;  // rows the source's template (or the built-in pattern) found
  std::size_t skipped = 0;  // of those, rows whose number did not give five digits
  // Rows of a lottery other than the built-in one whose period lies beyond
  // its day (each "day period"); they are not among the rows above.
  std::vector<std::pair<std::string, std::string>> outside;
};
// timeoutSeconds: absent, the fetcher's own. The periods of a source of
// another lottery than the built-in one are written with its digits.
SourcePage fetchSourcePage(web::HttpTransport& http, const ResultsSource& source, const ProxySetting& proxy,
                           const std::string& day, std::optional<int> timeoutSeconds = std::nullopt,
                           const shell::Lottery& lottery = shell::builtInLottery());

// How a retrieval asks its sources.
struct RetrievalOptions {
  // The source asked first for each day (an index into the sources asked);
  // the others follow in their order. The monitor starts with the one that
  // answered it last.
  int firstSource = 0;
  // How many draws the list holds of a day: a page with fewer did not come
  // whole, and the day is asked of the next source.
  std::function<std::size_t(const std::string& day)> held;
  std::optional<int> timeoutSeconds;  // absent: the fetcher's own
};

// One page a day from the sources in order: a day whose page did not come
// whole, or came without a draw for a day already past, is asked of the next
// source. A source that does not answer at all is asked last for the later
// days of the same retrieval. The draws of one day always come from
// one source; rows a page gives for another day of the range join that
// day's when the same source gave it. today: the local date.
RetrievedDraws retrieveDays(web::HttpTransport& http, const std::vector<ResultsSource>& sources,
                            const ProxySetting& proxy, const std::vector<std::string>& days, const text::Date& today,
                            const RetrievalOptions& options = {},
                            const shell::Lottery& lottery = shell::builtInLottery());

// The names of the sources other than the first that gave a day, in order.
std::vector<std::string> otherSourcesUsed(const RetrievedDraws& draws);
// The source that gave the last day of the retrieval, -1 when none did.
int lastDaySource(const RetrievedDraws& draws);

// One results page per day from first to last (both already normalised),
// from the sources of the settings file, with each day's outcome. No request
// is made when the range cannot be walked (dayList).
RetrievedDraws retrieveDraws(platform::Services& svc, const std::string& firstDay, const std::string& lastDay,
                             const RetrievalOptions& options = {});
// The same for a list of days (dayList's).
RetrievedDraws retrieveDraws(platform::Services& svc, const std::vector<std::string>& days,
                             const RetrievalOptions& options = {});
// The same with the sources the program's settings give as they stand now.
RetrievedDraws retrieveDraws(platform::Services& svc, NetworkSettingsFile& network, const std::string& firstDay,
                             const std::string& lastDay, const RetrievalOptions& options = {});
RetrievedDraws retrieveDraws(platform::Services& svc, NetworkSettingsFile& network,
                             const std::vector<std::string>& days, const RetrievalOptions& options = {});

// The same with the history behind the list: a past day it holds whole is
// taken from it (as a page that came, from no source) and not asked.
RetrievedDraws retrieveDraws(platform::Services& svc, NetworkSettingsFile& network, const History* history,
                             const std::vector<std::string>& days, const RetrievalOptions& options = {});

// How a refill of the draw list went.
struct Refill {
  bool anyAnswered = false;               // at least one page came
  std::vector<std::string> failedDays;    // pages that did not come
  bool listEmpty = false;                 // the list holds no retrieved draw after it
  std::vector<Draw> fresh;                // the draws to announce, in order (monitor only)
  std::vector<std::string> otherSources;  // sources other than the first that gave days
  int lastSource = -1;                    // the source that gave the last day
  std::vector<HistoryDraw> disagreeing;   // draws a site gave otherwise than the history keeps them, not said before
  bool historyFailed = false;             // the history file failed, not said before
  // Rows beyond the lottery's day that were not said before ("day period").
  std::vector<std::pair<std::string, std::string>> outside;
  int drawsPerDay = 120;
};

// Who refills: a plain retrieval (start-up, 手动更新) announces nothing; the
// monitor's refresh takes the draws not yet announced.
enum class RefillBy { Retrieval, Monitor };

// Retrieves the range of the two date boxes and refills the draw list and
// the labels with what came, keeping the list's rows of the days whose pages
// did not. With a history behind the list, a past day it holds whole is not
// asked again, what the sites give is added to it, and the list shows the
// history's days of the range. Holds the list's fill lock throughout.
Refill refillDrawList(platform::Services& svc, NetworkSettingsFile& network, ui::FormModel& form, DrawList& list,
                      RefillBy by, const RetrievalOptions& options = {});

// The notice after a refill that found no new draw, or no draw at all, with
// the sources other than the first that gave days.
std::string refillNotice(const Refill& refill);

// The retrieval worker's routine: refills the draw list and the labels.
void refreshDrawList(platform::Services& svc, NetworkSettingsFile& network, ui::FormModel& form, DrawList& list);

// The history's days of the date boxes' range that hold draws, in order;
// none when the range cannot be walked (dayList).
std::vector<DayDraws> historyOfRange(const History& history, const DayRange& range);

// Start-up: reads the history behind the list and shows its draws of the
// date boxes' range at once, before any site is asked. They count as
// announced. The notice says when the history file cannot be read.
void showHistory(ui::FormModel& form, DrawList& list);

}  // namespace zr::draws
