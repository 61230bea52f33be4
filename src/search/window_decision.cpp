#include "search/window_decision.h"

#include <algorithm>
#include <cstdint>
#include <limits>
#include <map>
#include <mutex>
#include <unordered_map>
#include <unordered_set>

#include "search/universe.h"

namespace zr::search {

namespace {

// A run group in force: the longest (or current) run of `mark` (1 hits, 0
// misses) must lie in [lo, hi].
struct RunLimit {
  bool on = false;
  int mark = 1;
  long long lo = 0, hi = 0;
};

// The groups in force, over a window of n draws, and what the set's size
// allows: at most mostHits of the universe's texts held, at most mostMisses
// left out.
struct Rules {
  bool conflict = false;
  // A group in force whose measure the solver does not know (a limit added
  // to the evaluation since): nothing can be proved, so nothing is refused.
  bool unknown = false;
  bool countOn = false;
  long long hitsLo = 0, hitsHi = 0;  // the count group as a number of hits
  RunLimit current, longest;
  long long mostHits = 0, mostMisses = 0;
};

Rules rulesOf(const Limits& limits, long long n, long long mostHits, long long mostMisses) {
  Rules r;
  r.mostHits = mostHits;
  r.mostMisses = mostMisses;
  for (std::size_t g = 0; g < limits.groups.size(); ++g) {
    const GroupLimits& group = limits.groups[g];
    const Outcome shape = checkGroup(group, 0, 0);
    if (shape == Outcome::Unset) continue;
    if (shape == Outcome::Conflict) {
      r.conflict = true;
      continue;
    }
    if (g > 2) {
      r.unknown = true;
      continue;
    }
    const bool hitsSide = group.hits.bothFilled();
    const PairLimit& pair = hitsSide ? group.hits : group.misses;
    const long long lo = pair.left.number, hi = pair.right.number;
    if (g == 0) {
      r.countOn = true;
      r.hitsLo = hitsSide ? lo : n - hi;
      r.hitsHi = hitsSide ? hi : n - lo;
    } else {
      RunLimit& run = g == 1 ? r.current : r.longest;
      run = {true, hitsSide ? 1 : 0, lo, hi};
    }
  }
  return r;
}

// The window as texts: per place its text, per text how often it stands,
// whether it costs the set a number (a universe entry) and a mark it is held
// to (-1 none).
struct Problem {
  int n = 0;
  std::vector<int> textAt;
  std::vector<int> mult;
  std::vector<char> counted;
  std::vector<int> firstAt, lastAt;
  std::vector<int> forced;

  int texts() const { return static_cast<int>(mult.size()); }
  void finish() {
    firstAt.assign(mult.size(), -1);
    lastAt.assign(mult.size(), -1);
    for (int i = 0; i < n; ++i) {
      const auto t = static_cast<std::size_t>(textAt[static_cast<std::size_t>(i)]);
      if (firstAt[t] < 0) firstAt[t] = i;
      lastAt[t] = i;
    }
    forced.assign(mult.size(), -1);
  }
};

// Bit helpers on rows of 64-bit words.
bool anyInRange(const std::uint64_t* words, long long lo, long long hi) {
  if (lo > hi) return false;
  for (long long b = lo; b <= hi;) {
    const auto w = static_cast<std::size_t>(b >> 6);
    const int off = static_cast<int>(b & 63);
    std::uint64_t word = words[w] >> off;
    const long long span = std::min<long long>(64 - off, hi - b + 1);
    if (span < 64) word &= (std::uint64_t{1} << span) - 1;
    if (word) return true;
    b += span;
  }
  return false;
}

// to |= from << shift, over `count` words.
void orShifted(std::uint64_t* to, const std::uint64_t* from, int shift, int count) {
  const int words = shift >> 6, bits = shift & 63;
  for (int w = count - 1; w >= words; --w) {
    std::uint64_t v = from[w - words] << bits;
    if (bits && w - words - 1 >= 0) v |= from[w - words - 1] >> (64 - bits);
    to[w] |= v;
  }
}

class Solver {
 public:
  Solver(const Problem& p, const Rules& r, long long budget) : p_(p), r_(r), budget_(budget) {}

