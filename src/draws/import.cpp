#include "draws/import.h"

#include <algorithm>

#include "shell/lottery.h"
#include "shell/messages.h"
#include "text/bytes.h"
#include "text/dates.h"
#include "text/gbk.h"

namespace zr::draws {
namespace {

bool isDigit(char c) { return c >= '0' && c <= '9'; }

bool allDigits(std::string_view s) { return !s.empty() && std::all_of(s.begin(), s.end(), isDigit); }

// Whether the bytes are well-formed UTF-8 (no overlong forms, no surrogates,
// nothing above U+10FFFF) holding at least one byte of 0x80 or above.
bool isUtf8Text(std::string_view s) {
  bool high = false;
  for (std::size_t i = 0; i < s.size();) {
    const auto b = static_cast<unsigned char>(s[i]);
    if (b < 0x80) {
      ++i;
      continue;
    }
    high = true;
    std::size_t length;
    unsigned char low = 0x80, top = 0xBF;  // the range of the second byte
    if (b >= 0xC2 && b <= 0xDF) {
      length = 2;
    } else if (b >= 0xE0 && b <= 0xEF) {
      length = 3;
      if (b == 0xE0) low = 0xA0;
      if (b == 0xED) top = 0x9F;
    } else if (b >= 0xF0 && b <= 0xF4) {
      length = 4;
      if (b == 0xF0) low = 0x90;
      if (b == 0xF4) top = 0x8F;
    } else {
      return false;
    }
    if (s.size() - i < length) return false;
    for (std::size_t k = 1; k < length; ++k) {
      const auto c = static_cast<unsigned char>(s[i + k]);
      if (k == 1 ? (c < low || c > top) : (c < 0x80 || c > 0xBF)) return false;
    }
    i += length;
  }
  return high;
}

std::string utf16BytesToGbk(std::string_view bytes, bool littleEndian) {
  std::u16string units(bytes.size() / 2, u'\0');
  for (std::size_t k = 0; k < units.size(); ++k) {
    const auto a = static_cast<unsigned char>(bytes[2 * k]), b = static_cast<unsigned char>(bytes[2 * k + 1]);
    units[k] = static_cast<char16_t>(littleEndian ? (b << 8 | a) : (a << 8 | b));
  }
  return text::utf16ToGbk(units);
}

// The input as GBK, whatever of the accepted encodings it came in.
std::string toGbk(std::string_view bytes) {
  if (bytes.starts_with("\xEF\xBB\xBF")) return text::utf8ToGbk(bytes.substr(3));
  if (bytes.starts_with("\xFF\xFE")) return utf16BytesToGbk(bytes.substr(2), true);
  if (bytes.starts_with("\xFE\xFF")) return utf16BytesToGbk(bytes.substr(2), false);
  if (isUtf8Text(bytes)) return text::utf8ToGbk(bytes);
  return std::string(bytes);
}

// Bytes of the GBK character at i: a lead byte and the byte after it, or one.
std::size_t charLength(std::string_view s, std::size_t i) {
  return static_cast<unsigned char>(s[i]) >= 0x81 && i + 1 < s.size() ? 2 : 1;
}

// Bytes of the blank at i (ASCII space or the full-width A1 A1), or 0.
std::size_t blankAt(std::string_view s, std::size_t i) {
  if (s[i] == ' ') return 1;
  if (s.substr(i, 2) == "\xA1\xA1") return 2;
  return 0;
}

// How a line's fields are separated: by commas or semicolons, else by TABs,
// else by runs of blanks. Only the first kind the line holds separates, so a
// field may hold the others ("Demo Portal" in a comma-separated line).
enum class Split { Comma, Tab, Blank };

// Bytes of the blank at i, or of the TAB when tabs count as blanks, or 0.
std::size_t padAt(std::string_view s, std::size_t i, bool tabs) {
  if (s[i] == '\t') return tabs ? 1 : 0;
  return blankAt(s, i);
}

// The text from `from` on without the padding at its end (scanned forwards,
// so that a trail byte is never taken for a blank).
std::size_t endWithoutPad(std::string_view s, std::size_t from, bool tabs) {
  std::size_t at = from, kept = from;
  while (at < s.size()) {
    const std::size_t n = padAt(s, at, tabs);
    at += n > 0 ? n : charLength(s, at);
    if (n == 0) kept = at;
  }
  return kept;
}

// The line without blanks and TABs at its ends.
std::string_view trimLine(std::string_view line) {
  std::size_t begin = 0;
  while (begin < line.size()) {
    const std::size_t n = padAt(line, begin, true);
    if (n == 0) break;
    begin += n;
  }
  return line.substr(begin, endWithoutPad(line, begin, true) - begin);
}

struct Fields {
  std::vector<std::string> fields;
  bool unclosedQuote = false;
  bool sawSeparator = false;  // of the kind asked for, outside quotes
};

// Splits a trimmed line into fields. Padding around a field (blanks, and
// TABs unless they separate) is not the field's, unless quoted; a
// separator that ends the line leaves an empty last field.
Fields splitFields(std::string_view s, Split split) {
  Fields out;
  const bool tabsPad = split != Split::Tab;
  std::size_t i = 0;
  const auto skipPad = [&] {
    while (i < s.size()) {
      const std::size_t n = padAt(s, i, tabsPad);
      if (n == 0) break;
      i += n;
    }
  };
  const auto atSeparator = [&] {
    switch (split) {
      case Split::Comma:
        return s[i] == ',' || s[i] == ';';
      case Split::Tab:
        return s[i] == '\t';
      case Split::Blank:
        break;
    }
    return s[i] == '\t' || blankAt(s, i) > 0;
  };
  while (i < s.size()) {
    skipPad();
    std::string value;
    std::size_t quoted = 0;  // bytes of value that came from quotes, kept as they are
    if (i < s.size() && s[i] == '"') {
      ++i;
      for (;;) {
        if (i >= s.size()) {
          out.unclosedQuote = true;
          return out;
        }
        if (s[i] == '"') {
          if (i + 1 < s.size() && s[i + 1] == '"') {
            value += '"';
            i += 2;
            continue;
          }
          ++i;
          break;
        }
        const std::size_t n = charLength(s, i);
        value.append(s.substr(i, n));
        i += n;
      }
      quoted = value.size();
    }
    while (i < s.size() && !atSeparator()) {
      const std::size_t n = charLength(s, i);
      value.append(s.substr(i, n));
      i += n;
    }
    value.resize(endWithoutPad(value, quoted, tabsPad));
    out.fields.push_back(std::move(value));
    if (i >= s.size()) break;
    if (split == Split::Blank) {
      skipPad();
      continue;
    }
    out.sawSeparator = true;
    ++i;
    skipPad();
    if (i >= s.size()) out.fields.emplace_back();
  }
  return out;
}

Fields fieldsOf(std::string_view line) {
  for (Split split : {Split::Comma, Split::Tab}) {
    Fields fields = splitFields(line, split);
    if (fields.unclosedQuote || fields.sawSeparator) return fields;
  }
  return splitFields(line, Split::Blank);
}

bool isHeader(const std::vector<std::string>& fields) {
  const std::vector<std::string> names[] = {
      {GBK("日期"), GBK("期号"), GBK("号码"), GBK("来源")},
      {GBK("日期"), GBK("期号"), GBK("号码")},
      {GBK("期号"), GBK("号码")},
  };
  return std::find(std::begin(names), std::end(names), fields) != std::end(names);
}

// yyyy-mm-dd of a year, a month and a day in digits, if that is a real date.
std::optional<std::string> realDay(std::string_view year, std::string_view month, std::string_view day) {
  const auto date = text::parseDate(std::string(year) + "-" + std::string(month) + "-" + std::string(day));
  if (!date) return std::nullopt;
  return text::dayText(*date);
}

// A day field: yyyy-m-d or yyyy/m/d, month and day of one or two digits.
std::optional<std::string> readDay(std::string_view s) {
  if (s.size() < 8 || s.size() > 10 || !allDigits(s.substr(0, 4))) return std::nullopt;
  const char sep = s[4];
  if (sep != '-' && sep != '/') return std::nullopt;
  const std::string_view rest = s.substr(5);
  const std::size_t second = rest.find(sep);
  if (second == std::string_view::npos) return std::nullopt;
  const std::string_view month = rest.substr(0, second), day = rest.substr(second + 1);
  if (month.size() > 2 || day.size() > 2 || !allDigits(month) || !allDigits(day)) return std::nullopt;
  return realDay(s.substr(0, 4), month, day);
}

struct Period {
  std::string period;
  std::optional<std::string> day;  // the day the field gives with it
  const std::string* refusal = nullptr;
  std::size_t written = 0;  // the digits the period was written with: 3 or 4 with its leading zeros, else 0
};

// A period of the lottery: one to its digits, not zero (a spreadsheet drops
// the leading zeros: "1" is "001"), or yyyymmdd then the period's digits,
// with a "-" between them or not.
Period readPeriod(std::string_view s, const shell::Lottery& lottery, std::string& scratch) {
  const auto digits = static_cast<std::size_t>(lottery.periodDigits());
  const auto numbered = [&](std::string_view sequence, std::optional<std::string> day) -> Period {
    const int n = text::readNumber(sequence);
    if (n == 0) return {{}, {}, &msg::importBadPeriod()};
    if (!lottery.builtIn && n > lottery.drawsPerDay) {
      scratch = msg::importPeriodOutsideDay(lottery.drawsPerDay);
      return {{}, {}, &scratch};
    }
    const bool padded = sequence.size() >= 3 && sequence.front() == '0';
    const std::size_t written = padded || sequence.size() == digits ? sequence.size() : 0;
    return {shell::periodText(lottery, n), std::move(day), nullptr, written};
  };
  if (allDigits(s) && s.size() <= digits) return numbered(s, std::nullopt);
  std::string_view date, sequence;
  if (allDigits(s) && (s.size() == 11 || (digits == 4 && s.size() == 12))) {
    date = s.substr(0, 8);
    sequence = s.substr(8);
  } else if ((s.size() == 12 || (digits == 4 && s.size() == 13)) && s[8] == '-' && allDigits(s.substr(0, 8)) &&
             allDigits(s.substr(9))) {
    date = s.substr(0, 8);
    sequence = s.substr(9);
  } else {
    return {{}, {}, &msg::importBadPeriod()};
  }
  const auto day = realDay(date.substr(0, 4), date.substr(4, 2), date.substr(6, 2));
  if (!day) return {{}, {}, &msg::importBadDate()};
  return numbered(sequence, day);
}

bool isNumber(std::string_view s) { return s.size() == 5 && allDigits(s); }

// A number of a spreadsheet's line: its leading zeros may be gone ("11" is 00011).
std::optional<std::string> spreadsheetNumber(std::string_view s) {
  if (s.empty() || s.size() > 5 || !allDigits(s)) return std::nullopt;
  return std::string(5 - s.size(), '0') + std::string(s);
}

// One line's draw, or why it cannot be read. needsDay: a line of a period
// and a number whose day is the default one.
struct LineRead {
  ImportedDraw draw;
  bool needsDay = false;
  const std::string* refusal = nullptr;
};

LineRead readLine(const Fields& line, const std::optional<std::string>& defaultDay, const shell::Lottery& lottery,
                  bool spreadsheet, std::string& scratch, std::size_t& written) {
  const std::vector<std::string>& fields = line.fields;
  LineRead read;
  const auto refuse = [&](const std::string& why) {
    read.refusal = &why;
    return read;
  };
  if (fields.size() == 2) {
    const Period p = readPeriod(fields[0], lottery, scratch);
    if (p.refusal) return refuse(*p.refusal);
    if (!isNumber(fields[1])) return refuse(msg::importBadNumber());
    read.needsDay = !p.day;
    read.draw = {p.day.value_or(defaultDay.value_or("")), p.period, fields[1]};
    written = p.written;
    return read;
  }
  if (fields.size() == 3 || fields.size() == 4) {
    const auto day = readDay(fields[0]);
    if (!day) return refuse(msg::importBadDate());
    const Period p = readPeriod(fields[1], lottery, scratch);
    if (p.refusal) return refuse(*p.refusal);
    if (p.day && *p.day != *day) return refuse(msg::importBadDate());
    // In a spreadsheet's file a number whose leading zeros it dropped is
    // read with them.
    const std::optional<std::string> number =
        spreadsheet && line.sawSeparator && !p.day
            ? spreadsheetNumber(fields[2])
            : (isNumber(fields[2]) ? std::optional<std::string>(fields[2]) : std::nullopt);
    if (!number) return refuse(msg::importBadNumber());
    read.draw = {*day, p.period, *number};
    written = p.written;
    return read;
  }
  return refuse(msg::importFieldCount());
}

// Each line of the input, trimmed, with its 1-based number.
template <typename Take>
void eachLine(std::string_view all, Take&& take) {
  std::size_t lineNumber = 0;
  for (std::size_t at = 0; at < all.size();) {
    // CR and LF are never part of a GBK character.
    std::size_t end = all.find_first_of("\r\n", at);
    if (end == std::string_view::npos) end = all.size();
    const std::string_view line = trimLine(all.substr(at, end - at));
    at = all.substr(end).starts_with("\r\n") ? end + 2 : end + 1;
    if (!take(++lineNumber, line)) return;
  }
}

// Whether a spreadsheet saved the input: a comma-separated line with its day
// whose period lost its leading zeros ("2026-12-01,1,11"). Its numbers then
// lost theirs too.
bool fromSpreadsheet(std::string_view all, const shell::Lottery& lottery) {
  bool stripped = false;
  eachLine(all, [&](std::size_t, std::string_view line) {
    const Fields f = line.empty() ? Fields{} : fieldsOf(line);
    stripped = f.sawSeparator && (f.fields.size() == 3 || f.fields.size() == 4) && allDigits(f.fields[1]) &&
               f.fields[1].size() < static_cast<std::size_t>(lottery.periodDigits());
    return !stripped;
  });
  return stripped;
}

ImportRead refused(std::size_t line, const std::string& reason) {
  ImportRead read;
  read.badLine = line;
  read.reason = reason;
  return read;
}

}  // namespace

std::optional<std::string> dayOfFileName(std::string_view name) {
  // Digits and '-' are below 0x40, so never the second byte of a GBK
  // character: the name can be read byte by byte.
  std::size_t i = 0;
  while (i < name.size()) {
    if (!isDigit(name[i])) {
      ++i;
      continue;
    }
    std::size_t end = i;
    while (end < name.size() && isDigit(name[end])) ++end;
    const std::string_view run = name.substr(i, end - i);
    std::optional<std::string> day;
    if (run.size() == 8) {
      day = realDay(run.substr(0, 4), run.substr(4, 2), run.substr(6, 2));
    } else if (run.size() == 4) {
      const std::string_view rest = name.substr(end);
      // -mm-dd with no digit after it
      if (rest.size() >= 6 && rest[0] == '-' && isDigit(rest[1]) && isDigit(rest[2]) && rest[3] == '-' &&
          isDigit(rest[4]) && isDigit(rest[5]) && (rest.size() == 6 || !isDigit(rest[6])))
        day = realDay(run, rest.substr(1, 2), rest.substr(4, 2));
    }
    if (day) return day;
    i = end;
  }
  return std::nullopt;
}

ImportRead readImport(std::string_view bytes, const std::optional<std::string>& day, std::string_view fileName) {
  return readImport(bytes, day, fileName, shell::builtInLottery());
}

ImportRead readImport(std::string_view bytes, const std::optional<std::string>& day, std::string_view fileName,
                      const shell::Lottery& lottery) {
  std::optional<std::string> defaultDay;
  if (day) {
    if (const auto date = text::parseDate(*day)) defaultDay = text::dayText(*date);
  }
  if (!defaultDay) defaultDay = dayOfFileName(fileName);

  const std::string gbk = toGbk(bytes);
  const std::string_view all = gbk;
  const bool spreadsheet = fromSpreadsheet(all, lottery);
  ImportRead read;
  std::size_t lineNumber = 0, firstNeedingDay = 0;
  std::size_t periodWidth = 0;  // the digits of the periods written whole so far
  bool anyLine = false;
  for (std::size_t at = 0; at < all.size();) {
    // CR and LF are never part of a GBK character.
    std::size_t end = all.find_first_of("\r\n", at);
    if (end == std::string_view::npos) end = all.size();
    const std::string_view line = trimLine(all.substr(at, end - at));
    at = all.substr(end).starts_with("\r\n") ? end + 2 : end + 1;
    ++lineNumber;
    if (line.empty()) continue;

    const Fields fields = fieldsOf(line);
    if (fields.unclosedQuote) return refused(lineNumber, msg::importUnclosedQuote());
    const bool first = !anyLine;
    anyLine = true;
    if (first && isHeader(fields.fields)) continue;
    std::string scratch;
    std::size_t written = 0;
    LineRead one = readLine(fields, defaultDay, lottery, spreadsheet, scratch, written);
    if (one.refusal) return refused(lineNumber, *one.refusal);
    // Periods of three digits and of four in one file are two lotteries' draws.
    if (written != 0) {
      if (periodWidth != 0 && written != periodWidth) return refused(lineNumber, msg::importMixedPeriods());
      periodWidth = written;
    }
    if (one.needsDay && !defaultDay && firstNeedingDay == 0) firstNeedingDay = lineNumber;
    read.draws.push_back(std::move(one.draw));
  }
  // A missing day is told only once every line could be read otherwise, so
  // that the player is not asked for a day for an input refused anyway.
  if (firstNeedingDay > 0) return refused(firstNeedingDay, msg::importDayNeeded());
  if (read.draws.empty()) return refused(0, msg::importNoDraws());
  read.ok = true;
  return read;
}

}  // namespace zr::draws
