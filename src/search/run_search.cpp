#include "search/run_search.h"

#include <algorithm>
#include <cstddef>
#include <memory>
#include <mutex>
#include <system_error>
#include <thread>
#include <vector>

#include "search/tolerance.h"
#include "shell/messages.h"

namespace zr::search {

std::vector<std::string>& foundSets(shell::SharedState& state, Mode mode) {
  return mode == Mode::LastThree ? state.foundLastThreeSets : state.foundLastTwoSets;
}

std::string& joinedText(shell::SharedState& state, Mode mode) {
  return mode == Mode::LastThree ? state.lastThreeResultText : state.lastTwoResultText;
}

long long& attemptCount(shell::SharedState& state, Mode mode) {
  return mode == Mode::LastThree ? state.lastThreeAttemptCount : state.lastTwoAttemptCount;
}

namespace {

bool aboveUniverse(const PairLimit& size, int universe) {
  return size.left.number > universe || size.right.number > universe;
}

SearchEnd stopped(ui::FormModel& form) {
  form.setStatus(shell::kSearchPart, msg::searchStopped());
  return SearchEnd::Stopped;
}

}  // namespace

std::optional<std::string> refusal(const ui::FormModel& form, Mode mode) {
  const ModeSettings& s = settingsOf(mode);
  if (readLimitBox(form, s.setCountBox).number <= 0) return std::nullopt;
  const Limits limits = readLimits(form, mode);
  if (limits.conflict()) return msg::limitsConflict();
  const PairLimit size = readPair(form, s.sizeBoxes);
  if (aboveUniverse(size, s.universe)) return msg::sizeAboveUniverse();
  // Both bounds at 0 or below give only empty sets.
  if (size.left.number <= 0 && size.right.number <= 0) return msg::sizeRangeInvalid();
  const std::int32_t window = readLimitBox(form, s.windowBox).number;
  if (window <= 0) return msg::windowNotPositive();
  // Every measure is a number of draws of the window (the longest runs too,
  // as the window holds draws), so a lower bound above its size is never met.
  for (std::size_t g = 0; g < limits.groups.size(); ++g) {
    for (bool misses : {false, true}) {
      const PairLimit& pair = misses ? limits.groups[g].misses : limits.groups[g].hits;
      if (pair.bothFilled() && pair.left.number > window) return msg::lowerBoundAboveWindow(g, misses);
    }
  }
  return std::nullopt;
}

std::optional<std::string> jointRefusal(const ui::FormModel& form) {
  for (Mode mode : {Mode::LastThree, Mode::LastTwo})
    if (auto why = refusal(form, mode)) return why;
  return std::nullopt;
}

void AttemptTally::count(int& pending) {
  if (++pending < batch_) return;
  handOn(pending);
  std::unique_lock lock(saying_, std::try_to_lock);
  if (lock) sayLocked(count_.load(std::memory_order_relaxed));
}

void AttemptTally::handOn(int& pending) {
  if (pending > 0) count_.fetch_add(pending, std::memory_order_relaxed);
  pending = 0;
}

void AttemptTally::settle() {
  std::lock_guard lock(saying_);
  const long long count = count_.load();
  if (count > said_) sayLocked(count);
}

// Counts only grow and are said one at a time: the notice never goes back.
void AttemptTally::sayLocked(long long count) {
  said_ = count;
  {
    std::lock_guard lock(context_.state.mutex);
    attemptCount(context_.state, mode_) = count;
  }
  msg::searchAttempt(message_, count);
  context_.form.setStatus(shell::kNoticePart, message_);
}

BaseSetSearch::BaseSetSearch(SearchContext& context, Mode mode, AttemptTally& tally)
    : context_(context),
      mode_(mode),
      settings_(settingsOf(mode)),
      tally_(tally),
      ahead_(context.threads > 1 ? kAhead : 1),
      inputs_(mode) {}

// The attempt's seeding, then the two of the generation (the first only
// moves the offset on), taken in one step of the offset that every thread
// moves. On one thread each attempt takes its own three as it begins; when
// several search, a thread takes those of its next few attempts at once, so
// that the threads meet at the offset once in so many attempts (another
// thread's seedings could as well have fallen between them).
const std::uint32_t* BaseSetSearch::nextSeeds() {
  if (ahead_ == 1) {
    const auto seeds = seedsInARow<3>(context_.clock.tickCount(), context_.seedOffset);
    std::copy(seeds.begin(), seeds.end(), seeds_.begin());
    return seeds_.data();
  }
  if (used_ == kAhead) {
    seeds_ = seedsInARow<3 * kAhead>(context_.clock.tickCount(), context_.seedOffset);
    used_ = 0;
  }
  const std::ptrdiff_t attempt = used_++;
  return seeds_.data() + 3 * attempt;
}

bool BaseSetSearch::refreshInputs() {
  inputs_.refresh(context_.form, context_.draws);
  return inputs_.noLimits();
}

Verdict BaseSetSearch::attempt() {
  inputs_.refresh(context_.form, context_.draws);
  // No candidate can be drawn while a size bound stands above the universe:
  // the attempt seeds once and fails. (A group in conflict rejects every
  // candidate.)
  const PairLimit& size = inputs_.sizeBounds();
  if (aboveUniverse(size, settings_.universe)) {
    context_.reseed();
    tally_.count(pending_);
    return Verdict::Rejected;
  }
  const std::uint32_t* seeds = nextSeeds();
  context_.random.state = seeds[0];
  tally_.count(pending_);
  const std::int64_t n = randomInRange(context_.random, size.left.number, size.right.number);
  context_.random.state = seeds[2];
  drawPicks(context_.random, settings_.universe, settings_.width, n, set_);
  return inputs_.evaluate(set_);
}

AttemptsEnd BaseSetSearch::findOne() {
  for (;;) {
    if (context_.stop.load(std::memory_order_relaxed)) return AttemptsEnd::Stopped;
    switch (attempt()) {
      case Verdict::NoLimits:
        return AttemptsEnd::NoLimits;
      case Verdict::Accepted: {
        std::string text = set_.text();
        std::lock_guard lock(context_.state.mutex);
        foundSets(context_.state, mode_).push_back(std::move(text));
        return AttemptsEnd::Found;
      }
      case Verdict::Rejected:
        break;
    }
  }
}

int searchThreadsOfThisMachine() { return std::max(1, static_cast<int>(std::thread::hardware_concurrency())); }

namespace {

// The base-set searches of one search, shared by its threads.
class Rounds {
 public:
  Rounds(SearchContext& context, Mode mode, long long asked, AttemptTally& tally)
      : context_(context), mode_(mode), asked_(asked), tally_(tally) {}