  WindowAnswer solve() {
    const int texts = p_.texts();
    val_.assign(static_cast<std::size_t>(texts), -1);
    // Forced texts are decided before the first place.
    for (int t = 0; t < texts; ++t) {
      const int f = p_.forced[static_cast<std::size_t>(t)];
      if (f < 0) continue;
      assign(t, f);
    }
    if (r_.longest.on && r_.longest.hi < 0) return WindowAnswer::Impossible;
    longestMet_ = !r_.longest.on || r_.longest.lo <= 0;
    prepareSuffixes();
    const bool found = place(0);
    if (exhausted_) return WindowAnswer::Undecided;
    return found ? WindowAnswer::Possible : WindowAnswer::Impossible;
  }
  long long steps() const { return steps_; }
  // The mark of each text in the choice found (Possible): 1 hit, 0 miss.
  const std::vector<int>& solution() const { return solution_; }

 private:
  void assign(int t, int v) {
    const auto k = static_cast<std::size_t>(t);
    val_[k] = v;
    (v ? hitPlaces_ : missPlaces_) += p_.mult[k];
    if (p_.counted[k]) ++(v ? hits_ : misses_);
  }
  void unassign(int t) {
    const auto k = static_cast<std::size_t>(t);
    const int v = val_[k];
    (v ? hitPlaces_ : missPlaces_) -= p_.mult[k];
    if (p_.counted[k]) --(v ? hits_ : misses_);
    val_[k] = -1;
  }

  // What the free texts first standing at or after each place can still add:
  // their number among the counted ones, and the hit places each choice of
  // them gives (by how many counted texts are hits, when the set's size
  // bounds them).
  void prepareSuffixes() {
    const int n = p_.n;
    freeCounted_.assign(static_cast<std::size_t>(n) + 1, 0);
    for (int i = n - 1; i >= 0; --i) {
      const int t = p_.textAt[static_cast<std::size_t>(i)];
      const auto k = static_cast<std::size_t>(t);
      freeCounted_[static_cast<std::size_t>(i)] = freeCounted_[static_cast<std::size_t>(i) + 1] +
                                                  (p_.firstAt[k] == i && p_.forced[k] < 0 && p_.counted[k] ? 1 : 0);
    }
    {
      long long counted = 0;
      for (std::size_t t = 0; t < p_.mult.size(); ++t) counted += p_.counted[t] ? 1 : 0;
      sizeMatters_ = counted > r_.mostHits || counted > r_.mostMisses;
    }
    if (!r_.countOn) return;
    words_ = (n + 1 + 63) / 64;
    const long long total = freeCounted_[0];
    sizeBinding_ = total > r_.mostHits || total > r_.mostMisses;
    ks_ = sizeBinding_ ? static_cast<int>(total) + 1 : 1;
    // A table too large for its worth leaves the bound on the number of
    // texts to the places themselves.
    long long layers = 1;
    for (int i = 0; i < n; ++i) {
      const auto k = static_cast<std::size_t>(p_.textAt[static_cast<std::size_t>(i)]);
      if (p_.firstAt[k] == i && p_.forced[k] < 0) ++layers;
    }
    if (layers * ks_ * words_ > (std::int64_t{1} << 22)) {
      sizeBinding_ = false;
      ks_ = 1;
    }
    const std::size_t layerWords = static_cast<std::size_t>(ks_) * static_cast<std::size_t>(words_);
    table_.assign(static_cast<std::size_t>(layers) * layerWords, 0);
    layerAt_.assign(static_cast<std::size_t>(n) + 1, 0);
    table_[0] = 1;  // nothing added: 0 texts, 0 places
    std::size_t layer = 0;
    for (int i = n - 1; i >= 0; --i) {
      const auto k = static_cast<std::size_t>(p_.textAt[static_cast<std::size_t>(i)]);
      if (p_.firstAt[k] == i && p_.forced[k] < 0) {
        const std::uint64_t* from = &table_[layer * layerWords];
        std::uint64_t* to = &table_[(layer + 1) * layerWords];
        std::copy(from, from + layerWords, to);
        const int step = sizeBinding_ && p_.counted[k] ? 1 : 0;
        for (int c = ks_ - 1; c >= step; --c)
          orShifted(to + static_cast<std::size_t>(c) * static_cast<std::size_t>(words_),
                    from + static_cast<std::size_t>(c - step) * static_cast<std::size_t>(words_), p_.mult[k], words_);
        ++layer;
      }
      layerAt_[static_cast<std::size_t>(i)] = layer;
    }
    layerAt_[static_cast<std::size_t>(n)] = 0;
  }

