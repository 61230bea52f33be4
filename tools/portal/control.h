#pragma once
// The tests' hold on a running portal: a small text file that the portal
// reads anew at every request (--control FILE), so that a test can make
// pages fail, publish the next draw and put things back while the program
// under test keeps polling. One directive a line; "#" starts a comment:
//
//   today N           today's page holds its first N draws (0 to 120),
//                     whatever the schedule or --every says
//   lottery-today N   today's page of the other lotteries (/lottery/…) holds
//                     its first N draws (0 to 1440, at most the lottery's day)
//   fail-today MODE   today's results page fails
//   fail-day DAY MODE the page of that day (yyyy-mm-dd) fails; one line a day
//   fail-all MODE     every results page fails
//
// MODE is an HTTP status code from 400 to 599 (answered with that status and
// a short error page), "cut" (the headers and part of the page, then the
// connection is dropped) or "hang" (no answer while the directive stays in
// the file, then the answer that the file asks for by then; a 504 after ten
// minutes).
// A missing or empty file is the portal's normal behaviour.
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace zr::portal {

struct Failure {
  enum Kind { None, Status, Cut, Hang } kind = None;
  int status = 0;  // for Status
};

struct Control {
  std::optional<int> today;
  std::optional<int> lotteryToday;
  Failure failToday, failAll;
  std::map<std::string, Failure, std::less<>> failDays;  // by day, yyyy-mm-dd
  std::vector<std::string> errors;                       // lines that were not understood

  // How the page of a day (yyyy-mm-dd, or "-" for an address that names
  // none) fails: fail-all first, then the day's own line, then fail-today.
  Failure failureFor(std::string_view day, bool isToday) const {
    if (failAll.kind != Failure::None) return failAll;
    if (const auto it = failDays.find(day); it != failDays.end()) return it->second;
    return isToday ? failToday : Failure{};
  }
};

Control parseControl(std::string_view text);

// The file's directives; no file reads as an empty one.
Control readControl(const std::string& path);

}  // namespace zr::portal
