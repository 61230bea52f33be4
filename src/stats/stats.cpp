#include "stats/stats.h"

#include <algorithm>

#include "text/gbk.h"

namespace zr::stats {
namespace {

struct Named {
  const char* utf8;
  Position position;
};

const std::array<Named, 10>& namedPositions() {
  static const std::array<Named, 10> kNamed{{
      {"万", {{0}, 1}},
      {"千", {{1}, 1}},
      {"百", {{2}, 1}},
      {"十", {{3}, 1}},
      {"个", {{4}, 1}},
      {"前三", {{0, 1, 2}, 3}},
      {"中三", {{1, 2, 3}, 3}},
      {"后三", {{2, 3, 4}, 3}},
      {"前二", {{0, 1}, 2}},
      {"后二", {{3, 4}, 2}},
  }};
  return kNamed;
}

}  // namespace

std::optional<Position> positionNamed(std::string_view gbk) {
  for (const Named& n : namedPositions()) {
    if (text::utf8ToGbk(n.utf8) == gbk) return n.position;
  }
  return std::nullopt;
}

std::string positionName(const Position& p) {
  for (const Named& n : namedPositions()) {
    if (n.position == p) return text::utf8ToGbk(n.utf8);
  }
  return {};
}

Position lastThree() { return {{2, 3, 4}, 3}; }
Position lastTwo() { return {{3, 4}, 2}; }

std::optional<Digits> digitsOf(std::string_view number) {
  Digits d{};
  std::size_t n = 0;
  for (char c : number) {
    if (c == ' ') continue;
    if (c < '0' || c > '9' || n == d.size()) return std::nullopt;
    d[n++] = static_cast<std::uint8_t>(c - '0');
  }
  if (n != d.size()) return std::nullopt;
  return d;
}

int valueAt(const Digits& d, const Position& p) {
  int v = 0;
  for (int i = 0; i < p.size; ++i) v = v * 10 + d[p.index[static_cast<std::size_t>(i)]];
  return v;
}

int valueCount(const Position& p) {
  int n = 1;
  for (int i = 0; i < p.size; ++i) n *= 10;
  return n;
}

std::string valueText(int value, const Position& p) {
  std::string s(static_cast<std::size_t>(p.size), '0');
  for (int i = p.size; i-- > 0; value /= 10) s[static_cast<std::size_t>(i)] = static_cast<char>('0' + value % 10);
  return s;
}

std::vector<ValueStats> valueTable(std::span<const Digits> draws, const Position& p, long long recent) {
  const int values = valueCount(p);
  const auto n = static_cast<long long>(draws.size());
  std::vector<ValueStats> table(static_cast<std::size_t>(values));
  std::vector<long long> last(static_cast<std::size_t>(values), -1);
  const long long recentFrom = n - std::max(0LL, recent);
  for (long long i = 0; i < n; ++i) {
    const auto v = static_cast<std::size_t>(valueAt(draws[static_cast<std::size_t>(i)], p));
    ValueStats& s = table[v];
    s.longest = std::max(s.longest, i - last[v] - 1);
    ++s.count;
    if (i >= recentFrom) ++s.recent;
    last[v] = i;
  }
  for (int v = 0; v < values; ++v) {
    ValueStats& s = table[static_cast<std::size_t>(v)];
    s.value = v;
    s.current = n - 1 - last[static_cast<std::size_t>(v)];
    s.longest = std::max(s.longest, s.current);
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
  if (low == high) return heat;  // nothing stands out
  for (std::size_t i = 0; i < table.size(); ++i) {
    if (table[i].recent == high) heat[i] = Heat::Hot;
    if (table[i].recent == low) heat[i] = Heat::Cold;
  }
  return heat;
}

}  // namespace zr::stats
