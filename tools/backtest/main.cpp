// zr_backtest: the history backtest on the command line, over a draws file
// and a settings file instead of the window's list and boxes.
//
//   zr_backtest --draws FILE|--history FILE --settings FILE
//               [--mode three|two|joint] [--periods P] [--repeats R]
//               [--seed S] [--threads N] [--lottery NAME]
//
// --history reads the program's draw history file (开奖历史.csv): every
// draw it keeps, day by day, with the periods of the lottery NAME of the
// settings file ([彩种:NAME]) or, without --lottery, those its own periods
// show (four digits: a day of up to 1,440 draws).
//
// Each mode's 位置 is the settings file's: a trial judges the digits there.
//
// Prints every trial's plan line and then the summary, in UTF-8. Exit code 0,
// or 2 with a message on standard error when the input is bad.
#include <atomic>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <iterator>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "backtest/backtest.h"
#include "draws/history.h"
#include "search/run_search.h"
#include "shell/lottery.h"
#include "shell/messages.h"
#include "text/gbk.h"

#ifdef _WIN32
#include <fcntl.h>
#include <io.h>
#include <windows.h>
#endif

namespace {

using namespace zr;

int fail(const std::string& message) {
  std::cerr << "zr_backtest: " << message << "\n";
  return 2;
}

std::optional<std::string> readWhole(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return std::nullopt;
  return std::string(std::istreambuf_iterator<char>(in), {});
}

// GBK lines with "\r\n" ends, as UTF-8 lines with "\n".
void printGbk(const std::string& gbk) {
  std::string utf8 = text::gbkToUtf8(gbk);
  std::string out;
  out.reserve(utf8.size());
  for (char c : utf8)
    if (c != '\r') out += c;
  std::fwrite(out.data(), 1, out.size(), stdout);
}

const char* const kUsage =
    "usage: zr_backtest --draws FILE|--history FILE --settings FILE [--mode three|two|joint]\n"
    "                   [--periods P] [--repeats R] [--seed S] [--threads N] [--lottery NAME]";

int runTool(const std::vector<std::filesystem::path>& args) {
  std::optional<std::filesystem::path> drawsPath, historyPath, settingsPath;
  std::string mode = "three", periods = "30", repeats = "1", seed = "20261212", threads;
  std::optional<std::string> lotteryName;  // UTF-8
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string name = args[i].string();
    if (name == "-h" || name == "--help") {
      std::cout << kUsage << "\n";
      return 0;
    }
    if (i + 1 >= args.size()) return fail("missing value after " + name + "\n" + kUsage);
    const std::filesystem::path& value = args[++i];
    if (name == "--draws") {
      drawsPath = value;
    } else if (name == "--history") {
      historyPath = value;
    } else if (name == "--settings") {
      settingsPath = value;
    } else if (name == "--mode") {
      mode = value.string();
    } else if (name == "--periods") {
      periods = value.string();
    } else if (name == "--repeats") {
      repeats = value.string();
    } else if (name == "--seed") {
      seed = value.string();
    } else if (name == "--threads") {
      threads = value.string();
    } else if (name == "--lottery") {
      const std::u8string u8 = value.u8string();
      lotteryName = std::string(u8.begin(), u8.end());
    } else {
      return fail("unknown option " + name + "\n" + kUsage);
    }
  }
  if (!drawsPath == !historyPath || !settingsPath) {
    return fail(std::string("--settings and one of --draws and --history are needed\n") + kUsage);
  }

  ui::SearchKind search;
  if (mode == "three") {
    search = ui::SearchKind::LastThree;
  } else if (mode == "two") {
    search = ui::SearchKind::LastTwo;
  } else if (mode == "joint") {
    search = ui::SearchKind::Joint;
  } else {
    return fail("--mode is three, two or joint, not " + mode);
  }

