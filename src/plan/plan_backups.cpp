/*
 * Names, lists, reads and writes the plan's timed copies in the backup folder. A name is the
 * prefix, yyyymmdd-hhmmss, an optional "-serial" for a later copy within the same second, then
 * ".txt". readBackupName parses exactly that shape back, so list keeps only this prefix's copies
 * and sorts them newest first. save takes the first free serial, writes the copy, relists, and
 * removes all copies past kBackupsKept. linesNotIn compares a copy with the current text as
 * counted sets of non-blank lines.
 */
#include "plan/plan_backups.h"

#include <algorithm>
#include <cstdio>
#include <map>
#include <tuple>

#include "shell/paths.h"
#include "text/gbk.h"

namespace zr::plan {

namespace {

constexpr std::string_view kNameEnd = ".txt";

// Reads n digits at `at`, moving past them.
std::optional<int> digits(std::string_view text, std::size_t& at, std::size_t n) {
  // Fails without moving `at` when fewer than n characters remain; it also fails on any character
  // that is not an ASCII digit. n is at most 4 here, so the value cannot overflow.
  if (at + n > text.size()) return std::nullopt;
  int value = 0;
  for (std::size_t i = 0; i < n; ++i) {
    const char c = text[at + i];
    if (c < '0' || c > '9') return std::nullopt;
    value = value * 10 + (c - '0');
  }
  at += n;
  return value;
}

std::string backupName(std::string_view prefix, const platform::LocalTime& t, int serial) {
  char stamp[32];
  std::snprintf(stamp, sizeof stamp, "%04d%02d%02d-%02d%02d%02d", t.date.year, t.date.month, t.date.day, t.hour,
                t.minute, t.second);
  std::string name = std::string(prefix) + stamp;
  // Serial 1 gets no suffix, so a second's first copy has the plain name; serial 3 ends in
  // "-3.txt".
  if (serial > 1) name += "-" + std::to_string(serial);
  return name + std::string(kNameEnd);
}

auto order(const PlanBackup& b) {
  const platform::LocalTime& t = b.made;
  // Tuples compare field by field: by moment first, then by serial. A same-second "-2" copy
  // therefore ranks newer than the plain one.
  return std::tuple(t.date.year, t.date.month, t.date.day, t.hour, t.minute, t.second, b.serial);
}

}  // namespace

const std::string& builtInBackupPrefix() { return GBK("计划区-"); }

std::string planBackupPrefixOf(const shell::Lottery& lottery) {
  if (lottery.builtIn) return builtInBackupPrefix();
  return GBK("计划区_") + lottery.name + "-";
}

std::optional<PlanBackup> readBackupName(std::string_view name) { return readBackupName(name, builtInBackupPrefix()); }

std::optional<PlanBackup> readBackupName(std::string_view name, std::string_view prefix) {
  if (!name.starts_with(prefix) || !name.ends_with(kNameEnd)) return std::nullopt;
  std::size_t at = prefix.size();
  PlanBackup backup{std::string(name), {}, 1};
  platform::LocalTime& t = backup.made;
  auto year = digits(name, at, 4), month = digits(name, at, 2), day = digits(name, at, 2);
  if (!year || !month || !day || at >= name.size() || name[at++] != '-') return std::nullopt;
  auto hour = digits(name, at, 2), minute = digits(name, at, 2), second = digits(name, at, 2);
  if (!hour || !minute || !second) return std::nullopt;
  t = {{*year, *month, *day}, *hour, *minute, *second};
  // What lies between the seconds and ".txt" is either empty or "-" followed by one to three
  // digits.
  const std::string_view rest = name.substr(at, name.size() - kNameEnd.size() - at);
  if (!rest.empty()) {
    if (rest.size() < 2 || rest.size() > 4 || rest[0] != '-') return std::nullopt;
    std::size_t from = 1;
    auto serial = digits(rest, from, rest.size() - 1);
    // save never writes serial 1 as a suffix, so "-1" (and "-0") are refused.
    if (!serial || *serial < 2) return std::nullopt;
    backup.serial = *serial;
  }
  // The fields are range-checked only after parsing. The day is not checked against its month, and
  // a second of 60 is accepted.
  if (t.date.month < 1 || t.date.month > 12 || t.date.day < 1 || t.date.day > 31 || t.hour > 23 || t.minute > 59 ||
      t.second > 60) {
    return std::nullopt;
  }
  return backup;
}

std::string backupTimeText(const platform::LocalTime& made) {
  char text[32];
  std::snprintf(text, sizeof text, "%04d-%02d-%02d %02d:%02d:%02d", made.date.year, made.date.month, made.date.day,
                made.hour, made.minute, made.second);
  return text;
}

LinesNotIn linesNotIn(std::string_view current, std::string_view copy) {
  // A line ends at LF; a CR before it is not part of it.
  const auto eachLine = [](std::string_view text, auto&& take) {
    std::size_t at = 0;
    while (at < text.size()) {
      std::size_t end = text.find('\n', at);
      if (end == std::string_view::npos) end = text.size();
      std::string_view line = text.substr(at, end - at);
      if (line.ends_with('\r')) line.remove_suffix(1);
      // Lines of only blanks and tabs are skipped, so they are never counted as missing.
      if (line.find_first_not_of(" \t") != std::string_view::npos) take(line);
      at = end + 1;
    }
  };
  // Each line of the copy is counted, and each equal current line uses up one count. Example: a
  // line twice in current and once in the copy gives count 1. The keys point into `copy`, which
  // outlives the map.
  std::map<std::string_view, long long> held;
  eachLine(copy, [&held](std::string_view line) { ++held[line]; });
  LinesNotIn missing;
  eachLine(current, [&](std::string_view line) {
    if (auto it = held.find(line); it != held.end() && it->second > 0) {
      --it->second;
      return;
    }
    if (missing.count++ == 0) missing.first = line;
  });
  return missing;
}

std::vector<PlanBackup> PlanBackups::list() {
  std::vector<PlanBackup> backups;
  for (const std::string& name : files_.listFiles(shell::planBackupFolder())) {
    if (auto backup = readBackupName(name, prefix_)) backups.push_back(std::move(*backup));
  }
  std::sort(backups.begin(), backups.end(),
            [](const PlanBackup& a, const PlanBackup& b) { return order(a) > order(b); });
  return backups;
}

std::optional<std::string> PlanBackups::read(const PlanBackup& backup) {
  return files_.readFile(shell::planBackupFolder() + backup.name);
}

std::optional<PlanBackup> PlanBackups::save(std::string_view text) {
  const std::string& folder = shell::planBackupFolder();
  if (!files_.makeFolder(folder)) return std::nullopt;
  const platform::LocalTime now = clock_.now();
  // Never over an older copy of the same second.
  int serial = 1;
  while (serial < 1000 && files_.exists(folder + backupName(prefix_, now, serial))) ++serial;
  if (serial == 1000 || !files_.writeFileAtomic(folder + backupName(prefix_, now, serial), text)) return std::nullopt;
  // The relisting includes the new copy. Because the list is newest first, the indexes from
  // kBackupsKept onward are the oldest copies, and failed removals are ignored.
  std::vector<PlanBackup> backups = list();
  for (std::size_t i = kBackupsKept; i < backups.size(); ++i) files_.removeFile(folder + backups[i].name);
  return PlanBackup{backupName(prefix_, now, serial), now, serial};
}

}  // namespace zr::plan
