#include "search/helper_threads.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <stdexcept>
#include <thread>
#include <vector>

namespace zr::search {
namespace {

using Clock = std::chrono::steady_clock;

// Waits until `count` runs have entered, or the time is up: true when they
// all met, which only runs on as many threads at once can do.
bool meet(std::atomic<int>& entered, int count) {
  entered.fetch_add(1);
  const auto until = Clock::now() + std::chrono::seconds(10);
  while (entered.load() < count) {
    if (Clock::now() > until) return false;
    std::this_thread::yield();
  }
  return true;
}

// The caller and its helpers run at once, and the call returns only after
// every run begun has ended; the same pool serves the next task, and a task
// larger than the helpers waiting starts more of them.
TEST(HelperThreads, RunsTogetherAndReturnsAfterEveryRun) {
  HelperThreads& pool = HelperThreads::shared();
  for (int helpers : {1, 3, 1, 0, 2}) {
    std::atomic<int> entered{0}, met{0}, ended{0};
    pool.runTogether(helpers, [&] {
      if (meet(entered, helpers + 1)) met.fetch_add(1);
      std::this_thread::sleep_for(std::chrono::milliseconds(5));
      ended.fetch_add(1);
    });
    EXPECT_EQ(met.load(), helpers + 1) << helpers << " helpers";
    EXPECT_EQ(ended.load(), helpers + 1) << helpers << " helpers";
  }
}

// A helper place not taken by the time the caller's run ends is called
// off: the caller's run ends the task.
TEST(HelperThreads, PlacesNotTakenAreCalledOff) {
  HelperThreads& pool = HelperThreads::shared();
  std::atomic<int> runs{0};
  std::atomic<bool> over{false};
  for (int round = 0; round < 200; ++round) {
    over = false;
    runs = 0;
    pool.runTogether(2, [&] {
      runs.fetch_add(1);
      over = true;
    });
    const int after = runs.load();
    EXPECT_GE(after, 1);
    EXPECT_LE(after, 3);
    // Nothing of the task runs once the call has returned.
    std::this_thread::sleep_for(std::chrono::microseconds(50));
    EXPECT_EQ(runs.load(), after);
  }
}

// Searches of several kinds run at once, each with helpers of its own.
TEST(HelperThreads, CallersAtOnceEachGetTheirHelpers) {
  HelperThreads& pool = HelperThreads::shared();
  constexpr int kCallers = 3;
  std::atomic<int> metAll{0};
  std::vector<std::thread> callers;
  for (int c = 0; c < kCallers; ++c) {
    callers.emplace_back([&] {
      for (int round = 0; round < 20; ++round) {
        std::atomic<int> entered{0}, met{0};
        pool.runTogether(1, [&] {
          if (meet(entered, 2)) met.fetch_add(1);
        });
        if (met.load() == 2) metAll.fetch_add(1);
      }
    });
  }
  for (std::thread& t : callers) t.join();
  EXPECT_EQ(metAll.load(), kCallers * 20);
}

// A run that throws on the calling thread still waits for the helpers, and
// the pool goes on serving.
TEST(HelperThreads, ThrowingCallerWaitsForItsHelpers) {
  HelperThreads& pool = HelperThreads::shared();
  std::atomic<int> entered{0}, ended{0};
  const std::thread::id caller = std::this_thread::get_id();
  EXPECT_THROW(pool.runTogether(1,
                                [&] {
                                  meet(entered, 2);
                                  if (std::this_thread::get_id() == caller) throw std::runtime_error("caller");
                                  std::this_thread::sleep_for(std::chrono::milliseconds(20));
                                  ended.fetch_add(1);
                                }),
               std::runtime_error);
  EXPECT_EQ(ended.load(), 1);
  std::atomic<int> again{0};
  pool.runTogether(1, [&] { again.fetch_add(1); });
  EXPECT_GE(again.load(), 1);
}

}  // namespace
}  // namespace zr::search
