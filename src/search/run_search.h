#pragma once
// The search of one mode: K base sets found at random, joined, combined by
// the tolerance step into result numbers; and the joint search, which runs
// both modes and keeps the numbers both accept.
#include <atomic>
#include <mutex>
#include <optional>
#include <string>

#include "search/attempt_inputs.h"
#include "search/random.h"
#include "shell/app.h"

namespace zr::search {

// How a search ended.
enum class SearchEnd { Finished, Stopped, Refused };

// One running search: its thread's generator and the flag that asks it to
// stop at its next attempt.
struct SearchContext {
  platform::Clock& clock;
  ui::FormModel& form;  // the main window's model
  shell::SharedState& state;
  SeedOffset& seedOffset;
  const std::atomic<bool>& stop;
  Random random;
  // Threads that make attempts at once; the calling thread is one of them.
  int threads = 1;
  // When set, each searching thread runs below normal priority.
  platform::ProcessControl* priority = nullptr;

  void reseed() { search::reseed(random, clock.tickCount(), seedOffset); }
};

// One thread a core, at least one.
int searchThreadsOfThisMachine();

// The mode's shared state (found-set list, joined text, attempt counter).
std::vector<std::string>& foundSets(shell::SharedState& state, Mode mode);
std::string& joinedText(shell::SharedState& state, Mode mode);
long long& attemptCount(shell::SharedState& state, Mode mode);

// Why a search of the mode with the boxes as they are could never finish, as
// the search part's message; none when it can. K = 0 can always finish. The
// window is the number typed into the mode's window box: the draw list may
// still grow while a search runs.
std::optional<std::string> refusal(const ui::FormModel& form, Mode mode);
// The same for a joint search: refused when either mode would be.
std::optional<std::string> jointRefusal(const ui::FormModel& form);

enum class AttemptsEnd { Found, NoLimits, Stopped };

// The attempts of one search of a mode, counted across its threads. Each
// attempt is counted at once; the count is said in the notice part and put
// in the mode's attempt counter by one thread at a time, so that the threads
// never wait for each other: a thread that finds another one saying the
// count goes on, and the count said next includes its attempt. On one thread
// every attempt is said.
class AttemptTally {
 public:
  AttemptTally(SearchContext& context, Mode mode) : context_(context), mode_(mode) {}
  void count();
  // Says the count if the last one said is behind it (once the threads ended).
  void settle();

 private:
  void sayLocked(long long count);

  SearchContext& context_;
  const Mode mode_;
  std::atomic<long long> count_{0};
  std::mutex saying_;
  long long said_ = 0;
  std::string message_;  // the attempt message, its storage kept
};

// The attempts of one searching thread. An attempt reseeds, counts itself in
// the mode's attempt counter and says so in the notice part, draws a size and
// a candidate and judges it. An edit made while a search runs takes effect
// from the next attempt; one that would have been refused at the start (a
// group in conflict, a size bound above the universe) makes every attempt
// fail until it is put right, and the search goes on. The object serves the
// whole search, so the attempt message and the inputs read carry over.
class BaseSetSearch {
 public:
  BaseSetSearch(SearchContext& context, Mode mode, AttemptTally& tally);

  // Reads the inputs again when the form has changed; true when no limit
  // group is in force, so the next attempt will end its base-set search
  // without a set.
  bool refreshInputs();
  // One attempt; the candidate it judged stays in candidate().
  Verdict attempt();
  const BaseSet& candidate() const { return set_; }

  // One base-set search on this thread alone (findOneBaseSet): attempts
  // until a candidate is accepted (appended to the mode's found-set list),
  // the limits are all unset, or the search is stopped.
  AttemptsEnd findOne();

 private:
  SearchContext& context_;
  Mode mode_;
  const ModeSettings& settings_;
  AttemptTally& tally_;
  AttemptInputs inputs_;
  BaseSet set_;
};

// The K base-set searches of a search, on context.threads threads at once.
// Each thread makes attempts of its own; a base-set search ends with the
// first candidate any thread accepts (or with an attempt that finds no limit
// in force), and the sets are kept in the order they were accepted. Once K
// base-set searches have ended, a candidate accepted later is dropped. After
// each one the search part says how many sets the list holds. Returns false
// when the search was stopped first.
bool findBaseSets(SearchContext& context, Mode mode, long long asked);

// runSearch: the whole search of a mode on the calling thread.
SearchEnd runSearch(SearchContext& context, Mode mode);
// The joint search: last-three, then last-two, then the joint numbers.
SearchEnd runJointSearch(SearchContext& context);

}  // namespace zr::search