  // One thread's part: attempts until every base-set search has ended or
  // the search is stopped.
  void work(SearchContext& context) {
    if (context.priority) context.priority->lowerThreadPriority();
    BaseSetSearch search(context, mode_, tally_);
    while (!over()) {
      if (search.refreshInputs()) {
        // With no limit in force each attempt ends a base-set search: the
        // threads take turns, so that K of them make K attempts in all, each
        // said.
        std::lock_guard lock(mutex_);
        if (over()) break;
        const Verdict verdict = search.attempt();
        search.handOnCount();
        tally_.settle();
        end(verdict, search);
        continue;
      }
      const Verdict verdict = search.attempt();
      if (verdict == Verdict::Rejected) continue;
      std::lock_guard lock(mutex_);
      end(verdict, search);
    }
    search.handOnCount();
  }

  bool finished() const { return done_.load(); }

 private:
  bool over() const { return done_.load(std::memory_order_relaxed) || context_.stop.load(std::memory_order_relaxed); }

  // With mutex_ held: a base-set search ended with this verdict.
  void end(Verdict verdict, const BaseSetSearch& search) {
    if (done_.load() || verdict == Verdict::Rejected) return;
    std::size_t found;
    {
      std::lock_guard lock(context_.state.mutex);
      auto& sets = foundSets(context_.state, mode_);
      if (verdict == Verdict::Accepted) sets.push_back(search.candidate().text());
      found = sets.size();
    }
    context_.form.setStatus(shell::kSearchPart, msg::baseSetsFound(static_cast<long long>(found)));
    if (++ended_ >= asked_) done_ = true;
  }

