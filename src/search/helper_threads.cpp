#include "search/helper_threads.h"

#include <algorithm>
#include <chrono>
#include <system_error>
#include <thread>

namespace zr::search {

HelperThreads& HelperThreads::shared() {
  // Never destroyed: its threads wait for tasks until the process ends.
  static HelperThreads* const pool = new HelperThreads;
  return *pool;
}

namespace {

// The pool's lock is held for a few instructions at a time, by threads that
// are running: wait for it awake. Asleep on it, a core would idle, and under
// a hypervisor an idle core takes tens of microseconds to wake.
void lockAwake(std::unique_lock<std::mutex>& lock) {
  while (!lock.try_lock()) std::this_thread::yield();
}

}  // namespace

HelperThreads::Task* HelperThreads::claimLocked() {
  if (offered_.empty()) return nullptr;
  Task* task = offered_.front();
  if (--task->unclaimed == 0) offered_.pop_front();
  places_.fetch_sub(1, std::memory_order_relaxed);
  task->running.fetch_add(1, std::memory_order_relaxed);
  return task;
}

void HelperThreads::runTogether(int helpers, const std::function<void()>& work) {
  if (helpers <= 0) {
    work();
    return;
  }
  Task task;
  task.work = &work;
  {
    std::unique_lock lock(mutex_, std::defer_lock);
    lockAwake(lock);
    task.unclaimed = helpers;
    offered_.push_back(&task);
    places_.fetch_add(helpers, std::memory_order_relaxed);
    // The helpers that wait take the places first; a thread is started for
    // each place they cannot take.
    for (int missing = places_.load(std::memory_order_relaxed) - waiting_; missing > 0; --missing) {
      try {
        std::thread([this] { helperLoop(); }).detach();
        ++waiting_;
      } catch (const std::system_error&) {
        break;  // fewer helpers
      }
    }
    wake_.notify_all();
  }
  // The task lives on this thread's stack: the helpers are done with it
  // before this returns, also when the work throws.
  struct Finish {
    HelperThreads& pool;
    Task& task;
    ~Finish() { pool.finish(task); }
  } finish{*this, task};
  work();
}

void HelperThreads::finish(Task& task) {
  std::unique_lock lock(mutex_, std::defer_lock);
  lockAwake(lock);
  // The task is done: the places not taken are called off.
  if (task.unclaimed > 0) {
    places_.fetch_sub(task.unclaimed, std::memory_order_relaxed);
    task.unclaimed = 0;
    offered_.erase(std::find(offered_.begin(), offered_.end(), &task));
  }
  // A helper in the work ends it within an attempt: spin a moment first.
  if (task.running.load(std::memory_order_relaxed) > 0) {
    lock.unlock();
    for (int i = 0; i < 256 && task.running.load(std::memory_order_acquire) > 0; ++i) std::this_thread::yield();
    lock.lock();
    ended_.wait(lock, [&task] { return task.running.load(std::memory_order_relaxed) == 0; });
  }
}

void HelperThreads::helperLoop() {
  using Clock = std::chrono::steady_clock;
  std::unique_lock lock(mutex_);
  for (;;) {
    Task* task = claimLocked();
    if (!task) {
      // Spin a while for the next task, then sleep until one is offered.
      lock.unlock();
      const auto until = Clock::now() + std::chrono::milliseconds(kSpinMilliseconds);
      bool offered = true;
      // Yielding, not pausing: under a hypervisor a pausing loop is taken
      // for a lock holder's wait and slows the other cores' work.
      for (int i = 1; places_.load(std::memory_order_relaxed) == 0; ++i) {
        if (i % 64 == 0 && Clock::now() >= until) {
          offered = false;
          break;
        }
        std::this_thread::yield();
      }
      if (!offered) {
        lock.lock();
        wake_.wait(lock, [this] { return !offered_.empty(); });
        continue;
      }
      lockAwake(lock);  // the caller may still hold it as it offers
      continue;  // another helper may have taken the place first
    }
    --waiting_;
    lock.unlock();
    (*task->work)();
    lockAwake(lock);
    ++waiting_;
    // The caller may return the moment the count falls to 0: nothing of the
    // task is touched after.
    if (task->running.fetch_sub(1, std::memory_order_acq_rel) == 1) ended_.notify_all();
  }
}

}  // namespace zr::search
