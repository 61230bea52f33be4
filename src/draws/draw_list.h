#pragma once
// What the draw list holds and how a retrieval changes it. The list shows
// the retrieved draws day by day (rows typed by hand may follow them); the
// store beside it remembers which day each retrieved row came from, so that
// a page that failed is never taken for a day without draws, and a draw is
// new only when it lies after the list's latest.
#include <cstddef>
#include <cstdint>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/services.h"
#include "search/draw_feed.h"
#include "text/dates.h"
#include "ui/form_model.h"
#include "ui/positions.h"

namespace zr::draws {

// The draws of one day, earliest first, as the results page lists them.
struct DayDraws {
  std::string day;  // yyyy-mm-dd
  std::vector<std::string> periods, numbers;
  std::vector<std::uint8_t> typed;  // 1 for a draw the player typed in; empty when none was
  std::size_t size() const { return periods.size(); }
  bool isTyped(std::size_t i) const { return i < typed.size() && typed[i] != 0; }
};

// What a retrieval fetched: every draw in list order, and each day with
// whether its page came.
struct RetrievedDay {
  std::string day;
  bool answered = false;             // its page came whole, with a success status
  std::size_t first = 0, count = 0;  // its draws in periods/numbers
  int source = -1;                   // which of the sources asked gave it (index into sources), -1 none
};

struct RetrievedDraws {
  std::vector<std::string> periods;
  std::vector<std::string> numbers;
  std::vector<RetrievedDay> days;
  std::vector<std::string> sources;  // the names of the sources asked, in their order
  // Rows of the chosen pages whose period lies beyond the lottery's day
  // ("day period"), kept out of the draws.
  std::vector<std::pair<std::string, std::string>> outside;
};

// Where a draw stands: its day and how many draws of that day came up to
// and including it, with its key (period and the number's last three bytes).
struct DrawPlace {
  std::string day;
  std::size_t ordinal = 0;
  std::string key;
};

// A draw as the comparison sees it: the period followed by the last three
// bytes of the number (what the list's two columns hold).
std::string drawKey(std::string_view period, std::string_view number);

// A typed number as the list and the plan read it: its digits ("1 2 3 4 5"
// reads 12345), or the text as typed when it holds none.
std::string typedDigits(std::string_view number);

// A draw's number as the searches read it: the number whole, a typed one by
// its digits.
std::string drawNumber(const DayDraws& day, std::size_t i);
// A draw's text in the list: the number's digits at the position the list
// shows, the three-digit mode's (ui::digitsAt: 后三 is the last three bytes).
std::string listText(const DayDraws& day, std::size_t i, const ui::Position& shown = ui::lastThree());

// Whether a comes after b.
bool isLater(const DrawPlace& a, const DrawPlace& b);
// Whether a stands for another draw than b: later, or at b's place with
// another key (the portal corrected it).
bool isNewer(const DrawPlace& a, const std::optional<DrawPlace>& b);

std::optional<DrawPlace> latestOf(const std::vector<DayDraws>& days);

// How many draws the days hold of one day that came from a site (typed
// draws are not counted: a site's page is never short of them).
std::size_t heldCount(const std::vector<DayDraws>& held, const std::string& day);

// The list after a retrieval: each day of the range from its page when that
// came whole and holds at least the draws the list had of it, else the
// list's own rows of that day. Days outside the range are dropped, unless no
// page came at all: then the list stays as it was.
struct Merge {
  std::vector<DayDraws> days;
  std::vector<std::string> failedDays;  // pages that did not come (or came short), in order
  bool anyAnswered = false;
};
Merge mergeRetrieval(const std::vector<DayDraws>& held, const RetrievedDraws& fetched);

// What a check of yesterday and today found.
enum class CheckOutcome {
  NoAnswer,  // today's page (or, with today still empty, yesterday's) did not come
  Nothing,   // the list holds everything the pages hold
  Refresh,   // the pages hold draws the list lacks, or another latest draw
};
// announced: the latest draw already announced (see DrawList).
CheckOutcome judgeCheck(const std::vector<DayDraws>& held, const std::optional<DrawPlace>& announced,
                        const RetrievedDraws& fetched);

// A draw of the list, as the plan composer takes it.
struct Draw {
  std::string period, number;
  std::string day;  // yyyy-mm-dd
};
// The draws of the list that are newer than announced, in order; with
// nothing announced yet, the latest alone.
std::vector<Draw> drawsAfter(const std::vector<DayDraws>& days, const std::optional<DrawPlace>& announced);

class History;

// The latest draw, as the main window's two labels show it: the list's last
// draw, or one the player typed in since. Before any draw the period and the
// number are the labels' first captions.
struct LatestDraw {
  std::string day;  // yyyy-mm-dd; empty before any draw
  std::string period, number;
  bool any() const { return !day.empty(); }
};

// The latest draw before any: the labels' first captions.
LatestDraw noDrawYet();

// The days the list shows and a retrieval asks for, as the two date boxes
// show them (what the player typed, or yyyy-mm-dd when the program set them).
struct DayRange {
  std::string from, to;
};

// The draw list's store, one per program: the one owner of the draws that
// the list shows and the searches read, with the history behind it.
class DrawList final : public search::DrawFeed {
 public:
  explicit DrawList(History* history = nullptr) : history_(history) {}
  History* history() const { return history_; }

