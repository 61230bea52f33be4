#include "plan/plan_file.h"

#include <utility>

#include "shell/app.h"
#include "shell/messages.h"
#include "shell/paths.h"

namespace zr::plan {

// Writes the plan area's current text unless the file holds it already.
// Called with the mutex held; returns the notices due.
PlanFile::Notices PlanFile::writeLocked() {
  Notices notices;
  std::string text = form_.text(mf::编辑框_计划区);
  if (fileText_ && *fileText_ == text) return notices;
  if (held_) {
    // The plan the file held when the area was loaded is never written
    // over: once the file can be read, it goes in front of what the area
    // got since. Until then nothing is written.
    if (text.empty()) return notices;
    if (auto old = svc_.files.readFile(path_)) {
      held_ = false;
      text.insert(0, old->substr(0, old->find('\0')));
      form_.setText(mf::编辑框_计划区, text);
    } else if (svc_.files.exists(path_)) {
      if (failing_) return notices;
      failing_ = true;
      notices.planFailed = true;
      return notices;
    } else {
      held_ = false;
    }
  }
  backupBeforeWriteLocked(text, notices);
  if (svc_.files.writeFileAtomic(path_, text)) {
    fileText_ = std::move(text);
    failing_ = false;
    return notices;
  }
  fileText_.reset();
  if (failing_) return notices;  // one notice per streak of failures
  failing_ = true;
  notices.planFailed = true;
  return notices;
}

// Copies the text into a new backup unless the last copy holds it already.
// Called with the mutex held.
bool PlanFile::backupLocked(const std::string& text) {
  const text::Date today = svc_.clock.now().date;
  if (lastBackup_ && *lastBackup_ == text) {
    lastBackupDay_ = today;
    return true;
  }
  std::optional<PlanBackup> copy = backups_.save(text);
  if (!copy) return false;
  lastCopy_ = std::move(copy);
  lastBackup_ = text;
  lastBackupDay_ = today;
  backupFailing_ = false;
  return true;
}

// Before the file's text is replaced by `text`: a copy of it when this is
// the day's first change, or when the new text is less than half of it.
void PlanFile::backupBeforeWriteLocked(const std::string& text, Notices& notices) {
  std::optional<std::string> old = fileText_;
  if (!old) old = svc_.files.readFile(path_);
  if (!lastBackupDay_) {
    // The first look of the program's run: the day of the newest copy.
    const std::vector<PlanBackup> kept = backups_.list();
    lastBackupDay_ = kept.empty() ? text::Date{} : kept.front().made.date;
  }
  const text::Date today = svc_.clock.now().date;
  const bool firstOfDay = *lastBackupDay_ != today;
  if (!old || old->empty()) {
    // Nothing worth a copy: the day's first change has been made all the same.
    lastBackupDay_ = today;
    return;
  }
  const bool mostCut = text.size() * 2 < old->size();
  if (!firstOfDay && !mostCut) return;
  if (backupLocked(*old) || backupFailing_) return;
  backupFailing_ = true;  // one notice per streak of failures
  notices.backupFailed = true;
}

void PlanFile::report(Notices notices) {
  // A plan that was not saved matters more than its copy.
  if (notices.planFailed) {
    form_.setStatus(shell::kNoticePart, msg::planNotSaved());
  } else if (notices.backupFailed) {
    form_.setStatus(shell::kNoticePart, msg::planBackupFailed());
  }
}

void PlanFile::onTick() {
  Notices notify;
  {
    std::lock_guard lock(mutex_);
    if (dirty_) {
      dirty_ = false;
      notify = writeLocked();
    } else {
      coolingDown_ = false;
      svc_.ui.setTimer(this, 0, {});
    }
  }
  report(notify);
}

void PlanFile::onChanged() {
  Notices notify;
  {
    std::lock_guard lock(mutex_);
    if (coolingDown_) {
      dirty_ = true;
      return;
    }
    notify = writeLocked();
    coolingDown_ = true;
    svc_.ui.setTimer(this, kPlanWriteIntervalMs, [this] { onTick(); });
  }
  report(notify);
}

std::string PlanFile::load() {
  auto bytes = svc_.files.readFile(path_);
  if (!bytes) {
    if (svc_.files.exists(path_)) {
      std::lock_guard lock(mutex_);
      held_ = true;
    }
    return {};
  }
  return bytes->substr(0, bytes->find('\0'));
}

void PlanFile::flush() {
  Notices notify;
  {
    std::lock_guard lock(mutex_);
    dirty_ = false;
    notify = writeLocked();
  }
  report(notify);
}

PlanFile::Restored PlanFile::restore(std::string text) {
  Restored restored;
  {
    std::lock_guard lock(mutex_);
    const std::string current = form_.text(mf::编辑框_计划区);
    if (!current.empty()) {
      if (!backupLocked(current)) return restored;
      restored.copy = lastCopy_;
    }
  }
  form_.setText(mf::编辑框_计划区, std::move(text));
  restored.done = true;
  return restored;
}

void PlanFile::install() {
  form_.on(mf::编辑框_计划区, ui::Event::TextChanged, [this] { onChanged(); });
}

void PlanFile::switchTo(std::string path, std::string backupPrefix) {
  // The old file gets the area's last changes; an empty area makes no file.
  if (!form_.text(mf::编辑框_计划区).empty() || svc_.files.exists(path_)) flush();
  {
    std::lock_guard lock(mutex_);
    if (path == path_) return;
    path_ = std::move(path);
    fileText_.reset();
    held_ = false;
    failing_ = false;
    // The new plan's copies: their day is looked up again at its first change.
    backups_.usePrefix(std::move(backupPrefix));
    lastBackupDay_.reset();
    lastBackup_.reset();
    lastCopy_.reset();
    backupFailing_ = false;
  }
  std::string text = load();
  {
    // What the new file holds needs no write.
    std::lock_guard lock(mutex_);
    if (!held_) fileText_ = text;
  }
  form_.setText(mf::编辑框_计划区, text);
}

}  // namespace zr::plan
