/*
 * Tests the draw history store in three layers. The first is its CSV form, a BOM and header
 * followed by one CRLF line per draw. The second is readHistory, which returns the draws it could
 * parse, a count of whole lines that are not draws, and the byte length up to the last complete
 * line. The third is History, which loads a file, adds draws with a precedence between site, typed
 * and imported sources, keeps each day in period order and survives appends cut short or a file
 * that cannot be read. An in-memory file system stands in for the disk and can cut the next append
 * at a chosen byte or refuse reads.
 */
#include "draws/history.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "platform/fake/memory_file_system.h"
#include "text/gbk.h"

namespace zr::draws {
namespace {

// The path only keys the in-memory store, so no drive is touched.
const std::string kPath = "D:\\history.csv";

// Zero-pads to three digits, so 7 gives "007"; eight bytes leave room for any int up to 9999999.
std::string period(int p) {
  char text[8];
  std::snprintf(text, sizeof text, "%03d", p);
  return text;
}

// A whole day from one site: periods 001..count.
std::vector<HistoryDraw> siteDay(const std::string& day, int count, const std::string& source = "site") {
  std::vector<HistoryDraw> draws;
  // Each number is "12" followed by the period, so period 7 gives "12007".
  for (int p = 1; p <= count; ++p) draws.push_back({day, period(p), "12" + period(p), source});
  return draws;
}

// Round-trips a quoted field holding a comma and a quote, a GBK period and all three kinds of
// source.
TEST(HistoryFile, LinesReadBackAsWritten) {
  const std::vector<HistoryDraw> draws = {
      {"2026-12-13", "038", "02827", GBK("备用站")},
      {"2026-12-13", "039", "1,2\"3", typedSource()},  // quoted
      {"2026-12-13", GBK("第40期"), "12345", importedSource()},
  };
  const std::string csv = historyCsv(draws);
  // The file opens with the UTF-8 byte order mark, then the header line ending in CRLF.
  EXPECT_TRUE(csv.starts_with("\xEF\xBB\xBF日期,期号,号码,来源\r\n"));
  EXPECT_NE(csv.find("2026-12-13,038,02827,备用站\r\n"), std::string::npos);
  const HistoryRead read = readHistory(csv);
  EXPECT_EQ(read.draws, draws);
  // With every line complete, wholeBytes covers the whole text.
  EXPECT_EQ(read.wholeBytes, csv.size());
  EXPECT_EQ(read.badLines, 0u);
}

TEST(HistoryFile, WhatIsNotADrawIsLeftOut) {
  struct Case {
    std::string bytes;
    std::size_t draws, badLines, wholeBytes;
  };
  const std::string header = historyHeader();
  const std::string line = "2026-12-13,038,02827,x\r\n";
  // wholeBytes stops at the last line ending, so a cut tail is left out, while complete bad lines
  // and blank lines are counted in it. Worked lengths: "2026-12-13,038,02827,x\n" is 23 bytes, so
  // two such lines give 46, and the bad-date line with CRLF is 24.
  const Case cases[] = {
      {"", 0, 0, 0},
      {header, 0, 0, header.size()},
      {header + line, 1, 0, header.size() + line.size()},
      // The last line cut short: not read, and not whole.
      {header + line + "2026-12-13,039,12", 1, 0, header.size() + line.size()},
      {header + "2026-12-13,039,12", 0, 0, header.size()},
      // Lines without a BOM or a header, with LF only, are read too.
      {"2026-12-13,038,02827,x\n2026-12-13,039,02828,x\n", 2, 0, 46},
      // Whole lines that are not draws.
      {header + "2026-13-01,038,02827,x\r\n" + line, 1, 1, header.size() + 24 + line.size()},
      {header + "2026-12-13,,02827,x\r\n", 0, 1, header.size() + 21},
      {header + "2026-12-13,038,02827\r\n", 0, 1, header.size() + 22},
      {header + "2026-12-13,\"038,02827,x\r\n", 0, 1, header.size() + 25},
      {header + "\r\n\r\n" + line, 1, 0, header.size() + 4 + line.size()},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.bytes);
    const HistoryRead read = readHistory(c.bytes);
    EXPECT_EQ(read.draws.size(), c.draws);
    EXPECT_EQ(read.badLines, c.badLines);
    EXPECT_EQ(read.wholeBytes, c.wholeBytes);
  }
}

TEST(History, ASiteWinsOverTypedOtherwiseTheFirstKept) {
  struct Case {
    const char* name;
    HistoryDraw first, then;
    std::string kept;  // the number the history keeps
    std::size_t disagreeing, replaced;
  };
  const std::string day = "2026-12-13";
  // A site draw displaces a typed one, and an imported one displaces a typed one too. In every
  // other clash the first number stays, and the second is reported as disagreeing.
  const Case cases[] = {
      {"same number", {day, "038", "02827", "a"}, {day, "038", "02827", "b"}, "02827", 0, 0},
      {"two sites", {day, "038", "02827", "a"}, {day, "038", "11111", "b"}, "02827", 1, 0},
      {"site over typed", {day, "038", "11111", typedSource()}, {day, "038", "02827", "a"}, "02827", 0, 1},
      {"typed after a site", {day, "038", "02827", "a"}, {day, "038", "11111", typedSource()}, "02827", 1, 0},
      {"typed twice", {day, "038", "11111", typedSource()}, {day, "038", "22222", typedSource()}, "11111", 1, 0},
      {"imported after typed",
       {day, "038", "11111", typedSource()},
       {day, "038", "22222", importedSource()},
       "22222",
       0,
       1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Each case starts from an empty store, so no case sees another's file.
    fake::MemoryFileSystem files;
    {
      History history(files, kPath);
      ASSERT_TRUE(history.load());
      history.add({c.first});
      const History::Added added = history.add({c.then});
      EXPECT_EQ(added.disagreeing.size(), c.disagreeing);
      EXPECT_EQ(added.replacedTyped.size(), c.replaced);
      EXPECT_EQ(history.day(day).numbers, std::vector<std::string>{c.kept});
    }
    // Read again from the file, the same draw wins.
    History again(files, kPath);
    ASSERT_TRUE(again.load());
    EXPECT_EQ(again.day(day).numbers, std::vector<std::string>{c.kept});
  }
}

TEST(History, ADisagreementIsSaidOnce) {
  fake::MemoryFileSystem files;
  History history(files, kPath);
  history.add({{"2026-12-13", "038", "02827", "a"}});
  const std::vector<HistoryDraw> other = {{"2026-12-13", "038", "11111", "b"}};
  // unsaid filters out disagreements already reported: the same clash twice is reported once.
  EXPECT_EQ(history.unsaid(history.add(other).disagreeing), other);
  EXPECT_TRUE(history.unsaid(history.add(other).disagreeing).empty());
  // Another number again is news.
  const std::vector<HistoryDraw> third = {{"2026-12-13", "038", "22222", "b"}};
  EXPECT_EQ(history.unsaid(history.add(third).disagreeing), third);
}

TEST(History, ADayInDrawOrderWhateverTheOrderOfComing) {
  fake::MemoryFileSystem files;
  History history(files, kPath);
  history.add({{"2026-12-13", "003", "00003", "a"}, {"2026-12-13", "001", "00001", "a"}});
  history.add({{"2026-12-13", GBK("第2期"), "00009", typedSource()}, {"2026-12-13", "002", "00002", "a"}});
  // Three-digit periods come in numeric order whatever order they arrived in. The GBK-named typed
  // period goes after them, and the typed flags mark which draw it is.
  EXPECT_EQ(history.day("2026-12-13").periods, (std::vector<std::string>{"001", "002", "003", GBK("第2期")}));
  EXPECT_EQ(history.day("2026-12-13").typed, (std::vector<std::uint8_t>{0, 0, 0, 1}));
  // "第2期" is not merged with "002": the day holds four draws.
  EXPECT_EQ(history.size(), 4u);
}

TEST(History, ADayIsWholeWithEveryPeriodToTheLast) {
  struct Case {
    const char* name;
    std::vector<HistoryDraw> draws;
    bool whole;
  };
  const std::string day = "2026-12-12";
  std::vector<HistoryDraw> gap = siteDay(day, 120);
  // Removes index 57, which is period 058, leaving 119 draws with a hole.
  gap.erase(gap.begin() + 57);
  std::vector<HistoryDraw> typedLast = siteDay(day, 119);
  // The last period comes typed, and the day still counts as whole.
  typedLast.push_back({day, "120", "00120", typedSource()});
  const Case cases[] = {
      {"all 120", siteDay(day, 120), true},
      {"one short", siteDay(day, 119), false},
      {"a gap", gap, false},
      {"last typed", typedLast, true},
      {"none", {}, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    fake::MemoryFileSystem files;
    History history(files, kPath);
    history.add(c.draws);
    EXPECT_EQ(history.holdsWhole(day), c.whole);
  }
}

// A crash or a full disk cuts the append of a line at any byte: every
// earlier draw survives, the cut line is not read, and the next write
// takes it away before adding its own.
TEST(History, AnAppendCutAtAnyByteCostsNoEarlierDraw) {
  const std::vector<HistoryDraw> before = siteDay("2026-12-13", 2);
  const HistoryDraw cut{"2026-12-13", "003", "12003", GBK("备用站")};
  const HistoryDraw next{"2026-12-13", "004", "12004", GBK("备用站")};
  // Cuts are tried at every byte from 0 through one short of the full line, so the cut line never
  // lands whole.
  const std::size_t lineBytes = historyLine(cut).size();
  for (std::size_t at = 0; at < lineBytes; ++at) {
    SCOPED_TRACE(at);
    fake::MemoryFileSystem files;
    {
      History history(files, kPath);
      history.load();
      ASSERT_TRUE(history.add(before).written);
      // The next append stops after `at` bytes, as a crash or a full disk would leave it.
      files.cutNextAppend(at);
      EXPECT_FALSE(history.add({cut}).written);
      EXPECT_TRUE(history.takeFailure());
      // A second call finds the failure already taken and returns false.
      EXPECT_FALSE(history.takeFailure());  // said once
    }
    // The next start reads what came whole, and its first write mends the file.
    History history(files, kPath);
    ASSERT_TRUE(history.load());
    // The reload reads only the two draws before the cut, since the partial line has no line
    // ending.
    EXPECT_EQ(history.between("2026-12-13", "2026-12-13"), before);
    ASSERT_TRUE(history.add({next}).written);
    std::vector<HistoryDraw> expected = before;
    expected.push_back(next);
    // The file must equal a clean write of all three draws, so the next write removed the partial
    // bytes before appending.
    EXPECT_EQ(files.get(kPath), historyCsv(expected));
  }
}

TEST(History, TheFirstWriteCutInItsHeaderIsMended) {
  const HistoryDraw draw{"2026-12-13", "001", "12001", "a"};
  const std::string whole = historyCsv({draw});
  // Here the cut can fall inside the BOM or the header, because the first write lays them down
  // too.
  for (std::size_t at = 0; at < whole.size(); ++at) {
    SCOPED_TRACE(at);
    fake::MemoryFileSystem files;
    {
      History history(files, kPath);
      history.load();
      files.cutNextAppend(at);
      EXPECT_FALSE(history.add({draw}).written);
      // The same run writes again at its next draw, mending first.
      const HistoryDraw second{"2026-12-13", "002", "12002", "a"};
      ASSERT_TRUE(history.add({second}).written);
      const HistoryRead read = readHistory(*files.get(kPath));
      EXPECT_EQ(read.draws.back(), second);
      // The mended file reads back whole, with no trailing fragment.
      EXPECT_EQ(read.wholeBytes, files.get(kPath)->size());
    }
  }
}

TEST(History, AFileThatCannotBeReadIsNeverWrittenOver) {
  fake::MemoryFileSystem files;
  const std::string kept = historyCsv(siteDay("2026-12-12", 3));
  files.put(kPath, kept);
  files.setReadable(false);
  History history(files, kPath);
  EXPECT_FALSE(history.load());
  EXPECT_TRUE(history.takeFailure());
  EXPECT_FALSE(history.add(siteDay("2026-12-13", 1)).written);
  // Failures in the same unbroken run are reported only once.
  EXPECT_FALSE(history.takeFailure());  // the same streak
  EXPECT_EQ(files.get(kPath), kept);
  // The draw is kept in memory even though it could not be written.
  EXPECT_EQ(history.size(), 1u);  // held in memory
  // Once it can be read, what it holds joins and the new draw is written.
  files.setReadable(true);
  // The three draws of 2026-12-12 from the file join the store. 001 of 2026-12-13 repeats the held
  // draw with the same number, and 002 is new, so the store ends with 3 + 2 = 5 draws.
  EXPECT_TRUE(history.add(siteDay("2026-12-13", 2)).written);
  EXPECT_EQ(history.size(), 5u);
  History again(files, kPath);
  ASSERT_TRUE(again.load());
  // The new instance loads all five from the file, including the draw held while the file was
  // unreadable.
  EXPECT_EQ(again.size(), 5u);  // the draw added while the file was away too
}

}  // namespace
}  // namespace zr::draws
