#include "search/run_search.h"

#include <algorithm>
#include <cstddef>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

#include "search/helper_threads.h"
#include "search/tolerance.h"
#include "search/window_decision.h"
#include "shell/messages.h"

namespace zr::search {

namespace {

bool aboveUniverse(const PairLimit& size, int universe) {
  return size.left.number > universe || size.right.number > universe;
}

Result ended(SearchContext& context, Result result) {
  context.listener.ended(result);
  return result;
}

Result stopped(SearchContext& context, Result result = {}) {
  result.end = SearchEnd::Stopped;
  return ended(context, std::move(result));
}

Result refused(SearchContext& context, std::string why) {
  Result result;
  result.end = SearchEnd::Refused;
  result.refusal = std::move(why);
  return ended(context, std::move(result));
}

}  // namespace

std::optional<std::string> refusal(const ModeRequest& request, Mode mode) {
  // A search that looks for no set has nothing to show.
  if (request.setCount.number <= 0) return msg::setCountMissing(mode == Mode::LastTwo);
  const Limits& limits = request.limits;
  if (limits.conflict()) return msg::limitsConflict();
  const PairLimit& size = request.size;
  if (aboveUniverse(size, settingsOf(mode).universe)) return msg::sizeAboveUniverse();
  // Both bounds at 0 or below give only empty sets.
  if (size.left.number <= 0 && size.right.number <= 0) return msg::sizeRangeInvalid();
  const std::int32_t window = request.window.number;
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

std::optional<std::string> refusal(const Request& request) {
  for (Mode mode : modesOf(request.kind))
    if (auto why = refusal(request.of(mode), mode)) return why;
  // The joint numbers hold a two-digit number inside a three-digit one: the
  // two positions must lie one in the other.
  if (request.kind == SearchKind::Joint && !jointPlace(request)) {
    return msg::jointPositionsApart(ui::positionName(playedPosition(request.of(Mode::LastThree), Mode::LastThree)),
                                    ui::positionName(playedPosition(request.of(Mode::LastTwo), Mode::LastTwo)));
  }
  return std::nullopt;
}

long long Result::attempts() const {
  long long count = 0;
  for (const auto& mode : modes)
    if (mode) count += mode->attempts;
  return count;
}

Shown shownOf(const Result& result, const Request& request) {
  if (request.kind == SearchKind::Joint) return {result.jointNumbers.value_or(std::string()), {}};
  const std::vector<Mode> modes = modesOf(request.kind);
  if (modes.empty() || !result.of(modes.front())) return {};
  const ModeResult& found = *result.of(modes.front());
  const bool inverted = modes.front() == Mode::LastThree && request.invert;
  return {inverted ? complementText(found.numbers) : found.numbers, found.joined};
}

namespace {

std::string refusalOf(const WindowDecision& d) {
  switch (d.cause) {
    case WindowCause::NoDraws:
      return msg::windowNoDraws();
    case WindowCause::Limits:
      return msg::windowLimitsNeverMet();
    case WindowCause::SetTooSmall:
      return msg::windowSetTooSmall(d.setSize);
    case WindowCause::SetTooLarge:
      return msg::windowSetTooLarge(d.setSize);
    case WindowCause::SameDraw:
      return msg::windowSameDraw(static_cast<long long>(d.first) + 1, static_cast<long long>(d.second) + 1, d.text,
                                 d.hitOf);
    case WindowCause::RepeatedDraws:
    case WindowCause::None:
      break;
  }
  return msg::windowRepeatedDraws();
}

}  // namespace

std::optional<std::string> BaseSetSearch::drawsRefusal() const {
  if (const auto& d = inputs_.drawsRuledOut()) return refusalOf(*d);
  return std::nullopt;
}

WindowCheck checkWindow(const ModeRequest& request, Mode mode, const DrawFeed& draws) {
  const ModeSettings& s = settingsOf(mode);
  const WindowDecision d = decideWindow(request.limits, request.size,
                                        drawWindow(draws, request.window, mode, request.position), s.width, s.universe);
  WindowCheck check;
  if (d.answer == WindowAnswer::Impossible) check.refusal = refusalOf(d);
  check.undecided = d.answer == WindowAnswer::Undecided;
  return check;
}

bool windowsAllowASet(const Request& request, const DrawFeed& draws) {
  for (Mode mode : modesOf(request.kind)) {
    const ModeSettings& s = settingsOf(mode);
    const ModeRequest& asked = request.of(mode);
    const WindowDecision d = decideWindow(asked.limits, asked.size,
                                          drawWindow(draws, asked.window, mode, asked.position), s.width, s.universe);
    if (d.answer == WindowAnswer::Impossible) return false;
  }
  return true;
}

void AttemptTally::count(int& pending) {
  if (alone_) {
    // The only thread that counts and says: no other one to wait for.
    const long long count = count_.load(std::memory_order_relaxed) + 1;
    count_.store(count, std::memory_order_relaxed);
    sayLocked(count);
    return;
  }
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
  context_.listener.attempts(mode_, count);
}

BaseSetSearch::BaseSetSearch(SearchContext& context, Mode mode, AttemptTally& tally)
    : context_(context), mode_(mode), settings_(settingsOf(mode)), tally_(tally), inputs_(mode) {}

BaseSetSearch::BaseSetSearch(SearchContext& context, Mode mode, AttemptTally& tally, const AttemptInputs& read)
    : context_(context), mode_(mode), settings_(settingsOf(mode)), tally_(tally), inputs_(read) {}

BaseSetSearch::~BaseSetSearch() { giveBackSeeds(); }

// The attempt's seeding, then the two of the generation (the first only
// moves the offset on), taken in one step of the offset that every thread
// moves: those of the thread's next few attempts at once, so that a thread
// meets the others at the offset once in so many attempts (another thread's
// seedings could as well have fallen between them). The tick count is read
// once for them all; they follow one another within a few microseconds.
const std::uint32_t* BaseSetSearch::nextSeeds() {
  if (used_ == kAhead) {
    seeds_ = seedRun<3 * kAhead>(context_.clock.tickCount(), context_.seedOffset);
    used_ = 0;
  }
  const std::ptrdiff_t attempt = used_++;
  return seeds_.seeds.data() + 3 * attempt;
}

// The seedings taken but not used are given back while no other seeding has
// come after them: the offset then stands as if this thread had seeded one
// attempt at a time, as one thread searching alone does.
void BaseSetSearch::giveBackSeeds() {
  if (used_ == kAhead) return;
  const std::uint32_t to = used_ == 0 ? seeds_.before : seeds_.after[static_cast<std::size_t>(3 * used_ - 1)];
  search::giveBackSeeds(context_.seedOffset, seeds_.after.back(), to);
  used_ = kAhead;
}

bool BaseSetSearch::refreshInputs() {
  inputs_.refresh(context_.request, context_.draws);
  return inputs_.noLimits();
}

Verdict BaseSetSearch::attempt() {
  inputs_.refresh(context_.request, context_.draws);
  // No candidate can be drawn while a size bound stands above the universe:
  // the attempt seeds once and fails. (A group in conflict rejects every
  // candidate.)
  const PairLimit& size = inputs_.sizeBounds();
  if (aboveUniverse(size, settings_.universe)) {
    giveBackSeeds();
    reseed(random_, context_.clock.tickCount(), context_.seedOffset);
    tally_.count(pending_);
    return Verdict::Rejected;
  }
  const std::uint32_t* seeds = nextSeeds();
  random_.state = seeds[0];
  tally_.count(pending_);
  const std::int64_t n = randomInRange(random_, size.left.number, size.right.number);
  random_.state = seeds[2];
  // A candidate that picks a draw the limits need missed, or can no longer
  // pick every draw they need hit, is rejected the moment it is certain (its
  // size alone may tell): the next attempt starts from its own seeds, so the
  // rest of its draws would change nothing.
  if (!drawPicks(random_, settings_.universe, settings_.width, n, set_, inputs_.rejections()))
    return Verdict::Rejected;
  return inputs_.evaluate(set_);
}

AttemptsEnd BaseSetSearch::findOne(std::vector<std::string>& sets) {
  for (;;) {
    if (context_.stop.load(std::memory_order_relaxed)) return AttemptsEnd::Stopped;
    switch (attempt()) {
      case Verdict::NoLimits:
        return AttemptsEnd::NoLimits;
      case Verdict::Accepted:
        sets.push_back(set_.text());
        return AttemptsEnd::Found;
      case Verdict::Rejected:
        break;
    }
  }
}

int searchThreadsOfThisMachine() { return std::max(1, static_cast<int>(std::thread::hardware_concurrency())); }

namespace {

AttemptInputs readInputs(const SearchContext& context, Mode mode) {
  AttemptInputs inputs(mode);
  inputs.refresh(context.request, context.draws);
  return inputs;
}

// The base-set searches of one search, shared by its threads.
class Rounds {
 public:
  Rounds(SearchContext& context, Mode mode, long long asked, AttemptTally& tally, std::vector<std::string>& sets)
      : context_(context), mode_(mode), asked_(asked), tally_(tally), sets_(sets), read_(readInputs(context, mode)) {}

  // One thread's part: attempts until every base-set search has ended or
  // the search is stopped.
  void work(SearchContext& context) {
    if (context.priority) context.priority->lowerThreadPriority();
    BaseSetSearch search(context, mode_, tally_, read_);
    while (!over()) {
      const bool noLimits = search.refreshInputs();
      if (auto why = search.drawsRefusal()) {
        std::lock_guard lock(mutex_);
        if (!done_.load()) refusal_ = std::move(*why);
        done_ = true;
        break;
      }
      if (noLimits) {
        // With no limit in force each attempt ends a base-set search: the
        // threads take turns, so that K of them make K attempts in all, each
        // said.
        std::lock_guard lock(mutex_);
        if (over()) break;
        const Verdict verdict = search.attempt();
        search.handOnCount();
        tally_.settle();
        end(verdict, verdict == Verdict::Accepted ? search.candidate().text() : std::string());
        continue;
      }
      const Verdict verdict = search.attempt();
      if (verdict == Verdict::Rejected) continue;
      // The set's text is made before the lock: the other threads that find
      // a set meanwhile do not wait for it.
      std::string set = verdict == Verdict::Accepted ? search.candidate().text() : std::string();
      std::lock_guard lock(mutex_);
      end(verdict, std::move(set));
    }
    search.handOnCount();
  }

  bool finished() const { return done_.load() && !refusal_; }
  // Why the draws left no set a chance, once the threads have ended.
  const std::optional<std::string>& refusal() const { return refusal_; }

 private:
  bool over() const { return done_.load(std::memory_order_relaxed) || stop_->load(std::memory_order_relaxed); }

  // With mutex_ held: a base-set search ended with this verdict.
  void end(Verdict verdict, std::string set) {
    if (done_.load() || verdict == Verdict::Rejected) return;
    if (verdict == Verdict::Accepted) sets_.push_back(std::move(set));
    context_.listener.setsFound(mode_, sets_);
    if (++ended_ >= asked_) done_ = true;
  }

  SearchContext& context_;
  const Mode mode_;
  const long long asked_;
  AttemptTally& tally_;
  std::mutex mutex_;
  std::vector<std::string>& sets_;  // guarded by mutex_
  long long ended_ = 0;
  std::optional<std::string> refusal_;  // guarded by mutex_
  // Read once, by the thread that offers the others their places, before it
  // offers them: each thread starts from a copy. Read by each thread as it
  // began, the request, the draws and the marks' memo that the first thread
  // had just touched went from core to core, and a helper's first attempt
  // came a fifth of a short search late.
  const AttemptInputs read_;
  // Read at every attempt of every thread: on a line of its own, away from
  // the mutex and the counts that a set found writes.
  alignas(64) std::atomic<bool> done_{false};
  const std::atomic<bool>* const stop_ = &context_.stop;
};

}  // namespace

bool findBaseSets(SearchContext& context, Mode mode, long long asked, ModeResult& found, std::string* refusal) {
  if (asked <= 0) return true;
  AttemptTally tally(context, mode);
  Rounds rounds(context, mode, asked, tally, found.sets);
  // Every thread reads the one context (none writes it while they search).
  HelperThreads::shared().runTogether(context.threads - 1, [&rounds, &context] { rounds.work(context); });
  tally.settle();
  found.attempts = tally.total();
  if (refusal && rounds.refusal()) *refusal = *rounds.refusal();
  return rounds.finished();
}

namespace {

// The search of a mode within a search of the kind; its outcome goes into
// result. windowChecked: the joint search has decided its window already.
SearchEnd searchMode(SearchContext& context, Mode mode, Result& result, bool windowChecked = false) {
  const ModeSettings& s = settingsOf(mode);
  if (context.stop.load()) return SearchEnd::Stopped;
  if (auto why = refusal(context.request.modeRequest(mode), mode)) {
    result.refusal = std::move(*why);
    return SearchEnd::Refused;
  }
  WindowCheck window;
  if (!windowChecked) window = checkWindow(context.request.modeRequest(mode), mode, context.draws);

  // The last search's outcome is gone the moment this one begins; a search
  // that no set can finish leaves the result empty.
  context.listener.begun(mode);
  if (window.refusal) {
    result.refusal = std::move(*window.refusal);
    return SearchEnd::Refused;
  }
  if (window.undecided) context.listener.undecided(mode);
  ModeResult found;
  const long long asked = context.request.modeRequest(mode).setCount.number;
  std::string ruledOut;
  if (!findBaseSets(context, mode, asked, found, &ruledOut)) {
    if (ruledOut.empty()) return SearchEnd::Stopped;
    result.refusal = std::move(ruledOut);
    return SearchEnd::Refused;
  }

  // Every set found, a single one too, takes part in the tolerance step.
  for (const std::string& set : found.sets) {
    found.joined += "-----";
    found.joined += set;
  }
  const ModeRequest now = context.request.modeRequest(mode);
  found.numbers =
      toleranceResult(found.joined, s.universe, s.width, now.setCount.number, now.missTolerance, now.hitTolerance);
  context.listener.modeFinished(mode, found);
  result.of(mode) = std::move(found);
  return SearchEnd::Finished;
}

Result endedAs(SearchContext& context, SearchEnd end, Result result) {
  if (end == SearchEnd::Stopped) return stopped(context, std::move(result));
  result.end = end;
  return ended(context, std::move(result));
}

}  // namespace

Result runSearch(SearchContext& context, Mode mode) {
  Result result;
  const SearchEnd end = searchMode(context, mode, result);
  return endedAs(context, end, std::move(result));
}

Result runJointSearch(SearchContext& context) {
  if (context.stop.load()) return stopped(context);
  // Refused before either search begins.
  {
    Request both = context.request.request();
    both.kind = SearchKind::Joint;
    if (auto why = refusal(both)) return refused(context, std::move(*why));
  }
  // Neither search begins on a window that leaves one of them no set.
  std::array<WindowCheck, 2> windows;
  for (Mode mode : {Mode::LastThree, Mode::LastTwo}) {
    windows[static_cast<std::size_t>(mode)] = checkWindow(context.request.modeRequest(mode), mode, context.draws);
    if (const auto& why = windows[static_cast<std::size_t>(mode)].refusal) {
      context.listener.begun(Mode::LastThree);
      context.listener.begun(Mode::LastTwo);
      return refused(context, *why);
    }
  }
  Result result;
  // The numbers of each mode, kept for the joint numbers while the joint
  // search is still the one chosen when the mode's search ends.
  std::vector<std::string> entries;
  for (Mode mode : {Mode::LastThree, Mode::LastTwo}) {
    if (windows[static_cast<std::size_t>(mode)].undecided) context.listener.undecided(mode);
    const SearchEnd end = searchMode(context, mode, result, true);
    if (end != SearchEnd::Finished) return endedAs(context, end, std::move(result));
    if (context.request.request().kind == SearchKind::Joint) {
      const std::string& numbers = result.of(mode)->numbers;
      entries.push_back(mode == Mode::LastThree
                            ? numbers
                            : expandToThreeDigits(numbers, jointPlace(context.request.request()).value_or(1)));
    }
  }
  if (entries.size() == 2) result.jointNumbers = jointNumbers(entries[0], entries[1]);
  return ended(context, std::move(result));
}

Result runRequested(SearchContext& context, SearchKind kind) {
  if (kind == SearchKind::Joint) return runJointSearch(context);
  const std::vector<Mode> modes = modesOf(kind);
  return modes.empty() ? Result{} : runSearch(context, modes.front());
}

}  // namespace zr::search
