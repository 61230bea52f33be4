// What a lottery other than the built-in one changes for the draws: the day
// held whole, the periods kept with its digits, the import of its files, its
// sources and the rows that lie beyond its day.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "draws/history.h"
#include "draws/import.h"
#include "draws/retrieval.h"
#include "draws/sources.h"
#include "platform/fake/memory_file_system.h"
#include "shell/messages.h"
#include "text/gbk.h"
#include "web/fake_transport.h"

namespace zr::draws {
namespace {

// Builds a test lottery that differs from the others only in its number of draws per day.
shell::Lottery lotteryOf(int drawsPerDay) { return {GBK("演示"), drawsPerDay, false}; }

// Periods from through to, inclusive, each written by periodText in the lottery's own form, for
// example four digits for 1440 draws a day.
std::vector<HistoryDraw> dayOf(const shell::Lottery& lottery, const std::string& day, int from, int to) {
  std::vector<HistoryDraw> draws;
  for (int p = from; p <= to; ++p) draws.push_back({day, shell::periodText(lottery, p), "12345", "site"});
  return draws;
}

TEST(LotteryHistory, ADayIsWholeWithAllOfItsPeriods) {
  struct Case {
    int drawsPerDay;
    int from, to;
    bool whole;
  };
  // A day is whole only with every period from 1 to drawsPerDay. 1 to 119 of 120 lacks one period,
  // 2 to 121 lacks period 1, and 1 to 120 of 1440 is far short.
  const Case cases[] = {
      {120, 1, 120, true},   {120, 1, 119, false},   {120, 2, 121, false},  {59, 1, 59, true}, {59, 1, 58, false},
      {1440, 1, 120, false}, {1440, 1, 1439, false}, {1440, 1, 1440, true}, {1, 1, 1, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.drawsPerDay) + ": " + std::to_string(c.from) + "-" + std::to_string(c.to));
    fake::MemoryFileSystem files;
    // A count of 120 selects builtInLottery rather than a test lottery.
    const shell::Lottery lottery = c.drawsPerDay == 120 ? shell::builtInLottery() : lotteryOf(c.drawsPerDay);
    History history(files, "D:\\h.csv", lottery);
    history.add(dayOf(lottery, "2026-12-12", c.from, c.to));
    EXPECT_EQ(history.holdsWhole("2026-12-12"), c.whole);
  }
}

TEST(LotteryHistory, APeriodTypedWithoutItsZerosIsTheSamePeriod) {
  fake::MemoryFileSystem files;
  History history(files, "D:\\h.csv");
  history.add({{"2026-12-13", "041", "12345", "site"}});
  // The typed 41 matches the stored 041, so it counts as already held, not as added.
  const History::Added typed = history.add({{"2026-12-13", "41", "12345", typedSource()}});
  EXPECT_EQ(typed.added, 0u);
  EXPECT_EQ(typed.already, 1u);
  EXPECT_EQ(history.size(), 1u);

  History four(files, "D:\\h4.csv", lotteryOf(1440));
  // 7 and 0007 are one period for a lottery with 1440 draws a day, and the four-digit form is what
  // is kept.
  four.add({{"2026-12-13", "7", "12345", "site"}, {"2026-12-13", "0007", "12345", "site"}});
  EXPECT_EQ(four.size(), 1u);
  EXPECT_EQ(four.day("2026-12-13").periods, (std::vector<std::string>{"0007"}));
  // What the file holds is the lottery's form.
  EXPECT_NE(files.get("D:\\h4.csv").value_or("").find("2026-12-13,0007,12345"), std::string::npos);
}

TEST(LotteryImport, PeriodsOfTheLotterysDigits) {
  struct Case {
    const char* name;
    int drawsPerDay;
    std::string bytes;
    std::vector<ImportedDraw> want;
  };
  const std::string d = "2026-12-13";
  // Traced: in "2026-12-01,1,11" both columns have lost their zeros, and it reads as period 001
  // and number 00011, padded to three and five digits. "7 12345" for 1440 draws a day gives period
  // 0007.
  const Case cases[] = {
      {"four digits", 1440, "0001 12345\n1440 54321\n", {{d, "0001", "12345"}, {d, "1440", "54321"}}},
      {"dated four digits",
       1440,
       "202612130001 12345\n20261213-0002 12345\n",
       {{d, "0001", "12345"}, {d, "0002", "12345"}}},
      {"a day and four digits", 1440, "2026-12-13,0100,12345\n", {{d, "0100", "12345"}}},
      {"without zeros", 1440, "7 12345\n", {{d, "0007", "12345"}}},
      {"a short day", 59, "059 12345\n", {{d, "059", "12345"}}},
      // A spreadsheet's file: the zeros of both columns are gone.
      {"spreadsheet",
       120,
       "日期,期号,号码\r\n2026-12-01,1,11\r\n2026-12-01,120,2345\r\n",
       {{"2026-12-01", "001", "00011"}, {"2026-12-01", "120", "02345"}}},
      {"spreadsheet of four digits",
       1440,
       "2026-12-01,1,0\r\n2026-12-01,1000,99999\r\n",
       {{"2026-12-01", "0001", "00000"}, {"2026-12-01", "1000", "99999"}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const shell::Lottery lottery = c.drawsPerDay == 120 ? shell::builtInLottery() : lotteryOf(c.drawsPerDay);
    // The lottery passed as the fourth argument sets how many digits a period has and the highest
    // period accepted.
    const ImportRead read = readImport(c.bytes, d, "", lottery);
    ASSERT_TRUE(read.ok) << text::gbkToUtf8(read.reason) << " line " << read.badLine;
    EXPECT_EQ(read.draws, c.want);
  }
}

TEST(LotteryImport, RefusedWithTheLine) {
  struct Case {
    const char* name;
    int drawsPerDay;
    std::string bytes;
    std::size_t line;
    std::string reason;
  };
  const Case cases[] = {
      {"three and four digits", 1440, "0001 12345\n0002 12345\n003 12345\n", 3, msg::importMixedPeriods()},
      {"four and three dated", 1440, "20261213003 12345\n20261213-0004 12345\n", 2, msg::importMixedPeriods()},
      {"beyond a short day", 59, "059 12345\n060 12345\n", 2, msg::importPeriodOutsideDay(59)},
      {"beyond the day", 1440, "1441 12345\n", 1, msg::importPeriodOutsideDay(1440)},
      {"five digits", 1440, "00001 12345\n", 1, msg::importBadPeriod()},
      {"four digits for three", 59, "0001 12345\n", 1, msg::importBadPeriod()},
      // A number cut short in a file whose periods kept their zeros is no spreadsheet's.
      {"short number", 120, "2026-12-13,001,1234\n", 1, msg::importBadNumber()},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const shell::Lottery lottery = c.drawsPerDay == 120 ? shell::builtInLottery() : lotteryOf(c.drawsPerDay);
    const ImportRead read = readImport(c.bytes, std::string("2026-12-13"), "", lottery);
    EXPECT_FALSE(read.ok);
    EXPECT_TRUE(read.draws.empty());
    EXPECT_EQ(read.badLine, c.line);
    EXPECT_EQ(text::gbkToUtf8(read.reason), text::gbkToUtf8(c.reason));
  }
}

// A network section, a lottery section with 59 draws a day and one source, and a lottery section
// with 10 draws a day and no sources.
const std::string kSettings =
    GBK("[网络]\r\n开奖网站=127.0.0.1:8080\r\n代理=直连\r\n"
        "[彩种:五九]\r\n每天期数=59\r\n源1名称=演示59\r\n源1地址=http://127.0.0.1:8080/d59/{日期8}.html\r\n"
        "源1编码=UTF-8\r\n源1行模板=<tr><td>{期号}</td><td>{号码}</td></tr>\r\n"
        "[彩种:空]\r\n每天期数=10\r\n");

TEST(LotterySources, EachLotteryItsOwnSourcesAndTheOneProxy) {
  const shell::IniFile ini = shell::IniFile::parse(kSettings);
  // An empty lottery name reads the built-in lottery with its one built-in source.
  const NetworkSettings builtIn = readNetworkSettings(ini, "");
  ASSERT_EQ(builtIn.sources.size(), 1u);
  EXPECT_TRUE(builtIn.sources[0].builtIn);
  EXPECT_TRUE(builtIn.lottery.builtIn);

  const NetworkSettings five = readNetworkSettings(ini, GBK("五九"));
  EXPECT_EQ(five.lottery.drawsPerDay, 59);
  ASSERT_EQ(five.sources.size(), 1u);
  EXPECT_EQ(five.sources[0].name, GBK("演示59"));
  EXPECT_EQ(five.proxy.kind, ProxySetting::Kind::Direct);
  EXPECT_EQ(sourcesToAsk(five).size(), 1u);
  // A lottery without sources asks none: never the built-in lottery's.
  EXPECT_TRUE(sourcesToAsk(readNetworkSettings(ini, GBK("空"))).empty());

  // Written back: the section of the lottery, every other line kept.
  shell::IniFile out = shell::IniFile::parse(kSettings);
  // Writes a new lottery's section holding the 59-draw lottery's sources. Reading it back gives
  // 1440 draws and that one source, and the original text remains the prefix of the output, so the
  // new section follows it.
  writeLotterySettings(out, {GBK("分分彩"), 1440, false}, five.sources);
  const NetworkSettings again = readNetworkSettings(out, GBK("分分彩"));
  EXPECT_EQ(again.lottery.drawsPerDay, 1440);
  EXPECT_EQ(again.sources.size(), 1u);
  EXPECT_EQ(out.serialize().substr(0, kSettings.size()), kSettings);
}

TEST(LotterySources, APeriodBeyondTheDayIsReadAndKeptOut) {
  web::FakeTransport http;
  std::string rows;
  for (const char* period : {"058", "059", "060"})
    rows += std::string("<tr><td>") + period + "</td><td>12345</td></tr>";
  // Every request gets the same page, which lists periods 058, 059 and 060.
  http.setHandler([&](const web::HttpRequest&) { return web::FakeTransport::page("<table>" + rows + "</table>"); });
  const NetworkSettings five = readNetworkSettings(shell::IniFile::parse(kSettings), GBK("五九"));
  const RetrievedDraws got = retrieveDays(http, sourcesToAsk(five), five.proxy, {"2026-12-12"},
                                          *text::parseDate("2026-12-13"), {}, five.lottery);
  // For a lottery with 59 draws a day, 060 is kept out of periods and returned in outside paired
  // with its day.
  EXPECT_EQ(got.periods, (std::vector<std::string>{"058", "059"}));
  EXPECT_EQ(got.outside, (std::vector<std::pair<std::string, std::string>>{{"2026-12-12", "060"}}));

  // Said once.
  fake::MemoryFileSystem files;
  History history(files, "D:\\h.csv", five.lottery);
  // unsaidOutside gives a period back only the first time it is asked, so the second call with the
  // same list is empty.
  EXPECT_EQ(history.unsaidOutside(got.outside).size(), 1u);
  EXPECT_TRUE(history.unsaidOutside(got.outside).empty());
  // The note names the day, the period and the limit of 59 draws a day.
  EXPECT_EQ(text::gbkToUtf8(msg::periodsOutsideDay("2026-12-12", "060", 1, 59)),
            "(2026-12-12 060期超出每天59期,未记入开奖历史)");
}

}  // namespace
}  // namespace zr::draws
