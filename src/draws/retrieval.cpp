/*
 * Fetches draw results for a list of days from one or more result sources, and feeds them into the
 * draw list and its history. fetchSourcePage reads one source's page for one day. The built-in
 * source is read with a fixed row pattern; any other source is decoded to GBK, matched with its
 * row template and put into draw order. retrieveDays picks one answer per day across the sources.
 * It lays every day's rows out in flat period and number arrays, and each RetrievedDay marks its
 * slice by first and count. retrieveAround takes past days the history holds whole from the
 * history. refillDrawList, under the list's fill mutex, merges the result, updates the history and
 * the list, and either claims unannounced draws or marks a baseline.
 */
#include "draws/retrieval.h"

#include <algorithm>
#include <cctype>
#include <iterator>
#include <map>
#include <mutex>
#include <set>

#include "draws/row_reading.h"
#include "shell/app.h"
#include "shell/messages.h"
#include "text/bytes.h"
#include "text/dates.h"
#include "text/gbk.h"
#include "web/fetch.h"
#include "web/pattern.h"
#include "web/row_template.h"

namespace zr::draws {
namespace {

enum class Range { Fine, BadDate, TooLong };

// Works on inclusive day counts. A range of one day gives 0 + 1 = 1. A range of kMaxDays + 1 days
// is TooLong.
Range checkRange(const std::string& firstDay, const std::string& lastDay) {
  const auto first = text::parseDate(firstDay);
  const auto last = text::parseDate(lastDay);
  if (!first || !last) return Range::BadDate;
  if (text::daysBetween(*first, *last) + 1 > kMaxDays) return Range::TooLong;
  return Range::Fine;
}

// Only A to Z change, so bytes of GBK characters (all 0x80 or above) pass through untouched.
std::string lowerAscii(std::string_view s) {
  std::string out(s);
  for (char& c : out) {
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  }
  return out;
}

// The charset a Content-Type header or the page's own <meta> names, lower
// case; empty when neither does.
std::string namedCharset(const std::string& headers, const std::string& page) {
  // The header is searched first, so it wins over the page, and only the first 4096 bytes of the
  // page are searched. For example, `text/html; charset="UTF-8"` is lowered, the quote is skipped,
  // and the result is "utf-8".
  for (const std::string& where : {lowerAscii(headers), lowerAscii(std::string_view(page).substr(0, 4096))}) {
    const std::size_t at = where.find("charset=");
    if (at == std::string::npos) continue;
    // 8 is the length of "charset=".
    std::size_t begin = at + 8;
    while (begin < where.size() && (where[begin] == '"' || where[begin] == '\'' || where[begin] == ' ')) ++begin;
    std::size_t end = begin;
    while (end < where.size() &&
           (std::isalnum(static_cast<unsigned char>(where[end])) || where[end] == '-' || where[end] == '_')) {
      ++end;
    }
    // A "charset=" followed by no name falls through to the next place searched.
    if (end > begin) return where.substr(begin, end - begin);
  }
  return {};
}

// Whether bytes are well-formed UTF-8 holding at least one character beyond ASCII.
bool looksUtf8(std::string_view s) {
  bool beyondAscii = false;
  for (std::size_t i = 0; i < s.size();) {
    const auto c = static_cast<unsigned char>(s[i]);
    std::size_t n = 0;
    if (c < 0x80) {
      ++i;
      continue;
    }
    if ((c & 0xE0) == 0xC0 && c >= 0xC2) {
      n = 1;
    } else if ((c & 0xF0) == 0xE0) {
      n = 2;
    } else if ((c & 0xF8) == 0xF0 && c <= 0xF4) {
      n = 3;
    } else {
      return false;
    }
    for (std::size_t k = 1; k <= n; ++k) {
      // A sequence cut off by the end of the text also rejects the whole text.
      if (i + k >= s.size() || (static_cast<unsigned char>(s[i + k]) & 0xC0) != 0x80) return false;
    }
    beyondAscii = true;
    i += n + 1;
  }
  // A purely ASCII page gives false and is kept as it is, which reads the same in GBK.
  return beyondAscii;
}

// The page's bytes as GBK text, ending at the first zero byte.
std::string pageText(const std::string& bytes, PageEncoding encoding, const std::string& headers) {
  // With no zero byte, find gives npos and the whole body is kept.
  const std::string body = bytes.substr(0, bytes.find('\0'));
  bool utf8 = encoding == PageEncoding::Utf8;
  if (encoding == PageEncoding::Auto) {
    const std::string charset = namedCharset(headers, body);
    // Any other named charset, such as gb2312, keeps the bytes unconverted, and the byte sniffing
    // runs only when no charset is named.
    utf8 = charset.empty() ? looksUtf8(body) : (charset == "utf-8" || charset == "utf8");
  }
  return utf8 ? text::utf8ToGbk(body) : body;
}

bool isDigits(std::string_view s) {
  return !s.empty() && std::all_of(s.begin(), s.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// Orders a period text: digits by their value, anything else after them as
// it stands.
bool periodBefore(const std::string& a, const std::string& b) {
  // Leading zeros are dropped and then the length decides, so "0099" comes before "100". An
  // all-zero text becomes empty and sorts first.
  const std::string_view x = std::string_view(a).substr(std::min(a.find_first_not_of('0'), a.size()));
  const std::string_view y = std::string_view(b).substr(std::min(b.find_first_not_of('0'), b.size()));
  if (x.size() != y.size()) return x.size() < y.size();
  return x < y;
}

struct Row {
  std::string day, period, number;
};

// The rows of a page in draw order: by day, and within a day by period
// when every period of the day is a number (a page may list the newest
// first); a period listed twice keeps its first row.
std::vector<Row> inDrawOrder(std::vector<Row> rows) {
  // The map groups the rows by day and visits the days in the string order of their day texts.
  std::map<std::string, std::vector<Row>> byDay;
  for (Row& row : rows) byDay[row.day].push_back(std::move(row));
  std::vector<Row> ordered;
  for (auto& [day, dayRows] : byDay) {
    const bool numbered = std::all_of(dayRows.begin(), dayRows.end(), [](const Row& r) { return isDigits(r.period); });
    if (numbered) {
      // The sort is stable, so periods of equal value keep the order the page gave them.
      std::stable_sort(dayRows.begin(), dayRows.end(),
                       [](const Row& a, const Row& b) { return periodBefore(a.period, b.period); });
    }
    // Duplicates are judged on the exact period text within one day, so the first row listed wins.
    std::set<std::string> seen;
    for (Row& row : dayRows) {
      if (seen.insert(row.period).second) ordered.push_back(std::move(row));
    }
  }
  return ordered;
}

// What one source's page gave for the retrieval's bookkeeping.
struct Answer {
  int source = -1;
  SourcePage page;
  std::size_t ownCount = 0;  // rows for the day asked
};

// A page may hold rows filed under other days, so only the rows of the day asked are counted.
std::size_t rowsOfDay(const SourcePage& page, const std::string& day) {
  return static_cast<std::size_t>(std::count(page.days.begin(), page.days.end(), day));
}

// The order in which a day asks the sources: the first one given, then the
// others in their order.
std::vector<int> askingOrder(int count, int first) {
  std::vector<int> order;
  if (first >= 0 && first < count) order.push_back(first);
  for (int i = 0; i < count; ++i) {
    if (i != first) order.push_back(i);
  }
  return order;
}

}  // namespace

// The day is both the start and the end of the span, so one request covers exactly that day.
std::string resultsAddress(const std::string& host, const std::string& day) {
  return host + "/kaijiang/kaijiang?lotId=255401&spanType=2&span=" + day + "_" + day;
}

std::vector<std::string> dayList(const std::string& firstDay, const std::string& lastDay) {
  std::vector<std::string> days;
  const auto first = text::parseDate(firstDay);
  const auto last = text::parseDate(lastDay);
  if (!first || !last) return days;
  const long count = text::daysBetween(*first, *last) + 1;
  // A last day before the first gives a count below 1, and too long a range gives one above
  // kMaxDays; both return no days rather than a partial list.
  if (count < 1 || count > kMaxDays) return days;
  for (long i = 0; i < count; ++i) days.push_back(text::dayText(text::addDays(*first, static_cast<int>(i))));
  return days;
}

SourcePage fetchSourcePage(web::HttpTransport& http, const ResultsSource& source, const ProxySetting& proxy,
                           const std::string& day, std::optional<int> timeoutSeconds, const shell::Lottery& lottery) {
  SourcePage page;
  web::FetchOptions options;
  options.timeoutSeconds = timeoutSeconds;
  // Given passes its own host and port, System asks for the system's proxy, and any other kind
  // uses neither.
  if (proxy.kind == ProxySetting::Kind::Given) options.proxy = proxy.hostPort;
  options.systemProxy = proxy.kind == ProxySetting::Kind::System;
  const web::FetchResult fetched = web::fetchPage(http, pageAddress(source, day), options);
  page.end = fetched.end;
  page.status = fetched.status;
  page.gotPage = fetched.gotPage();
  // An error page holds no draw worth reading.
  if (!page.gotPage) return page;
  const std::string& bytes = fetched.body;

  // This branch does no charset detection and no number check: every pattern match becomes a row,
  // and each row is filed under the day asked.
  if (source.builtIn) {
    // The built-in source's page is GBK and its rows are taken as they stand.
    page.text = bytes.substr(0, bytes.find('\0'));
    web::PatternExtractor extractor;
    extractor.create(std::string(drawRowPattern), page.text);
    const int count = extractor.matchCount();
    // Match indices start at 1. Sub-match 1 is the period and sub-match 2 is the number.
    for (int k = 1; k <= count; ++k) {
      page.periods.push_back(extractor.subMatchText(k, 1));
      page.numbers.push_back(extractor.subMatchText(k, 2));
      page.days.push_back(day);
    }
    page.matched = page.periods.size();
    return page;
  }

  page.text = pageText(bytes, source.encoding, fetched.headers);
  const web::RowTemplate matcher(source.rowTemplate);
  std::vector<Row> rows;
  for (const web::TemplateRow& found : matcher.rows(page.text)) {
    // matched counts every template row and skipped counts those whose number could not be read.
    // retrieveDays uses skipped > 0 to try another source.
    ++page.matched;
    const auto number = readDrawNumber(found.number);
    if (!number) {
      ++page.skipped;
      continue;
    }
    // The day a row is filed under comes from readPeriod, which is given the asked day, so
    // rowsOfDay and retrieveDays may see rows of other days on this page.
    ReadPeriod period = readPeriod(found.period, day);
    if (!lottery.builtIn) {
      period.period = shell::normalPeriod(lottery, period.period);
      // For a lottery other than the built-in one, a numbered period that falls outside its day is
      // set aside in outside, to be reported, instead of becoming a row. A period that is not a
      // number is kept.
      if (shell::periodNumber(period.period) && !shell::periodInDay(lottery, period.period)) {
        page.outside.emplace_back(period.day, period.period);
        continue;
      }
    }
    rows.push_back({std::move(period.day), std::move(period.period), *number});
  }
  std::vector<Row> ordered = inDrawOrder(std::move(rows));
  for (Row& row : ordered) {
    page.days.push_back(std::move(row.day));
    page.periods.push_back(std::move(row.period));
    page.numbers.push_back(std::move(row.number));
  }
  return page;
}

RetrievedDraws retrieveDays(web::HttpTransport& http, const std::vector<ResultsSource>& sources,
                            const ProxySetting& proxy, const std::vector<std::string>& days, const text::Date& today,
                            const RetrievalOptions& options, const shell::Lottery& lottery) {
  RetrievedDraws draws;
  // The names go in source-index order, so a RetrievedDay's source indexes this list.
  for (const ResultsSource& source : sources) draws.sources.push_back(source.name);
  const std::string todayText = text::dayText(today);
  const int count = static_cast<int>(sources.size());
  std::vector<bool> silent(sources.size(), false);  // did not answer at all: asked last from then on

  std::map<std::string, Answer> chosen;
  for (const std::string& day : days) {
    // held is how many rows the list already has for the day. A page with fewer rows is kept only
    // as a fallback, so a short page does not win while a fuller one may still come.
    const std::size_t held = options.held ? options.held(day) : 0;
    std::optional<Answer> whole, came;
    std::vector<int> order = askingOrder(count, options.firstSource);
    // Sources that were silent for an earlier day move to the end in their existing order. With
    // order 1, 0, 2 and source 1 silent, the order becomes 0, 2, 1.
    std::stable_partition(order.begin(), order.end(),
                          [&silent](int s) { return !silent[static_cast<std::size_t>(s)]; });
    for (int s : order) {
      SourcePage page =
          fetchSourcePage(http, sources[static_cast<std::size_t>(s)], proxy, day, options.timeoutSeconds, lottery);
      // A source is marked silent for any end other than Answered, before its page is judged.
      if (page.end != web::FetchEnd::Answered) silent[static_cast<std::size_t>(s)] = true;
      if (!page.gotPage) continue;
      const std::size_t own = rowsOfDay(page, day);
      Answer answer{s, std::move(page), own};
      if (own < held) {
        if (!came) came = std::move(answer);
        continue;
      }
      // A page with no draw of a day already past, or whose rows could not
      // be read, may be another site's trouble: the next source is asked.
      const bool empty = own == 0 && (day < todayText || answer.page.skipped > 0);
      if (!empty) {
        whole = std::move(answer);
        break;
      }
      // The first empty page is kept, so that it stands for the day when no source does better.
      if (!whole) whole = std::move(answer);
    }
    // A full or empty-but-accepted page beats a short one; with neither, the day stays unanswered.
    if (whole) {
      chosen.emplace(day, std::move(*whole));
    } else if (came) {
      chosen.emplace(day, std::move(*came));
    }
  }
  // Out-of-day periods are reported only from the pages that were chosen.
  for (const auto& [day, answer] : chosen) {
    draws.outside.insert(draws.outside.end(), answer.page.outside.begin(), answer.page.outside.end());
  }

  // Every day's rows, from its own page and from the same source's pages of
  // other days.
  for (const std::string& day : days) {
    // This starts unanswered, with an empty slice at the current end of the arrays and source -1.
    RetrievedDay result{day, false, draws.periods.size(), 0, -1};
    const auto it = chosen.find(day);
    if (it != chosen.end()) {
      result.answered = true;
      result.source = it->second.source;
      std::vector<Row> rows;
      // Rows come from every chosen page of the same source, so a row for this day found on
      // another day's page counts. Pages of other sources are left out, so sources are never mixed
      // within one day.
      for (const auto& [otherDay, answer] : chosen) {
        if (answer.source != result.source) continue;
        const SourcePage& page = answer.page;
        for (std::size_t i = 0; i < page.days.size(); ++i) {
          if (page.days[i] == day) rows.push_back({day, page.periods[i], page.numbers[i]});
        }
        (void)otherDay;
      }
      // The built-in source's rows stay in page order, as the page lists them.
      std::vector<Row> ordered =
          sources[static_cast<std::size_t>(result.source)].builtIn ? std::move(rows) : inDrawOrder(std::move(rows));
      // first was fixed before the push, so first and count together mark this day's slice.
      result.count = ordered.size();
      for (Row& row : ordered) {
        draws.periods.push_back(std::move(row.period));
        draws.numbers.push_back(std::move(row.number));
      }
    }
    draws.days.push_back(std::move(result));
  }
  return draws;
}

std::vector<std::string> otherSourcesUsed(const RetrievedDraws& draws) {
  std::set<int> used;
  for (const RetrievedDay& day : draws.days) {
    // Source 0, the first in the list, is not named, and each other source is named once, in index
    // order.
    if (day.answered && day.source > 0) used.insert(day.source);
  }
  std::vector<std::string> names;
  for (int s : used) {
    if (static_cast<std::size_t>(s) < draws.sources.size()) names.push_back(draws.sources[static_cast<std::size_t>(s)]);
  }
  return names;
}

int lastDaySource(const RetrievedDraws& draws) {
  // Only the last day counts. The monitor asks that source first next time, and -1 makes it fall
  // back to the normal order.
  if (draws.days.empty() || !draws.days.back().answered) return -1;
  return draws.days.back().source;
}

RetrievedDraws retrieveDraws(platform::Services& svc, const std::string& firstDay, const std::string& lastDay,
                             const RetrievalOptions& options) {
  return retrieveDraws(svc, dayList(firstDay, lastDay), options);
}

RetrievedDraws retrieveDraws(platform::Services& svc, const std::vector<std::string>& days,
                             const RetrievalOptions& options) {
  NetworkSettingsFile network(svc.files);
  return retrieveDraws(svc, network, days, options);
}

RetrievedDraws retrieveDraws(platform::Services& svc, NetworkSettingsFile& network, const std::string& firstDay,
                             const std::string& lastDay, const RetrievalOptions& options) {
  return retrieveDraws(svc, network, dayList(firstDay, lastDay), options);
}

RetrievedDraws retrieveDraws(platform::Services& svc, NetworkSettingsFile& network,
                             const std::vector<std::string>& days, const RetrievalOptions& options) {
  // An empty day list returns at once, without reading the network settings.
  if (days.empty()) return {};
  const NetworkSettings settings = network.current();
  return retrieveDays(svc.http, sourcesToAsk(settings), settings.proxy, days, svc.clock.today(), options,
                      settings.lottery);
}

namespace {

// The days of a retrieval, a past day the history holds whole taken from
// it (as a page that came, from no site) and only the others asked.
RetrievedDraws retrieveAround(platform::Services& svc, NetworkSettingsFile& network, const History& history,
                              const std::vector<std::string>& days, const RetrievalOptions& options) {
  const std::string today = text::dayText(svc.clock.today());
  std::vector<std::string> ask;
  for (const std::string& day : days) {
    // Today and later days are always asked, and past days are asked unless the history holds them
    // whole.
    if (day >= today || !history.holdsWhole(day)) ask.push_back(day);
  }
  // When nothing is held, this is a plain retrieval with no merge.
  if (ask.size() == days.size()) return retrieveDraws(svc, network, days, options);
  const RetrievedDraws asked = retrieveDraws(svc, network, ask, options);
  RetrievedDraws all;
  all.sources = asked.sources;
  all.outside = asked.outside;
  // The asked days are a subsequence of days in the same order, so a single cursor finds each one.
  std::size_t next = 0;  // the next of the asked days
  for (const std::string& day : days) {
    // A day taken from the history counts as answered but has source -1, so otherSourcesUsed and
    // keepInHistory both pass over it.
    RetrievedDay result{day, true, all.periods.size(), 0, -1};
    if (next < asked.days.size() && asked.days[next].day == day) {
      const RetrievedDay& came = asked.days[next++];
      result.answered = came.answered;
      result.source = came.source;
      result.count = came.count;
      for (std::size_t i = came.first; i < came.first + came.count; ++i) {
        all.periods.push_back(asked.periods[i]);
        all.numbers.push_back(asked.numbers[i]);
      }
    } else {
      const DayDraws kept = history.day(day);
      result.count = kept.size();
      all.periods.insert(all.periods.end(), kept.periods.begin(), kept.periods.end());
      all.numbers.insert(all.numbers.end(), kept.numbers.begin(), kept.numbers.end());
    }
    all.days.push_back(std::move(result));
  }
  return all;
}

}  // namespace

RetrievedDraws retrieveDraws(platform::Services& svc, NetworkSettingsFile& network, const History* history,
                             const std::vector<std::string>& days, const RetrievalOptions& options) {
  return history ? retrieveAround(svc, network, *history, days, options) : retrieveDraws(svc, network, days, options);
}

namespace {

// Adds what the sites gave to the history, and has the list show the
// history's days of the range: the draws kept from before (typed, imported
// or from another site) with the new ones.
void keepInHistory(History& history, const std::vector<DayDraws>& held, const RetrievedDraws& fetched, Merge& merge,
                   Refill& refill) {
  std::vector<HistoryDraw> came;
  for (const RetrievedDay& day : fetched.days) {
    // Days that are unanswered, came from the history, or came shorter than what the list holds
    // are not added, so a short page never feeds the history.
    if (!day.answered || day.source < 0 || day.count < heldCount(held, day.day)) continue;
    const std::string& source = fetched.sources[static_cast<std::size_t>(day.source)];
    for (std::size_t i = day.first; i < day.first + day.count; ++i) {
      came.push_back({day.day, fetched.periods[i], fetched.numbers[i], source});
    }
  }
  History::Added added = history.add(came);
  refill.disagreeing = history.unsaid(added.disagreeing);
  refill.historyFailed = history.takeFailure();
  std::vector<DayDraws> shown;
  for (const RetrievedDay& day : fetched.days) {
    DayDraws kept = history.day(day.day);
    // Days with no draw are left out of the list.
    if (kept.size() > 0) shown.push_back(std::move(kept));
  }
  merge.days = std::move(shown);
}

}  // namespace

Refill refillDrawList(platform::Services& svc, NetworkSettingsFile& network, ui::FormModel& form, DrawList& list,
                      RefillBy by, const RetrievalOptions& options) {
  // Refills and showHistory both take this mutex, so the list is never filled by two of them at
  // once.
  std::lock_guard fill(list.fillMutex());
  const std::vector<DayDraws> held = list.days();
  RetrievalOptions asked = options;
  // The lambda refers to held by reference and is used only within this call.
  asked.held = [&held](const std::string& day) { return heldCount(held, day); };
  const DayRange range = list.range();
  const std::vector<std::string> days = dayList(text::normaliseDate(range.from), text::normaliseDate(range.to));
  History* const history = list.history();
  const RetrievedDraws fetched =
      history ? retrieveAround(svc, network, *history, days, asked) : retrieveDraws(svc, network, days, asked);
  Merge merge = mergeRetrieval(held, fetched);
  Refill refill;
  // The history is changed only when at least one page came.
  if (history && merge.anyAnswered) keepInHistory(*history, held, fetched, merge, refill);
  if (history) {
    refill.outside = history->unsaidOutside(fetched.outside);
    refill.drawsPerDay = history->lottery().drawsPerDay;
  }
  refill.anyAnswered = merge.anyAnswered;
  refill.failedDays = std::move(merge.failedDays);
  // listEmpty is set when the merged days have no latest draw.
  refill.listEmpty = !latestOf(merge.days);
  refill.otherSources = otherSourcesUsed(fetched);
  refill.lastSource = lastDaySource(fetched);
  // A retrieval in which no page came leaves the list and the labels alone.
  if (merge.anyAnswered) list.show(form, std::move(merge.days));
  // Only the monitor claims the draws not yet announced; any other refill marks the baseline
  // instead.
  if (by == RefillBy::Monitor) {
    refill.fresh = list.claimUnannounced();
  } else {
    list.markBaseline();
  }
  return refill;
}

std::string refillNotice(const Refill& refill) {
  // Nothing answered, or an empty list with no failed day, both count as no draw retrieved.
  if (!refill.anyAnswered || (refill.listEmpty && refill.failedDays.empty())) return msg::noDrawRetrieved();
  const std::string from = msg::fromSources(refill.otherSources);
  std::string notice =
      refill.failedDays.empty() ? msg::retrievalDone() + from : failedDaysNotice(refill.failedDays) + from;
  if (!refill.disagreeing.empty()) {
    const HistoryDraw& first = refill.disagreeing.front();
    // Only the first disagreeing draw is named, together with how many there are.
    notice += msg::historyDisagrees(first.day, first.period, static_cast<long long>(refill.disagreeing.size()));
  }
  if (!refill.outside.empty()) {
    const auto& [day, period] = refill.outside.front();
    notice += msg::periodsOutsideDay(day, period, static_cast<long long>(refill.outside.size()), refill.drawsPerDay);
  }
  if (refill.historyFailed) notice += msg::historyUnwritable();
  return notice;
}

void refreshDrawList(platform::Services& svc, NetworkSettingsFile& network, ui::FormModel& form, DrawList& list) {
  form.setStatus(shell::kNoticePart, msg::fetchingDraws());
  form.setEnabled(mf::按钮_手动更新, false);

  const DayRange asked = list.range();
  const std::string firstDay = text::normaliseDate(asked.from);
  const std::string lastDay = text::normaliseDate(asked.to);
  // A range that cannot be walked makes no request and leaves the list as it is.
  const Range range = checkRange(firstDay, lastDay);
  if (range != Range::Fine) {
    form.setStatus(shell::kNoticePart, range == Range::BadDate ? msg::badDateFormat() : msg::dateRangeTooLong());
  } else {
    // The list is kept until the pages have come: a request that fails never
    // empties it.
    const Refill refill = refillDrawList(svc, network, form, list, RefillBy::Retrieval);
    std::string notice = refillNotice(refill);
    // A source that cannot be used is named once the draws are in, or when
    // it left no source to ask.
    const NetworkSettings settings = network.current();
    const auto skipped = skippedSources(settings);
    // The done text is matched as a prefix, since the source names may follow it. Skipped sources
    // then replace the done notice, or any notice when no source was left to ask.
    if (!skipped.empty() && (notice.starts_with(msg::retrievalDone()) || sourcesToAsk(settings).empty())) {
      notice = msg::sourcesSkipped(skipped.front().source.name, static_cast<long long>(skipped.size()));
    }
    form.setStatus(shell::kNoticePart, notice);
  }
  form.setEnabled(mf::按钮_手动更新, true);
}

// Days in the range with no kept draw are left out.
std::vector<DayDraws> historyOfRange(const History& history, const DayRange& range) {
  std::vector<DayDraws> days;
  for (const std::string& day : dayList(text::normaliseDate(range.from), text::normaliseDate(range.to))) {
    DayDraws kept = history.day(day);
    if (kept.size() > 0) days.push_back(std::move(kept));
  }
  return days;
}

void showHistory(ui::FormModel& form, DrawList& list) {
  History* const history = list.history();
  if (!history) return;
  std::lock_guard fill(list.fillMutex());
  const bool read = history->load();
  std::vector<DayDraws> days = historyOfRange(*history, list.range());
  // If the history holds nothing for the range, the list and its baseline stay as they were.
  if (!days.empty()) {
    list.show(form, std::move(days));
    list.markBaseline();
  }
  // The unreadable notice appears only when load failed and a failure was recorded.
  if (!read && history->takeFailure()) form.setStatus(shell::kNoticePart, msg::historyUnreadable());
}

}  // namespace zr::draws
