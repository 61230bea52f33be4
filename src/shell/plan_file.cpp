#include "shell/plan_file.h"

#include <utility>

#include "shell/app.h"
#include "shell/messages.h"
#include "shell/paths.h"

namespace zr::shell {

// Writes the plan area's current text unless the file holds it already.
// Called with the mutex held; returns whether a failure notice is due.
bool PlanFile::writeLocked() {
  std::string text = form_.text(mf::编辑框_计划区);
  if (fileText_ && *fileText_ == text) return false;
  if (held_) {
    // The plan the file held when the area was loaded is never written
    // over: once the file can be read, it goes in front of what the area
    // got since. Until then nothing is written.
    if (text.empty()) return false;
    if (auto old = svc_.files.readFile(planFilePath())) {
      held_ = false;
      text.insert(0, old->substr(0, old->find('\0')));
      form_.setText(mf::编辑框_计划区, text);
    } else if (svc_.files.exists(planFilePath())) {
      if (failing_) return false;
      failing_ = true;
      return true;
    } else {
      held_ = false;
    }
  }
  if (svc_.files.writeFileAtomic(planFilePath(), text)) {
    fileText_ = std::move(text);
    failing_ = false;
    return false;
  }
  fileText_.reset();
  if (failing_) return false;  // one notice per streak of failures
  failing_ = true;
  return true;
}

void PlanFile::reportFailure() { form_.setStatus(kNoticePart, msg::planNotSaved()); }

void PlanFile::onTick() {
  bool notify = false;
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
  if (notify) reportFailure();
}

void PlanFile::onChanged() {
  bool notify = false;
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
  if (notify) reportFailure();
}

std::string PlanFile::load() {
  auto bytes = svc_.files.readFile(planFilePath());
  if (!bytes) {
    if (svc_.files.exists(planFilePath())) {
      std::lock_guard lock(mutex_);
      held_ = true;
    }
    return {};
  }
  return bytes->substr(0, bytes->find('\0'));
}

void PlanFile::flush() {
  bool notify = false;
  {
    std::lock_guard lock(mutex_);
    dirty_ = false;
    notify = writeLocked();
  }
  if (notify) reportFailure();
}

void PlanFile::install() {
  form_.on(mf::编辑框_计划区, ui::Event::TextChanged, [this] { onChanged(); });
}

}  // namespace zr::shell
