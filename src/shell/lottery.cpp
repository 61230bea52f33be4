/*
 * Turns the settings file's lottery sections into lotteries and gives each lottery its period
 * texts and file paths. periodNumber reads a period written in digits alone, and periodText pads a
 * number to the lottery's digit count; normalPeriod, periodInDay and nextPeriodText are built on
 * these two. declaredLotteries walks the IniFile's sections in file order and gives each at most
 * one problem. playableLotteries keeps the built-in lottery first, then those without a problem,
 * and lotteryNamed and chosenLottery pick from that list by name, falling back to the built-in
 * one. writeChosenLottery stores the choice under [选项].
 */
#include "shell/lottery.h"

#include <algorithm>

#include "shell/messages.h"
#include "shell/plan_backups.h"
#include "text/bytes.h"
#include "text/gbk.h"

namespace zr::shell {
namespace {

bool isDigit(char c) { return c >= '0' && c <= '9'; }

// The longest name: a file name of it stays short on any drive.
constexpr std::size_t kMaxNameBytes = 40;

// declaredLotteries both tests for this prefix and cuts its byte length off the section name, and
// lotterySection writes the name right after it, so the three stay in step.
const std::string& sectionPrefix() { return GBK("彩种:"); }

}  // namespace

const Lottery& builtInLottery() {
  static const Lottery lottery{GBK("重庆五星开"), 120, true};
  return lottery;
}

std::optional<int> periodNumber(std::string_view period) {
  // Nine digits at most keeps n at or below 999,999,999, inside an int; an empty period is
  // refused. Leading zeros fall away, so "007" and "7" both read as 7.
  if (period.empty() || period.size() > 9) return std::nullopt;
  int n = 0;
  for (char c : period) {
    if (!isDigit(c)) return std::nullopt;
    n = n * 10 + (c - '0');
  }
  return n;
}

std::string periodText(const Lottery& lottery, int number) {
  std::string digits = text::formatInt(number);
  const auto width = static_cast<std::size_t>(lottery.periodDigits());
  // Pads, never cuts: 41 of 120 a day gives "041", while 1234 of the same lottery stays "1234".
  if (digits.size() < width) digits.insert(0, width - digits.size(), '0');
  return digits;
}

std::string normalPeriod(const Lottery& lottery, std::string_view period) {
  const auto n = periodNumber(period);
  // Text that is not digits alone comes back unchanged, so "4a" stays "4a"; "0041" of 120 a day
  // reads as 41 and gives "041".
  if (!n) return std::string(period);
  return periodText(lottery, *n);
}

bool periodInDay(const Lottery& lottery, std::string_view period) {
  const auto n = periodNumber(period);
  // "0" and "000" fail the lower bound; "121" of 120 a day fails the upper one.
  return n && *n >= 1 && *n <= lottery.drawsPerDay;
}

std::string nextPeriodText(const Lottery& lottery, std::string_view latest) {
  // Widened to long long before adding one. Of 120 a day, "041" gives 42 and so "042"; "120" gives
  // 121, the day's count plus one, and so "001".
  const long long next = static_cast<long long>(text::readNumber(latest)) + 1;
  // Only exactly the day's count plus one wraps: a latest of 130 of 120 a day gives "131".
  if (next == lottery.drawsPerDay + 1) return periodText(lottery, 1);  // the next day's first
  std::string digits = text::formatInt(next);
  const auto width = static_cast<std::size_t>(lottery.periodDigits());
  // With three digits, a next of 1000 needs four and gives the empty text.
  if (digits.size() > width) return "";
  return std::string(width - digits.size(), '0') + digits;
}

std::string lotterySection(std::string_view name) { return sectionPrefix() + std::string(name); }

std::string historyPathOf(const Lottery& lottery) {
  // The built-in lottery keeps the plain names; any other adds its name, which checkLotteryName
  // keeps free of separators and device names.
  if (lottery.builtIn) return GBK("D:\\开奖历史.csv");
  return GBK("D:\\开奖历史_") + lottery.name + ".csv";
}

std::string planPathOf(const Lottery& lottery) {
  if (lottery.builtIn) return GBK("D:\\计划区.txt");
  return GBK("D:\\计划区_") + lottery.name + ".txt";
}

std::string planBackupPrefixOf(const Lottery& lottery) {
  if (lottery.builtIn) return builtInBackupPrefix();
  return GBK("计划区_") + lottery.name + "-";
}

LotteryProblem checkLotteryName(std::string_view name) {
  // Bytes, not characters: 40 bytes hold at most 20 two-byte characters.
  if (name.empty() || name.size() > kMaxNameBytes) return LotteryProblem::BadName;
  // Windows takes neither blanks nor dots at a name's end, nor blanks at its start.
  if (name.front() == ' ' || name.back() == ' ' || name.back() == '.') return LotteryProblem::BadName;
  for (std::size_t i = 0; i < name.size(); ++i) {
    const auto c = static_cast<unsigned char>(name[i]);
    // 0x81 to 0xFE starts a two-byte character; its trail byte is skipped unchecked. Control
    // bytes, DEL, 0x80 and 0xFF are refused just below.
    if (c >= 0x81 && c <= 0xFE) {
      // A two-byte character: its second byte may be '\' or '|' and is no separator.
      if (i + 1 >= name.size()) return LotteryProblem::BadName;
      ++i;
      continue;
    }
    if (c < 0x20 || c == 0x7F || c >= 0x80) return LotteryProblem::BadName;
    // Besides the file-name separators, "[", "]", "=" and ";" would break the name's section line
    // or be read by IniFile as key and comment marks.
    if (std::string_view("\\/:*?\"<>|[]=;").find(static_cast<char>(c)) != std::string_view::npos)
      return LotteryProblem::BadName;
  }
  // The names a device holds on Windows, with or without an extension.
  std::string stem(name.substr(0, name.find('.')));
  // The stem runs to the first dot, so "con.txt" and "Con" both fold to "CON" and are refused,
  // while "COM10" is not in the list.
  for (char& c : stem) c = static_cast<char>(c >= 'a' && c <= 'z' ? c - 'a' + 'A' : c);
  static const char* const kDevices[] = {"CON",  "PRN",  "AUX",  "NUL",  "COM1", "COM2", "COM3", "COM4",
                                         "COM5", "COM6", "COM7", "COM8", "COM9", "LPT1", "LPT2", "LPT3",
                                         "LPT4", "LPT5", "LPT6", "LPT7", "LPT8", "LPT9"};
  for (const char* device : kDevices) {
    if (stem == device) return LotteryProblem::BadName;
  }
  return LotteryProblem::None;
}

std::optional<int> readDrawsPerDay(std::string_view written) {
  const std::string t = text::trim(written);
  // Trimmed first; more than four characters are refused even when they read as a valid count, so
  // "00120" fails though "0120" passes.
  if (t.empty() || t.size() > 4) return std::nullopt;
  const auto n = periodNumber(t);
  if (!n || *n < 1 || *n > kMaxDrawsPerDay) return std::nullopt;
  return n;
}

std::vector<DeclaredLottery> declaredLotteries(const IniFile& ini) {
  std::vector<DeclaredLottery> declared;
  // The built-in name starts the list, so a section naming it is a duplicate; names compare byte
  // for byte, case kept.
  std::vector<std::string> seen{builtInLottery().name};
  for (const std::string& section : ini.sections()) {
    if (!section.starts_with(sectionPrefix())) continue;
    DeclaredLottery one;
    one.lottery.builtIn = false;
    // A duplicate keeps this trimmed name, an empty drawsText and drawsPerDay at its default of
    // 120.
    one.lottery.name = text::trim(std::string_view(section).substr(sectionPrefix().size()));
    if (std::find(seen.begin(), seen.end(), one.lottery.name) != seen.end()) {
      one.problem = LotteryProblem::Duplicate;
      declared.push_back(std::move(one));
      continue;
    }
    seen.push_back(one.lottery.name);
    // A missing key gives empty text, which readDrawsPerDay refuses, so the problem is DrawsPerDay
    // and the message shows the empty text.
    one.drawsText = ini.get(section, GBK("每天期数")).value_or("");
    const auto draws = readDrawsPerDay(one.drawsText);
    // A bad name wins over bad draws, so each lottery carries one problem; drawsPerDay is set only
    // when both checks pass.
    if (checkLotteryName(one.lottery.name) != LotteryProblem::None) {
      one.problem = LotteryProblem::BadName;
    } else if (!draws) {
      one.problem = LotteryProblem::DrawsPerDay;
    } else {
      one.lottery.drawsPerDay = *draws;
    }
    declared.push_back(std::move(one));
  }
  return declared;
}

std::vector<Lottery> playableLotteries(const IniFile& ini) {
  std::vector<Lottery> lotteries{builtInLottery()};
  for (const DeclaredLottery& d : declaredLotteries(ini)) {
    if (d.problem == LotteryProblem::None) lotteries.push_back(d.lottery);
  }
  return lotteries;
}

Lottery lotteryNamed(const IniFile& ini, std::string_view name) {
  for (const Lottery& lottery : playableLotteries(ini)) {
    // An empty name never matches, since an empty declared name is BadName, so it gives the
    // built-in lottery.
    if (lottery.name == name) return lottery;
  }
  return builtInLottery();
}

namespace {
const std::string& optionsSection() { return GBK("选项"); }
const std::string& chosenKey() { return GBK("彩种"); }
}  // namespace

Lottery chosenLottery(std::string_view settingsBytes) {
  const IniFile ini = IniFile::parse(settingsBytes);
  return lotteryNamed(ini, ini.get(optionsSection(), chosenKey()).value_or(""));
}

std::string writeChosenLottery(std::string_view settingsBytes, const Lottery& lottery) {
  IniFile ini = IniFile::parse(settingsBytes);
  if (lottery.builtIn) {
    // The built-in choice is kept as the key's absence, so every 彩种 line of [选项] goes.
    ini.remove(optionsSection(), chosenKey());
  } else {
    ini.set(optionsSection(), chosenKey(), lottery.name);
  }
  return ini.serialize();
}

std::string lotteryProblemText(const DeclaredLottery& declared) {
  switch (declared.problem) {
    case LotteryProblem::None:
      return {};
    case LotteryProblem::BadName:
      return msg::lotteryBadName(declared.lottery.name);
    case LotteryProblem::DrawsPerDay:
      return msg::lotteryBadDrawsPerDay(declared.lottery.name, declared.drawsText);
    case LotteryProblem::Duplicate:
      return msg::lotteryDuplicate(declared.lottery.name);
  }
  // Reached only for a value outside the four enumerators, each of which returns inside the
  // switch.
  return {};
}

}  // namespace zr::shell