  // The draws' numbers, as the searches read them (drawNumber).
  std::vector<std::string> latest(std::size_t n) const override;
  std::size_t count() const override;
  std::uint64_t revision() const override;

  // Held by every routine that refills the list from start to end, so that
  // two refills never run at once.
  std::mutex& fillMutex() { return fill_; }

  std::vector<DayDraws> days() const;
  std::optional<DrawPlace> latest() const;
  // What the labels show; every reader of the latest draw asks here.
  LatestDraw latestDraw() const;

  // The days a retrieval asks for. The start-up and the draw monitor set
  // them (showRange also writes the date boxes); what the player types into
  // the boxes is taken with takeTyped.
  DayRange range() const;
  void showRange(ui::FormModel& form, DayRange range);
  void takeTyped(const ui::FormModel& form);

  // The latest draw that the new-draw actions have covered. The first fill
  // of the list sets it to the list's latest (the draws before the program
  // watched are not announced); afterwards only the monitor moves it, so
  // that a draw brought in by a manual update is still announced and planned
  // by the next check.
  std::optional<DrawPlace> announced() const;
  // Before anything was announced: the list's latest counts as announced.
  void markBaseline();
  // Another lottery is played: the list is emptied and nothing counts as
  // announced until its first fill. Hold the fill lock.
  void clear(ui::FormModel& form);
  // The list's latest counts as announced from now on, when it is newer
  // than the announced one: a draw that came in without the monitor.
  void announceLatest();
  // Takes the draws newer than the announced one, in order, and marks the
  // list's latest as announced.
  std::vector<Draw> claimUnannounced();

  // Replaces the retrieved rows: the list's rows are replaced by the days'
  // all at once (column 1 the number's digits at the three-digit mode's
  // position, the last three at first), the last one scrolled into view,
  // and the two labels show the latest draw. With no draw at all, the list
  // is emptied and the labels go back to their first captions.
  void show(ui::FormModel& form, std::vector<DayDraws> days);
  // Shows the rows again when the three-digit mode's position is no longer
  // the one column 1 shows.
  void showPosition(ui::FormModel& form);

  // A draw the player typed in: kept in the history (source 手动) and shown
  // at the end of its day. It counts as announced, since the one who typed
  // it has planned it. Returns the history's outcome of the addition.
  bool addTyped(ui::FormModel& form, const std::string& day, const std::string& period, const std::string& number);
  // The draw typed in is the one planned, whatever the list's latest: the
  // labels show it as typed until the list changes.
  void showTypedLatest(ui::FormModel& form, LatestDraw typed);

 private:
  void showLatestLocked(ui::FormModel& form, LatestDraw latest);

  History* const history_;
  std::mutex fill_;
  mutable std::mutex mutex_;
  std::vector<DayDraws> days_;
  ui::Position shown_ = ui::lastThree();  // the position column 1 shows
  std::optional<DrawPlace> announced_;
  std::uint64_t revision_ = 0;
  LatestDraw latest_ = noDrawYet();
  DayRange range_;

  // With mutex_ held: the days' rows, the digits at shown_.
  void showRows(ui::FormModel& form);
};

// Installs what keeps the list's column 1 at the three-digit mode's
// position: a click of its buttons, and a showing of the conditions (a
// 方案, 提取设置), which always sets the window box.
void installListPosition(ui::FormModel& form, DrawList& list);

// The days of yesterday and today, as a check and the start-up ask for them.
DayRange yesterdayAndToday(text::Date today);

// The main window's date boxes take what the player types into the list's
// range; at the window's start they show yesterday and today. Install before
// the start-up's own handlers, which begin the first retrieval.
void installDayRange(platform::Clock& clock, ui::FormModel& form, DrawList& list);

// The notice for days whose pages did not come.
std::string failedDaysNotice(const std::vector<std::string>& days);

}  // namespace zr::draws
