/*
 * Exercises readImport, which turns the raw bytes of a draws file into day, period and number
 * triples, and dayOfFileName, which finds a date inside a file name; it also checks the texts of
 * the import messages. Each case passes bytes, an optional day for lines that carry none, and a
 * file name. It then checks either the draws in order or a refusal: ok false, no draws, the
 * 1-based line of the first fault and its reason. drawsOf checks the success half of that
 * contract, so each table only states the draws. Reasons come back as GBK text and are turned into
 * UTF-8 before they are printed or compared.
 */
#include "draws/import.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "shell/messages.h"
#include "text/gbk.h"

namespace zr::draws {
namespace {

// The UTF-8 byte order mark; readImport must drop it, or the header line that follows would not be
// recognised and would be read as data.
const std::string kBom = "\xEF\xBB\xBF";
// No day is supplied, so lines without a day of their own must take one from the file name or be
// refused with importDayNeeded.
const std::optional<std::string> kNoDay;

// The draws of a read that must have succeeded.
std::vector<ImportedDraw> drawsOf(const ImportRead& read) {
  // Streaming badLine and the converted reason into the message shows which line failed and why
  // when a success case breaks.
  EXPECT_TRUE(read.ok) << read.badLine << " " << text::gbkToUtf8(read.reason);
  // A success leaves badLine at 0 and reason empty, the two fields that a refusal fills in.
  EXPECT_EQ(read.badLine, 0u);
  EXPECT_TRUE(read.reason.empty());
  return read.draws;
}

// One table holds every accepted line shape: commas, semicolons, tabs, runs of blanks and
// full-width blanks as separators; quoted fields with doubled quotes; an optional leading day; and
// an optional trailing source that is dropped. Traced: "2026/1/5,38,02827" gives 2026-01-05 and
// 038, because the day is rewritten as YYYY-MM-DD and a short period is padded to three digits.
// "20261212-039 12345" splits the eight-digit day off the period, giving 2026-12-12 and 039.
TEST(Import, EachFormOfALine) {
  struct Case {
    const char* name;
    std::string bytes;  // UTF-8
    std::vector<ImportedDraw> want;
  };
  // The day given for lines without one; lines that carry their own day, such as 2026-12-12, keep
  // it.
  const std::string day = "2026-12-13";
  // Header lines, blank lines and a missing final line end give no draw and no fault, and
  // readImport keeps both copies of a duplicated line.
  const Case cases[] = {
      {"history csv",
       kBom + "日期,期号,号码,来源\r\n2026-12-13,038,02827,备用站\r\n2026-12-12,120,00000,内置\r\n",
       {{day, "038", "02827"}, {"2026-12-12", "120", "00000"}}},
      {"quoted fields", "\"2026-12-13\",\"038\",\"02827\",\"站,\"\"甲\"\"\"\n", {{day, "038", "02827"}}},
      {"empty source", "2026-12-13,038,02827,\n", {{day, "038", "02827"}}},
      {"source with blanks", "2026-12-13,038,02827,Demo Portal 2\n", {{day, "038", "02827"}}},
      {"day period number",
       "2026-12-13,038,02827\n2026-12-13,039,11111",
       {{day, "038", "02827"}, {day, "039", "11111"}}},
      {"three fields of blanks", "2026-12-13  038 02827\n", {{day, "038", "02827"}}},
      {"semicolons", "2026-12-13;038;02827\n", {{day, "038", "02827"}}},
      {"tabs", "2026-12-13\t038\t02827\t源\n", {{day, "038", "02827"}}},
      {"tabs, blanks in a field", "2026-12-13 \t 038\t02827\tDemo Portal\n", {{day, "038", "02827"}}},
      {"blanks around separators", "  2026-12-13 , 038 ;\t 02827  \n", {{day, "038", "02827"}}},
      {"spreadsheet date", "2026/1/5,38,02827\n", {{"2026-01-05", "038", "02827"}}},
      {"day in the period",
       "20261212038 02827\n20261212-039 12345\n",
       {{"2026-12-12", "038", "02827"}, {"2026-12-12", "039", "12345"}}},
      {"period's day agrees", "2026-12-12,20261212038,02827\n", {{"2026-12-12", "038", "02827"}}},
      {"short periods padded",
       "1 12345\n38 12345\n120 12345\n",
       {{day, "001", "12345"}, {day, "038", "12345"}, {day, "120", "12345"}}},
      {"tab between period and number", "038\t02827\n", {{day, "038", "02827"}}},
      // 啊、 is B0 A1 A1 A2 in GBK: no full-width blank (A1 A1) inside.
      {"a character pair that looks like a blank", "2026-12-13 038 02827 啊、\n", {{day, "038", "02827"}}},
      {"full-width blanks", "　038　　02827　\n", {{day, "038", "02827"}}},
      {"blank lines skipped", "\n  \n038 02827\n\t\n\n039 12345\n\n", {{day, "038", "02827"}, {day, "039", "12345"}}},
      {"CR line ends", "038 02827\r039 12345\r", {{day, "038", "02827"}, {day, "039", "12345"}}},
      {"duplicates kept", "038 02827\n038 02827\n", {{day, "038", "02827"}, {day, "038", "02827"}}},
      {"short headers", "期号,号码\n038,02827\n", {{day, "038", "02827"}}},
      {"no last line end", "038 02827", {{day, "038", "02827"}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The file name is empty, so day is the only source of a day for undated lines.
    EXPECT_EQ(drawsOf(readImport(c.bytes, day, "")), c.want);
  }
}

// The backtest tool's draws file reads as it is.
TEST(Import, BacktestDrawsFile) {
  // Lines holding only a period and a number, ended by CRLF, each take the supplied day.
  const std::string file = "036 11111\r\n037 22222\r\n038 02827\r\n";
  const std::vector<ImportedDraw> want = {
      {"2026-12-13", "036", "11111"}, {"2026-12-13", "037", "22222"}, {"2026-12-13", "038", "02827"}};
  EXPECT_EQ(drawsOf(readImport(file, std::string("2026-12-13"), "")), want);
}

// The same text in five encodings must yield the same single draw. UTF-16 is told apart by its
// byte order mark, UTF-8 is accepted with or without its mark, and GBK bytes are read as GBK.
TEST(Import, EncodingsGiveTheSameGbkText) {
  const std::string utf8 = "日期,期号,号码,来源\r\n2026-12-13,038,02827,备用站\r\n";
  std::string utf16le = "\xFF\xFE", utf16be = "\xFE\xFF";
  // Builds UTF-16 by hand after the matching byte order mark: each code unit is split into its low
  // and high byte, written low first for little-endian and high first for big-endian.
  for (char16_t u : std::u16string(u"日期,期号,号码,来源\r\n2026-12-13,038,02827,备用站\r\n")) {
    utf16le += static_cast<char>(u & 0xFF);
    utf16le += static_cast<char>(u >> 8);
    utf16be += static_cast<char>(u >> 8);
    utf16be += static_cast<char>(u & 0xFF);
  }
  const struct {
    const char* name;
    std::string bytes;
  } cases[] = {
      {"utf-8 with a bom", kBom + utf8},
      {"utf-8", utf8},
      {"gbk", text::utf8ToGbk(utf8)},
      {"utf-16le", utf16le},
      {"utf-16be", utf16be},
  };
  const std::vector<ImportedDraw> want = {{"2026-12-13", "038", "02827"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // kNoDay is enough here because every data line carries its own day.
    EXPECT_EQ(drawsOf(readImport(c.bytes, kNoDay, "")), want);
  }
}

// A GBK file whose bytes are not UTF-8 is read as GBK; the header, then
// known, is skipped only when it is the first line.
TEST(Import, HeaderOnlyAsTheFirstLine) {
  const std::string header = GBK("日期,期号,号码,来源");
  // A blank line before the header is skipped, so the header still counts as the first line and
  // causes no fault, and the one data line gives one draw.
  EXPECT_EQ(drawsOf(readImport("\r\n" + header + "\r\n2026-12-13,038,02827\r\n", kNoDay, "")).size(), 1u);
  const ImportRead later = readImport("2026-12-13,038,02827\r\n" + header + "\r\n", kNoDay, "");
  EXPECT_FALSE(later.ok);
  EXPECT_EQ(later.badLine, 2u);
  EXPECT_EQ(later.reason, msg::importBadDate());
}

TEST(Import, RefusedAtTheFirstBadLine) {
  struct Case {
    const char* name;
    std::string bytes;  // UTF-8
    std::size_t line;
    const std::string& reason;
  };
  // Traced: "2026-12-13,038 02827" has two comma fields, and blanks do not split a comma field, so
  // "038 02827" fails as a period. "20261212038" carries the day 2026-12-12 against the line's
  // 2026-12-13 and is reported as a bad date. "2026121338" is an eight-digit day followed by a
  // two-digit period and is reported as a bad period.
  const Case cases[] = {
      {"four-digit number", "038 02827\n039 2827\n", 2, msg::importBadNumber()},
      {"six-digit number", "038 028270\n", 1, msg::importBadNumber()},
      {"full-width digits", "038 ０２８２７\n", 1, msg::importBadNumber()},
      {"one field", "\n\n03802827\n", 3, msg::importFieldCount()},
      {"five fields", "2026-12-13,038,02827,源,x\n", 1, msg::importFieldCount()},
      {"blank inside a comma-separated field", "2026-12-13,038 02827\n", 1, msg::importBadPeriod()},
      {"empty field", "2026-12-13,,02827\n", 1, msg::importBadPeriod()},
      {"not a real day", "2026-02-30,038,02827\n", 1, msg::importBadDate()},
      {"not a day", "038,02827,12345\n", 1, msg::importBadDate()},
      {"two-digit year", "26-12-13,038,02827\n", 1, msg::importBadDate()},
      {"not a real day in the period", "20260230038 02827\n", 1, msg::importBadDate()},
      {"period's day disagrees", "2026-12-13,20261212038,02827\n", 1, msg::importBadDate()},
      {"period zero", "000 02827\n", 1, msg::importBadPeriod()},
      {"four-digit period", "0038 02827\n", 1, msg::importBadPeriod()},
      {"period of letters", "abc 02827\n", 1, msg::importBadPeriod()},
      {"dated period of two digits", "2026121338 02827\n", 1, msg::importBadPeriod()},
      {"unclosed quote", "038 02827\n\"038,02827\n", 2, msg::importUnclosedQuote()},
      {"header later", "038 02827\n期号,号码\n", 2, msg::importBadPeriod()},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A day is supplied so that importDayNeeded, which comes after every other fault, cannot hide
    // the fault each case expects.
    const ImportRead read = readImport(c.bytes, std::string("2026-12-13"), "");
    EXPECT_FALSE(read.ok);
    EXPECT_TRUE(read.draws.empty());
    EXPECT_EQ(read.badLine, c.line);
    // Comparing both sides as UTF-8 makes a mismatch print readably.
    EXPECT_EQ(text::gbkToUtf8(read.reason), text::gbkToUtf8(c.reason));
  }
}

// Empty input, only blank lines, only a header, or only a byte order mark all yield no draw; this
// is reported as importNoDraws with badLine 0, since no single line is at fault.
TEST(Import, NothingToImport) {
  for (const std::string bytes : {"", "\r\n  \r\n", "日期,期号,号码,来源\r\n", "\xEF\xBB\xBF"}) {
    SCOPED_TRACE(bytes);
    const ImportRead read = readImport(bytes, kNoDay, "");
    EXPECT_FALSE(read.ok);
    EXPECT_EQ(read.badLine, 0u);
    EXPECT_EQ(read.reason, msg::importNoDraws());
  }
}

TEST(Import, DayOfLinesWithoutOne) {
  const std::string lines = "038 02827\n039 12345\n";
  struct Case {
    const char* name;
    std::optional<std::string> day;
    std::string fileName;
    std::optional<std::string> want;  // none: refused for want of a day
  } cases[] = {
      {"given", "2026-12-13", "", "2026-12-13"},
      {"given, written loosely", "2026-1-5", "", "2026-01-05"},
      {"given wins over the name", "2026-12-13", "开奖20261201.txt", "2026-12-13"},
      {"from the name", std::nullopt, "开奖20261201.txt", "2026-12-01"},
      {"not a real day given: the name's", "2026-02-30", "2026-12-01.csv", "2026-12-01"},
      {"neither", std::nullopt, "", std::nullopt},
      {"a name without a day", std::nullopt, "draws.txt", std::nullopt},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const ImportRead read = readImport(lines, c.day, c.fileName);
    if (c.want) {
      EXPECT_EQ(drawsOf(read), (std::vector<ImportedDraw>{{*c.want, "038", "02827"}, {*c.want, "039", "12345"}}));
    } else {
      EXPECT_FALSE(read.ok);
      EXPECT_EQ(read.badLine, 1u);
      EXPECT_EQ(read.reason, msg::importDayNeeded());
    }
  }
}

// A missing day is said only of an input that is otherwise whole, at its
// first line that needs one; lines that give a day need none.
TEST(Import, MissingDayComesAfterEveryOtherFault) {
  const ImportRead broken = readImport("038 02827\n039 2827\n", kNoDay, "");
  EXPECT_EQ(broken.badLine, 2u);
  EXPECT_EQ(broken.reason, msg::importBadNumber());
  const ImportRead needs = readImport("2026-12-13,037,11111\n20261213-038 02827\n039 12345\n", kNoDay, "");
  EXPECT_EQ(needs.badLine, 3u);
  EXPECT_EQ(needs.reason, msg::importDayNeeded());
}

// A name's day is the first run of YYYYMMDD or YYYY-MM-DD that is a real date and is not part of a
// longer run of digits; a one-digit month, as in 2026-1-13, is not taken. Traced: in "20261332
// 20261212.txt" month 13 fails, so the second run gives 2026-12-12. In "12026-12-13" and
// "2026-12-135" extra digits touch the run, so no day is found.
TEST(Import, DayOfFileName) {
  struct Case {
    std::string name;  // UTF-8
    std::optional<std::string> day;
  } cases[] = {
      {"20261213.txt", "2026-12-13"},
      {"开奖2026-12-13.csv", "2026-12-13"},
      {"draws_2026-1-13.csv", std::nullopt},
      {"2026121.txt", std::nullopt},
      {"202612130.txt", std::nullopt},          // nine digits are no day
      {"20261332 20261212.txt", "2026-12-12"},  // the first real one
      {"2026-13-01_20261201.txt", "2026-12-01"},
      {"2026-12-135.txt", std::nullopt},
      {"12026-12-13.txt", std::nullopt},
      {"", std::nullopt},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // dayOfFileName takes GBK text, so each UTF-8 name is converted first.
    EXPECT_EQ(dayOfFileName(text::utf8ToGbk(c.name)), c.day);
  }
}

TEST(Import, Messages) {
  EXPECT_EQ(text::gbkToUtf8(msg::importRefused(3, msg::importBadNumber())),
            "第3行无法读取：号码不是五位数字，没有导入任何开奖。");
  EXPECT_EQ(text::gbkToUtf8(msg::importRefused(0, msg::importNoDraws())), "没有可导入的开奖。");
  EXPECT_EQ(text::gbkToUtf8(msg::importDone(12, 0, 0)), "导入完成：新增 12 期。");
  EXPECT_EQ(text::gbkToUtf8(msg::importDone(0, 5, 1)), "导入完成：新增 0 期，已有 5 期，号码不一致 1 期。");
}

}  // namespace
}  // namespace zr::draws
