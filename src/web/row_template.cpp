#include "web/row_template.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <utility>

#include "text/gbk.h"

// How the matcher works. The template becomes groups: the stretches of its
// own text, each a row of tokens (a literal byte, or a blank run that takes
// any number of blanks, also none), with a gap between two groups ("*" or a
// field). A group starts and ends with a literal byte: blanks next to a gap
// belong to the gap.
//
// Each group is a bit-parallel automaton (Shift-And): bit i of the state is
// set when the group's first i + 1 tokens match the text that ends at the
// current byte. A blank run's bit stays set over blanks, and is set as soon
// as the token before it is (the run may be empty).
//
// The page is read once. Without a row under way only group 0 runs; with one,
// the sought group runs beside group 0, both started afresh where the piece
// before ended. Whichever of the two ends first decides: the sought group
// takes the row one step further, group 0 abandons it for the row that
// begins there. When both end on the same byte, the one that began first wins
// (the sought group when they began together). A match begins only on the
// first byte of a character. Where neither has a match under way, the scan
// skips to the next byte that can begin one.
//
// When group 0 and every other group fit in one word together, the two share
// one state and one step; otherwise each group has a state of as many words
// as it needs.
//
// Literal bytes are never blanks and blanks only ever fill blank runs, so
// every match of a group holds exactly its count of literal bytes: the match
// that ends first is also the one that begins first, and its beginning is
// found by counting those bytes back from its end.

