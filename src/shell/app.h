#pragma once
// What every subsystem stands on: the services, the main form's model, the
// state that the searches and the plan share, the workers and the start-up
// hooks. Each subsystem that keeps state of its own is an object made by the
// wiring (app/wiring), which hands it the parts of the App it uses.
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "platform/services.h"
#include "ui/form_model.h"
#include "ui/forms.h"

namespace zr::shell {

// A worker's handle slot: which worker was last started into it.
struct HandleSlot {
  std::uint64_t handle = 0;  // 0: none yet
  bool closed = false;
};

// Process-wide state of several subsystems. Guard every access with `mutex`.
struct SharedState {
  std::mutex mutex;
  HandleSlot retrievalWorkerHandle, monitorWorkerHandle, lastThreeWorkerHandle, lastTwoWorkerHandle, jointWorkerHandle;
  HandleSlot sourceTestWorkerHandle;  // the results sources window's test
  HandleSlot importWorkerHandle;      // the 导入开奖 window's import
  std::vector<std::string> foundLastThreeSets, foundLastTwoSets, jointResults;
  std::string lastThreeResultText, lastTwoResultText;
  long long lastThreeAttemptCount = 0, lastTwoAttemptCount = 0;
};

// Where later subsystems plug into start-up and shut-down.
struct Hooks {
  std::function<void()> attachSkin;        // first step of main window creation
  std::function<void()> detachSkin;        // first step of shut-down
  std::function<void()> retrievalRoutine;  // the first retrieval worker (refreshDrawList)
  std::function<void()> beforeExit;        // flushes pending writes before the process ends
  std::function<std::string()> planText;   // the plan area's text at start-up (the plan file)
  // A notice said once the start-up retrieval has said how it went (none when empty).
  std::function<std::string()> startupNotice;
};

// Threads that run one routine each. Workers are never joined by the program;
// tests can wait until none runs.
class Workers {
 public:
  // The slots live in state and are guarded by its mutex.
  explicit Workers(SharedState& state) : state_(state) {}

  // Starts a thread running routine and stores its handle in slot. When the
  // routine returns, the handle held in the slot (its own or a newer one) is
  // closed. Returns false when no thread could be started.
  bool start(HandleSlot& slot, std::function<void()> routine);
  int running() const;
  // Waits until no worker runs; false on time-out. For tests.
  bool waitIdle(int timeoutMs) const;

 private:
  SharedState& state_;
  mutable std::mutex mutex_;
  mutable std::condition_variable idle_;
  int running_ = 0;
  std::uint64_t nextHandle_ = 1;
};

class App {
 public:
  explicit App(platform::Services& services);
  ~App();
  App(const App&) = delete;
  App& operator=(const App&) = delete;

  platform::Services& svc;
  std::shared_ptr<ui::FormModel> mainForm;  // the main window's model
  ui::FormModel& main() { return *mainForm; }
  SharedState state;
  Workers workers{state};
  Hooks hooks;
};

// Status bar parts.
inline constexpr int kNoticePart = 0;
inline constexpr int kSearchPart = 1;

// Main window: installs the shell's handlers (creation, shut-down) on the
// main form; open() of the form then runs the creation steps.
void installShell(App& app);

}  // namespace zr::shell
