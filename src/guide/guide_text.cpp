/*
 * Renders the guide's Markdown as plain text, a line at a time. guidePlainText splits the input
 * into lines and sends each one to a rule by its kind: fenced code, tables, headings, images,
 * quotes, list items, indented code, and otherwise ordinary text through inlineText. Writer
 * gathers the lines and folds each run of blank lines into one, so a rule can ask for blanks
 * around itself freely.
 */
#include "guide/guide_text.h"

#include <vector>

namespace zr::guide {
namespace {

constexpr std::string_view kBullet = "· ";
constexpr std::string_view kIndent = "    ";
constexpr std::string_view kNameValue = "：";
constexpr std::string_view kCellGap = "　";  // an ideographic space

std::string_view trimmed(std::string_view s) {
  while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
  while (!s.empty() && (s.back() == ' ' || s.back() == '\t')) s.remove_suffix(1);
  return s;
}

// Printable ASCII other than letters and digits: what a backslash escapes, so "\*" gives "*" while
// "\a" stays as written.
bool isAsciiPunct(char c) {
  const auto u = static_cast<unsigned char>(c);
  return u < 0x80 && u > 0x20 && !((c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'));
}

// The text of one line as it reads: code spans, emphasis, links, images and
// escapes resolved.
std::string inlineText(std::string_view s) {
  std::string out;
  out.reserve(s.size());
  std::size_t i = 0;
  while (i < s.size()) {
    const char c = s[i];
    // A backtick without a partner stays a plain character; a span's content goes out as it is,
    // with no escapes or emphasis read inside it.
    if (c == '`') {
      const std::size_t close = s.find('`', i + 1);
      if (close != std::string_view::npos) {
        out += s.substr(i + 1, close - i - 1);
        i = close + 1;
        continue;
      }
    } else if (c == '\\' && i + 1 < s.size() && isAsciiPunct(s[i + 1])) {
      out += s[i + 1];
      i += 2;
      continue;
    } else if (c == '*' && i + 1 < s.size() && s[i + 1] == '*') {
      i += 2;
      continue;
    } else if (c == '[' || (c == '!' && i + 1 < s.size() && s[i + 1] == '[')) {
      const bool image = c == '!';
      const std::size_t open = image ? i + 1 : i;
      const std::size_t close = s.find("](", open);
      const std::size_t end = close == std::string_view::npos ? close : s.find(')', close + 2);
      // The text may not run over another "[".
      if (end != std::string_view::npos && s.substr(open + 1, close - open - 1).find('[') == std::string_view::npos) {
        // The text is read again, so emphasis and code inside it resolve; e.g. "![地图](a.png)"
        // gives "[图：地图]" and "[站](x)" gives "站".
        const std::string text = inlineText(s.substr(open + 1, close - open - 1));
        out += image ? "[图：" + text + "]" : text;
        i = end + 1;
        continue;
      }
    }
    // Anything unmatched, such as a lone "[" or "`", goes out as written and the scan moves on one
    // byte, so a later link is still found.
    out += c;
    ++i;
  }
  return out;
}

// A table row's cells: split at the bars that are not escaped, the outer
// bars dropped, each cell trimmed and read as inline text.
std::vector<std::string> cells(std::string_view row) {
  row = trimmed(row);
  if (!row.empty() && row.front() == '|') row.remove_prefix(1);
  if (!row.empty() && row.back() == '|' && !(row.size() >= 2 && row[row.size() - 2] == '\\')) row.remove_suffix(1);
  std::vector<std::string> out;
  std::size_t start = 0;
  for (std::size_t i = 0; i <= row.size(); ++i) {
    // A backslash skips the byte after it, so "\|" does not split the row; inlineText later turns
    // it into "|".
    if (i < row.size() && row[i] == '\\') {
      ++i;
      continue;
    }
    if (i == row.size() || row[i] == '|') {
      out.push_back(inlineText(trimmed(row.substr(start, i - start))));
      start = i + 1;
    }
  }
  return out;
}

// "|---|:--:|" and the like: the line under a table's header.
bool isTableRule(std::string_view line) {
  // Needs a '-' and a '|' and nothing but bars, dashes, colons and spaces, so "---" alone is not a
  // rule.
  line = trimmed(line);
  if (line.empty() || line.find('-') == std::string_view::npos) return false;
  for (const char c : line) {
    if (c != '|' && c != '-' && c != ':' && c != ' ') return false;
  }
  return line.find('|') != std::string_view::npos;
}

bool isTableRow(std::string_view line) {
  line = trimmed(line);
  return !line.empty() && line.front() == '|';
}

// The output, a line at a time, with blank lines kept single.
class Writer {
 public:
  void line(std::string_view text) {
    if (text.empty()) {
      blank();
      return;
    }
    // A pending blank is written only before later text and never at the start, so blanks at
    // either end vanish and inner runs become one.
    if (pendingBlank_ && !out_.empty()) out_ += '\n';
    pendingBlank_ = false;
    out_ += text;
    out_ += '\n';
  }
  void blank() { pendingBlank_ = true; }
  std::string take(bool endsWithNewline) {
    // Each line was ended with '\n'; the last one is dropped unless the Markdown itself ended with
    // a newline.
    if (!endsWithNewline && !out_.empty()) out_.pop_back();
    return std::move(out_);
  }

 private:
  std::string out_;
  bool pendingBlank_ = false;
};

void writeTable(Writer& w, const std::vector<std::string>& header, const std::vector<std::vector<std::string>>& rows) {
  auto cell = [](const std::vector<std::string>& row, std::size_t i) -> std::string_view {
    return i < row.size() ? std::string_view(row[i]) : std::string_view();
  };
  std::vector<std::string> oneLine;
  // One record wider than kRecordLineColumns sends the whole table to the long form, so all of its
  // rows share one layout.
  bool fits = true;
  for (const auto& row : rows) {
    std::string record(kBullet);
    for (std::size_t i = 0; i < header.size(); ++i) {
      if (i > 0) record += kCellGap;
      record += header[i];
      record += kNameValue;
      record += cell(row, i);
    }
    fits = fits && displayColumns(record) <= kRecordLineColumns;
    oneLine.push_back(std::move(record));
  }
  w.blank();
  if (fits) {
    for (const auto& record : oneLine) w.line(record);
  } else {
    for (const auto& row : rows) {
      w.line(std::string(kBullet) + std::string(cell(row, 0)));
      for (std::size_t i = 1; i < header.size(); ++i) {
        if (cell(row, i).empty()) continue;
        w.line(std::string(kIndent) + header[i] + std::string(kNameValue) + std::string(cell(row, i)));
      }
      w.blank();
    }
  }
  w.blank();
}

void writeHeading(Writer& w, int level, std::string_view text) {
  const std::string shown = inlineText(trimmed(text));
  w.blank();
  w.line(shown);
  std::string rule;
  const std::string_view mark = level <= 2 ? "＝" : "－";
  // The rule is about as wide as the heading, one two-column mark per two columns rounded up: "使用"
  // (4 columns) gets two, "Setup" (5) gets three; levels 1 and 2 use ＝.
  for (std::size_t n = (displayColumns(shown) + 1) / 2; n > 0; --n) rule += mark;
  w.line(rule);
  w.blank();
}

// "- ", "* " or "+ " after the indent: a list item's text, else npos.
std::size_t bulletText(std::string_view line) {
  std::size_t i = 0;
  while (i < line.size() && line[i] == ' ') ++i;
  // Only spaces count as indent, and the indent is kept before the bullet: "  - a" becomes "  ·
  // a".
  if (i + 1 < line.size() && (line[i] == '-' || line[i] == '*' || line[i] == '+') && line[i + 1] == ' ') return i + 2;
  return std::string_view::npos;
}

}  // namespace

// Each ASCII byte is one column and each other character two, counted at its lead byte: "a使" is 3.
std::size_t displayColumns(std::string_view utf8) {
  std::size_t columns = 0;
  for (const char c : utf8) {
    const auto u = static_cast<unsigned char>(c);
    if (u < 0x80) {
      ++columns;
    } else if ((u & 0xC0) != 0x80) {
      columns += 2;  // the lead byte of a character beyond ASCII
    }
  }
  return columns;
}

std::string guidePlainText(std::string_view markdown) {
  if (markdown.substr(0, 3) == "\xEF\xBB\xBF") markdown.remove_prefix(3);
  std::vector<std::string_view> lines;
  for (std::size_t at = 0; at <= markdown.size();) {
    std::size_t end = markdown.find('\n', at);
    if (end == std::string_view::npos) end = markdown.size();
    std::string_view line = markdown.substr(at, end - at);
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    // A final "\n" leaves no empty last line, and an empty text gives no line at all;
    // endsWithNewline carries that ending to the output.
    if (end < markdown.size() || !line.empty()) lines.push_back(line);
    at = end + 1;
  }
  const bool endsWithNewline = !markdown.empty() && markdown.back() == '\n';

  Writer w;
  bool fenced = false;
  for (std::size_t n = 0; n < lines.size(); ++n) {
    const std::string_view line = lines[n];
    const std::string_view bare = trimmed(line);
    if (bare.substr(0, 3) == "```") {
      fenced = !fenced;
      continue;
    }
    if (fenced) {
      w.line(line.empty() ? std::string() : std::string(kIndent) + std::string(line));
      continue;
    }
    if (bare.empty()) {
      w.blank();
      continue;
    }
    // The rows run to the first line not opening with "|"; n is left on the table's last line so
    // that the loop's step moves past it.
    if (isTableRow(line) && n + 1 < lines.size() && isTableRule(lines[n + 1])) {
      const std::vector<std::string> header = cells(line);
      std::vector<std::vector<std::string>> rows;
      n += 2;
      while (n < lines.size() && isTableRow(lines[n])) rows.push_back(cells(lines[n++]));
      --n;
      writeTable(w, header, rows);
      continue;
    }
    if (line.front() == '#') {
      std::size_t level = 0;
      while (level < line.size() && line[level] == '#') ++level;
      // Up to six '#' followed by a space make a heading; "#tag" or seven marks read as text.
      if (level <= 6 && level < line.size() && line[level] == ' ') {
        writeHeading(w, static_cast<int>(level), line.substr(level + 1));
        continue;
      }
    }
    if (bare.substr(0, 2) == "![") {
      w.line(inlineText(bare));  // an image on a line of its own, blanks around it dropped
      continue;
    }
    if (bare.front() == '>') {
      w.line(std::string(kIndent) + inlineText(trimmed(bare.substr(1))));
      continue;
    }
    if (const std::size_t text = bulletText(line); text != std::string_view::npos) {
      w.line(std::string(line.substr(0, text - 2)) + std::string(kBullet) + inlineText(line.substr(text)));
      continue;
    }
    // Checked after list items, so an item indented four spaces is still an item, not code.
    if (line.substr(0, 4) == kIndent || line.front() == '\t') {
      w.line(line);  // an indented block is code: as written
      continue;
    }
    w.line(inlineText(line));
  }
  return w.take(endsWithNewline);
}

}  // namespace zr::guide
