#pragma once
// A row template: the player's way of telling where a results page keeps a
// draw. They copy one row of the page's source and put {期号} where the period
// stands and {号码} where the number stands:
//
//   <tr><td>{期号}</td><td>*</td><td class="num">{号码}</td></tr>
//
// "*" stands for any text inside the row; a run of blanks or line breaks
// matches any run of blanks in the page, also none; everything else is
// literal text. A row begins where the template's first stretch of text
// matches, and nothing of a row (a "*" or a field) reaches into the next
// row's beginning. A field ends where the text after it first matches.
//
// The template is compiled once into a matcher that reads the page in one
// pass, in time linear in the page: no backtracking, whatever the template.
// Text is GBK bytes; a row only begins on a character boundary.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace zr::web {

// Why a template cannot be used.
enum class TemplateProblem {
  None,
  NoPeriod,           // no {期号}
  NoNumber,           // no {号码}
  FieldTwice,         // {期号} or {号码} more than once
  NoTextFirst,        // nothing of the page's own text before the first field
  NoTextAfterField,   // a field followed by "*", another field, or the end
  TooLong,            // more than kMaxTemplateBytes
};

inline constexpr std::size_t kMaxTemplateBytes = 1024;

// One row found: the two fields' bytes exactly as the page has them (blanks
// at their ends excluded), and where the row lies in the page.
struct TemplateRow {
  std::string period, number;
  std::size_t begin = 0, end = 0;  // byte offsets, end one past the row
};

class RowTemplate {
 public:
  // Compiles the template (GBK). problem() tells whether it can be used.
  explicit RowTemplate(std::string_view text);
  ~RowTemplate();
  RowTemplate(RowTemplate&&) noexcept;
  RowTemplate& operator=(RowTemplate&&) noexcept;
  RowTemplate(const RowTemplate&) = delete;
  RowTemplate& operator=(const RowTemplate&) = delete;

  TemplateProblem problem() const;
  bool usable() const { return problem() == TemplateProblem::None; }

  // Every row of the page, in page order; none when the template is not usable.
  std::vector<TemplateRow> rows(std::string_view page) const;

 private:
  struct Compiled;
  std::unique_ptr<Compiled> compiled_;
};

// The problem of a template without keeping it compiled.
TemplateProblem checkTemplate(std::string_view text);

}  // namespace zr::web