  // The texts that stood before each place and stand again at or after it.
  void prepareOpen() {
    const int n = p_.n;
    openStart_.assign(static_cast<std::size_t>(n) + 2, 0);
    open_.clear();
    for (int i = 0; i <= n; ++i) {
      openStart_[static_cast<std::size_t>(i)] = static_cast<int>(open_.size());
      if (i == n) break;
      for (int t = 0; t < p_.texts(); ++t) {
        const auto k = static_cast<std::size_t>(t);
        if (p_.forced[k] < 0 && p_.firstAt[k] < i && p_.lastAt[k] >= i) open_.push_back(t);
      }
    }
    openStart_[static_cast<std::size_t>(n) + 1] = static_cast<int>(open_.size());
  }

  // Whether the texts not yet decided can still bring the hit count and the
  // set's size within their bounds, and the longest run to its lower bound.
  bool promising(int i) const {
    const long long free = freeCounted_[static_cast<std::size_t>(i)];
    const long long kLo = std::max<long long>(0, misses_ + free - r_.mostMisses);
    const long long kHi = std::min<long long>(free, r_.mostHits - hits_);
    if (kLo > kHi) return false;
    if (r_.countOn) {
      const long long lo = std::max<long long>(0, r_.hitsLo - hitPlaces_);
      const long long hi = std::min<long long>(p_.n, r_.hitsHi - hitPlaces_);
      if (lo > hi) return false;
      const std::size_t layerWords = static_cast<std::size_t>(ks_) * static_cast<std::size_t>(words_);
      const std::uint64_t* layer = &table_[layerAt_[static_cast<std::size_t>(i)] * layerWords];
      bool any = false;
      if (sizeBinding_) {
        for (long long k = kLo; k <= kHi && !any; ++k)
          any = anyInRange(layer + static_cast<std::size_t>(k) * static_cast<std::size_t>(words_), lo, hi);
      } else {
        any = anyInRange(layer, lo, hi);
      }
      if (!any) return false;
    }
    if (r_.longest.on) {
      // The places already decided: a stretch of them with the limited mark
      // longer than the longest run allows, or (while the lower bound is not
      // met) no stretch free of the other mark long enough to meet it.
      const int m = r_.longest.mark;
      const long long hi = r_.longest.hi, lo = longestMet_ ? 0 : r_.longest.lo;
      long long fixed = i > 0 && runMark_ == m ? runLen_ : 0, open = fixed, best = open;
      for (int j = i; j < p_.n; ++j) {
        const int v = val_[static_cast<std::size_t>(p_.textAt[static_cast<std::size_t>(j)])];
        fixed = v == m ? fixed + 1 : 0;
        if (fixed > hi) return false;
        open = v == 1 - m ? 0 : open + 1;
        best = std::max(best, open);
      }
      if (best < lo) return false;
    }
    if (r_.current.on && leading_ && i > 0 && runMark_ == r_.current.mark) {
      // The first run goes on through the places decided with its mark.
      long long length = runLen_;
      for (int j = i; j < p_.n && val_[static_cast<std::size_t>(p_.textAt[static_cast<std::size_t>(j)])] == runMark_;
           ++j) {
        if (++length > r_.current.hi) return false;
      }
    }
    return true;
  }

  bool currentPasses(int mark, long long length) const {
    const long long value = mark == r_.current.mark ? length : 0;
    return r_.current.lo <= value && value <= r_.current.hi;
  }

  std::string keyOf(int i) {
    if (openStart_.empty()) prepareOpen();
    std::string key;
    const auto put = [&key](long long v) { key.append(reinterpret_cast<const char*>(&v), sizeof v); };
    put(i);
    put(runMark_ * 2 + (leading_ ? 1 : 0) + (longestMet_ ? 4 : 0));
    put(runLen_);
    put(r_.countOn ? hitPlaces_ : 0);
    put(sizeMatters_ ? hits_ * (std::int64_t{1} << 32) + misses_ : 0);
    const int from = openStart_[static_cast<std::size_t>(i)], to = openStart_[static_cast<std::size_t>(i) + 1];
    std::uint64_t bits = 0;
    int filled = 0;
    for (int o = from; o < to; ++o) {
      bits |= static_cast<std::uint64_t>(val_[static_cast<std::size_t>(open_[static_cast<std::size_t>(o)])] & 1)
              << filled;
      if (++filled == 64) {
        key.append(reinterpret_cast<const char*>(&bits), sizeof bits);
        bits = 0;
        filled = 0;
      }
    }
    key.append(reinterpret_cast<const char*>(&bits), sizeof bits);
    return key;
  }

