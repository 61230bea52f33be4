#pragma once
// The main window's side of a search: the request read from its boxes, and
// what the search tells shown in its status bar and result boxes.
#include <array>
#include <cstdint>
#include <mutex>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "search/evaluation.h"
#include "search/request.h"
#include "ui/form_model.h"

namespace zr::search {

// The text of a box as a limit.
LimitBox readLimitBox(const ui::FormModel& form, int box);
PairLimit readPair(const ui::FormModel& form, BoxPair boxes);
Limits readLimits(const ui::FormModel& form, Mode mode);

// What the mode's boxes ask, as they are now.
ModeRequest modeRequestOf(const ui::FormModel& form, Mode mode);
// What the main window asks: the search chosen, both modes' boxes and the
// inversion check box.
Request requestOf(const ui::FormModel& form);

// The request as the main window's boxes hold it; its revision moves with
// every change of the form. Boxes changed together (a 方案 chosen) are read
// all before or all after. The boxes are read once a revision: the threads
// of a search that begin together, each reading its inputs, take the one
// reading instead of each going through every box of the form.
class FormRequests final : public RequestFeed {
 public:
  explicit FormRequests(const ui::FormModel& form) : form_(form) {}
  std::uint64_t revision() const override { return form_.revision(); }
  Request request() const override;
  ModeRequest modeRequest(Mode mode) const override { return request().of(mode); }

 private:
  const ui::FormModel& form_;
  mutable std::mutex mutex_;
  mutable std::optional<std::pair<std::uint64_t, Request>> read_;  // guarded by mutex_
};

// The same reads as the search makes, with the boxes as they are now.
std::vector<std::string> drawWindow(const DrawFeed& draws, const ui::FormModel& form, Mode mode);
Verdict evaluateCandidate(const DrawFeed& draws, const ui::FormModel& form, Mode mode, std::string_view setText);
std::optional<std::string> refusal(const ui::FormModel& form, Mode mode);
std::optional<std::string> jointRefusal(const ui::FormModel& form);

// The latest search of each mode: its attempts as they are counted, and its
// sets and joined text once it finished. Safe on any thread.
class LatestResults {
 public:
  void begin(Mode mode);
  void attempts(Mode mode, long long count);
  void found(Mode mode, const std::vector<std::string>& sets);
  void finish(Mode mode, const ModeResult& result);

  long long attempts(Mode mode) const;
  std::vector<std::string> sets(Mode mode) const;
  std::string joined(Mode mode) const;

  // How the latest search of each kind stands: the plan judges a search's
  // numbers only once it has finished. A search tells started() as it is
  // started and ended() with the number started() gave; the end of a search
  // that a later one of its kind replaced is not kept.
  enum class State { None, Running, Finished, Stopped, Refused };
  std::uint64_t started(SearchKind kind);
  void ended(SearchKind kind, std::uint64_t serial, SearchEnd end);
  // Refused before it started.
  void refused(SearchKind kind);
  State state(SearchKind kind) const;

 private:
  mutable std::mutex mutex_;
  std::array<ModeResult, 2> modes_;
  struct KindState {
    State state = State::None;
    std::uint64_t serial = 0;
  };
  std::array<KindState, 3> kinds_;
  std::uint64_t serial_ = 0;
};

// Shows a search on the main window: the attempts in the notice part, the
// progress and the end in the search part, the numbers in the result boxes;
// and keeps the latest results.
class FormListener final : public Listener {
 public:
  FormListener(ui::FormModel& form, LatestResults& latest) : form_(form), latest_(latest) {}

  void begun(Mode mode) override;
  void undecided(Mode mode) override;
  void attempts(Mode mode, long long count) override;
  void setsFound(Mode mode, const std::vector<std::string>& sets) override;
  void modeFinished(Mode mode, const ModeResult& result) override;
  void ended(const Result& result) override;

 private:
  ui::FormModel& form_;
  LatestResults& latest_;
  std::string message_;  // the attempt message, its storage kept (attempts are told one at a time)
};

}  // namespace zr::search
