// A row template and a page of any bytes: the input up to its first zero byte
// is the template, the rest the page. The template's problem must be the one
// its rules give, and the rows found exactly those of a plain reading of the
// rules: each text of the template tried at every position, one after the
// other. The rows must lie in page order inside the page without overlap,
// each field inside its row.
#include <algorithm>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "fuzz_check.h"
#include "text/gbk.h"
#include "web/row_template.h"

namespace {

using zr::web::TemplateProblem;
using zr::web::TemplateRow;

bool isBlank(unsigned char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r'; }
bool isLead(unsigned char c) { return c >= 0x81 && c <= 0xFE; }

// The template's tokens: a byte, or one of these.
constexpr int kBlank = -1, kStar = -2, kPeriod = -3, kNumber = -4;
bool isField(int t) { return t == kPeriod || t == kNumber; }
bool isGap(int t) { return t == kStar || isField(t); }

struct Model {
  TemplateProblem problem = TemplateProblem::None;
  std::vector<std::vector<int>> groups;  // bytes and blank runs
  std::vector<int> gaps;                 // kStar, kPeriod or kNumber
};

Model modelOf(std::string_view text) {
  Model model;
  if (text.size() > zr::web::kMaxTemplateBytes) {
    model.problem = TemplateProblem::TooLong;
    return model;
  }
  const std::string& period = GBK("{期号}");
  const std::string& number = GBK("{号码}");
  std::vector<int> tokens;
  for (std::size_t i = 0; i < text.size();) {
    const auto c = static_cast<unsigned char>(text[i]);
    if (text.substr(i).starts_with(period)) {
      tokens.push_back(kPeriod);
      i += period.size();
    } else if (text.substr(i).starts_with(number)) {
      tokens.push_back(kNumber);
      i += number.size();
    } else if (c == '*') {
      tokens.push_back(kStar);
      ++i;
    } else if (isBlank(c)) {
      if (tokens.empty() || tokens.back() != kBlank) tokens.push_back(kBlank);
      ++i;
    } else if (isLead(c) && i + 1 < text.size() && !isBlank(static_cast<unsigned char>(text[i + 1]))) {
      tokens.push_back(c);
      tokens.push_back(static_cast<unsigned char>(text[i + 1]));
      i += 2;
    } else {
      tokens.push_back(c);
      ++i;
    }
  }
  int periods = 0, numbers = 0;
  for (int t : tokens) {
    periods += t == kPeriod;
    numbers += t == kNumber;
  }
  const auto fail = [&](TemplateProblem problem) {
    model.problem = problem;
    return model;
  };
  if (periods == 0) return fail(TemplateProblem::NoPeriod);
  if (numbers == 0) return fail(TemplateProblem::NoNumber);
  if (periods > 1 || numbers > 1) return fail(TemplateProblem::FieldTwice);

  // The rules one at a time: blanks beside a gap or an end go; then stars in
  // a row become one; stars at the ends go, and a star before a field.
  std::vector<int> kept;
  for (std::size_t i = 0; i < tokens.size(); ++i) {
    if (tokens[i] == kBlank && (i == 0 || i + 1 == tokens.size() || isGap(tokens[i - 1]) || isGap(tokens[i + 1]))) {
      continue;
    }
    kept.push_back(tokens[i]);
  }
  tokens.clear();
  for (int t : kept) {
    if (t == kStar && !tokens.empty() && tokens.back() == kStar) continue;
    tokens.push_back(t);
  }
  while (!tokens.empty() && tokens.front() == kStar) tokens.erase(tokens.begin());
  while (!tokens.empty() && tokens.back() == kStar) tokens.pop_back();
  kept.clear();
  for (std::size_t i = 0; i < tokens.size(); ++i) {
    if (tokens[i] == kStar && i + 1 < tokens.size() && isField(tokens[i + 1])) continue;
    kept.push_back(tokens[i]);
  }

  if (isField(kept.front())) return fail(TemplateProblem::NoTextFirst);
  for (std::size_t i = 0; i < kept.size(); ++i) {
    if (isField(kept[i]) && (i + 1 == kept.size() || isGap(kept[i + 1])))
      return fail(TemplateProblem::NoTextAfterField);
  }
  model.groups.emplace_back();
  for (int t : kept) {
    if (isGap(t)) {
      model.gaps.push_back(t);
      model.groups.emplace_back();
    } else {
      model.groups.back().push_back(t);
    }
  }
  return model;
}

struct Match {
  std::size_t begin = 0, end = 0;
  bool found = false;
};

// The rows of the page by the rules, each text tried at every position.
class Reading {
 public:
  Reading(const Model& model, std::string_view page) : model_(model), page_(page), cached_(model.groups.size()) {
    boundaries_.assign(page.size(), false);
    for (std::size_t i = 0; i < page.size(); i += isLead(static_cast<unsigned char>(page[i])) ? 2 : 1) {
      boundaries_[i] = true;
    }
  }

  std::vector<TemplateRow> rows() {
    std::vector<TemplateRow> rows;
    std::vector<Match> at(model_.groups.size());
    std::size_t from = 0;
    for (;;) {
      at[0] = first(0, from);
      if (!at[0].found) return rows;
      std::size_t k = 1;
      while (k < at.size()) {
        const Match sought = first(k, at[k - 1].end);
        const Match next = first(0, at[k - 1].end);
        if (sought.found &&
            (!next.found || sought.end < next.end || (sought.end == next.end && sought.begin <= next.begin))) {
          at[k++] = sought;
        } else if (next.found) {
          at[0] = next;
          k = 1;
        } else {
          return rows;
        }
      }
      TemplateRow row;
      row.begin = at.front().begin;
      row.end = at.back().end;
      for (std::size_t g = 0; g < model_.gaps.size(); ++g) {
        if (model_.gaps[g] == kStar) continue;
        std::size_t b = at[g].end, e = at[g + 1].begin;
        while (b < e && isBlank(static_cast<unsigned char>(page_[b]))) ++b;
        while (e > b && isBlank(static_cast<unsigned char>(page_[e - 1]))) --e;
        (model_.gaps[g] == kPeriod ? row.period : row.number) = std::string(page_.substr(b, e - b));
      }
      rows.push_back(row);
      from = row.end;
    }
  }

 private:
  // The match of group g beginning at begin, blanks taken greedily (the
  // token after a blank run is never a blank).
  Match matchAt(std::size_t g, std::size_t begin) const {
    if (!boundaries_[begin]) return {};
    std::size_t i = begin;
    for (int t : model_.groups[g]) {
      if (t == kBlank) {
        while (i < page_.size() && isBlank(static_cast<unsigned char>(page_[i]))) ++i;
      } else if (i < page_.size() && static_cast<unsigned char>(page_[i]) == t) {
        ++i;
      } else {
        return {};
      }
    }
    return {begin, i, true};
  }

  // The first match of group g from a position on. The positions asked for
  // never go back, so a match found stays the answer until it is passed.
  Match first(std::size_t g, std::size_t from) {
    Match& m = cached_[g];
    if (m.found && m.begin >= from) return m;
    if (!m.found && m.end == page_.size() + 1) return m;  // none left
    for (std::size_t s = from; s < page_.size(); ++s) {
      m = matchAt(g, s);
      if (m.found) return m;
    }
    m = {0, page_.size() + 1, false};
    return m;
  }

  const Model& model_;
  std::string_view page_;
  std::vector<bool> boundaries_;
  std::vector<Match> cached_;
};

void checkRows(std::string_view page, const std::vector<TemplateRow>& rows) {
  std::size_t after = 0;
  for (const TemplateRow& row : rows) {
    FUZZ_CHECK(row.begin >= after && row.begin < row.end && row.end <= page.size());
    const std::string_view text = page.substr(row.begin, row.end - row.begin);
    FUZZ_CHECK(text.find(row.period) != std::string_view::npos);
    FUZZ_CHECK(text.find(row.number) != std::string_view::npos);
    after = row.end;
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view input(reinterpret_cast<const char*>(data), size);
  const std::size_t cut = std::min(input.find('\0'), input.size());
  const std::string_view templateText = input.substr(0, cut);
  const std::string_view page = input.substr(std::min(cut + 1, input.size()));

  const zr::web::RowTemplate compiled(templateText);
  const Model model = modelOf(templateText);
  FUZZ_CHECK(compiled.problem() == model.problem);
  FUZZ_CHECK(zr::web::checkTemplate(templateText) == model.problem);

  const std::vector<TemplateRow> rows = compiled.rows(page);
  checkRows(page, rows);
  if (model.problem != TemplateProblem::None) {
    FUZZ_CHECK(rows.empty());
    return 0;
  }
  const std::vector<TemplateRow> expected = Reading(model, page).rows();
  FUZZ_CHECK(rows.size() == expected.size());
  for (std::size_t i = 0; i < rows.size(); ++i) {
    FUZZ_CHECK(rows[i].begin == expected[i].begin && rows[i].end == expected[i].end);
    FUZZ_CHECK(rows[i].period == expected[i].period && rows[i].number == expected[i].number);
  }
  return 0;
}
