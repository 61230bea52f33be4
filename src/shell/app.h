#pragma once
// What every subsystem stands on: the services, the main form's model, the
// workers and the start-up hooks. Each subsystem that keeps state of its own is an object made by the
// wiring (app/wiring), which hands it the parts of the App it uses.
#include <array>
#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>

#include "platform/services.h"
#include "ui/form_model.h"
#include "ui/forms.h"

namespace zr::shell {

// The workers the program starts, each kind into a slot of its own.
enum class Job {
  Retrieval,  // the draw list's refreshes
  Monitor,    // the checks for a new draw
  LastThree,  // the searches, one slot a kind
  LastTwo,
  Joint,
  SourceTest,  // the results sources window's test
  Import,      // the 导入开奖 window's import
};
inline constexpr std::size_t kJobs = 7;

// A worker's handle slot: which worker was last started into it.
struct HandleSlot {
  std::uint64_t handle = 0;  // 0: none yet
  bool closed = false;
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
  Workers() = default;
  Workers(const Workers&) = delete;
  Workers& operator=(const Workers&) = delete;

  // Starts a thread running routine and stores its handle in the job's slot.
  // When the routine returns, the handle held in the slot (its own or a newer
  // one) is closed. Returns false when no thread could be started.
  bool start(Job job, std::function<void()> routine);
  // The job's slot as it is now.
  HandleSlot slot(Job job) const;
  int running() const;
  // Waits until no worker runs; false on time-out. For tests.
  bool waitIdle(int timeoutMs) const;

 private:
  mutable std::mutex mutex_;
  mutable std::condition_variable idle_;
  int running_ = 0;
  std::uint64_t nextHandle_ = 1;
  std::array<HandleSlot, kJobs> slots_{};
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
  Workers workers;
  Hooks hooks;
};

// Status bar parts.
inline constexpr int kNoticePart = 0;
inline constexpr int kSearchPart = 1;
inline constexpr int kSchemePart = 2;   // the current 方案
inline constexpr int kLotteryPart = 3;  // the lottery played

// Main window: installs the shell's handlers (creation, shut-down) on the
// main form; open() of the form then runs the creation steps.
void installShell(App& app);

}  // namespace zr::shell
