#include "draws/row_reading.h"

#include "text/bytes.h"
#include "text/dates.h"

namespace zr::draws {
namespace {

bool isDigit(char c) { return c >= '0' && c <= '9'; }
bool isAsciiBlank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\f' || c == '\v'; }
bool isLead(char c) { return static_cast<unsigned char>(c) >= 0x81 && static_cast<unsigned char>(c) <= 0xFE; }

// The length of a character reference ("&nbsp;", "&#160;", "&#xA0;") at i,
// or 0 when the "&" there starts none.
std::size_t referenceLength(std::string_view s, std::size_t i) {
  constexpr std::size_t kLongest = 12;
  for (std::size_t j = i + 1; j < s.size() && j - i <= kLongest; ++j) {
    const char c = s[j];
    if (c == ';') return j > i + 1 ? j - i + 1 : 0;
    const bool nameChar = isDigit(c) || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '#';
    if (!nameChar) return 0;
  }
  return 0;
}

// A field with its tags dropped, the characters in between kept.
std::string withoutTags(std::string_view field) {
  std::string out;
  for (std::size_t i = 0; i < field.size();) {
    const char c = field[i];
    if (c == '<') {
      const std::size_t close = field.find('>', i);
      if (close != std::string_view::npos) {
        i = close + 1;
        continue;
      }
    }
    const std::size_t step = isLead(c) && i + 1 < field.size() ? 2 : 1;
    out.append(field.substr(i, step));
    i += step;
  }
  return out;
}

// The text a reader of the page sees of a field: tags dropped, then each
// character reference read as a blank. References are read after the tags
// are gone, so that the text read is plain: reading it again finds neither
// a tag nor a reference ("&<b>2;" does not stay "&2;").
std::string visibleText(std::string_view field) {
  const std::string joined = withoutTags(field);
  std::string out;
  for (std::size_t i = 0; i < joined.size();) {
    const char c = joined[i];
    if (c == '&') {
      if (const std::size_t n = referenceLength(joined, i); n > 0) {
        out += ' ';
        i += n;
        continue;
      }
    }
    const std::size_t step = isLead(c) && i + 1 < joined.size() ? 2 : 1;
    out.append(joined, i, step);
    i += step;
  }
  return out;
}

// Trimmed of ASCII blanks, line breaks and full-width spaces at both ends.
std::string trimAllBlanks(std::string_view s) {
  std::string t(s);
  while (true) {
    std::string_view v = t;
    while (!v.empty() && isAsciiBlank(v.front())) v.remove_prefix(1);
    while (!v.empty() && isAsciiBlank(v.back())) v.remove_suffix(1);
    std::string u = text::trim(v);
    if (u.size() == t.size()) return u;
    t = std::move(u);
  }
}

bool allDigits(std::string_view s) {
  for (char c : s) {
    if (!isDigit(c)) return false;
  }
  return !s.empty();
}

// yyyymmdd or yymmdd (20yy) as a day text, when it is a real date.
std::optional<std::string> dateOf(std::string_view digits) {
  std::string year, rest;
  if (digits.size() == 8) {
    year = std::string(digits.substr(0, 4));
    rest = std::string(digits.substr(4));
  } else if (digits.size() == 6) {
    year = "20" + std::string(digits.substr(0, 2));
    rest = std::string(digits.substr(2));
  } else {
    return std::nullopt;
  }
  const std::string day = year + "-" + rest.substr(0, 2) + "-" + rest.substr(2, 2);
  if (!text::parseDate(day)) return std::nullopt;
  return day;
}

}  // namespace

std::optional<std::string> readDrawNumber(std::string_view field) {
  const std::string seen = visibleText(field);
  std::string digits;
  for (std::size_t i = 0; i < seen.size(); ++i) {
    const auto c = static_cast<unsigned char>(seen[i]);
    if (isDigit(seen[i])) {
      digits += seen[i];
    } else if (c == 0xA3 && i + 1 < seen.size() && static_cast<unsigned char>(seen[i + 1]) >= 0xB0 &&
               static_cast<unsigned char>(seen[i + 1]) <= 0xB9) {
      // A full-width digit.
      digits += static_cast<char>('0' + (static_cast<unsigned char>(seen[i + 1]) - 0xB0));
      ++i;
    } else if (isLead(seen[i])) {
      ++i;
    }
    if (digits.size() > 5) return std::nullopt;
  }
  if (digits.size() != 5) return std::nullopt;
  return digits;
}

ReadPeriod readPeriod(std::string_view field, const std::string& pageDay) {
  ReadPeriod read{trimAllBlanks(visibleText(field)), pageDay};
  const std::string& p = read.period;
  if (p.size() <= 4) return read;
  std::string datePart, sequence;
  const std::size_t dash = p.find('-');
  if (dash == std::string::npos) {
    // yymmdd or yyyymmdd, then three digits (9 or 11 in all) or four (10 or 12).
    const std::size_t length = p.size() == 9 || p.size() == 11 ? 3 : p.size() == 10 || p.size() == 12 ? 4 : 0;
    if (length == 0) return read;
    datePart = p.substr(0, p.size() - length);
    sequence = p.substr(p.size() - length);
  } else {
    datePart = p.substr(0, dash);
    sequence = p.substr(dash + 1);
  }
  if ((sequence.size() != 3 && sequence.size() != 4) || !allDigits(sequence) || !allDigits(datePart)) return read;
  const auto day = dateOf(datePart);
  if (!day) return read;
  return {sequence, *day};
}

}  // namespace zr::draws
