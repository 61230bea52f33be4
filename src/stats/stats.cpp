/*
 * valueTable walks the draws once, oldest first, tracking each value's count, last index and
 * longest gap. A second loop then adds the trailing gap and works out the current absence and the
 * average. heatOf reads the finished table's recent counts and marks the values at the two
 * extremes.
 */
#include "stats/stats.h"

#include <algorithm>

namespace zr::stats {

std::vector<ValueStats> valueTable(std::span<const Digits> draws, const Position& p, long long recent) {
  const int values = valueCount(p);
  const auto n = static_cast<long long>(draws.size());
  std::vector<ValueStats> table(static_cast<std::size_t>(values));
  std::vector<long long> last(static_cast<std::size_t>(values), -1);
  const long long recentFrom = n - std::max(0LL, recent);
  for (long long i = 0; i < n; ++i) {
    const auto v = static_cast<std::size_t>(valueAt(draws[static_cast<std::size_t>(i)], p));
    ValueStats& s = table[v];
    // last starts at -1, so the first gap counts the draws before the first appearance: seen at 0
    // and 4, the gaps are 0 and 3.
    s.longest = std::max(s.longest, i - last[v] - 1);
    ++s.count;
    if (i >= recentFrom) ++s.recent;
    last[v] = i;
  }
  for (int v = 0; v < values; ++v) {
    ValueStats& s = table[static_cast<std::size_t>(v)];
    s.value = v;
    // A value never seen keeps last -1, so current becomes n.
    s.current = n - 1 - last[static_cast<std::size_t>(v)];
    s.longest = std::max(s.longest, s.current);
    // With 10 draws and 3 appearances, the average is 7 / 4 = 1.75.
    s.average = static_cast<double>(n - s.count) / static_cast<double>(s.count + 1);
  }
  return table;
}

std::vector<Heat> heatOf(std::span<const ValueStats> table) {
  std::vector<Heat> heat(table.size(), Heat::None);
  if (table.empty()) return heat;
  const auto [least, most] =
      std::minmax_element(table.begin(), table.end(), [](const auto& a, const auto& b) { return a.recent < b.recent; });
  const long long low = least->recent, high = most->recent;
  // When all counts are equal, including a table of one value, every value stays None.
  if (low == high) return heat;  // nothing stands out
  for (std::size_t i = 0; i < table.size(); ++i) {
    if (table[i].recent == high) heat[i] = Heat::Hot;
    // Cold is written after Hot, but low is below high here, so no value is both.
    if (table[i].recent == low) heat[i] = Heat::Cold;
  }
  return heat;
}

}  // namespace zr::stats