  // Decides the places from i on; true when the marks found pass.
  bool place(int i) {
    if (++steps_ > budget_) {
      exhausted_ = true;
      return false;
    }
    if (i == p_.n) {
      if (!finalPasses()) return false;
      solution_ = val_;
      return true;
    }
    if (!promising(i)) return false;
    // Failures are remembered once a window turns out to need many steps.
    const bool remember = steps_ > kRememberAfter;
    std::string key;
    if (remember) {
      key = keyOf(i);
      if (failed_.count(key)) return false;
    }
    const int t = p_.textAt[static_cast<std::size_t>(i)];
    const int known = val_[static_cast<std::size_t>(t)];
    bool found = false;
    if (known >= 0) {
      found = mark(i, known);
    } else {
      const int firstTry = preferred(t);
      for (int v : {firstTry, 1 - firstTry}) {
        assign(t, v);
        found = mark(i, v);
        unassign(t);
        if (found || exhausted_) break;
      }
    }
    if (!found && remember && !exhausted_) failed_.insert(std::move(key));
    return found;
  }

  int preferred(int t) const {
    const auto k = static_cast<std::size_t>(t);
    if (r_.countOn && hitPlaces_ + p_.mult[k] > r_.hitsHi) return 0;
    if (r_.countOn && p_.n - missPlaces_ - p_.mult[k] < r_.hitsLo) return 1;
    if (hits_ + (p_.counted[k] ? 1 : 0) > r_.mostHits) return 0;
    for (const RunLimit* run : {&r_.longest, &r_.current}) {
      if (run->on && runMark_ == run->mark && runLen_ + 1 > run->hi) return 1 - run->mark;
    }
    return 1;
  }

  // Place i takes mark v; goes on with the next place.
  bool mark(int i, int v) {
    const int oldMark = runMark_;
    const long long oldLen = runLen_;
    const bool oldLeading = leading_, oldMet = longestMet_;
    bool ok = true;
    if (i == 0) {
      runMark_ = v;
      runLen_ = 1;
      leading_ = true;
    } else if (v == runMark_) {
      ++runLen_;
    } else {
      if (leading_ && r_.current.on && !currentPasses(runMark_, runLen_)) ok = false;
      leading_ = false;
      runMark_ = v;
      runLen_ = 1;
    }
    if (ok && leading_ && r_.current.on) {
      // The first run only grows: too long already, or of the mark whose
      // current run it leaves at 0.
      if (runMark_ == r_.current.mark ? runLen_ > r_.current.hi : !currentPasses(runMark_, runLen_)) ok = false;
    }
    if (ok && r_.longest.on && v == r_.longest.mark) {
      if (runLen_ > r_.longest.hi) ok = false;
      if (runLen_ >= r_.longest.lo) longestMet_ = true;
    }
    const bool found = ok && place(i + 1);
    runMark_ = oldMark;
    runLen_ = oldLen;
    leading_ = oldLeading;
    longestMet_ = oldMet;
    return found;
  }

  bool finalPasses() const {
    if (r_.current.on && leading_ && !currentPasses(runMark_, runLen_)) return false;
    if (!longestMet_) return false;
    if (r_.countOn && (hitPlaces_ < r_.hitsLo || hitPlaces_ > r_.hitsHi)) return false;
    return hits_ <= r_.mostHits && misses_ <= r_.mostMisses;
  }

  static constexpr long long kRememberAfter = 200;

  const Problem& p_;
  const Rules& r_;
  const long long budget_;
  long long steps_ = 0;
  bool exhausted_ = false;

  std::vector<int> solution_;
  std::vector<int> val_;
  int runMark_ = -1;
  long long runLen_ = 0;
  bool leading_ = true, longestMet_ = true;
  long long hitPlaces_ = 0, missPlaces_ = 0, hits_ = 0, misses_ = 0;

