#include "search/tolerance.h"

#include "search/universe.h"
#include "text/bytes.h"

namespace zr::search {

namespace {

// c(x) for every x of the universe: text::countOccurrences(joined, x), which
// counts x wherever it matches. An entry is all digits, so in a text of
// ASCII bytes each of its occurrences lies within one run of digits, and the
// run holds one at each place where its next `width` digits spell the entry:
// one pass over the text counts them all, where a search a number would
// read the text a thousand times (seconds for a few thousand sets).
std::vector<long long> entryCounts(std::string_view joined, int universe, int width) {
  std::vector<long long> counts(static_cast<std::size_t>(universe), 0);
  if (!text::isAscii(joined)) {
    std::string x;
    for (int i = 0; i < universe; ++i) {
      x.clear();
      appendEntry(x, i, width);
      counts[static_cast<std::size_t>(i)] = text::countOccurrences(joined, x);
    }
    return counts;
  }
  const auto digit = [](char c) { return c >= '0' && c <= '9'; };
  const std::size_t w = static_cast<std::size_t>(width);
  for (std::size_t i = 0; i + w <= joined.size(); ++i) {
    int index = 0;
    std::size_t k = 0;
    for (; k < w && digit(joined[i + k]); ++k) index = index * 10 + (joined[i + k] - '0');
    if (k == w && index < universe) ++counts[static_cast<std::size_t>(index)];
  }
  return counts;
}

}  // namespace

std::string toleranceResult(std::string_view joined, int universe, int width, long long asked,
                            const PairLimit& missTolerance, const PairLimit& hitTolerance) {
  const bool missOn = missTolerance.bothFilled(), hitOn = hitTolerance.bothFilled();
  const std::vector<long long> counts =
      missOn || hitOn ? entryCounts(joined, universe, width) : std::vector<long long>(static_cast<std::size_t>(universe));
  std::string result;
  if (missOn) {
    for (int i = 0; i < universe; ++i) {
      const long long c = counts[static_cast<std::size_t>(i)];
      if (asked - missTolerance.right.number <= c && c <= asked - missTolerance.left.number) {
        appendEntry(result, i, width);
        result.push_back(' ');
      }
    }
  }
  if (hitOn) {
    for (int i = 0; i < universe; ++i) {
      if (hitTolerance.holds(counts[static_cast<std::size_t>(i)])) {
        appendEntry(result, i, width);
        result.push_back(' ');
      }
    }
  }
  return result;
}

std::string complementText(std::string_view text) {
  std::string result, x;
  for (int i = 0; i < 1000; ++i) {
    x.clear();
    appendEntry(x, i, 3);
    if (text::findText(text, x, 1, false) == -1) {
      result += x;
      result.push_back(' ');
    }
  }
  return result;
}

std::string expandToThreeDigits(std::string_view resultNumbers, int place) {
  std::string result;
  for (const std::string& t : text::split(resultNumbers, " ")) {
    for (char k = '0'; k <= '9'; ++k) {
      if (place == 0) {
        result += t;
        result.push_back(k);
      } else {
        result.push_back(k);
        result += t;
      }
      result.push_back(' ');
    }
  }
  return result;
}

std::string jointNumbers(std::string_view entry1, std::string_view entry2) {
  std::string combined(entry1);
  combined += "   ";
  combined += entry2;
  std::string result, x;
  for (int i = 0; i < 1000; ++i) {
    x.clear();
    appendEntry(x, i, 3);
    if (text::countOccurrences(combined, x) == 2) {
      result += x;
      result.push_back(' ');
    }
  }
  return result;
}

}  // namespace zr::search
