/*
 * Maps position names to lists of digit indices and reads numbers at those positions. The names
 * are UTF-8 literals converted to GBK once on first use, so both lookups, name to position and
 * position to name, compare GBK bytes. The digit helpers treat a value as the position's digits
 * read as one decimal number, with the first index most significant.
 */
#include "ui/positions.h"

#include <algorithm>

#include "text/gbk.h"

namespace zr::ui {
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

// The names in GBK, converted once: a search reads its position at each
// reading of the form.
struct GbkNamed {
  std::string gbk;
  Position position;
};

const std::array<GbkNamed, 10>& gbkNamed() {
  static const std::array<GbkNamed, 10> kNamed = [] {
    std::array<GbkNamed, 10> named;
    std::size_t i = 0;
    // Fills in namedPositions' order, so both lookups keep the table's order.
    for (const Named& n : namedPositions()) named[i++] = {text::utf8ToGbk(n.utf8), n.position};
    return named;
  }();
  return kNamed;
}

}  // namespace

std::optional<Position> positionNamed(std::string_view gbk) {
  for (const GbkNamed& n : gbkNamed()) {
    if (n.gbk == gbk) return n.position;
  }
  return std::nullopt;
}

std::string positionName(const Position& p) {
  for (const GbkNamed& n : gbkNamed()) {
    // The first match wins; a position not in the table, such as {0,2}, gives "".
    if (n.position == p) return n.gbk;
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
    // Rejects any other character and any sixth digit: "1 2 3 4 5" gives {1,2,3,4,5}, while
    // "123456" gives none.
    if (c < '0' || c > '9' || n == d.size()) return std::nullopt;
    d[n++] = static_cast<std::uint8_t>(c - '0');
  }
  if (n != d.size()) return std::nullopt;
  return d;
}

int valueAt(const Digits& d, const Position& p) {
  int v = 0;
  // Example: the digits of 12345 at 后三 (indices 2,3,4) build 3, then 34, then 345.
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
  // Fills from the last character, so 7 at a three-digit position gives "007"; a larger value
  // keeps only its low digits.
  for (int i = p.size; i-- > 0; value /= 10) s[static_cast<std::size_t>(i)] = static_cast<char>('0' + value % 10);
  return s;
}

std::string digitsAt(std::string_view number, const Position& p) {
  if (p.size <= 0) return {};
  const auto size = static_cast<std::size_t>(p.size);
  const std::size_t first = p.index[0];
  // first + size == 5 means the run ends at 个: 后二 of "123" gives "23", and of "5" gives "5".
  if (first + size == 5) return std::string(number.substr(number.size() - std::min(size, number.size())));
  if (first >= number.size()) return {};
  return std::string(number.substr(first, size));
}

std::optional<int> placeWithin(const Position& inner, const Position& outer) {
  // Example: 后二 (3,4) within 后三 (2,3,4) fails at 0 and matches at 1, giving 1; an empty inner
  // never matches.
  for (int at = 0; at + inner.size <= outer.size; ++at) {
    bool same = inner.size > 0;
    for (int i = 0; i < inner.size && same; ++i)
      same = inner.index[static_cast<std::size_t>(i)] ==
             outer.index[static_cast<std::size_t>(at) + static_cast<std::size_t>(i)];
    if (same) return at;
  }
  return std::nullopt;
}

}  // namespace zr::ui
