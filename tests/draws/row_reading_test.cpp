#include "draws/row_reading.h"

#include <gtest/gtest.h>

#include "text/gbk.h"

namespace zr::draws {
namespace {

TEST(RowReading, NumberIsItsFiveDigits) {
  struct Case {
    std::string field;
    std::optional<std::string> number;
  };
  const Case cases[] = {
      {"12345", "12345"},
      {"1,2,3,4,5", "12345"},
      {"1 2 3 4 5", "12345"},
      {" 02827\r\n", "02827"},
      {"<i>1</i><i>2</i><i>3</i><i>4</i><i>5</i>", "12345"},
      // Digits inside a tag or a character reference are not the number's.
      {"<i class=\"b1\">1</i>&#160;<i class=\"b2\">2</i>&nbsp;345", "12345"},
      {GBK("１２３４５"), "12345"},
      {GBK("号码：0 2 8 2 7"), "02827"},
      {"1234", std::nullopt},
      {"123456", std::nullopt},
      {"0 2 8 2 7 (19)", std::nullopt},
      {"", std::nullopt},
      {"<b>abc</b>", std::nullopt},
      // A "<" that opens no tag is text.
      {"1<2345", "12345"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.field);
    EXPECT_EQ(readDrawNumber(c.field), c.number);
  }
}

TEST(RowReading, PeriodOfTheDayOrOfAnother) {
  struct Case {
    std::string field;
    std::string period, day;
  };
  const std::string today = "2026-12-13";
  const Case cases[] = {
      {"038", "038", today},
      {" <b>038</b> ", "038", today},
      {"20261213038", "038", today},
      {"20261213-038", "038", today},
      {"261213038", "038", today},
      {"261213-038", "038", today},
      // Another day's draw belongs to that day.
      {"20261212-120", "120", "2026-12-12"},
      {"261212120", "120", "2026-12-12"},
      // A reference is read once the tags are gone, so the text read is plain.
      {"&<!>nbsp;261212-038", "038", "2026-12-12"},
      // Anything else stays as the page has it.
      {"20261332-038", "20261332-038", today},
      {"2026121303", "2026121303", today},
      // Four digits after the date: a lottery of more than 999 draws a day.
      {"20261213-0001", "0001", today},
      {"202612130001", "0001", today},
      {"2612121440", "1440", "2026-12-12"},
      {"0001", "0001", today},
      {"20261213-03812", "20261213-03812", today},
      {"2026121303812", "2026121303812", today},
      {GBK("第038期"), GBK("第038期"), today},
      {"38", "38", today},
      {"", "", today},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.field);
    const ReadPeriod read = readPeriod(c.field, today);
    EXPECT_EQ(read.period, c.period);
    EXPECT_EQ(read.day, c.day);
  }
}

}  // namespace
}  // namespace zr::draws
