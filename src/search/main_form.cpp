/*
 * Connects the searches to the window. The form overloads read the boxes through ui::conditionsOf
 * and hand them to the plain overloads. FormRequests caches the request read at a given form
 * revision, so repeated calls skip rereading the boxes. LatestResults keeps, under one mutex, each
 * mode's latest attempts, sets and numbers and each search kind's state, with a serial tying each
 * end to its start. FormListener turns a search's events into status texts and box texts and
 * records them in LatestResults.
 */
#include "search/main_form.h"

#include "search/run_search.h"
#include "search/tolerance.h"
#include "shell/app.h"
#include "shell/messages.h"

namespace zr::search {

LimitBox readLimitBox(const ui::FormModel& form, int box) { return limitBoxOf(form.text(box)); }

PairLimit readPair(const ui::FormModel& form, BoxPair boxes) {
  return {readLimitBox(form, boxes.left), readLimitBox(form, boxes.right)};
}

Limits readLimits(const ui::FormModel& form, Mode mode) { return modeRequestOf(form, mode).limits; }

ModeRequest modeRequestOf(const ui::FormModel& form, Mode mode) { return modeRequestOf(ui::conditionsOf(form), mode); }

Request requestOf(const ui::FormModel& form) {
  return requestOf(ui::conditionsOf(form), ui::selectedSearch(form), form.checked(mf::选择框_自动反选));
}

Request FormRequests::request() const {
  {
    std::lock_guard lock(mutex_);
    // This only hits when nothing has changed since the cached read. The lock is dropped before
    // the boxes are read, so two callers may both read them.
    if (read_ && read_->first == form_.revision()) return read_->second;
  }
  // The revision taken with the boxes: a change made while they are read
  // moves it on, and the next call reads them again.
  std::uint64_t revision = 0;
  Request request;
  form_.readTogether([&] {
    revision = form_.revision();
    request = requestOf(form_);
  });
  std::lock_guard lock(mutex_);
  // The read is kept only if it is newer than the cached one, so a caller that read an older
  // revision and stores late does not replace a newer read.
  if (!read_ || read_->first < revision) read_.emplace(revision, request);
  return request;
}

std::vector<std::string> drawWindow(const DrawFeed& draws, const ui::FormModel& form, Mode mode) {
  return drawWindow(draws, readLimitBox(form, settingsOf(mode).windowBox), mode, modeRequestOf(form, mode).position);
}

Verdict evaluateCandidate(const DrawFeed& draws, const ui::FormModel& form, Mode mode, std::string_view setText) {
  return evaluateCandidate(draws, readLimitBox(form, settingsOf(mode).windowBox), readLimits(form, mode), mode,
                           setText);
}

std::optional<std::string> refusal(const ui::FormModel& form, Mode mode) {
  return refusal(modeRequestOf(form, mode), mode);
}

std::optional<std::string> jointRefusal(const ui::FormModel& form) {
  Request request = requestOf(form);
  // The kind is forced to Joint whatever search is selected, so the joint search's refusal is
  // checked against the form's boxes.
  request.kind = SearchKind::Joint;
  return refusal(request);
}

void LatestResults::begin(Mode mode) {
  std::lock_guard lock(mutex_);
  // Resets the attempts and the sets as well as the numbers.
  modes_[static_cast<std::size_t>(mode)] = {};
}

void LatestResults::attempts(Mode mode, long long count) {
  std::lock_guard lock(mutex_);
  modes_[static_cast<std::size_t>(mode)].attempts = count;
}

void LatestResults::found(Mode mode, const std::vector<std::string>& sets) {
  std::lock_guard lock(mutex_);
  // A search's sets only grow, and begin() empties them: the new ones are
  // added, so that a search of thousands of sets does not copy all of them
  // at each one found.
  std::vector<std::string>& kept = modes_[static_cast<std::size_t>(mode)].sets;
  // The sets passed must be the search's whole list so far. For example, with 3 kept and 5 passed,
  // sets[3] and sets[4] are appended; a list shorter than the kept one is taken as a new search's
  // list and replaces them.
  if (kept.size() > sets.size()) kept.clear();
  kept.insert(kept.end(), sets.begin() + static_cast<std::ptrdiff_t>(kept.size()), sets.end());
}

void LatestResults::finish(Mode mode, const ModeResult& result) {
  std::lock_guard lock(mutex_);
  ModeResult& latest = modes_[static_cast<std::size_t>(mode)];
  // Attempts stay as the last attempts() call set them.
  latest.sets = result.sets;
  latest.joined = result.joined;
  latest.numbers = result.numbers;
}

long long LatestResults::attempts(Mode mode) const {
  std::lock_guard lock(mutex_);
  return modes_[static_cast<std::size_t>(mode)].attempts;
}

std::vector<std::string> LatestResults::sets(Mode mode) const {
  std::lock_guard lock(mutex_);
  return modes_[static_cast<std::size_t>(mode)].sets;
}

std::string LatestResults::joined(Mode mode) const {
  std::lock_guard lock(mutex_);
  return modes_[static_cast<std::size_t>(mode)].joined;
}

std::uint64_t LatestResults::started(SearchKind kind) {
  std::lock_guard lock(mutex_);
  if (kind == SearchKind::None) return 0;
  // Each start and each refusal takes a new serial, so a later ended() call from an earlier search
  // carries a stale serial and leaves the state alone.
  kinds_[static_cast<std::size_t>(kind)] = {State::Running, ++serial_};
  return serial_;
}

void LatestResults::ended(SearchKind kind, std::uint64_t serial, SearchEnd end) {
  std::lock_guard lock(mutex_);
  if (kind == SearchKind::None) return;
  KindState& latest = kinds_[static_cast<std::size_t>(kind)];
  if (latest.serial != serial) return;
  // Any end other than Finished or Stopped counts as Refused.
  latest.state = end == SearchEnd::Finished  ? State::Finished
                 : end == SearchEnd::Stopped ? State::Stopped
                                             : State::Refused;
}

void LatestResults::refused(SearchKind kind) {
  std::lock_guard lock(mutex_);
  if (kind == SearchKind::None) return;
  kinds_[static_cast<std::size_t>(kind)] = {State::Refused, ++serial_};
}

LatestResults::State LatestResults::state(SearchKind kind) const {
  std::lock_guard lock(mutex_);
  if (kind == SearchKind::None) return State::None;
  return kinds_[static_cast<std::size_t>(kind)].state;
}

void FormListener::begun(Mode mode) {
  form_.setStatus(shell::kSearchPart, msg::searchBegun());
  latest_.begin(mode);
  form_.setText(mf::编辑框_结果, "");
}

void FormListener::undecided(Mode) { form_.setStatus(shell::kSearchPart, msg::windowUndecided()); }

void FormListener::attempts(Mode mode, long long count) {
  latest_.attempts(mode, count);
  msg::searchAttempt(message_, count);
  form_.setStatus(shell::kNoticePart, message_);
}

void FormListener::setsFound(Mode mode, const std::vector<std::string>& sets) {
  latest_.found(mode, sets);
  form_.setStatus(shell::kSearchPart, msg::baseSetsFound(static_cast<long long>(sets.size())));
}

// The result box, emptied as the search began, shows a lone set until the
// numbers come, and the numbers when the mode's search is the one chosen now;
// an inverted last-three search shows the complement of what it holds.
void FormListener::modeFinished(Mode mode, const ModeResult& result) {
  latest_.finish(mode, result);
  std::string shown;
  if (result.sets.size() == 1) {
    shown = result.sets.front();
    form_.setText(mf::编辑框_结果, shown);
  }
  form_.setText(settingsOf(mode).resultBox, result.numbers);
  // The main result box takes the numbers only when the selected search plays this mode; otherwise
  // it keeps what it held, a lone set from above or what begun() left.
  if (ui::modeOf(ui::selectedSearch(form_)) == mode) {
    shown = result.numbers;
    form_.setText(mf::编辑框_结果, shown);
  }
  form_.setStatus(shell::kSearchPart, msg::searchFinished());
  // This runs after the finished status is set, so the inversion notice replaces it.
  if (mode == Mode::LastThree && form_.checked(mf::选择框_自动反选)) {
    form_.setText(mf::编辑框_结果, complementText(shown));
    form_.setStatus(shell::kSearchPart, msg::resultInverted());
  }
}

void FormListener::ended(const Result& result) {
  switch (result.end) {
    case SearchEnd::Stopped:
      form_.setStatus(shell::kSearchPart, msg::searchStopped());
      break;
    case SearchEnd::Refused:
      form_.setStatus(shell::kSearchPart, result.refusal);
      break;
    case SearchEnd::Finished:
      // A joint search's numbers replace whatever the last mode put in the result box; a finish
      // without them leaves the box as modeFinished set it.
      if (result.jointNumbers) form_.setText(mf::编辑框_结果, *result.jointNumbers);
      break;
  }
}

}  // namespace zr::search
