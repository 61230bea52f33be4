#pragma once
// Copies of the plan file kept beside it, in the folder 计划区备份, one file
// a copy named by the moment it was made: 计划区-yyyymmdd-hhmmss.txt (a
// second copy within the same second gets "-2" and so on before ".txt").
// The newest kBackupsKept are kept. Each lottery's plan has copies of its
// own, told apart by the names' beginning (计划区_<名称>-… for a lottery
// other than the built-in one, see planBackupPrefixOf).
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/services.h"
#include "shell/lottery.h"

namespace zr::plan {

inline constexpr std::size_t kBackupsKept = 30;

struct PlanBackup {
  std::string name;  // the file's name in the folder (GBK)
  platform::LocalTime made;
  int serial = 1;  // the copy's number within its second
};

// The beginning of the built-in lottery's copies' names: 计划区-.
const std::string& builtInBackupPrefix();
// The beginning of the names of a lottery's plan copies in 计划区备份: 计划区-
// for the built-in one (as always), 计划区_<名称>- for any other.
std::string planBackupPrefixOf(const shell::Lottery& lottery);

// Reads a backup's file name, of the copies whose names begin with
// `prefix`; nothing for a name of any other file.
std::optional<PlanBackup> readBackupName(std::string_view name, std::string_view prefix);
std::optional<PlanBackup> readBackupName(std::string_view name);
// The moment as the backups' list shows it: yyyy-mm-dd hh:mm:ss.
std::string backupTimeText(const platform::LocalTime& made);

// The lines of `current` that `copy` does not hold (each line of the copy
// answers for one equal line; blank lines are not counted): how many, and
// the first of them.
struct LinesNotIn {
  long long count = 0;
  std::string first;
};
LinesNotIn linesNotIn(std::string_view current, std::string_view copy);

class PlanBackups {
 public:
  // prefix: the beginning of the copies' names.
  PlanBackups(platform::FileSystem& files, const platform::Clock& clock, std::string prefix = builtInBackupPrefix())
      : files_(files), clock_(clock), prefix_(std::move(prefix)) {}

  // The copies of another plan from now on (their names' beginning).
  void usePrefix(std::string prefix) { prefix_ = std::move(prefix); }
  const std::string& prefix() const { return prefix_; }

  // The backups in the folder, newest first.
  std::vector<PlanBackup> list();
  // A backup's text; nothing when it cannot be read.
  std::optional<std::string> read(const PlanBackup& backup);
  // Writes a copy of the text, named by the clock's moment, then removes the
  // oldest copies beyond kBackupsKept. The copy, when it was written.
  std::optional<PlanBackup> save(std::string_view text);

 private:
  platform::FileSystem& files_;
  const platform::Clock& clock_;
  std::string prefix_;
};

}  // namespace zr::plan