  SearchContext& context_;
  const Mode mode_;
  const long long asked_;
  AttemptTally& tally_;
  std::mutex mutex_;
  long long ended_ = 0;
  std::atomic<bool> done_{false};
};

}  // namespace

bool findBaseSets(SearchContext& context, Mode mode, long long asked) {
  if (asked <= 0) return true;
  AttemptTally tally(context, mode);
  Rounds rounds(context, mode, asked, tally);
  std::vector<std::thread> helpers;
  std::vector<std::unique_ptr<SearchContext>> contexts;
  for (int t = 1; t < context.threads; ++t) {
    contexts.push_back(std::make_unique<SearchContext>(SearchContext{context.clock,
                                                                     context.form,
                                                                     context.draws,
                                                                     context.state,
                                                                     context.seedOffset,
                                                                     context.stop,
                                                                     {},
                                                                     1,
                                                                     context.priority}));
    try {
      helpers.emplace_back([&rounds, c = contexts.back().get()] { rounds.work(*c); });
    } catch (const std::system_error&) {
      break;  // fewer threads search
    }
  }
  rounds.work(context);
  for (std::thread& helper : helpers) helper.join();
  tally.settle();
  return rounds.finished();
}

SearchEnd runSearch(SearchContext& context, Mode mode) {
  ui::FormModel& form = context.form;
  shell::SharedState& state = context.state;
  const ModeSettings& s = settingsOf(mode);
  if (context.stop.load()) return stopped(form);
  if (auto why = refusal(form, mode)) {
    form.setStatus(shell::kSearchPart, *why);
    return SearchEnd::Refused;
  }

  // The last search's outcome is gone the moment this one begins.
  form.setStatus(shell::kSearchPart, msg::searchBegun());
  {
    std::lock_guard lock(state.mutex);
    foundSets(state, mode).clear();
    joinedText(state, mode).clear();
    attemptCount(state, mode) = 0;
  }
  form.setText(mf::编辑框_结果, "");

  const long long asked = readLimitBox(form, s.setCountBox).number;
  if (!findBaseSets(context, mode, asked)) return stopped(form);

  // Every set found, a single one too, takes part in the tolerance step.
  std::string joined;
  std::vector<std::string> sets;
  {
    std::lock_guard lock(state.mutex);
    sets = foundSets(state, mode);
    for (const std::string& set : sets) {
      joined += "-----";
      joined += set;
    }
    joinedText(state, mode) = joined;
  }
  if (sets.size() == 1) form.setText(mf::编辑框_结果, sets.front());

  const std::string result = applyTolerances(form, mode, joined);
  form.setText(s.resultBox, result);
  if (ui::selectedSearch(form) == ui::SearchKind::Joint) {
    std::lock_guard lock(state.mutex);
    state.jointResults.push_back(mode == Mode::LastThree ? result : expandToThreeDigits(result));
  }
  if (ui::modeOf(ui::selectedSearch(form)) == mode) form.setText(mf::编辑框_结果, result);
  form.setStatus(shell::kSearchPart, msg::searchFinished());
  if (mode == Mode::LastThree && form.checked(mf::选择框2)) invertResultBox(form);
  return SearchEnd::Finished;
}

SearchEnd runJointSearch(SearchContext& context) {
  ui::FormModel& form = context.form;
  shell::SharedState& state = context.state;
  if (context.stop.load()) return stopped(form);
  // Refused before either search writes anything.
  if (auto why = jointRefusal(form)) {
    form.setStatus(shell::kSearchPart, *why);
    return SearchEnd::Refused;
  }
  {
    std::lock_guard lock(state.mutex);
    state.jointResults.clear();
  }
  for (Mode mode : {Mode::LastThree, Mode::LastTwo}) {
    const SearchEnd end = runSearch(context, mode);
    if (end != SearchEnd::Finished) return end;
  }
  std::string entry1, entry2;
  {
    std::lock_guard lock(state.mutex);
    if (state.jointResults.size() != 2) return SearchEnd::Finished;
    entry1 = state.jointResults[0];
    entry2 = state.jointResults[1];
  }
  form.setText(mf::编辑框_结果, jointNumbers(entry1, entry2));
  return SearchEnd::Finished;
}

}  // namespace zr::search
