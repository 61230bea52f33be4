// A plain first version of the row template: tokens matched one after the
// other with a search for each stretch of text.
#include "web/row_template.h"

#include <optional>

#include "text/gbk.h"

namespace zr::web {

namespace {

struct Program {
  enum class Kind { Text, Star, Period, Number };
  struct Token {
    Kind kind;
    std::string text;  // Text: non-blank bytes with '\0' standing for a blank run
  };
  std::vector<Token> tokens;
  TemplateProblem problem = TemplateProblem::None;
};

bool isBlank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\f' || c == '\v'; }

using Compiled = Program;

Compiled compile(std::string_view t) {
  Compiled c;
  if (t.size() > kMaxTemplateBytes) {
    c.problem = TemplateProblem::TooLong;
    return c;
  }
  const std::string& period = GBK("{期号}");
  const std::string& number = GBK("{号码}");
  int periods = 0, numbers = 0;
  auto text = [&c]() -> std::string& {
    if (c.tokens.empty() || c.tokens.back().kind != Compiled::Kind::Text) c.tokens.push_back({Compiled::Kind::Text, {}});
    return c.tokens.back().text;
  };
  for (std::size_t i = 0; i < t.size();) {
    if (t.substr(i).starts_with(period) || t.substr(i).starts_with(number)) {
      const bool isPeriod = t.substr(i).starts_with(period);
      (isPeriod ? periods : numbers)++;
      c.tokens.push_back({isPeriod ? Compiled::Kind::Period : Compiled::Kind::Number, {}});
      i += period.size();
    } else if (t[i] == '*') {
      c.tokens.push_back({Compiled::Kind::Star, {}});
      ++i;
    } else if (isBlank(t[i])) {
      while (i < t.size() && isBlank(t[i])) ++i;
      std::string& s = text();
      if (s.empty() || s.back() != '\0') s += '\0';
    } else {
      const std::size_t n = static_cast<unsigned char>(t[i]) >= 0x81 && i + 1 < t.size() ? 2 : 1;
      text() += t.substr(i, n);
      i += n;
    }
  }
  // Blank runs at a text's ends belong to the neighbouring field or star.
  std::vector<Compiled::Token> tokens;
  for (Compiled::Token& token : c.tokens) {
    if (token.kind == Compiled::Kind::Text) {
      while (!token.text.empty() && token.text.front() == '\0') token.text.erase(0, 1);
      while (!token.text.empty() && token.text.back() == '\0') token.text.pop_back();
      if (token.text.empty()) continue;
    }
    if (token.kind == Compiled::Kind::Star && (tokens.empty() || tokens.back().kind == Compiled::Kind::Star)) continue;
    tokens.push_back(std::move(token));
  }
  while (!tokens.empty() && tokens.back().kind == Compiled::Kind::Star) tokens.pop_back();
  c.tokens = std::move(tokens);
  if (periods == 0) {
    c.problem = TemplateProblem::NoPeriod;
  } else if (numbers == 0) {
    c.problem = TemplateProblem::NoNumber;
  } else if (periods > 1 || numbers > 1) {
    c.problem = TemplateProblem::FieldTwice;
  } else if (c.tokens.front().kind != Compiled::Kind::Text) {
    c.problem = TemplateProblem::NoTextFirst;
  } else {
    for (std::size_t k = 0; k < c.tokens.size(); ++k) {
      const bool field = c.tokens[k].kind == Compiled::Kind::Period || c.tokens[k].kind == Compiled::Kind::Number;
      if (field && (k + 1 == c.tokens.size() || c.tokens[k + 1].kind != Compiled::Kind::Text)) {
        c.problem = TemplateProblem::NoTextAfterField;
      }
    }
  }
  return c;
}

// The end of a match of text (with its flexible blanks) at i, or nothing.
std::optional<std::size_t> matchAt(std::string_view page, std::size_t i, const std::string& text) {
  for (char c : text) {
    if (c == '\0') {
      while (i < page.size() && isBlank(page[i])) ++i;
    } else {
      if (i >= page.size() || page[i] != c) return std::nullopt;
      ++i;
    }
  }
  return i;
}

struct Found {
  std::size_t begin, end;
};

std::optional<Found> find(std::string_view page, std::size_t from, const std::string& text, bool boundaries) {
  for (std::size_t i = from; i < page.size();) {
    if (auto end = matchAt(page, i, text)) return Found{i, *end};
    i += boundaries && static_cast<unsigned char>(page[i]) >= 0x81 && i + 1 < page.size() ? 2 : 1;
  }
  return std::nullopt;
}

std::string trimmed(std::string_view s) {
  while (!s.empty() && isBlank(s.front())) s.remove_prefix(1);
  while (!s.empty() && isBlank(s.back())) s.remove_suffix(1);
  return std::string(s);
}

}  // namespace

struct RowTemplate::Compiled : Program {
  explicit Compiled(Program p) : Program(std::move(p)) {}
};

RowTemplate::RowTemplate(std::string_view text) : compiled_(std::make_unique<Compiled>(compile(text))) {}
RowTemplate::~RowTemplate() = default;
RowTemplate::RowTemplate(RowTemplate&&) noexcept = default;
RowTemplate& RowTemplate::operator=(RowTemplate&&) noexcept = default;

TemplateProblem RowTemplate::problem() const { return compiled_->problem; }

std::vector<TemplateRow> RowTemplate::rows(std::string_view page) const {
  std::vector<TemplateRow> rows;
  if (!usable()) return rows;
  const auto& tokens = compiled_->tokens;
  using Kind = Program::Kind;
  std::size_t from = 0;
  while (true) {
    auto start = find(page, from, tokens.front().text, true);
    if (!start) return rows;
    TemplateRow row;
    row.begin = start->begin;
    std::size_t at = start->end;
    bool whole = true;
    const auto next = find(page, start->begin + 1, tokens.front().text, true);
    const std::size_t limit = next ? next->begin : page.size();
    for (std::size_t k = 1; k < tokens.size() && whole; ++k) {
      if (tokens[k].kind == Kind::Text) {
        const auto m = matchAt(page.substr(0, limit), at, tokens[k].text);
        if (!m) whole = false;
        else at = *m;
        continue;
      }
      const auto after = find(page.substr(0, limit), at, tokens[k + 1].text, false);
      if (!after) {
        whole = false;
        break;
      }
      if (tokens[k].kind == Kind::Period) row.period = trimmed(page.substr(at, after->begin - at));
      if (tokens[k].kind == Kind::Number) row.number = trimmed(page.substr(at, after->begin - at));
      at = after->end;
      ++k;
    }
    if (!whole) {
      if (!next) return rows;
      from = next->begin;
      continue;
    }
    row.end = at;
    rows.push_back(std::move(row));
    from = at;
  }
}

TemplateProblem checkTemplate(std::string_view text) { return RowTemplate(text).problem(); }

}  // namespace zr::web
