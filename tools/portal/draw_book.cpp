/*
 * Builds the demo portal's draw history and writes it out as pages. drawNumber derives each number
 * from the day and period alone, so every layout and every run show the same draws. The two
 * schedule functions turn a time of day into a count of published draws. The page functions then
 * write the first count of those draws, never more than the day holds.
 */
#include "draw_book.h"

#include <cstdint>
#include <cstdio>

#include "text/gbk.h"

namespace zr::portal {
namespace {

// A fixed sequence of adds, shifts and multiplies on the 64-bit key, so the same day and period
// always give the same number.
std::uint64_t mix(std::uint64_t x) {
  x += 0x9E3779B97F4A7C15ull;
  x = (x ^ (x >> 30)) * 0xBF58476D1CE4E5B9ull;
  x = (x ^ (x >> 27)) * 0x94D049BB133111EBull;
  return x ^ (x >> 31);
}

}  // namespace

// The key packs the date and period into one decimal number: 2026-12-13 with period 38 gives
// 20261213 * 1000 + 38 = 20261213038. Periods up to 999 never collide with another day's key.
std::string drawNumber(const text::Date& day, int period) {
  const std::uint64_t key =
      (static_cast<std::uint64_t>(day.year) * 10000 + static_cast<std::uint64_t>(day.month) * 100 + day.day) * 1000 +
      period;
  char digits[8];
  // The remainder below 100000 is zero-padded to five digits, so 42 prints as "00042". The
  // eight-byte buffer holds those five digits and the terminator.
  std::snprintf(digits, sizeof digits, "%05u", static_cast<unsigned>(mix(key) % 100000));
  return digits;
}

std::string periodText(int period) {
  char text[8];
  std::snprintf(text, sizeof text, "%03d", period);
  return text;
}

// One draw every 600 seconds from 02:00. At 02:25 (8700 s), (8700 - 7200) / 600 + 1 = 3. The cap
// of 120 is reached at 7200 + 119 * 600 = 78600 s, which is 21:50.
int scheduledCount(int secondsSinceMidnight) {
  const int first = 2 * 3600;
  if (secondsSinceMidnight < first) return 0;
  const int count = (secondsSinceMidnight - first) / 600 + 1;
  return count < kDrawsPerDay ? count : kDrawsPerDay;
}

std::string compactDay(const text::Date& day) {
  char text[16];
  std::snprintf(text, sizeof text, "%04d%02d%02d", day.year, day.month, day.day);
  return text;
}

std::string resultsPage(const text::Date& day, int count, bool withRows) {
  const std::string dayText = text::dayText(day);
  std::string html;
  html.reserve(16384);
  html += "<!DOCTYPE html>\n<html>\n<head>\n<meta http-equiv=\"Content-Type\" content=\"text/html; charset=gb2312\">\n";
  html += "<title>" + GBK("重庆时时彩开奖结果") + " " + dayText + "</title>\n";
  html += "<style>td.gray{color:#666}td.red{color:#c00}td.big{font-size:16px}</style>\n</head>\n<body>\n";
  html +=
      "<div class='nav'><a href='/'>" + GBK("首页") + "</a> | <a href='/kaijiang/'>" + GBK("开奖公告") + "</a></div>\n";
  html += "<h1>" + GBK("重庆时时彩") + " " + dayText + " " + GBK("开奖号码") + "</h1>\n";
  html += "<table class='kj' cellspacing='0'>\n";
  html += "<tr><th>" + GBK("期号") + "</th><th>" + GBK("开奖号码") + "</th><th>" + GBK("十位") + "</th><th>" +
          GBK("个位") + "</th><th>" + GBK("后三") + "</th></tr>\n";
  // A day without results still gets the full table, with one gray row in place of the draws.
  if (!withRows || count <= 0) {
    html += "<tr><td colspan='5' class='gray'>" + GBK("暂无开奖数据") + "</td></tr>\n";
  } else {
    // The loop also stops at kDrawsPerDay, so a count above 120 shows only 120 rows.
    for (int period = 1; period <= count && period <= kDrawsPerDay; ++period) {
      const std::string number = drawNumber(day, period);
      // The extra columns come from the number's last three digits. For 02827 the 十位 column gets
      // '2', the 个位 column gets '7', and 8, 2 and 7 are all different, so the row reads 组六. Any
      // equal pair among the last three digits gives 组三.
      html += "<tr><td class='gray'>" + periodText(period) + "</td><td class='red big'>" + number + "</td><td>" +
              number.substr(3, 1) + "</td><td>" + number.substr(4, 1) + "</td><td>" +
              (number[2] == number[3] || number[3] == number[4] || number[2] == number[4] ? GBK("组三") : GBK("组六")) +
              "</td></tr>\n";
    }
  }
  html += "</table>\n";
  html += "<p class='note'>" + GBK("开奖结果以官方公布为准。每日120期，10分钟一期。") + "</p>\n";
  html +=
      "<table class='ad'><tr><td class='gray'>" + GBK("广告") + "</td><td>" + GBK("合作伙伴") + "</td></tr></table>\n";
  html += "</body>\n</html>\n";
  return html;
}

// The utf8 and json layouts are UTF-8 throughout: their literals keep the
// source's own bytes.
std::string utf8Page(const text::Date& day, int count, bool withRows) {
  const std::string dayText = text::dayText(day);
  const std::string digits = compactDay(day);
  const auto tagged = [](const std::string& number) {
    std::string cells;
    for (const char digit : number) cells += std::string("<i>") + digit + "</i>";
    return cells;
  };
  std::string html;
  html.reserve(32768);
  html += "<!DOCTYPE html>\n<html lang=\"zh-CN\">\n<head>\n<meta charset=\"utf-8\">\n";
  html += "<title>重庆时时彩开奖号码 " + dayText + "</title>\n";
  html += "<style>td.hm i{display:inline-block;width:1.2em;color:#c00;font-style:normal}</style>\n</head>\n<body>\n";
  html += "<div class=\"crumbs\"><a href=\"/\">首页</a> &gt; 开奖号码 &gt; 重庆时时彩</div>\n";
  html += "<h2>重庆时时彩 " + dayText + " 开奖号码（最新在前）</h2>\n";
  html += "<table class=\"draws\">\n<tr class=\"head\">\n  <th>期号</th>\n  <th>开奖号码</th>\n</tr>\n";
  if (!withRows || count <= 0) {
    html += "<tr class=\"empty\">\n  <td colspan=\"2\">暂无开奖数据</td>\n</tr>\n";
  } else {
    // Starts at the newest period, min(count, 120), and counts down to 1.
    for (int period = count < kDrawsPerDay ? count : kDrawsPerDay; period >= 1; --period) {
      html += "<tr class=\"draw\">\n  <td class=\"qh\">" + digits + "-" + periodText(period) +
              "</td>\n  <td class=\"hm\">" + tagged(drawNumber(day, period)) + "</td>\n</tr>\n";
    }
  }
  html += "</table>\n";
  // Another lottery's draw of the day, in cells a careless row template takes
  // for the first table's.
  const long dayOfYear = text::daysBetween({day.year, 1, 1}, day) + 1;
  char issue[32];
  std::snprintf(issue, sizeof issue, "%04d%03ld", day.year, dayOfYear);
  html += "<h2>福彩3D " + dayText + " 开奖号码</h2>\n";
  // This row uses period 0, which the main table's periods 1 to 120 never use. Its number keeps
  // only the last three of the five digits.
  html += "<table class=\"draws\">\n<tr class=\"fc3d\">\n  <td class=\"qh\">" + std::string(issue) +
          "</td>\n  <td class=\"hm\">" + tagged(drawNumber(day, 0).substr(2)) + "</td>\n</tr>\n</table>\n";
  html += "<p class=\"note\">开奖结果以官方公布为准。每日120期，10分钟一期。</p>\n";
  html += "</body>\n</html>\n";
  return html;
}

std::string jsonPage(const text::Date& day, int count, bool withRows) {
  const std::string digits = compactDay(day);
  std::string json =
      "{\"date\":\"" + text::dayText(day) + "\",\"lottery\":\"cqssc\",\"name\":\"重庆时时彩\",\"draws\":[";
  if (withRows && count > 0) {
    for (int period = 1; period <= count && period <= kDrawsPerDay; ++period) {
      const std::string number = drawNumber(day, period);
      // Every draw after the first starts with ",\n", and the "\n" before "]}" closes the list, so
      // each draw sits on its own line. With no rows the output is "draws":[].
      json += period == 1 ? "\n" : ",\n";
      // The issue joins the day and period without a separator: "20261213" + "038".
      json += "{\"issue\":\"" + digits + periodText(period) + "\",\"code\":\"";
      for (std::size_t i = 0; i < number.size(); ++i) {
        if (i > 0) json += ',';
        json += number[i];
      }
      json += "\"}";
    }
    json += "\n";
  }
  json += "]}\n";
  return json;
}

int lotteryScheduledCount(int drawsPerDay, int secondsSinceMidnight) {
  // One draw a minute from midnight, so 00:00:30 gives 1 and 23:59:59 gives 86399 / 60 + 1 = 1440.
  if (drawsPerDay == 1440) return secondsSinceMidnight / 60 + 1;
  const int first = 2 * 3600;
  if (secondsSinceMidnight < first) return 0;
  // The other schedule draws every 1200 seconds from 02:00. For 59 draws the last comes at 7200 +
  // 58 * 1200 = 76800 s, which is 21:20.
  const int count = (secondsSinceMidnight - first) / 1200 + 1;
  return count < drawsPerDay ? count : drawsPerDay;
}

std::string lotteryPage(int drawsPerDay, const text::Date& day, int count) {
  const std::string dayText = text::dayText(day);
  const std::string digits = compactDay(day);
  // Any value other than 1440 gets the second name.
  const std::string name = drawsPerDay == 1440 ? "演示分分彩" : "演示五九彩";
  std::string html;
  html.reserve(static_cast<std::size_t>(count) * 80 + 512);
  html += "<!DOCTYPE html>\n<html lang=\"zh-CN\">\n<head>\n<meta charset=\"utf-8\">\n<title>" + name + " " + dayText +
          "</title>\n</head>\n<body>\n<h2>" + name + " " + dayText + " 开奖号码（每天" + std::to_string(drawsPerDay) +
          "期）</h2>\n<table class=\"draws\">\n";
  for (int period = 1; period <= count && period <= drawsPerDay; ++period) {
    // A day's draws: a key apart from the classic lottery's (periods above 1000).
    const std::string number = drawNumber(day, period + drawsPerDay * 1000 % 997 + 1000);
    std::string shown;
    char sequence[8];
    // Four-digit periods carry the day: "20261213-0001". Three-digit ones stand alone, as in
    // "001".
    if (drawsPerDay > 999) {
      std::snprintf(sequence, sizeof sequence, "%04d", period);
      shown = digits + "-" + sequence;
    } else {
      std::snprintf(sequence, sizeof sequence, "%03d", period);
      shown = sequence;
    }
    std::string spaced;
    // Only the three-digit lottery shows its number spaced, as "0 2 8 2 7". The 1440 lottery shows
    // the five digits together.
    for (char c : number) spaced += spaced.empty() ? std::string(1, c) : std::string(" ") + c;
    html += "<tr class=\"draw\"><td class=\"qh\">" + shown + "</td><td class=\"hm\">" +
            (drawsPerDay > 999 ? number : spaced) + "</td></tr>\n";
  }
  html += "</table>\n</body>\n</html>\n";
  return html;
}

}  // namespace zr::portal