namespace zr::web {
namespace {

// Space, tab, line feed, vertical tab, form feed, carriage return.
constexpr bool isBlank(unsigned char c) { return c == ' ' || (c >= '\t' && c <= '\r'); }
// The first byte of a two-byte character.
constexpr bool isLead(unsigned char c) { return c >= 0x81 && c <= 0xFE; }

constexpr std::size_t kMaxWords = (kMaxTemplateBytes + 63) / 64;
using Bits = std::array<std::uint64_t, kMaxWords>;

// A group's tokens: a literal byte (0..255) or a blank run.
constexpr int kBlankRun = -1;
using Tokens = std::vector<int>;

// What stands between two groups.
enum class Gap : unsigned char { Any, Period, Number };

// The template read into groups and the gaps between them (gaps[i] between
// groups[i] and groups[i + 1]); both empty when it has a problem.
struct Layout {
  TemplateProblem problem = TemplateProblem::None;
  std::vector<Tokens> groups;
  std::vector<Gap> gaps;
};

struct Element {
  enum Kind : unsigned char { Text, Star, Period, Number } kind = Text;
  Tokens tokens;  // Text only
  bool isField() const { return kind == Period || kind == Number; }
};

// The template as runs of text and the stars and fields between them. A blank
// run is one token however long; a two-byte character is two literal bytes,
// so its second byte never reads as "{", "}" or "*".
std::vector<Element> elementsOf(std::string_view text, int& periods, int& numbers) {
  const std::string& period = GBK("{期号}");
  const std::string& number = GBK("{号码}");
  std::vector<Element> elements;
  const auto textRun = [&]() -> Tokens& {
    if (elements.empty() || elements.back().kind != Element::Text) elements.push_back({Element::Text, {}});
    return elements.back().tokens;
  };
  std::size_t i = 0;
  while (i < text.size()) {
    const std::string_view rest = text.substr(i);
    const auto c = static_cast<unsigned char>(text[i]);
    if (rest.starts_with(period)) {
      elements.push_back({Element::Period, {}});
      ++periods;
      i += period.size();
    } else if (rest.starts_with(number)) {
      elements.push_back({Element::Number, {}});
      ++numbers;
      i += number.size();
    } else if (c == '*') {
      elements.push_back({Element::Star, {}});
      ++i;
    } else if (isBlank(c)) {
      Tokens& run = textRun();
      if (run.empty() || run.back() != kBlankRun) run.push_back(kBlankRun);
      ++i;
    } else {
      Tokens& run = textRun();
      run.push_back(c);
      ++i;
      if (isLead(c) && i < text.size() && !isBlank(static_cast<unsigned char>(text[i]))) {
        run.push_back(static_cast<unsigned char>(text[i++]));
      }
    }
  }
  return elements;
}

Layout layoutOf(std::string_view text) {
  Layout layout;
  const auto fail = [&](TemplateProblem problem) {
    layout.problem = problem;
    return layout;
  };
  if (text.size() > kMaxTemplateBytes) return fail(TemplateProblem::TooLong);
  int periods = 0, numbers = 0;
  std::vector<Element> elements = elementsOf(text, periods, numbers);
  if (periods == 0) return fail(TemplateProblem::NoPeriod);
  if (numbers == 0) return fail(TemplateProblem::NoNumber);
  if (periods > 1 || numbers > 1) return fail(TemplateProblem::FieldTwice);

  // Blanks at the ends of a text run sit next to a gap or an end of the
  // template, which take them anyway; a run of blanks alone goes. Stars at
  // the ends, and a star before a field (the field takes that text), go too.
  std::vector<Element> kept;
  for (Element& e : elements) {
    if (e.kind == Element::Text) {
      Tokens& t = e.tokens;
      if (t.back() == kBlankRun) t.pop_back();
      if (!t.empty() && t.front() == kBlankRun) t.erase(t.begin());
      if (t.empty()) continue;
    }
    if (e.kind == Element::Star && (kept.empty() || kept.back().kind == Element::Star)) continue;
    if (e.isField() && !kept.empty() && kept.back().kind == Element::Star) kept.pop_back();
    kept.push_back(std::move(e));
  }
  while (!kept.empty() && kept.back().kind == Element::Star) kept.pop_back();

  if (kept.empty() || kept.front().kind != Element::Text) return fail(TemplateProblem::NoTextFirst);
  for (std::size_t i = 0; i < kept.size(); ++i) {
    if (kept[i].isField() && (i + 1 == kept.size() || kept[i + 1].kind != Element::Text)) {
      return fail(TemplateProblem::NoTextAfterField);
    }
  }
  // Now text and gaps alternate, text at both ends.
  for (Element& e : kept) {
    if (e.kind == Element::Text) {
      layout.groups.push_back(std::move(e.tokens));
    } else {
      layout.gaps.push_back(e.kind == Element::Period   ? Gap::Period
                            : e.kind == Element::Number ? Gap::Number
                                                        : Gap::Any);
    }
  }
  return layout;
}

// One group's automaton, of as many words as its tokens need.
class Group {
 public:
  explicit Group(const Tokens& tokens)
      : tokens_(tokens.size()), words_((tokens.size() + 63) / 64), accepts_(256 * words_) {
    for (std::size_t i = 0; i < tokens.size(); ++i) {
      const std::uint64_t bit = std::uint64_t{1} << (i % 64);
      const std::size_t w = i / 64;
      if (tokens[i] == kBlankRun) {
        for (unsigned c = 0; c < 256; ++c) {
          if (isBlank(static_cast<unsigned char>(c))) accepts_[c * words_ + w] |= bit;
        }
        blankRuns_[w] |= bit;
        beforeBlankRun_[(i - 1) / 64] |= std::uint64_t{1} << ((i - 1) % 64);  // never the first token
      } else {
        accepts_[static_cast<std::size_t>(tokens[i]) * words_ + w] |= bit;
        ++literalBytes_;
      }
    }
    lastWord_ = (tokens.size() - 1) / 64;
    lastBit_ = std::uint64_t{1} << ((tokens.size() - 1) % 64);
    first_ = static_cast<unsigned char>(tokens.front());
  }

  std::size_t tokens() const { return tokens_; }
  unsigned char firstByte() const { return first_; }

  // Reads byte c; inject 1 lets a match begin at it. True when a match ends with it.
  bool advance(Bits& d, unsigned char c, std::uint64_t inject) const {
    const std::uint64_t* accepts = &accepts_[c * words_];
    std::uint64_t carry = inject;
    for (std::size_t w = 0; w < words_; ++w) {
      const std::uint64_t x = d[w];
      d[w] = ((x << 1) | carry | (x & blankRuns_[w])) & accepts[w];
      carry = x >> 63;
    }
    // Blank runs are never next to each other, so one pass closes over them.
    carry = 0;
    for (std::size_t w = 0; w < words_; ++w) {
      const std::uint64_t before = d[w] & beforeBlankRun_[w];
      d[w] |= (before << 1) | carry;
      carry = before >> 63;
    }
    return (d[lastWord_] & lastBit_) != 0;
  }

