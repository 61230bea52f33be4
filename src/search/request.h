#pragma once
// A search as values: what it is asked (the request, read from the main
// window by one adapter or given whole by the backtest), what it tells while
// it runs (a listener), and what it found (the result).
#include <array>
#include <cstddef>
#include <cstdint>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "search/evaluation.h"
#include "search/mode.h"
#include "ui/params.h"

namespace zr::search {

using ui::SearchKind;

// What a search of one mode reads.
struct ModeRequest {
  LimitBox window;  // how many of the newest draws are judged
  // The digits of a draw the mode plays; one of no digits stands for the
  // mode's own (后三, 后二).
  ui::Position position;
  Limits limits;
  PairLimit size;     // the bounds of a candidate's size
  LimitBox setCount;  // K: the base sets asked for
  PairLimit missTolerance, hitTolerance;
};

// The modes a search of the kind runs, in the order it runs them.
inline std::vector<Mode> modesOf(SearchKind kind) {
  switch (kind) {
    case SearchKind::LastThree:
      return {Mode::LastThree};
    case SearchKind::LastTwo:
      return {Mode::LastTwo};
    case SearchKind::Joint:
      return {Mode::LastThree, Mode::LastTwo};
    case SearchKind::None:
      break;
  }
  return {};
}

struct Request {
  SearchKind kind = SearchKind::None;
  std::array<ModeRequest, 2> modes{};  // indexed by Mode
  bool invert = false;                 // a last-three result is replaced by its complement

  const ModeRequest& of(Mode mode) const { return modes[static_cast<std::size_t>(mode)]; }
  ModeRequest& of(Mode mode) { return modes[static_cast<std::size_t>(mode)]; }
};

// The position a request of the mode plays.
ui::Position playedPosition(const ModeRequest& request, Mode mode);
// Where the two-digit position lies within the three-digit one in a joint
// search (0 or 1); none when the two do not go together.
std::optional<int> jointPlace(const Request& request);

// What the conditions' boxes of the mode ask: each box of the parameter
// table read as a limit, each choice as its value.
ModeRequest modeRequestOf(const ui::Conditions& conditions, Mode mode);
// The request for a search of the kind on the conditions, the last-three
// result inverted or not.
Request requestOf(const ui::Conditions& conditions, SearchKind kind, bool invert);

// Where a running search reads its request. An edit made while a search runs
// takes effect from its next attempt: the search reads the request again
// whenever the revision has moved. Every member is safe on any thread.
class RequestFeed {
 public:
  virtual ~RequestFeed() = default;
  virtual std::uint64_t revision() const = 0;
  virtual Request request() const = 0;
  // What a search of the mode reads at each attempt.
  virtual ModeRequest modeRequest(Mode mode) const { return request().of(mode); }
};

// A request given whole, as the backtest and the tools give it.
class FixedRequest final : public RequestFeed {
 public:
  explicit FixedRequest(const Request& request) : request_(request) {}
  std::uint64_t revision() const override { return 0; }
  Request request() const override { return request_; }
  ModeRequest modeRequest(Mode mode) const override { return request_.of(mode); }

 private:
  const Request request_;
};

// How a search ended.
enum class SearchEnd { Finished, Stopped, Refused };

// What the search of one mode found.
struct ModeResult {
  std::vector<std::string> sets;  // the base sets, in the order they were accepted
  std::string joined;             // each set after "-----", as the tolerance step reads them
  std::string numbers;            // the result numbers of the tolerance step
  long long attempts = 0;
};

struct Result {
  SearchEnd end = SearchEnd::Finished;
  std::string refusal;                             // why it was refused
  std::array<std::optional<ModeResult>, 2> modes;  // the modes searched to the end, by Mode
  // The joint search's numbers: none unless both modes finished with the joint
  // search still chosen.
  std::optional<std::string> jointNumbers;

  const std::optional<ModeResult>& of(Mode mode) const { return modes[static_cast<std::size_t>(mode)]; }
  std::optional<ModeResult>& of(Mode mode) { return modes[static_cast<std::size_t>(mode)]; }
  long long attempts() const;
};

// What the result box shows after the request's search finished: the mode's
// numbers (their complement for an inverted last-three search), or the joint
// numbers; and the joined sets a plan line of the search reads (none for a
// joint search).
struct Shown {
  std::string numbers, joined;
};
Shown shownOf(const Result& result, const Request& request);

// What a running search tells as it goes; the main window shows it, the
// backtest has no use for it. Called on the searching threads.
class Listener {
 public:
  virtual ~Listener() = default;
  // A search of the mode begins: the last one's outcome is gone.
  virtual void begun(Mode) {}
  // The mode's window could not be decided in time: the search runs, and
  // may never find a set.
  virtual void undecided(Mode) {}
  // Attempts made so far, in order (never going back).
  virtual void attempts(Mode, long long) {}
  // A base-set search ended; these are the sets found so far.
  virtual void setsFound(Mode, const std::vector<std::string>&) {}
  // The mode's search finished (within a joint search too).
  virtual void modeFinished(Mode, const ModeResult&) {}
  // The whole search ended.
  virtual void ended(const Result&) {}
};

}  // namespace zr::search
