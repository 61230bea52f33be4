#include "shell/app.h"

#include <chrono>
#include <thread>

namespace zr::shell {

bool Workers::start(Job job, std::function<void()> routine) {
  HandleSlot& slot = slots_[static_cast<std::size_t>(job)];
  std::uint64_t handle;
  {
    // The slot takes the new handle before the thread runs, so the close
    // after the routine always closes its own handle or a newer one.
    std::lock_guard lock(mutex_);
    handle = nextHandle_++;
    ++running_;
    slot.handle = handle;
    slot.closed = false;
  }
  try {
    std::thread([this, &slot, routine = std::move(routine)] {
      routine();
      std::lock_guard lock(mutex_);
      slot.closed = true;
      if (--running_ == 0) idle_.notify_all();
    }).detach();
  } catch (const std::system_error&) {
    std::lock_guard lock(mutex_);
    --running_;
    if (slot.handle == handle) slot.handle = 0;
    return false;
  }
  return true;
}

HandleSlot Workers::slot(Job job) const {
  std::lock_guard lock(mutex_);
  return slots_[static_cast<std::size_t>(job)];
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