  bool idle(const Bits& d) const {
    return std::all_of(d.begin(), d.begin() + static_cast<std::ptrdiff_t>(words_),
                       [](std::uint64_t x) { return x == 0; });
  }

  // Where the match that ends at end begins.
  std::size_t startOf(const unsigned char* page, std::size_t end) const {
    std::size_t start = end;
    for (std::size_t left = literalBytes_; left > 0;) {
      if (!isBlank(page[--start])) --left;
    }
    return start;
  }

 private:
  std::size_t tokens_;
  std::size_t words_;
  std::vector<std::uint64_t> accepts_;  // per byte value, the tokens that take it
  Bits blankRuns_{}, beforeBlankRun_{};
  std::size_t lastWord_ = 0;
  std::uint64_t lastBit_ = 0;
  std::size_t literalBytes_ = 0;
  unsigned char first_ = 0;
};

// Group 0 and the group sought in one word, group 0 in the low bits and the
// other above it, so that one step reads a byte for both. While no row is
// under way, group 0 alone.
struct Pair {
  std::array<std::uint64_t, 256> accepts{};
  std::uint64_t blankRuns = 0, beforeBlankRun = 0;
  std::uint64_t firsts = 0;  // each group's first token: set by a beginning, never by a shift
  std::uint64_t rowEnd = 0, soughtEnd = 0;
  unsigned char rowFirst = 0, soughtFirst = 0;

  Pair(const Tokens& rowStart, const Tokens* sought) {
    place(rowStart, 0);
    rowEnd = std::uint64_t{1} << (rowStart.size() - 1);
    rowFirst = static_cast<unsigned char>(rowStart.front());
    if (sought != nullptr) {
      place(*sought, rowStart.size());
      soughtEnd = std::uint64_t{1} << (rowStart.size() + sought->size() - 1);
      soughtFirst = static_cast<unsigned char>(sought->front());
    }
  }

 private:
  void place(const Tokens& tokens, std::size_t offset) {
    firsts |= std::uint64_t{1} << offset;
    for (std::size_t i = 0; i < tokens.size(); ++i) {
      const std::uint64_t bit = std::uint64_t{1} << (offset + i);
      if (tokens[i] == kBlankRun) {
        for (unsigned c = 0; c < 256; ++c) {
          if (isBlank(static_cast<unsigned char>(c))) accepts[c] |= bit;
        }
        blankRuns |= bit;
        beforeBlankRun |= bit >> 1;  // a run is never first
      } else {
        accepts[static_cast<std::size_t>(tokens[i])] |= bit;
      }
    }
  }
};

// The next place of a byte value from a position on, each value's search
// going on from where the last one stopped, so the page is searched at most
// once per value.
class NextByte {
 public:
  NextByte(const unsigned char* page, std::size_t size) : page_(page), size_(size) {}

  // The first position from pos holding c; the page's size when none.
  std::size_t find(unsigned char c, std::size_t pos) {
    if (!known_[c] || at_[c] < pos) {
      // A few bytes one by one first: in markup the next "<" is seldom far.
      std::size_t at = pos;
      const std::size_t near = std::min(size_, pos + 16);
      while (at < near && page_[at] != c) ++at;
      if (at == near && at < size_) {
        const void* hit = std::memchr(page_ + at, c, size_ - at);
        at = hit != nullptr ? static_cast<std::size_t>(static_cast<const unsigned char*>(hit) - page_) : size_;
      }
      at_[c] = at;
      known_[c] = true;
    }
    return at_[c];
  }

