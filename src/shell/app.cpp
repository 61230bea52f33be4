#include "shell/app.h"

#include <chrono>
#include <thread>

namespace zr::shell {

bool Workers::start(HandleSlot& slot, std::function<void()> routine) {
  std::uint64_t handle;
  {
    std::lock_guard lock(mutex_);
    handle = nextHandle_++;
    ++running_;
  }
  {
    // The slot takes the new handle before the thread runs, so the close
    // after the routine always closes its own handle or a newer one.
    std::lock_guard lock(state_.mutex);
    slot.handle = handle;
    slot.closed = false;
  }
  try {
    std::thread([this, &slot, routine = std::move(routine)] {
      routine();
      {
        std::lock_guard stateLock(state_.mutex);
        slot.closed = true;
      }
      std::lock_guard lock(mutex_);
      if (--running_ == 0) idle_.notify_all();
    }).detach();
  } catch (const std::system_error&) {
    std::lock_guard lock(mutex_);
    --running_;
    std::lock_guard stateLock(state_.mutex);
    if (slot.handle == handle) slot.handle = 0;
    return false;
  }
  return true;
}

int Workers::running() const {
  std::lock_guard lock(mutex_);
  return running_;
}

bool Workers::waitIdle(int timeoutMs) const {
  std::unique_lock lock(mutex_);
  return idle_.wait_for(lock, std::chrono::milliseconds(timeoutMs), [this] { return running_ == 0; });
}

App::App(platform::Services& services)
    : svc(services), mainForm(std::make_shared<ui::FormModel>(ui::mainFormDef(), services.ui)) {}

App::~App() = default;

}  // namespace zr::shell
