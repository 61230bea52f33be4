// zr_draws: the draws of a range of days from the results sources of a
// settings file, on the command line.
//
//   zr_draws fetch --settings FILE [--lottery NAME] --from DAY --to DAY [--history FILE]
//
// Asks the sources of the settings file's section 网络 (those of the
// section [彩种:NAME] with --lottery) day by day, the way
// the program's retrieval does, and prints one draw a line in draw order:
// the day, the period, the number and the name of the source that gave the
// day, in UTF-8. A day that no source gave is named on standard error.
// Exit code 0 when every day came, 1 when some did not, 2 with a message on
// standard error when the input is bad (a configured source that cannot be
// used, or a 代理 value that is not one, counts as bad input). Periods are
// written with the lottery's digits. With --history, a past day the history
// holds whole is not asked but printed from it, and what came is added.
//
//   zr_draws import FILE --history FILE [--lottery NAME] [--settings FILE] [--day DAY]
//
// Adds the draws of a text or CSV file (the forms the program's 导入开奖…
// reads) to a draw history file, made when missing; --day is the day of
// lines that give none. Prints how many draws were new, already there and
// in disagreement. Exit code 0; 2 with a message when a line cannot be read
// (nothing is written then); 1 when the history file cannot be written.
// --lottery reads the periods of that lottery, declared in --settings or in
// the settings file beside the history (保存配置ZRTK.ini, as the program
// keeps them).
//
//   zr_draws export --history FILE --from DAY --to DAY
//
// Prints the history's draws of the range in the history file's own form
// (UTF-8 with a byte-order mark, a header line). Exit code 0; 2 on bad input.
//
//   zr_draws stats --history FILE --from DAY --to DAY --position P
//
// P is one of 万 千 百 十 个 前三 中三 后三 前二 后二. Prints one line a value
// of the position, ascending: the value, its count (the draws of the range
// whose digits at P are the value), its current omission (the draws after
// its last one; all of them when it never came) and its longest omission
// (the longest run of draws without it, the runs before its first and after
// its last one included). Exit code 0; 2 on bad input.
#include <cstdio>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <optional>
#include <string>
#include <system_error>
#include <vector>

#include "draws/history.h"
#include "draws/import.h"
#include "draws/retrieval.h"
#include "draws/sources.h"
#include "shell/ini_file.h"
#include "shell/messages.h"
#include "stats/stats.h"
#include "text/dates.h"
#include "text/gbk.h"
#include "web/transport.h"

#ifdef _WIN32
#include <fcntl.h>
#include <io.h>
#include <windows.h>
#endif

namespace {

using namespace zr;

const char* const kUsage =
    "usage: zr_draws fetch --settings FILE [--lottery NAME] --from DAY --to DAY [--history FILE]\n"
    "       zr_draws import FILE --history FILE [--lottery NAME] [--settings FILE] [--day DAY]\n"
    "       zr_draws export --history FILE --from DAY --to DAY\n"
    "       zr_draws stats --history FILE --from DAY --to DAY --position P";

// Writes a line of UTF-8 text to standard error, after the program's name.
void complain(const std::string& utf8) {
  const std::string line = "zr_draws: " + utf8 + "\n";
  std::fwrite(line.data(), 1, line.size(), stderr);
}

int fail(const std::string& utf8) {
  complain(utf8);
  return 2;
}

// An argument as UTF-8 (the native wide text converted on Windows).
std::string utf8Of(const std::filesystem::path& arg) {
  const std::u8string u8 = arg.u8string();
  return {u8.begin(), u8.end()};
}

std::optional<std::string> readWhole(const std::filesystem::path& path) {
  std::error_code error;
  if (std::filesystem::is_directory(path, error)) return std::nullopt;
  std::ifstream in(path, std::ios::binary);
  if (!in) return std::nullopt;
  std::string bytes{std::istreambuf_iterator<char>(in), {}};
  if (in.bad()) return std::nullopt;
  return bytes;
}

text::Date localToday() {
  const std::time_t now = std::time(nullptr);
  std::tm local{};
#ifdef _WIN32
  localtime_s(&local, &now);
#else
  localtime_r(&now, &local);
#endif
  return {local.tm_year + 1900, local.tm_mon + 1, local.tm_mday};
}

// A day argument as the retrieval takes it (yyyy-mm-dd), or nothing when it
// is not a date.
std::optional<text::Date> dayOf(const std::string& utf8) {
  return text::parseDate(text::normaliseDate(text::utf8ToGbk(utf8)));
}

// Files by their own paths (UTF-8), for the history.
class PlainFiles final : public platform::FileSystem {
 public:
  std::optional<std::string> readFile(const std::string& path) override { return readWhole(native(path)); }
  bool exists(const std::string& path) override {
    std::error_code error;
    return std::filesystem::exists(native(path), error);
  }
  bool writeFileAtomic(const std::string& path, std::string_view bytes) override {
    std::filesystem::path temp = native(path);
    temp += ".tmp";
    {
      std::ofstream out(temp, std::ios::binary | std::ios::trunc);
      out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
      if (!out.flush()) return false;
    }
    std::error_code error;
    std::filesystem::rename(temp, native(path), error);
    return !error;
  }
  bool appendFile(const std::string& path, std::string_view bytes) override {
    std::ofstream out(native(path), std::ios::binary | std::ios::app);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    return static_cast<bool>(out.flush());
  }

