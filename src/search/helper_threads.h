#pragma once
// Threads that help the searches, kept from one search to the next. A search
// of strong limits ends in a fraction of a millisecond, less than starting
// and ending a thread for it takes; so a helper that ends its part waits for
// the next one, spinning a while (the next search often follows at once: the
// joint search's second mode, a player's search after the one just ended)
// and then asleep.
#include <atomic>
#include <condition_variable>
#include <cstddef>
#include <deque>
#include <functional>
#include <mutex>

namespace zr::search {

class HelperThreads {
 public:
  // The helpers of every search of the process.
  static HelperThreads& shared();

  // Runs work on the calling thread and, beside it, on up to `helpers`
  // threads of the pool (more are started while too few wait), and returns
  // once the caller's run and every helper's run begun have ended. The
  // caller's run ends only when the task is done: helpers that have not
  // begun by then are called off. A helper the system cannot start leaves
  // the work to fewer threads.
  void runTogether(int helpers, const std::function<void()>& work);

  // How long a helper spins for the next task before it sleeps.
  static constexpr int kSpinMilliseconds = 50;

  HelperThreads() = default;
  HelperThreads(const HelperThreads&) = delete;
  HelperThreads& operator=(const HelperThreads&) = delete;

 private:
  struct Task {
    const std::function<void()>* work = nullptr;
    int unclaimed = 0;  // helper places not yet taken
    std::atomic<int> running{0};  // helpers in the work
  };

  void helperLoop();
  // Calls off the task's places not taken and waits for its helpers' runs.
  void finish(Task& task);
  // With mutex_ held: a place of the oldest task that has one, or none.
  Task* claimLocked();

  std::mutex mutex_;
  std::condition_variable wake_;   // a task was offered
  std::condition_variable ended_;  // a helper's run ended
  std::deque<Task*> offered_;      // tasks with places not yet taken
  int waiting_ = 0;                // helpers between tasks
  // Places not yet taken, of all tasks: changed with mutex_ held, read
  // without it by the spinning helpers.
  std::atomic<int> places_{0};
};

}  // namespace zr::search
