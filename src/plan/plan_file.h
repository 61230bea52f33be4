#pragma once
// The plan file: the plan area's text kept on disk. Read into the area when
// the main window is created, written whole at every change of the area
// (gathered while it keeps changing), flushed at shut-down; a failed write
// is said once per streak of failures.
//
// Before it writes, the writer keeps a copy of what the file held (see
// PlanBackups) when that is the day's first change, or when the new text is
// less than half the old one: a select-all and Delete, or a paste over the
// plan. A copy that cannot be written is said once per streak and never
// keeps the plan from being written.
#include <mutex>
#include <optional>
#include <string>

#include "plan/plan_backups.h"
#include "platform/services.h"
#include "shell/paths.h"
#include "ui/form_model.h"

namespace zr::plan {

// Writes of the plan file are gathered: at most one in this period while
// the plan area keeps changing.
inline constexpr int kPlanWriteIntervalMs = 200;

// The plan file's writer. The first change after a quiet spell is written at
// once; changes during the following interval are written together when it
// ends, so typing costs at most one write per interval.
class PlanFile {
 public:
  // path: the plan file of the lottery played (D:\计划区.txt for the built-in
  // one); backupPrefix: the beginning of its copies' names.
  PlanFile(platform::Services& svc, ui::FormModel& form, std::string path = shell::planFilePath(),
           std::string backupPrefix = builtInBackupPrefix())
      : svc_(svc), form_(form), path_(std::move(path)), backups_(svc.files, svc.clock, std::move(backupPrefix)) {}
  PlanFile(const PlanFile&) = delete;
  PlanFile& operator=(const PlanFile&) = delete;

  // Installs the writer on the plan area's text changes.
  void install();

  // The plan area's text as the plan file holds it (up to its first zero
  // byte); empty when there is no file. A file that is there but cannot be
  // read (another program holds it) is kept: the writer puts its text in
  // front of the area's once it can be read, and writes nothing over it
  // until then.
  std::string load();

  // Writes the plan area to the plan file now if the file may not hold its
  // latest text. Any thread.
  void flush();

  // Puts a plan back in the area (UI thread): what the area holds now is
  // copied first, then the text goes in as the player's own change would.
  struct Restored {
    bool done = false;               // false: the copy could not be written, the area is as it was
    std::optional<PlanBackup> copy;  // the copy that holds the area's text before; none when it was empty
  };
  Restored restore(std::string text);

  PlanBackups& backups() { return backups_; }

  // Another lottery is played (UI thread): the area is written to the old
  // file, then shows the plan of the new one, which its changes and its
  // copies (named with backupPrefix) go to.
  void switchTo(std::string path, std::string backupPrefix = builtInBackupPrefix());

 private:
  struct Notices {
    bool planFailed = false;
    bool backupFailed = false;
  };
  Notices writeLocked();
  bool backupLocked(const std::string& text);
  void backupBeforeWriteLocked(const std::string& text, Notices& notices);
  void report(Notices notices);
  void onChanged();
  void onTick();

  platform::Services& svc_;
  ui::FormModel& form_;
  std::string path_;  // guarded by mutex_
  std::mutex mutex_;
  bool coolingDown_ = false;             // a write happened within the interval
  bool dirty_ = false;                   // a change came during the interval
  std::optional<std::string> fileText_;  // what the file holds, when known
  bool failing_ = false;                 // the last write failed and was reported
  bool held_ = false;                    // the file holds a plan that could not be read into the area
  PlanBackups backups_;
  std::optional<text::Date> lastBackupDay_;  // of the newest copy, once looked up
  std::optional<std::string> lastBackup_;    // the text of the last copy made by this writer
  std::optional<PlanBackup> lastCopy_;       // and that copy
  bool backupFailing_ = false;               // the last copy failed and was reported
};

}  // namespace zr::plan
