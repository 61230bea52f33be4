#pragma once
// The search of one mode: K base sets found at random, joined, combined by
// the tolerance step into result numbers; and the joint search, which runs
// both modes and keeps the numbers both accept.
#include <array>
#include <atomic>
#include <cstddef>
#include <mutex>
#include <optional>
#include <string>

#include "platform/services.h"
#include "search/attempt_inputs.h"
#include "search/random.h"
#include "search/request.h"

namespace zr::search {

// One running search: what it reads, whom it tells, and the flag that asks
// it to stop at its next attempt. Its threads only read it while they search
// (each keeps its generator to itself): the stop flag is read at every
// attempt, and a line written beside it would pass between the cores.
struct SearchContext {
  platform::Clock& clock;
  const RequestFeed& request;  // what is asked, read again when it changes
  const DrawFeed& draws;       // the draws judged against
  Listener& listener;          // told how the search goes
  SeedOffset& seedOffset;
  const std::atomic<bool>& stop;
  // Threads that make attempts at once; the calling thread is one of them.
  int threads = 1;
  // When set, each searching thread runs below normal priority.
  platform::ProcessControl* priority = nullptr;
};

// One thread a core, at least one.
int searchThreadsOfThisMachine();

// Why a search of the mode asked this way could never finish, as the search
// part's message; none when it can. K = 0 has nothing to search. The window is
// the number asked for: the draw list may still grow while a search runs.
std::optional<std::string> refusal(const ModeRequest& request, Mode mode);
// The same for the request's search; a joint search is refused when either
// mode would be, and when its two-digit position does not lie within its
// three-digit one (前三 goes with 前二, 后三 with 后二).
std::optional<std::string> refusal(const Request& request);

// What the decision on the mode's window says before its search: why no set
// can meet the limits there, or that it could not be decided in time (the
// search then runs).
struct WindowCheck {
  std::optional<std::string> refusal;
  bool undecided = false;
};
WindowCheck checkWindow(const ModeRequest& request, Mode mode, const DrawFeed& draws);

enum class AttemptsEnd { Found, NoLimits, Stopped };

// The attempts of one search of a mode, counted across its threads. The
// count is said in the notice part and put in the mode's attempt counter by
// one thread at a time, so that the threads never wait for each other: a
// thread that finds another one saying the count goes on, and the count said
// next includes its attempts. On one thread every attempt is said; when
// several search, each hands its attempts on in batches (a count said a
// million times a second could not be read anyway, and a counter shared at
// every attempt would keep the cores waiting for each other).
class AttemptTally {
 public:
  AttemptTally(SearchContext& context, Mode mode)
      : context_(context), mode_(mode), batch_(context.threads > 1 ? kBatch : 1), alone_(context.threads <= 1) {}
  long long total() const { return count_.load(); }
  // One attempt of a thread whose attempts not yet handed on are `pending`.
  void count(int& pending);
  // Hands on a thread's pending attempts (when it stops searching).
  void handOn(int& pending);
  // Says the count if the last one said is behind it (once the threads ended).
  void settle();

 private:
  // Attempts a thread counts before it adds them to the shared count: a
  // cache line that moves between cores, as the seed offset's.
  static constexpr int kBatch = 256;
  void sayLocked(long long count);

  SearchContext& context_;
  const Mode mode_;
  const int batch_;
  const bool alone_;                             // one thread counts and says every attempt
  alignas(64) std::atomic<long long> count_{0};  // a cache line of its own,
  alignas(64) std::mutex saying_;                // the sayer's on the next

  long long said_ = 0;
};

// The attempts of one searching thread. An attempt reseeds, counts itself and
// tells the listener, draws a size and
// a candidate and judges it. An edit made while a search runs takes effect
// from the next attempt; one that would have been refused at the start (a
// group in conflict, a size bound above the universe) makes every attempt
// fail until it is put right, and the search goes on. The object serves the
// whole search, so the attempt message and the inputs read carry over.
class BaseSetSearch {
 public:
  BaseSetSearch(SearchContext& context, Mode mode, AttemptTally& tally);
  // Starts from inputs read already (on another thread, for the search's
  // threads together): read again only once the request or the draws move.
  BaseSetSearch(SearchContext& context, Mode mode, AttemptTally& tally, const AttemptInputs& read);

  // Reads the inputs again when the form has changed; true when no limit
  // group is in force, so the next attempt will end its base-set search
  // without a set.
  bool refreshInputs();
  // One attempt; the candidate it judged stays in candidate().
  Verdict attempt();
  ~BaseSetSearch();
  BaseSetSearch(const BaseSetSearch&) = delete;
  BaseSetSearch& operator=(const BaseSetSearch&) = delete;

  // Hands on the attempts not yet counted (when the thread stops).
  void handOnCount() { tally_.handOn(pending_); }
  const BaseSet& candidate() const { return set_; }
  // Why no set can meet the limits since the draws changed (see
  // AttemptInputs::drawsRuledOut), as the search part's message.
  std::optional<std::string> drawsRefusal() const;

  // One base-set search on this thread alone (findOneBaseSet): attempts
  // until a candidate is accepted (appended to sets), the limits are all
  // unset, or the search is stopped.
  AttemptsEnd findOne(std::vector<std::string>& sets);

 private:
  SearchContext& context_;
  Mode mode_;
  const ModeSettings& settings_;
  AttemptTally& tally_;
  int pending_ = 0;  // attempts not yet handed on to the tally
  // The seeds of this thread's next attempts (three each), taken ahead in one
  // step of the shared offset; those not used when the thread stops, or
  // before an attempt that seeds by itself, are given back. Each step takes
  // the offset's cache line from the core that moved it last, a few hundred
  // nanoseconds under a hypervisor, against about 200 ns an attempt of the
  // quickest searches: at 16 attempts a step that was several per cent of a
  // thread's time, at 64 it is about one.
  static constexpr int kAhead = 64;
  const std::uint32_t* nextSeeds();
  void giveBackSeeds();
  int used_ = kAhead;
  SeedRun<3 * kAhead> seeds_{};
  Random random_;
  AttemptInputs inputs_;
  BaseSet set_;
};

// The K base-set searches of a search, on context.threads threads at once.
// Each thread makes attempts of its own; a base-set search ends with the
// first candidate any thread accepts (or with an attempt that finds no limit
// in force), and the sets are kept in the order they were accepted. Once K
// base-set searches have ended, a candidate accepted later is dropped. After
// each one the listener hears how many sets there are. Fills found (sets,
// attempts); returns false when the search was stopped first, or when the
// draws changed under it into a window no set can meet (refusal, when given,
// then says why).
bool findBaseSets(SearchContext& context, Mode mode, long long asked, ModeResult& found,
                  std::string* refusal = nullptr);

// Whether the window of each mode the request searches leaves a base set a
// chance (see decideWindow): false only when that is proved, as a search with
// no chance would never end.
bool windowsAllowASet(const Request& request, const DrawFeed& draws);

// The whole search of a mode on the calling thread.
Result runSearch(SearchContext& context, Mode mode);
// The joint search: last-three, then last-two, then the joint numbers.
Result runJointSearch(SearchContext& context);
// The search the request asks for (none: nothing runs, a finished result).
Result runRequested(SearchContext& context, SearchKind kind);

}  // namespace zr::search
