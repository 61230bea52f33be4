#pragma once
// The demo portal's draws and pages: a fixed history, the same on every run,
// with each day's draws published on a schedule.
#include <string>

#include "text/dates.h"

namespace zr::portal {

inline constexpr int kDrawsPerDay = 120;

// The five-digit number of a day's period (1..120), derived from both alone.
std::string drawNumber(const text::Date& day, int period);
// Period text: three digits, "001" to "120".
std::string periodText(int period);

// How many of today's draws the schedule has published at the given time of
// day: one every 10 minutes from 02:00, so the first at 02:00 and the last at 21:50.
int scheduledCount(int secondsSinceMidnight);

// The day as eight digits, "20261213".
std::string compactDay(const text::Date& day);

// A day's page in each of the portal's layouts, holding the day's first
// count draws; withRows false gives the page of a day without results. Every
// layout carries the same numbers (drawNumber) for the same periods.
//
// classic: GBK HTML, earliest first, periods "038".
std::string resultsPage(const text::Date& day, int count, bool withRows = true);
// utf8: UTF-8 HTML, newest first, periods "20261213-038", the number's digits
// in tags of their own; a second table holds another lottery's draws in rows
// of another class, with cells like the first table's.
std::string utf8Page(const text::Date& day, int count, bool withRows = true);
// json: UTF-8 JSON, earliest first, one draw a line:
//   {"date":"2026-12-13","lottery":"cqssc","name":"重庆时时彩","draws":[
//   {"issue":"20261213001","code":"0,2,8,2,7"},
//   {"issue":"20261213002","code":"5,1,9,0,3"}
//   ]}
// and "draws":[] without results.
std::string jsonPage(const text::Date& day, int count, bool withRows = true);

// The portal's other lotteries, at /lottery/<draws a day>/<yyyymmdd>.html
// on every portal whatever its layout: 1440 draws a day (one a minute from
// midnight, periods "20261213-0001" of four digits) and 59 (one every 20
// minutes from 02:00, periods "001", the number's digits apart).
inline constexpr int kLotteryDays[] = {1440, 59};
// How many of today's draws such a lottery has published at that time of day.
int lotteryScheduledCount(int drawsPerDay, int secondsSinceMidnight);
// Its day's page (UTF-8 HTML, earliest first) holding the first count draws,
// each row read by
//   <tr class="draw"><td class="qh">{期号}</td><td class="hm">{号码}</td></tr>
std::string lotteryPage(int drawsPerDay, const text::Date& day, int count);

}  // namespace zr::portal