 private:
  const unsigned char* page_;
  std::size_t size_;
  std::array<std::size_t, 256> at_{};
  std::array<bool, 256> known_{};
};

// Whether to is the first byte of a character, knowing whether from (<= to)
// is. The byte after one that cannot lead a character always begins one, so
// only the run of possible lead bytes just before to counts.
bool boundaryAt(const unsigned char* page, std::size_t from, bool fromBoundary, std::size_t to) {
  std::size_t j = to;
  while (j > from && isLead(page[j - 1])) --j;
  const bool even = (to - j) % 2 == 0;
  return j > from || fromBoundary ? even : !even;
}

std::string trimmed(std::string_view page, std::size_t begin, std::size_t end) {
  while (begin < end && isBlank(static_cast<unsigned char>(page[begin]))) ++begin;
  while (end > begin && isBlank(static_cast<unsigned char>(page[end - 1]))) --end;
  return std::string(page.substr(begin, end - begin));
}

}  // namespace

struct RowTemplate::Compiled {
  TemplateProblem problem = TemplateProblem::None;
  std::vector<Group> groups;
  std::vector<Gap> gaps;
  std::vector<Pair> pairs;  // pairs[k] for group k sought; none when a pair needs more than a word

  explicit Compiled(std::string_view text) {
    const Layout layout = layoutOf(text);
    problem = layout.problem;
    gaps = layout.gaps;
    if (layout.groups.empty()) return;
    groups.reserve(layout.groups.size());
    for (const Tokens& tokens : layout.groups) groups.emplace_back(tokens);
    const std::size_t rowStartTokens = groups.front().tokens();
    bool paired = rowStartTokens <= 64;
    for (std::size_t k = 1; k < groups.size(); ++k) paired = paired && rowStartTokens + groups[k].tokens() <= 64;
    if (!paired) return;
    pairs.reserve(groups.size());
    pairs.emplace_back(layout.groups.front(), nullptr);
    for (std::size_t k = 1; k < groups.size(); ++k) pairs.emplace_back(layout.groups.front(), &layout.groups[k]);
  }

  void scanPaired(std::string_view text, std::vector<TemplateRow>& rows) const;
  void scanWide(std::string_view text, std::vector<TemplateRow>& rows) const;
};

namespace {

// A row under way: where its groups lie, and what becomes of it when a
// match ends.
class RowUnderWay {
 public:
  RowUnderWay(const std::vector<Group>& groups, const std::vector<Gap>& gaps, std::string_view text,
              std::vector<TemplateRow>& rows)
      : groups_(groups),
        gaps_(gaps),
        text_(text),
        page_(reinterpret_cast<const unsigned char*>(text.data())),
        rows_(rows),
        starts_(groups.size()),
        ends_(groups.size()) {}

  // The group sought; 0 while no row is under way.
  std::size_t sought() const { return k_; }

  // A match of group 0 (rowBegins), of the sought group (found) or both ended at end.
  void ended(bool rowBegins, bool found, std::size_t end) {
    if (found) {
      const std::size_t start = groups_[k_].startOf(page_, end);
      if (!rowBegins || groups_.front().startOf(page_, end) >= start) {
        starts_[k_] = start;
        ends_[k_] = end;
        if (++k_ == groups_.size()) complete();
        return;
      }
    }
    // A row begins here (the one under way, if any, is given up).
    starts_[0] = groups_.front().startOf(page_, end);
    ends_[0] = end;
    k_ = 1;
  }

 private:
  void complete() {
    TemplateRow row;
    row.begin = starts_.front();
    row.end = ends_.back();
    for (std::size_t g = 0; g < gaps_.size(); ++g) {
      if (gaps_[g] == Gap::Any) continue;
      (gaps_[g] == Gap::Period ? row.period : row.number) = trimmed(text_, ends_[g], starts_[g + 1]);
    }
    rows_.push_back(std::move(row));
    k_ = 0;
  }

