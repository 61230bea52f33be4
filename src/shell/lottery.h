#pragma once
// The lottery the program plays: its name and how many draws a day it has.
// The periods of a day are numbered from 1 to that count, written with three
// digits up to 999 draws a day and with four above (0001 to 1440); every
// number has five digits.
//
// The built-in lottery (重庆五星开, 120 a day) reads its sources from the
// settings file's section 网络 and keeps 开奖历史.csv and 计划区.txt; any
// other is a section [彩种:<名称>] with 每天期数=<n> and sources of its own,
// keeping 开奖历史_<名称>.csv and 计划区_<名称>.txt beside them.
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "shell/ini_file.h"

namespace zr::shell {

inline constexpr int kMaxDrawsPerDay = 1440;

struct Lottery {
  std::string name;  // GBK
  int drawsPerDay = 120;
  bool builtIn = true;

  // The digits of a period: 3 up to 999 draws a day, 4 above.
  int periodDigits() const { return drawsPerDay > 999 ? 4 : 3; }
  bool operator==(const Lottery&) const = default;
};

// 重庆五星开, 120 draws a day.
const Lottery& builtInLottery();

// A period's number when it is written in digits alone (at most nine);
// nothing otherwise.
std::optional<int> periodNumber(std::string_view period);
// The number written with the lottery's digits ("41" of 120 a day: "041").
std::string periodText(const Lottery& lottery, int number);
// A period as the lottery writes it: one of digits is read as its number and
// written with the lottery's digits, so that "41" and "041" are one period;
// any other text stays as it is.
std::string normalPeriod(const Lottery& lottery, std::string_view period);
// Whether the period is one of the day's, 1 to drawsPerDay.
bool periodInDay(const Lottery& lottery, std::string_view period);

// The period after the latest: the number the latest begins with plus one,
// with the lottery's digits; after the day's last, the next day's first.
// Empty when that number needs more digits than the lottery writes.
std::string nextPeriodText(const Lottery& lottery, std::string_view latest);

// The settings file's section of a lottery other than the built-in one.
std::string lotterySection(std::string_view name);
// The lottery's history and plan file (the built-in one's keep their names).
std::string historyPathOf(const Lottery& lottery);
std::string planPathOf(const Lottery& lottery);
// The beginning of the names of its plan's copies in 计划区备份: 计划区- for
// the built-in one (as always), 计划区_<名称>- for any other.
std::string planBackupPrefixOf(const Lottery& lottery);

// Why a lottery of the settings file cannot be played.
enum class LotteryProblem {
  None,
  BadName,      // empty, or a character a file name cannot hold
  DrawsPerDay,  // 每天期数 missing, not a number, 0 or above 1,440
  Duplicate,    // a section of the same name came before (or the built-in name)
};
LotteryProblem checkLotteryName(std::string_view name);
// 每天期数 as the settings file writes it: a whole number 1 to 1,440.
std::optional<int> readDrawsPerDay(std::string_view written);

// A lottery as the settings file declares it.
struct DeclaredLottery {
  Lottery lottery;
  std::string drawsText;  // 每天期数 as written, for the message
  LotteryProblem problem = LotteryProblem::None;
};
// The lotteries of the settings file's sections [彩种:…] in file order,
// with their problems.
std::vector<DeclaredLottery> declaredLotteries(const IniFile& ini);
// The playable ones: the built-in lottery first, then those without a problem.
std::vector<Lottery> playableLotteries(const IniFile& ini);
// The playable lottery of that name; the built-in one for an empty name or
// one that is not (or no longer) playable.
Lottery lotteryNamed(const IniFile& ini, std::string_view name);
// What the player reads about a lottery's problem (GBK).
std::string lotteryProblemText(const DeclaredLottery& declared);

// The lottery the main window plays, as the settings file's section [选项]
// remembers it (彩种=名称; none: the built-in one). A lottery that is not, or
// no longer, playable gives the built-in one.
Lottery chosenLottery(std::string_view settingsBytes);
// The settings file's bytes with the choice written into [选项], every other
// line kept.
std::string writeChosenLottery(std::string_view settingsBytes, const Lottery& lottery);

// The lottery played now, one owner for every thread.
class LotteryChoice {
 public:
  explicit LotteryChoice(Lottery lottery) : lottery_(std::move(lottery)) {}
  Lottery current() const {
    std::lock_guard lock(mutex_);
    return lottery_;
  }
  void set(Lottery lottery) {
    std::lock_guard lock(mutex_);
    lottery_ = std::move(lottery);
  }

 private:
  mutable std::mutex mutex_;
  Lottery lottery_;
};

}  // namespace zr::shell