  std::vector<long long> freeCounted_;
  bool sizeBinding_ = false, sizeMatters_ = true;
  int ks_ = 1, words_ = 1;
  std::vector<std::uint64_t> table_;
  std::vector<std::size_t> layerAt_;
  std::vector<int> open_, openStart_;
  std::unordered_set<std::string> failed_;
};

// The window as it stands; every place its own text with no cost (the
// limits alone judge it).
Problem problemOf(const std::vector<std::string>& window, int width, bool unique) {
  Problem p;
  p.n = static_cast<int>(window.size());
  std::unordered_map<std::string, int> ids;
  for (const std::string& text : window) {
    int id;
    if (unique) {
      id = static_cast<int>(p.mult.size());
    } else {
      const auto [at, added] = ids.emplace(text, static_cast<int>(p.mult.size()));
      id = at->second;
      if (!added) {
        ++p.mult[static_cast<std::size_t>(id)];
        p.textAt.push_back(id);
        continue;
      }
    }
    p.mult.push_back(1);
    p.counted.push_back(!unique && entryIndex(text, width) >= 0 ? 1 : 0);
    p.textAt.push_back(id);
  }
  p.finish();
  return p;
}

constexpr long long kNoBound = std::numeric_limits<int>::max();

}  // namespace

namespace {

struct Prepared {
  bool trivial = false;  // no group in force, or no draw: nothing to prove
  Rules rules;
  long long smallest = 0, largest = 0;
};

Prepared prepare(const Limits& limits, const PairLimit& size, long long n, int universe) {
  Prepared p;
  p.trivial = judge(limits, Measures{}) == Verdict::NoLimits || n == 0;
  const long long a = std::max<long long>(0, size.left.number), b = std::max<long long>(0, size.right.number);
  p.smallest = std::min(a, b);
  p.largest = std::min<long long>(std::max(a, b), universe);
  p.rules = rulesOf(limits, n, p.largest, universe - p.smallest);
  return p;
}

}  // namespace

namespace {

RequiredMarks findRequiredMarks(const Limits& limits, const PairLimit& size, const std::vector<std::string>& window,
                                int width, int universe, long long budget) {
  const Prepared prepared = prepare(limits, size, static_cast<long long>(window.size()), universe);
  RequiredMarks marks;
  if (prepared.trivial || prepared.rules.conflict || prepared.rules.unknown) return marks;
  Problem problem = problemOf(window, width, false);
  // The marks each text takes in the choices found that pass: a text seen as
  // a hit is no required miss, one seen as a miss no required hit, so only
  // the side not seen yet is tried, with the text held to it.
  std::vector<char> seenHit(problem.mult.size(), 0), seenMiss(problem.mult.size(), 0);
  const auto seen = [&](const Solver& solver) {
    const std::vector<int>& marked = solver.solution();
    for (std::size_t t = 0; t < marked.size(); ++t) (marked[t] == 1 ? seenHit : seenMiss)[t] = 1;
  };
  {
    Solver whole(problem, prepared.rules, budget);
    if (whole.solve() != WindowAnswer::Possible) return marks;
    budget -= whole.steps();
    seen(whole);
  }
  std::vector<char> tried(problem.mult.size(), 0);
  for (int i = 0; i < problem.n && budget > 0; ++i) {
    const auto t = static_cast<std::size_t>(problem.textAt[static_cast<std::size_t>(i)]);
    if (tried[t] || !problem.counted[t]) continue;
    tried[t] = 1;
    for (int held : {1, 0}) {
      if (budget <= 0 || (held ? seenHit : seenMiss)[t]) continue;
      problem.forced.assign(problem.forced.size(), -1);
      problem.forced[t] = held;
      Solver solver(problem, prepared.rules, budget);
      const WindowAnswer answer = solver.solve();
      budget -= solver.steps();
      if (answer == WindowAnswer::Possible) {
        seen(solver);
      } else if (answer == WindowAnswer::Impossible) {
        (held ? marks.misses : marks.hits).push_back(entryIndex(window[static_cast<std::size_t>(i)], width));
      }
    }
  }
  return marks;
}

// The marks last found, for each universe: every search reads them as it
// begins, and a player's searches, one after another, mostly ask the same
// of the same draws.
struct MarksFound {
  Limits limits;
  PairLimit size;
  std::vector<std::string> window;
  int width = 0;
  long long budget = 0;
  RequiredMarks marks;
};

}  // namespace

RequiredMarks requiredMarks(const Limits& limits, const PairLimit& size, const std::vector<std::string>& window,
                            int width, int universe, long long budget) {
  // Kept to the process's end: a search may still read them as it exits.
  static auto* const memo = new std::pair<std::mutex, std::map<int, MarksFound>>;
  auto& [mutex, found] = *memo;
  {
    std::lock_guard lock(mutex);
    const auto last = found.find(universe);
    if (last != found.end()) {
      const MarksFound& f = last->second;
      if (f.limits == limits && f.size == size && f.width == width && f.budget == budget && f.window == window)
        return f.marks;
    }
  }
  RequiredMarks marks = findRequiredMarks(limits, size, window, width, universe, budget);
  std::lock_guard lock(mutex);
  found[universe] = MarksFound{limits, size, window, width, budget, marks};
  return marks;
}

WindowDecision decideWindow(const Limits& limits, const PairLimit& size, const std::vector<std::string>& window,
                            int width, int universe, long long budget) {
  WindowDecision d;
  if (judge(limits, Measures{}) == Verdict::NoLimits) return d;  // each base-set search ends at once
  const long long n = static_cast<long long>(window.size());
  if (n == 0) {
    if (judge(limits, Measures{}) == Verdict::Rejected) {
      d.answer = WindowAnswer::Impossible;
      d.cause = WindowCause::NoDraws;
    }
    return d;
  }
  const long long a = std::max<long long>(0, size.left.number), b = std::max<long long>(0, size.right.number);
  const long long smallest = std::min(a, b), largest = std::min<long long>(std::max(a, b), universe);
  const Rules rules = rulesOf(limits, n, largest, universe - smallest);
  if (rules.conflict) {
    d.answer = WindowAnswer::Impossible;
    d.cause = WindowCause::Limits;
    return d;
  }
  if (rules.unknown) {
    d.answer = WindowAnswer::Undecided;
    return d;
  }

  const Problem problem = problemOf(window, width, false);
  Solver solver(problem, rules, budget);
  d.answer = solver.solve();
  d.steps = solver.steps();
  if (d.answer != WindowAnswer::Impossible) return d;

  // Impossible: find the cause, within a quarter of the budget more.
  long long left = budget / 4;
  const auto solve = [&](const Problem& p, const Rules& r) {
    Solver s(p, r, left);
    const WindowAnswer answer = s.solve();
    left = std::max<long long>(0, left - s.steps());
    d.steps += s.steps();
    return answer;
  };
  Rules free = rules;
  free.mostHits = free.mostMisses = kNoBound;
  const Problem unique = problemOf(window, width, true);
  if (solve(unique, free) == WindowAnswer::Impossible) {
    d.cause = WindowCause::Limits;
    return d;
  }
  if (solve(problem, free) == WindowAnswer::Possible) {
    Rules hitsOnly = rules;
    hitsOnly.mostMisses = kNoBound;
    if (solve(problem, hitsOnly) == WindowAnswer::Impossible) {
      d.cause = WindowCause::SetTooSmall;
      d.setSize = largest;
    } else {
      d.cause = WindowCause::SetTooLarge;
      d.setSize = smallest;
    }
    return d;
  }
  // A pair of places with the same text that the limits alone need to differ.
  d.cause = WindowCause::RepeatedDraws;
  Problem pair = unique;
  const auto with = [&](std::size_t i, std::size_t j, int vi, int vj) {
    pair.forced.assign(pair.forced.size(), -1);
    pair.forced[i] = vi;
    pair.forced[j] = vj;
    return solve(pair, free);
  };
  for (std::size_t j = 1; j < window.size() && left > 0; ++j) {
    for (std::size_t i = 0; i < j && left > 0; ++i) {
      if (window[i] != window[j]) continue;
      if (with(i, j, 1, 1) != WindowAnswer::Impossible || with(i, j, 0, 0) != WindowAnswer::Impossible) continue;
      const bool firstHits = with(i, j, 1, 0) == WindowAnswer::Possible;
      const bool secondHits = with(i, j, 0, 1) == WindowAnswer::Possible;
      d.cause = WindowCause::SameDraw;
      d.first = i;
      d.second = j;
      d.text = window[i];
      d.hitOf = firstHits == secondHits ? -1 : (firstHits ? 0 : 1);
      return d;
    }
  }
  return d;
}

}  // namespace zr::search