 private:
  static std::filesystem::path native(const std::string& utf8) {
    return std::filesystem::path(std::u8string(utf8.begin(), utf8.end()));
  }
};

struct FetchArgs {
  std::optional<std::filesystem::path> settings;
  std::optional<std::string> from, to, lottery, history;  // UTF-8
};

// The lottery of that name as the settings declare it, or why it cannot be
// played (UTF-8).
std::optional<std::string> lotteryProblem(const shell::IniFile& ini, const std::string& name) {
  const std::string gbk = text::utf8ToGbk(name);
  if (gbk == shell::builtInLottery().name) return std::nullopt;
  for (const shell::DeclaredLottery& d : shell::declaredLotteries(ini)) {
    if (d.lottery.name != gbk) continue;
    if (d.problem == shell::LotteryProblem::None) return std::nullopt;
    return text::gbkToUtf8(shell::lotteryProblemText(d));
  }
  return "the settings file declares no lottery " + name + " (a section [彩种:" + name + "])";
}

int fetch(const FetchArgs& args) {
  const auto first = dayOf(*args.from);
  if (!first) return fail("--from " + *args.from + " is not a date (yyyy-mm-dd)");
  const auto last = dayOf(*args.to);
  if (!last) return fail("--to " + *args.to + " is not a date (yyyy-mm-dd)");
  const long span = text::daysBetween(*first, *last) + 1;
  if (span < 1) return fail("--to " + *args.to + " lies before --from " + *args.from);
  if (span > draws::kMaxDays) {
    return fail("the range holds " + std::to_string(span) + " days; at most " + std::to_string(draws::kMaxDays));
  }
  const std::vector<std::string> days = draws::dayList(text::dayText(*first), text::dayText(*last));

  const auto bytes = readWhole(*args.settings);
  if (!bytes) return fail("cannot read the settings file " + utf8Of(*args.settings));
  const shell::IniFile ini = shell::IniFile::parse(*bytes);
  if (args.lottery) {
    if (const auto problem = lotteryProblem(ini, *args.lottery)) return fail(*problem);
  }
  const draws::NetworkSettings settings =
      draws::readNetworkSettings(ini, args.lottery ? text::utf8ToGbk(*args.lottery) : std::string());
  if (draws::sourcesToAsk(settings).empty() && draws::skippedSources(settings).empty()) {
    return fail("the lottery " + text::gbkToUtf8(settings.lottery.name) + " has no source");
  }
  // The program goes on without a source it cannot use; here that is the
  // user's to fix first, so that no day is taken from a source not meant.
  const auto skipped = draws::skippedSources(settings);
  for (const draws::SkippedSource& s : skipped) {
    complain("source " + text::gbkToUtf8(s.source.name) +
             " cannot be used: " + text::gbkToUtf8(draws::sourceProblemText(s.source, s.problem)));
  }
  if (settings.badProxy) {
    const std::string value = ini.get(GBK("网络"), GBK("代理")).value_or("");
    complain(text::gbkToUtf8(GBK("代理=") + value + ": " + msg::proxyMalformed()));
  }
  if (!skipped.empty() || settings.badProxy) return 2;

  // One transport for the process, never destroyed: a fetch that timed out
  // may still be using it on its own thread when the program ends.
  static web::HttpTransport* const http = web::makeSystemTransport().release();
  PlainFiles files;
  std::optional<draws::History> history;
  if (args.history) {
    history.emplace(files, *args.history, settings.lottery);
    if (!history->load()) return fail("cannot read the history file " + *args.history);
  }
  // A past day the history holds whole is not asked again.
  const std::string today = text::dayText(localToday());
  std::vector<std::string> ask;
  for (const std::string& day : days) {
    if (!history || day >= today || !history->holdsWhole(day)) ask.push_back(day);
  }
  const draws::RetrievedDraws got = draws::retrieveDays(*http, draws::sourcesToAsk(settings), settings.proxy, ask,
                                                        localToday(), {}, settings.lottery);
  for (const auto& [day, period] : got.outside) {
    // The message names the day and the period already.
    complain(text::gbkToUtf8(msg::periodsOutsideDay(day, period, 1, settings.lottery.drawsPerDay)));
  }
  std::vector<draws::HistoryDraw> came;
  std::size_t next = 0;  // the next of the asked days

  bool everyDay = true;
  for (const std::string& whole : days) {
    if (next >= got.days.size() || got.days[next].day != whole) {
      std::string lines;
      for (const draws::HistoryDraw& d : history->between(whole, whole)) {
        lines += d.day + " " + text::gbkToUtf8(d.period) + " " + text::gbkToUtf8(d.number) + " " +
                 text::gbkToUtf8(d.source) + "\n";
      }
      std::fwrite(lines.data(), 1, lines.size(), stdout);
      continue;
    }
    const draws::RetrievedDay& day = got.days[next++];
    if (!day.answered) {
      // In order with the lines before it when both streams go to one place.
      std::fflush(stdout);
      complain(day.day + ": no source gave this day");
      everyDay = false;
      continue;
    }
    const std::string source = text::gbkToUtf8(got.sources.at(static_cast<std::size_t>(day.source)));
    std::string lines;
    for (std::size_t i = day.first; i < day.first + day.count; ++i) {
      lines +=
          day.day + " " + text::gbkToUtf8(got.periods[i]) + " " + text::gbkToUtf8(got.numbers[i]) + " " + source + "\n";
      came.push_back({day.day, got.periods[i], got.numbers[i], got.sources.at(static_cast<std::size_t>(day.source))});
    }
    std::fwrite(lines.data(), 1, lines.size(), stdout);
  }
  std::fflush(stdout);
  if (history && !came.empty() && !history->add(came).written) {
    complain("cannot write the history file " + *args.history);
    return 1;
  }
  return everyDay ? 0 : 1;
}

// The options after a command: each --name takes one value; a bare word is
// the command's file.
struct Options {
  std::optional<std::string> file, history, day, from, to, settings, position, lottery;
};

std::optional<std::string> readOptions(const std::vector<std::string>& args, Options& options) {
  for (std::size_t i = 1; i < args.size(); ++i) {
    const std::string& name = args[i];
    std::optional<std::string>* slot = name == "--history"    ? &options.history
                                       : name == "--day"      ? &options.day
                                       : name == "--from"     ? &options.from
                                       : name == "--to"       ? &options.to
                                       : name == "--settings" ? &options.settings
                                       : name == "--position" ? &options.position
                                       : name == "--lottery"  ? &options.lottery
                                                              : nullptr;
    if (!slot) {
      if (name.starts_with("-") || options.file) return "unknown option " + name;
      options.file = name;
      continue;
    }
    if (i + 1 >= args.size()) return "missing value after " + name;
    *slot = args[++i];
  }
  return std::nullopt;
}

int importDraws(const Options& options) {
  if (!options.file || !options.history) return fail(std::string("import needs FILE and --history\n") + kUsage);
  std::optional<std::string> day;
  if (options.day) {
    const auto date = dayOf(*options.day);
    if (!date) return fail("--day " + *options.day + " is not a date (yyyy-mm-dd)");
    day = text::dayText(*date);
  }
  const std::filesystem::path file(std::u8string(options.file->begin(), options.file->end()));
  const auto bytes = readWhole(file);
  if (!bytes) return fail("cannot read " + *options.file);
  shell::Lottery lottery = shell::builtInLottery();
  if (options.lottery) {
    // The lottery is declared in the settings file, by default the one the
    // program keeps beside the history.
    const std::filesystem::path historyPath(std::u8string(options.history->begin(), options.history->end()));
    const std::filesystem::path settingsPath =
        options.settings ? std::filesystem::path(std::u8string(options.settings->begin(), options.settings->end()))
                         : historyPath.parent_path() / std::filesystem::path(u8"保存配置ZRTK.ini");
    const auto settingsBytes = readWhole(settingsPath);
    if (!settingsBytes) return fail("cannot read the settings file " + utf8Of(settingsPath));
    const shell::IniFile ini = shell::IniFile::parse(*settingsBytes);
    if (const auto problem = lotteryProblem(ini, *options.lottery)) return fail(*problem);
    lottery = shell::lotteryNamed(ini, text::utf8ToGbk(*options.lottery));
  }
  const draws::ImportRead read = draws::readImport(*bytes, day, text::utf8ToGbk(utf8Of(file.filename())), lottery);
  if (!read.ok)
    return fail(*options.file + ": " +
                text::gbkToUtf8(msg::importRefused(static_cast<long long>(read.badLine), read.reason)));

  PlainFiles files;
  draws::History history(files, *options.history, lottery);
  if (!history.load()) return fail("cannot read the history file " + *options.history);
  std::vector<draws::HistoryDraw> added;
  for (const draws::ImportedDraw& d : read.draws) added.push_back({d.day, d.period, d.number, draws::importedSource()});
  const draws::History::Added outcome = history.add(added);
  const std::size_t newDraws = outcome.added + outcome.replacedTyped.size();
  const std::string done =
      text::gbkToUtf8(msg::importDone(static_cast<long long>(newDraws), static_cast<long long>(outcome.already),
                                      static_cast<long long>(outcome.disagreeing.size()))) +
      "\n";
  std::fwrite(done.data(), 1, done.size(), stdout);
  std::fflush(stdout);
  if (!outcome.written) {
    complain("cannot write the history file " + *options.history);
    return 1;
  }
  return 0;
}

int exportDraws(const Options& options) {
  if (!options.history || !options.from || !options.to || options.file) {
    return fail(std::string("export needs --history, --from and --to\n") + kUsage);
  }
  const auto first = dayOf(*options.from);
  if (!first) return fail("--from " + *options.from + " is not a date (yyyy-mm-dd)");
  const auto last = dayOf(*options.to);
  if (!last) return fail("--to " + *options.to + " is not a date (yyyy-mm-dd)");
  if (text::daysBetween(*first, *last) < 0) return fail("--to " + *options.to + " lies before --from " + *options.from);
  const auto bytes = readWhole(std::filesystem::path(std::u8string(options.history->begin(), options.history->end())));
  if (!bytes) return fail("cannot read the history file " + *options.history);
  PlainFiles files;
  // The periods as the history writes them: three digits or four.
  const draws::HistoryRead read = draws::readHistory(*bytes);
  draws::History history(files, *options.history, draws::lotteryOfPeriods(read));
  history.take(read);
  const std::string csv = draws::historyCsv(history.between(text::dayText(*first), text::dayText(*last)));
  std::fwrite(csv.data(), 1, csv.size(), stdout);
  std::fflush(stdout);
  return 0;
}

int drawStats(const Options& options) {
  if (!options.history || !options.from || !options.to || !options.position || options.file) {
    return fail(std::string("stats needs --history, --from, --to and --position\n") + kUsage);
  }
  const auto position = stats::positionNamed(text::utf8ToGbk(*options.position));
  if (!position)
    return fail("--position " + *options.position + " is not one of 万 千 百 十 个 前三 中三 后三 前二 后二");
  const auto first = dayOf(*options.from);
  if (!first) return fail("--from " + *options.from + " is not a date (yyyy-mm-dd)");
  const auto last = dayOf(*options.to);
  if (!last) return fail("--to " + *options.to + " is not a date (yyyy-mm-dd)");
  if (text::daysBetween(*first, *last) < 0) return fail("--to " + *options.to + " lies before --from " + *options.from);
  const auto bytes = readWhole(std::filesystem::path(std::u8string(options.history->begin(), options.history->end())));
  if (!bytes) return fail("cannot read the history file " + *options.history);
  PlainFiles files;
  draws::History history(files, *options.history);
  history.take(draws::readHistory(*bytes));
  std::vector<stats::Digits> digits;
  for (const draws::HistoryDraw& d : history.between(text::dayText(*first), text::dayText(*last))) {
    if (const auto x = stats::digitsOf(d.number)) digits.push_back(*x);
  }
  std::string out;
  for (const stats::ValueStats& v : stats::valueTable(digits, *position, 0)) {
    out += stats::valueText(v.value, *position) + " " + std::to_string(v.count) + " " + std::to_string(v.current) +
           " " + std::to_string(v.longest) + "\n";
  }
  std::fwrite(out.data(), 1, out.size(), stdout);
  std::fflush(stdout);
  return 0;
}

int runTool(const std::vector<std::filesystem::path>& argv) {
  std::vector<std::string> args;
  args.reserve(argv.size());
  for (const auto& arg : argv) args.push_back(utf8Of(arg));
  for (const std::string& arg : args) {
    if (arg == "-h" || arg == "--help") {
      std::printf("%s\n", kUsage);
      return 0;
    }
  }
  if (args.empty()) return fail(std::string("no command\n") + kUsage);
  if (args[0] == "import" || args[0] == "export" || args[0] == "stats") {
    Options options;
    if (const auto problem = readOptions(args, options)) return fail(*problem + "\n" + kUsage);
    if (args[0] == "stats") return drawStats(options);
    return args[0] == "import" ? importDraws(options) : exportDraws(options);
  }
  if (args[0] != "fetch") return fail("unknown command " + args[0] + "\n" + kUsage);

  FetchArgs fetchArgs;
  for (std::size_t i = 1; i < args.size(); ++i) {
    const std::string& name = args[i];
    if (name != "--settings" && name != "--from" && name != "--to" && name != "--lottery" && name != "--history") {
      return fail("unknown option " + name + "\n" + kUsage);
    }
    if (i + 1 >= args.size()) return fail("missing value after " + name + "\n" + kUsage);
    ++i;
    if (name == "--settings") {
      fetchArgs.settings = argv[i];
    } else if (name == "--from") {
      fetchArgs.from = args[i];
    } else if (name == "--lottery") {
      fetchArgs.lottery = args[i];
    } else if (name == "--history") {
      fetchArgs.history = args[i];
    } else {
      fetchArgs.to = args[i];
    }
  }
  if (!fetchArgs.settings) return fail(std::string("--settings is needed\n") + kUsage);
  if (!fetchArgs.from || !fetchArgs.to) return fail(std::string("--from and --to are needed\n") + kUsage);
  return fetch(fetchArgs);
}

}  // namespace

#ifdef _WIN32
int wmain(int argc, wchar_t** argv) {
  // UTF-8 with "\n" line ends, as on Linux.
  if (GetFileType(GetStdHandle(STD_OUTPUT_HANDLE)) == FILE_TYPE_CHAR ||
      GetFileType(GetStdHandle(STD_ERROR_HANDLE)) == FILE_TYPE_CHAR) {
    SetConsoleOutputCP(CP_UTF8);
  }
  _setmode(_fileno(stdout), _O_BINARY);
  _setmode(_fileno(stderr), _O_BINARY);
  std::vector<std::filesystem::path> args(argv + 1, argv + argc);
  return runTool(args);
}
#else
int main(int argc, char** argv) {
  std::vector<std::filesystem::path> args(argv + 1, argv + argc);
  return runTool(args);
}
#endif