  const std::vector<Group>& groups_;
  const std::vector<Gap>& gaps_;
  std::string_view text_;
  const unsigned char* page_;
  std::vector<TemplateRow>& rows_;
  std::vector<std::size_t> starts_, ends_;
  std::size_t k_ = 0;
};

}  // namespace

void RowTemplate::Compiled::scanPaired(std::string_view text, std::vector<TemplateRow>& rows) const {
  const auto* page = reinterpret_cast<const unsigned char*>(text.data());
  const std::size_t size = text.size();
  NextByte next(page, size);
  RowUnderWay row(groups, gaps, text, rows);
  // The pair in use, its masks kept at hand.
  const std::uint64_t* accepts = nullptr;
  std::uint64_t shifted = 0, firsts = 0, blankRuns = 0, beforeBlankRun = 0, ends = 0, rowEnd = 0;
  unsigned char rowFirst = 0, soughtFirst = 0;
  const auto use = [&](const Pair& pair) {
    accepts = pair.accepts.data();
    shifted = ~pair.firsts;
    firsts = pair.firsts;
    blankRuns = pair.blankRuns;
    beforeBlankRun = pair.beforeBlankRun;
    ends = pair.rowEnd | pair.soughtEnd;
    rowEnd = pair.rowEnd;
    rowFirst = pair.rowFirst;
    soughtFirst = pair.soughtFirst;
  };
  use(pairs.front());
  std::uint64_t state = 0;
  std::size_t pos = 0;   // the next byte to read
  bool boundary = true;  // whether it begins a character
  while (pos < size) {
    if (state == 0) {
      // Nothing under way: on to the next byte that can begin a match.
      std::size_t to = next.find(rowFirst, pos);
      if (row.sought() > 0) to = std::min(to, next.find(soughtFirst, pos));
      if (to >= size) break;
      boundary = boundaryAt(page, pos, boundary, to);
      pos = to;
    }
    const unsigned char c = page[pos++];
    state = ((state << 1 & shifted) | (state & blankRuns) | (boundary ? firsts : 0)) & accepts[c];
    state |= (state & beforeBlankRun) << 1;
    boundary = !(boundary && isLead(c));
    const std::uint64_t ended = state & ends;
    if (ended == 0) continue;
    row.ended((ended & rowEnd) != 0, ended != (ended & rowEnd), pos);
    state = 0;
    use(pairs[row.sought()]);
  }
}

void RowTemplate::Compiled::scanWide(std::string_view text, std::vector<TemplateRow>& rows) const {
  const auto* page = reinterpret_cast<const unsigned char*>(text.data());
  const std::size_t size = text.size();
  const Group& rowStart = groups.front();
  NextByte next(page, size);
  RowUnderWay row(groups, gaps, text, rows);
  Bits startState{}, soughtState{};
  std::size_t pos = 0;   // the next byte to read
  bool boundary = true;  // whether it begins a character
  while (pos < size) {
    const std::size_t k = row.sought();
    if (rowStart.idle(startState) && (k == 0 || groups[k].idle(soughtState))) {
      std::size_t to = next.find(rowStart.firstByte(), pos);
      if (k > 0) to = std::min(to, next.find(groups[k].firstByte(), pos));
      if (to >= size) break;
      boundary = boundaryAt(page, pos, boundary, to);
      pos = to;
    }
    const unsigned char c = page[pos++];
    const std::uint64_t inject = boundary ? 1 : 0;
    boundary = !(boundary && isLead(c));
    const bool rowBegins = rowStart.advance(startState, c, inject);
    const bool found = k > 0 && groups[k].advance(soughtState, c, inject);
    if (!rowBegins && !found) continue;
    row.ended(rowBegins, found, pos);
    startState = Bits{};
    soughtState = Bits{};
  }
}

RowTemplate::RowTemplate(std::string_view text) : compiled_(std::make_unique<Compiled>(text)) {}
RowTemplate::~RowTemplate() = default;
RowTemplate::RowTemplate(RowTemplate&&) noexcept = default;
RowTemplate& RowTemplate::operator=(RowTemplate&&) noexcept = default;

// A template moved from is like an empty one.
TemplateProblem RowTemplate::problem() const { return compiled_ ? compiled_->problem : TemplateProblem::NoPeriod; }

std::vector<TemplateRow> RowTemplate::rows(std::string_view page) const {
  std::vector<TemplateRow> rows;
  if (!usable()) return rows;
  if (compiled_->pairs.empty()) {
    compiled_->scanWide(page, rows);
  } else {
    compiled_->scanPaired(page, rows);
  }
  return rows;
}

TemplateProblem checkTemplate(std::string_view text) { return layoutOf(text).problem; }

}  // namespace zr::web
