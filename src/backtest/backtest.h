#pragma once
// The history backtest: how the limits of the main window would have done on
// the draws already in the draw list. For each of the last P draws it takes
// the list as it stood before that draw, runs the selected search over it
// (the same search as the search button's, with its tolerance step,
// inversion and joint mode) and judges the result on the draw, as the plan
// line for that draw would have. Nothing of the live program is touched: each
// search is given the request, its draws and a seed offset of its own.
//
// A search is seeded from a trial seed instead of the tick count, so one base
// seed gives the same backtest every time. The searches of the different
// periods run side by side, one a thread: each stays a one-thread search,
// whose picks do not depend on how threads meet.
#include <atomic>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "conditions/settings.h"
#include "plan/plan.h"
#include "platform/services.h"
#include "search/request.h"
#include "ui/form_model.h"
#include "ui/search_modes.h"

namespace zr::backtest {

// The main window as the backtest starts: the search it asks for, what its
// plan lines are made of, and the draws (period, the number whole), oldest
// first. Each trial judges the digits at the searched mode's position.
struct Snapshot {
  search::Request request;
  plan::PlanLineInputs plan;  // the nickname, the separator and the boxes as typed
  std::vector<std::pair<std::string, std::string>> draws;

  // The main window's boxes with the draws given (the draw history's and
  // the list's, oldest first).
  static Snapshot of(const ui::FormModel& main, std::vector<std::pair<std::string, std::string>> draws);
  // The main window as it opens, with a settings file's boxes loaded, the
  // search chosen and the draws (period, five-digit number) in the list.
  // problem, when given, gets the message for a choice (位置) the file holds
  // wrong, which then reads as its default (shell::readSettings).
  static Snapshot fromSettings(std::string_view settingsBytes, ui::SearchKind search,
                               const std::vector<std::pair<std::string, std::string>>& draws,
                               std::string* problem = nullptr);
  // The texts of the first `rows` draws, as the search reads them.
  std::vector<std::string> drawTexts(std::size_t rows) const;
  ui::SearchKind search() const { return request.kind; }
};

// Reads a draws file: one draw a line, the period, a blank and the
// five-digit number, oldest first; blank lines are skipped. On a bad line,
// none, and `error` names it.
std::optional<std::vector<std::pair<std::string, std::string>>> readDrawsFile(std::string_view file,
                                                                              std::string& error);

// How far back the backtest goes and how often it searches a period.
struct Options {
  long long periods = 30;  // the last P draws of the list
  long long repeats = 1;   // searches a period, each with its own seed
  std::uint32_t seed = 20261212;
};

inline constexpr long long kMaxRepeats = 100;

// How many draws before a period its search judges: the mode's window box, the larger
// of the two for the joint search.
long long windowLength(const Snapshot& snapshot);
// The most periods the list allows: those with a full window before them.
long long maxPeriods(const Snapshot& snapshot);

// Why the backtest cannot start, as the message the window shows; none when
// it can. The search's own refusals come first, in the live search's words.
std::optional<std::string> refusal(const Snapshot& snapshot, const Options& options);

// Reads a whole number typed into a field (blanks around it allowed); none
// when the text is not one.
std::optional<long long> readField(std::string_view text);

// The tick count that seeds the search of a trial (period index from the
// oldest tested, repeat index); a hand-run search on one thread with a clock
// that starts at this tick and moves on by one at every reading, and a fresh
// seed offset, makes the same picks.
std::uint32_t trialSeed(std::uint32_t base, long long period, long long repeat);

// One search of one period.
struct Trial {
  std::size_t size = 0;  // result numbers
  bool hit = false;
  std::string planLine;  // without its line end
  long long attempts = 0;
};

struct PeriodOutcome {
  std::string period;
  std::string drawn;  // the digits judged, at the searched mode's position
  std::vector<Trial> trials;
};

struct Outcome {
  std::vector<PeriodOutcome> periods;  // the periods done, oldest first
  bool stopped = false;
};

// Runs the backtest; stop ends it at the next attempt of each search and
// keeps the periods finished before it (those before the first unfinished).
// progress(periodsDone) is called from the searching threads whenever the
// periods finished before the first unfinished one grow: the periods a stop
// would keep. The options must have passed refusal().
Outcome run(const Snapshot& snapshot, const Options& options, const std::atomic<bool>& stop, int threads,
            platform::ProcessControl* priority = nullptr, const std::function<void(long long)>& progress = {});

struct Summary {
  long long periods = 0, repeats = 0;
  long long trials = 0, hits = 0;
  double hitRate = 0;  // percent, one decimal
  long long longestMisses = 0, longestHits = 0;
  double meanSize = 0;
  double randomRate = 0;                   // a random set of the mean size, percent, one decimal
  double lowestRate = 0, highestRate = 0;  // of the repeats, each over every period
};

Summary summarize(const Outcome& outcome, ui::SearchKind search);
// The summary as lines (GBK, "\r\n" between them).
std::string summaryText(const Summary& summary);
// Every trial's plan line, period by period (GBK, each ending "\r\n").
std::string planLinesText(const Outcome& outcome);

}  // namespace zr::backtest
