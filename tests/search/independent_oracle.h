#pragma once
// A second, separate account of how a base set is drawn, written from the
// rules of the generator, the seeding and the picks alone. It includes nothing
// of the program: its own generator, its own seeding, its own range draw, its
// own pick loop and its own text. Slow on purpose.
#include <cstdint>
#include <string>
#include <vector>

namespace oracle {

// The classic C-library generator: state × 214013 + 2531011 modulo 2^32; the
// output is bits 16 to 30 of the new state.
struct Lcg {
  std::uint32_t state = 0;

  int next() {
    state = static_cast<std::uint32_t>((static_cast<std::uint64_t>(state) * 214013u + 2531011u) % 4294967296u);
    return static_cast<int>((state / 65536u) % 32768u);
  }
};

// The process-wide seed offset, 0 at the start. A seeding takes the tick
// count of the moment plus the offset (32 bits, wrapping) as the seed, sets
// the generator to it, and moves the offset on by the seed modulo 256 plus 100.
struct Seeding {
  std::uint32_t offset = 0;

  void reseed(Lcg& lcg, std::uint32_t tick) {
    const std::uint32_t seed = static_cast<std::uint32_t>((std::uint64_t{tick} + offset) % 4294967296u);
    lcg.state = seed;
    offset = static_cast<std::uint32_t>((std::uint64_t{offset} + seed % 256u + 100u) % 4294967296u);
  }
};

// A whole number in [a, b], both ends included, the bounds in either order; a
// bound below 0 counts as 0. Equal bounds give that bound without a draw.
inline long long randomInRange(Lcg& lcg, long long a, long long b) {
  if (a < 0) a = 0;
  if (b < 0) b = 0;
  const long long lo = a <= b ? a : b;
  const long long hi = a <= b ? b : a;
  if (lo == hi) return lo;
  return lo + lcg.next() % (hi - lo + 1);
}

struct Drawn {
  std::vector<int> picks;  // 1-based positions in the universe, in the order drawn
  std::string text;        // the entries at those positions, ascending, blank-separated
};

// Entry number i (0-based) of the universe of m entries: i in decimal with
// leading zeros, three digits for 1000 entries and two for 100.
inline std::string universeText(int m, int i) {
  const int digits = m == 1000 ? 3 : 2;
  std::string s;
  for (int d = 0, v = i; d < digits; ++d, v /= 10) s.insert(s.begin(), static_cast<char>('0' + v % 10));
  return s;
}

// size distinct picks in [1, m], one at a time: r := randomInRange(1, m); r is
// compared with the picks so far, first to last; on a repeat a new r is drawn
// and the comparison starts again at the first pick; an r that differs from
// every pick is appended. size must not exceed m (the loop could not end).
inline Drawn drawPicks(Lcg& lcg, int m, long long size) {
  Drawn d;
  for (long long made = 0; made < size; ++made) {
    long long r = randomInRange(lcg, 1, m);
    std::size_t i = 0;
    while (i < d.picks.size()) {
      if (d.picks[i] == r) {
        r = randomInRange(lcg, 1, m);
        i = 0;
      } else {
        ++i;
      }
    }
    d.picks.push_back(static_cast<int>(r));
  }
  // The text lists the picked entries in universe order.
  std::vector<bool> picked(static_cast<std::size_t>(m) + 1, false);
  for (int p : d.picks) picked[static_cast<std::size_t>(p)] = true;
  for (int p = 1; p <= m; ++p) {
    if (!picked[static_cast<std::size_t>(p)]) continue;
    if (!d.text.empty()) d.text += ' ';
    d.text += universeText(m, p - 1);
  }
  return d;
}

// The generation of a base set: two seedings in a row, each at the tick count
// of its moment (the second one's seed is the one in effect), then the picks.
// tick() gives the tick count at each seeding.
template <class Tick>
Drawn generateBaseSet(Lcg& lcg, Seeding& seeding, Tick&& tick, int m, long long size) {
  seeding.reseed(lcg, tick());
  seeding.reseed(lcg, tick());
  return drawPicks(lcg, m, size);
}

}  // namespace oracle
