// zr_draws: the draws of a range of days from the results sources of a
// settings file, on the command line.
//
//   zr_draws fetch --settings FILE --from DAY --to DAY
//
// Asks the sources of the settings file's section 网络 day by day, the way
// the program's retrieval does, and prints one draw a line in draw order:
// the day, the period, the number and the name of the source that gave the
// day, in UTF-8. A day that no source gave is named on standard error.
// Exit code 0 when every day came, 1 when some did not, 2 with a message on
// standard error when the input is bad (a configured source that cannot be
// used, or a 代理 value that is not one, counts as bad input).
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

#include "draws/retrieval.h"
#include "draws/sources.h"
#include "shell/ini_file.h"
#include "shell/messages.h"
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

const char* const kUsage = "usage: zr_draws fetch --settings FILE --from DAY --to DAY";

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

struct FetchArgs {
  std::optional<std::filesystem::path> settings;
  std::optional<std::string> from, to;  // UTF-8
};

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
  const draws::NetworkSettings settings = draws::readNetworkSettings(ini);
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
  const draws::RetrievedDraws got =
      draws::retrieveDays(*http, draws::sourcesToAsk(settings), settings.proxy, days, localToday());

  bool everyDay = true;
  for (const draws::RetrievedDay& day : got.days) {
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
    }
    std::fwrite(lines.data(), 1, lines.size(), stdout);
  }
  std::fflush(stdout);
  return everyDay ? 0 : 1;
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
  if (args[0] != "fetch") return fail("unknown command " + args[0] + "\n" + kUsage);

  FetchArgs fetchArgs;
  for (std::size_t i = 1; i < args.size(); ++i) {
    const std::string& name = args[i];
    if (name != "--settings" && name != "--from" && name != "--to") {
      return fail("unknown option " + name + "\n" + kUsage);
    }
    if (i + 1 >= args.size()) return fail("missing value after " + name + "\n" + kUsage);
    ++i;
    if (name == "--settings") {
      fetchArgs.settings = argv[i];
    } else if (name == "--from") {
      fetchArgs.from = args[i];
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
