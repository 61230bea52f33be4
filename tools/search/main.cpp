// zr_search: one search on the command line, over a draws file or the draw
// history and a settings file instead of the window's list and boxes.
//
//   zr_search (--history FILE | --draws FILE) --settings FILE
//             [--mode three|two|joint] [--seed S] [--threads N] [--sets]
//
// The limits, sizes, K, tolerances and each mode's 位置 are the settings
// file's (a 位置 no option of its mode is named on standard error and read
// as the default); the window is taken from the newest draws of the file, at
// the mode's position. --seed S makes the tick count read
// S at every seeding (the seed offset still moves on), so that a run repeats;
// with --threads 1 the picks are those of the procedure itself.
//
// Prints, in UTF-8: with --sets each base set found, one a line, in the order
// found; then the result numbers on one line; last
// "attempts=<n> sets=<k> seconds=<t>". Exit code 0 when the sets were found,
// 3 when the search was refused (the reason on standard error), 2 on bad
// input.
#include <atomic>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

#include "backtest/backtest.h"
#include "draws/history.h"
#include "search/run_search.h"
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
  std::cerr << "zr_search: " << message << "\n";
  return 2;
}

std::optional<std::string> readWhole(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return std::nullopt;
  return std::string(std::istreambuf_iterator<char>(in), {});
}

// The tick count: the seed given, or the time since the tool started.
class ToolClock final : public platform::Clock {
 public:
  explicit ToolClock(std::optional<std::uint32_t> seed) : seed_(seed) {}
  text::Date today() const override { return {}; }
  std::uint32_t tickCount() const override {
    if (seed_) return *seed_;
    return static_cast<std::uint32_t>(
        std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now().time_since_epoch())
            .count());
  }

 private:
  const std::optional<std::uint32_t> seed_;
};

// Says on standard error that a window could not be decided.
class ToolListener final : public search::Listener {
 public:
  void undecided(search::Mode) override { std::cerr << text::gbkToUtf8(msg::windowUndecided()) << "\n"; }
};

const char* const kUsage =
    "usage: zr_search (--history FILE | --draws FILE) --settings FILE [--mode three|two|joint]\n"
    "                 [--seed S] [--threads N] [--sets]";

int runTool(const std::vector<std::filesystem::path>& args) {
  std::optional<std::filesystem::path> drawsPath, historyPath, settingsPath;
  std::string mode = "three", seed, threads;
  bool printSets = false;
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string name = args[i].string();
    if (name == "-h" || name == "--help") {
      std::cout << kUsage << "\n";
      return 0;
    }
    if (name == "--sets") {
      printSets = true;
      continue;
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
    } else if (name == "--seed") {
      seed = value.string();
    } else if (name == "--threads") {
      threads = value.string();
    } else {
      return fail("unknown option " + name + "\n" + kUsage);
    }
  }
  if (!drawsPath == !historyPath || !settingsPath) {
    return fail(std::string("--settings and one of --draws and --history are needed\n") + kUsage);
  }

  ui::SearchKind kind;
  if (mode == "three") {
    kind = ui::SearchKind::LastThree;
  } else if (mode == "two") {
    kind = ui::SearchKind::LastTwo;
  } else if (mode == "joint") {
    kind = ui::SearchKind::Joint;
  } else {
    return fail("--mode is three, two or joint, not " + mode);
  }

  std::vector<std::pair<std::string, std::string>> drawRows;
  if (drawsPath) {
    const auto drawsText = readWhole(*drawsPath);
    if (!drawsText) return fail("cannot read the draws file " + drawsPath->string());
    std::string error;
    auto rows = backtest::readDrawsFile(*drawsText, error);
    if (!rows) return fail("draws file " + drawsPath->string() + ", " + error);
    drawRows = std::move(*rows);
  } else {
    // Every draw of the history, day by day; a typed number by its digits.
    const auto historyText = readWhole(*historyPath);
    if (!historyText) return fail("cannot read the history file " + historyPath->string());
    for (const draws::HistoryDraw& d : draws::keptDraws(draws::readHistory(*historyText)))
      drawRows.emplace_back(d.period, d.source == draws::typedSource() ? draws::typedDigits(d.number) : d.number);
  }
  const auto settings = readWhole(*settingsPath);
  if (!settings) return fail("cannot read the settings file " + settingsPath->string());

  std::optional<std::uint32_t> tick;
  if (!seed.empty()) {
    const auto s = backtest::readField(seed);
    if (!s || *s > 0xFFFFFFFFLL) return fail("--seed is a whole number from 0 to 4294967295");
    tick = static_cast<std::uint32_t>(*s);
  }
  int threadCount = search::searchThreadsOfThisMachine();
  if (!threads.empty()) {
    const auto t = backtest::readField(threads);
    if (!t || *t < 1 || *t > 256) return fail("--threads is a whole number from 1 to 256");
    threadCount = static_cast<int>(*t);
  }

  // A 位置 the file holds wrong is said and read as the mode's default.
  std::string problem;
  const backtest::Snapshot snapshot = backtest::Snapshot::fromSettings(*settings, kind, drawRows, &problem);
  if (!problem.empty()) std::cerr << text::gbkToUtf8(problem) << "\n";
  const search::DrawTexts draws(snapshot.drawTexts(snapshot.draws.size()));
  const search::FixedRequest request(snapshot.request);
  ToolClock clock(tick);
  ToolListener listener;
  search::SeedOffset offset{0};
  // Read by every searching thread at every attempt: on a line that nothing
  // writes while they search.
  alignas(64) std::atomic<bool> stop{false};
  search::SearchContext context{clock, request, draws, listener, offset, stop, threadCount, nullptr};
  const auto began = std::chrono::steady_clock::now();
  const search::Result result = search::runRequested(context, kind);
  const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - began).count();
  if (result.end == search::SearchEnd::Refused) {
    std::cerr << text::gbkToUtf8(result.refusal) << "\n";
    return 3;
  }

  std::string out;
  std::size_t sets = 0;
  for (const auto& found : result.modes) {
    if (!found) continue;
    sets += found->sets.size();
    if (printSets)
      for (const std::string& set : found->sets) out += set + "\n";
  }
  std::string numbers = search::shownOf(result, snapshot.request).numbers;
  while (!numbers.empty() && numbers.back() == ' ') numbers.pop_back();
  out += numbers + "\n";
  char last[96];
  std::snprintf(last, sizeof last, "attempts=%lld sets=%zu seconds=%.3f\n", result.attempts(), sets, seconds);
  out += last;
  std::fwrite(out.data(), 1, out.size(), stdout);
  return 0;
}

}  // namespace

#ifdef _WIN32
int wmain(int argc, wchar_t** argv) {
  // UTF-8 with "\n" line ends, as on Linux.
  if (GetFileType(GetStdHandle(STD_OUTPUT_HANDLE)) == FILE_TYPE_CHAR) SetConsoleOutputCP(CP_UTF8);
  if (GetFileType(GetStdHandle(STD_ERROR_HANDLE)) == FILE_TYPE_CHAR) SetConsoleOutputCP(CP_UTF8);
  _setmode(_fileno(stdout), _O_BINARY);
  std::vector<std::filesystem::path> args(argv + 1, argv + argc);
  return runTool(args);
}
#else
int main(int argc, char** argv) {
  std::vector<std::filesystem::path> args(argv + 1, argv + argc);
  return runTool(args);
}
#endif
