/*
 * Parses the portal's control file into a Control, one directive a line. A "#" and whatever
 * follows it are dropped, and so are blanks at both ends. The first word picks the directive and
 * the rest is its argument. A repeated directive overwrites the earlier one. Lines that are not
 * accepted go into errors.
 */
#include "control.h"

#include <charconv>
#include <fstream>
#include <sstream>

#include "text/dates.h"

namespace zr::portal {
namespace {

// Dropping '\r' lets a file with CRLF line ends parse like one with LF.
std::string_view trimmed(std::string_view s) {
  const auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\r'; };
  while (!s.empty() && blank(s.front())) s.remove_prefix(1);
  while (!s.empty() && blank(s.back())) s.remove_suffix(1);
  return s;
}

// The whole text must be digits within [low, high]: "12x" fails because end stops at 'x', and an
// empty text or a leading '+' fails in from_chars.
std::optional<int> number(std::string_view s, int low, int high) {
  int value = 0;
  const auto [end, error] = std::from_chars(s.data(), s.data() + s.size(), value);
  if (error != std::errc() || end != s.data() + s.size() || value < low || value > high) return std::nullopt;
  return value;
}

// A status outside 400 to 599, such as "200", or an empty mode gives no failure, so the line is
// recorded as an error.
std::optional<Failure> failureOf(std::string_view mode) {
  if (mode == "cut") return Failure{Failure::Cut, 0};
  if (mode == "hang") return Failure{Failure::Hang, 0};
  if (const auto status = number(mode, 400, 599)) return Failure{Failure::Status, *status};
  return std::nullopt;
}

}  // namespace

Control parseControl(std::string_view text) {
  Control control;
  while (!text.empty()) {
    const std::size_t nl = text.find('\n');
    std::string_view line = text.substr(0, nl);
    text = nl == std::string_view::npos ? std::string_view() : text.substr(nl + 1);
    // A "#" anywhere on the line starts a comment, even inside an argument.
    if (const std::size_t hash = line.find('#'); hash != std::string_view::npos) line = line.substr(0, hash);
    line = trimmed(line);
    if (line.empty()) continue;

    const std::size_t gap = line.find_first_of(" \t");
    const std::string_view word = line.substr(0, gap);
    const std::string_view argument = gap == std::string_view::npos ? std::string_view() : trimmed(line.substr(gap));
    bool understood = false;
    if (word == "today") {
      if (const auto n = number(argument, 0, 120)) {
        control.today = *n;
        understood = true;
      }
    } else if (word == "lottery-today") {
      if (const auto n = number(argument, 0, 1440)) {
        control.lotteryToday = *n;
        understood = true;
      }
    } else if (word == "fail-day") {
      const std::size_t blank = argument.find_first_of(" \t");
      const std::string_view day = argument.substr(0, blank);
      const auto failure =
          failureOf(blank == std::string_view::npos ? std::string_view() : trimmed(argument.substr(blank)));
      const auto date = zr::text::parseDate(day);
      // The day must come back unchanged through dayText, so a form such as "2014-3-13" is
      // rejected.
      if (failure && date && zr::text::dayText(*date) == day) {
        control.failDays[std::string(day)] = *failure;
        understood = true;
      }
    } else if (word == "fail-today" || word == "fail-all") {
      if (const auto failure = failureOf(argument)) {
        (word == "fail-all" ? control.failAll : control.failToday) = *failure;
        understood = true;
      }
    }
    // The line is kept after its comment is cut and its ends are trimmed, not as it stood in the
    // file.
    if (!understood) control.errors.emplace_back(line);
  }
  return control;
}

Control readControl(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  // A file that cannot be opened gives an empty Control, which is also what a blank file gives.
  if (!in) return {};
  std::ostringstream bytes;
  bytes << in.rdbuf();
  return parseControl(bytes.str());
}

}  // namespace zr::portal