  const auto settings = readWhole(*settingsPath);
  if (!settings) return fail("cannot read the settings file " + settingsPath->string());
  std::optional<shell::Lottery> lottery;
  if (lotteryName) {
    const shell::IniFile ini = shell::IniFile::parse(*settings);
    const std::string gbk = text::utf8ToGbk(*lotteryName);
    for (const shell::DeclaredLottery& d : shell::declaredLotteries(ini)) {
      if (d.lottery.name != gbk || lottery) continue;
      if (d.problem != shell::LotteryProblem::None) return fail(text::gbkToUtf8(shell::lotteryProblemText(d)));
      lottery = d.lottery;
    }
    if (gbk == shell::builtInLottery().name) lottery = shell::builtInLottery();
    if (!lottery) return fail("the settings file declares no lottery " + *lotteryName);
  }

  std::optional<std::vector<std::pair<std::string, std::string>>> drawRows;
  if (drawsPath) {
    const auto drawsText = readWhole(*drawsPath);
    if (!drawsText) return fail("cannot read the draws file " + drawsPath->string());
    std::string error;
    drawRows = backtest::readDrawsFile(*drawsText, error);
    if (!drawRows) return fail("draws file " + drawsPath->string() + ", " + error);
  } else {
    // Every draw of the history, day by day; a typed number by its digits.
    const auto historyText = readWhole(*historyPath);
    if (!historyText) return fail("cannot read the history file " + historyPath->string());
    drawRows.emplace();
    const draws::HistoryRead read = draws::readHistory(*historyText);
    for (const draws::HistoryDraw& d : draws::keptDraws(read, lottery.value_or(draws::lotteryOfPeriods(read)))) {
      drawRows->emplace_back(d.period, d.source == draws::typedSource() ? draws::typedDigits(d.number) : d.number);
    }
  }
  backtest::Options options;
  const auto p = backtest::readField(periods), r = backtest::readField(repeats), s = backtest::readField(seed);
  if (!s || *s > 0xFFFFFFFFLL) return fail(text::gbkToUtf8(zr::msg::backtestBadSeed()));
  options.periods = p.value_or(-1);
  options.repeats = r.value_or(-1);
  options.seed = static_cast<std::uint32_t>(*s);
  int threadCount = search::searchThreadsOfThisMachine();
  if (!threads.empty()) {
    const auto t = backtest::readField(threads);
    if (!t || *t < 1 || *t > 256) return fail("--threads is a whole number from 1 to 256");
    threadCount = static_cast<int>(*t);
  }

  // A 位置 the file holds wrong is said and read as the mode's default.
  std::string problem;
  const backtest::Snapshot snapshot = backtest::Snapshot::fromSettings(*settings, search, *drawRows, &problem);
  if (!problem.empty()) std::cerr << text::gbkToUtf8(problem) << "\n";
  if (auto why = backtest::refusal(snapshot, options)) return fail(text::gbkToUtf8(*why));

  std::atomic<bool> stop{false};
  const backtest::Outcome outcome = backtest::run(snapshot, options, stop, threadCount);
  printGbk(backtest::planLinesText(outcome));
  std::fputs("\n", stdout);
  printGbk(backtest::summaryText(backtest::summarize(outcome, search)) + "\r\n");
  return 0;
}

}  // namespace

#ifdef _WIN32
int wmain(int argc, wchar_t** argv) {
  // UTF-8 with "\n" line ends, as on Linux.
  if (GetFileType(GetStdHandle(STD_OUTPUT_HANDLE)) == FILE_TYPE_CHAR) SetConsoleOutputCP(CP_UTF8);
  _setmode(_fileno(stdout), _O_BINARY);
  std::vector<std::filesystem::path> args(argv + 1, argv + argc);
  return runTool(args);
}
#else
int main(int argc, char** argv) {
  try {
    std::vector<std::filesystem::path> args(argv + 1, argv + argc);
    return runTool(args);
  } catch (const std::exception& e) {
    // A name or a file the tool could not take: bad input, nothing written.
    std::fprintf(stderr, "zr_backtest: %s\n", e.what());
    return 2;
  }
}
#endif
