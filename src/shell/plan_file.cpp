#include "shell/plan_file.h"

#include <mutex>
#include <optional>
#include <string>
#include <utility>

#include "shell/messages.h"
#include "shell/paths.h"

namespace zr::shell {
namespace {

// The plan file's writer. The first change after a quiet spell is written at
// once; changes during the following interval are written together when it
// ends, so typing costs at most one write per interval.
struct PlanFileWriter {
  std::mutex mutex;
  bool coolingDown = false;             // a write happened within the interval
  bool dirty = false;                   // a change came during the interval
  std::optional<std::string> fileText;  // what the file holds, when known
  bool failing = false;                 // the last write failed and was reported
  bool held = false;                    // the file holds a plan that could not be read into the area
};

// Writes the plan area's current text unless the file holds it already.
// Called with the writer's mutex held; returns whether a failure notice is due.
bool writeLocked(App& app, PlanFileWriter& w) {
  std::string text = app.main().text(mf::编辑框_计划区);
  if (w.fileText && *w.fileText == text) return false;
  if (w.held) {
    // The plan the file held when the area was loaded is never written
    // over: once the file can be read, it goes in front of what the area
    // got since. Until then nothing is written.
    if (text.empty()) return false;
    if (auto old = app.svc.files.readFile(planFilePath())) {
      w.held = false;
      text.insert(0, old->substr(0, old->find('\0')));
      app.main().setText(mf::编辑框_计划区, text);
    } else if (app.svc.files.exists(planFilePath())) {
      if (w.failing) return false;
      w.failing = true;
      return true;
    } else {
      w.held = false;
    }
  }
  if (app.svc.files.writeFileAtomic(planFilePath(), text)) {
    w.fileText = std::move(text);
    w.failing = false;
    return false;
  }
  w.fileText.reset();
  if (w.failing) return false;  // one notice per streak of failures
  w.failing = true;
  return true;
}

void reportFailure(App& app) { setStatus(app, kNoticePart, msg::planNotSaved()); }

void onPlanTick(App& app) {
  PlanFileWriter& w = app.ext<PlanFileWriter>();
  bool notify = false;
  {
    std::lock_guard lock(w.mutex);
    if (w.dirty) {
      w.dirty = false;
      notify = writeLocked(app, w);
    } else {
      w.coolingDown = false;
      app.svc.ui.setTimer(&w, 0, {});
    }
  }
  if (notify) reportFailure(app);
}

void onPlanChanged(App& app) {
  PlanFileWriter& w = app.ext<PlanFileWriter>();
  bool notify = false;
  {
    std::lock_guard lock(w.mutex);
    if (w.coolingDown) {
      w.dirty = true;
      return;
    }
    notify = writeLocked(app, w);
    w.coolingDown = true;
    app.svc.ui.setTimer(&w, kPlanWriteIntervalMs, [&app] { onPlanTick(app); });
  }
  if (notify) reportFailure(app);
}

}  // namespace

std::string loadPlanFile(App& app) {
  auto bytes = app.svc.files.readFile(planFilePath());
  if (!bytes) {
    if (app.svc.files.exists(planFilePath())) {
      PlanFileWriter& w = app.ext<PlanFileWriter>();
      std::lock_guard lock(w.mutex);
      w.held = true;
    }
    return {};
  }
  return bytes->substr(0, bytes->find('\0'));
}

void flushPlanFile(App& app) {
  PlanFileWriter& w = app.ext<PlanFileWriter>();
  bool notify = false;
  {
    std::lock_guard lock(w.mutex);
    w.dirty = false;
    notify = writeLocked(app, w);
  }
  if (notify) reportFailure(app);
}

void installPlanFile(App& app) {
  app.main().on(mf::编辑框_计划区, ui::Event::TextChanged, [&app] { onPlanChanged(app); });
  app.hooks.beforeExit = [&app, earlier = std::move(app.hooks.beforeExit)] {
    if (earlier) earlier();
    flushPlanFile(app);
  };
}

}  // namespace zr::shell
