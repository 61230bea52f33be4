#pragma once
// The classic C-library generator and the seeding of the search: every seed is
// the millisecond tick count plus a process-wide offset that each seeding
// moves on, so two seedings within one millisecond still differ.
#include <array>
#include <atomic>
#include <cstddef>
#include <cstdint>

namespace zr::search {

inline constexpr std::uint32_t kRandomMultiplier = 214013u;
inline constexpr std::uint32_t kRandomIncrement = 2531011u;

// The state after one step, and the output that state gives (0 … 32767).
constexpr std::uint32_t nextState(std::uint32_t state) { return state * kRandomMultiplier + kRandomIncrement; }
constexpr int outputOf(std::uint32_t state) { return static_cast<int>((state >> 16) & 0x7fffu); }

// k steps at once: the state k steps on is multiplier × state + increment
// (modulo 2^32), the generator's own step composed k times.
struct Leap {
  std::uint32_t multiplier = 1, increment = 0;
  constexpr std::uint32_t apply(std::uint32_t state) const { return state * multiplier + increment; }
};

constexpr Leap leap(int k) {
  Leap l;
  for (int i = 0; i < k; ++i)
    l = {l.multiplier * kRandomMultiplier, l.increment * kRandomMultiplier + kRandomIncrement};
  return l;
}

// One thread's generator state. Each search keeps its own, on its own thread.
struct Random {
  std::uint32_t state = 0;

  // 0 … 32767.
  int next() {
    state = nextState(state);
    return outputOf(state);
  }
};

// The offset that every seeding reads and moves on; shared by all threads.
// It takes a cache line of its own wherever it is declared: the threads move
// it on while they read the flags beside it (the stop flag above all) at
// every attempt, and a line shared with those would pass between the cores
// at each move.
struct alignas(64) SeedOffset : std::atomic<std::uint32_t> {
  using std::atomic<std::uint32_t>::atomic;
};

// seed := tick + offset; offset := offset + seed mod 256 + 100, as one step.
inline void reseed(Random& random, std::uint32_t tick, SeedOffset& offset) {
  std::uint32_t old = offset.load(std::memory_order_relaxed);
  std::uint32_t seed;
  do {
    seed = tick + old;
  } while (!offset.compare_exchange_weak(old, old + seed % 256u + 100u, std::memory_order_relaxed));
  random.state = seed;
}

// The seeds of `count` seedings in a row from one reading of the tick count,
// the offset moved on over all of them as one step: what as many calls of
// reseed give when no other thread seeds in between and the tick stays.
template <int count>
inline std::array<std::uint32_t, count> seedsInARow(std::uint32_t tick, SeedOffset& offset) {
  std::array<std::uint32_t, count> seeds;
  std::uint32_t old = offset.load(std::memory_order_relaxed);
  std::uint32_t next;
  do {
    next = old;
    for (auto& seed : seeds) {
      seed = tick + next;
      next += seed % 256u + 100u;
    }
  } while (!offset.compare_exchange_weak(old, next, std::memory_order_relaxed));
  return seeds;
}

// The seeds of `count` seedings in a row as seedsInARow takes them, with the
// offset as each seeding left it (after[i] after seeds[i]) and as it stood
// before the first: so that seedings taken but never used can be given back.
template <int count>
struct SeedRun {
  std::array<std::uint32_t, count> seeds;
  std::array<std::uint32_t, count> after;
  std::uint32_t before = 0;
};

template <int count>
inline SeedRun<count> seedRun(std::uint32_t tick, SeedOffset& offset) {
  SeedRun<count> run;
  std::uint32_t old = offset.load(std::memory_order_relaxed);
  std::uint32_t next;
  do {
    next = old;
    for (std::size_t i = 0; i < run.seeds.size(); ++i) {
      run.seeds[i] = tick + next;
      next += run.seeds[i] % 256u + 100u;
      run.after[i] = next;
    }
  } while (!offset.compare_exchange_weak(old, next, std::memory_order_relaxed));
  run.before = old;
  return run;
}

// Puts the offset back to `to` when it still stands where the seedings taken
// left it (`from`): no other seeding has come since, so the seedings after
// `to` were taken but never used, and the next ones are as if they never were.
inline void giveBackSeeds(SeedOffset& offset, std::uint32_t from, std::uint32_t to) {
  offset.compare_exchange_strong(from, to, std::memory_order_relaxed);
}

// A whole number in [a, b], both included, bounds in either order; a bound
// below 0 counts as 0.
inline std::int64_t randomInRange(Random& random, std::int64_t a, std::int64_t b) {
  if (a < 0) a = 0;
  if (b < 0) b = 0;
  std::int64_t lo = a < b ? a : b, hi = a < b ? b : a;
  if (lo == hi) return lo;
  return lo + random.next() % (hi - lo + 1);
}

}  // namespace zr::search
