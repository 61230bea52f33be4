/*
 * Tests what installShell sets up on the headless main window: the automatic-draw timer taken from
 * the interval box, the order of the creation hooks, and the hook order and exit code on close. A
 * last death test ends a real process while a worker is still running. Each test builds its own
 * Headless, installs the shell, opens the main window and runs the loop until idle before it
 * checks anything.
 */
#include "shell/startup.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <thread>

#include "support/headless.h"
#include "text/gbk.h"

namespace zr::shell {
namespace {

using testing::Headless;
using testing::HeadlessOptions;

TEST(PollTimer, IsArmedFromTheIntervalBox) {
  struct Case {
    const char* interval;
    bool automatic;
    int period;
  } cases[] = {
      {"30", true, 30000}, {"abc", true, 0},           {"0", true, 0},  {"", true, 0},
      {"5", true, 5000},   {"999999", true, 86400000}, {"-3", true, 0}, {"30", false, 0},
  };
  for (const auto& c : cases) {
    Headless h;
    installShell(h.app);
    h.main().setText(mf::编辑框_自动开奖时间, c.interval);
    if (!c.automatic) h.main().setChecked(mf::单选框_手动开奖, true);
    h.main().open();
    ASSERT_TRUE(h.runUntilIdle());
    EXPECT_EQ(h.main().timerPeriod(mf::时钟_自动开奖), c.period) << c.interval << " automatic=" << c.automatic;
    EXPECT_TRUE(h.main().checked(mf::单选框_自动开奖) == c.automatic);
  }
}

TEST(PollTimer, TicksEveryThirtySecondsByDefault) {
  Headless h;
  installShell(h.app);
  int ticks = 0;
  h.main().on(mf::时钟_自动开奖, ui::Event::TimerTick, [&] { ++ticks; });
  h.main().open();
  ASSERT_TRUE(h.runUntilIdle());
  // Nothing ticks at 29999 ms and the first tick comes at 30000; 60000 ms more bring two more
  // ticks, 3 in all.
  ASSERT_TRUE(h.advance(29999));
  EXPECT_EQ(ticks, 0);
  ASSERT_TRUE(h.advance(1));
  EXPECT_EQ(ticks, 1);
  ASSERT_TRUE(h.advance(60000));
  EXPECT_EQ(ticks, 3);
}

TEST(Creation, RunsItsStepsInOrder) {
  Headless h;
  std::vector<std::string> steps;
  // A mutex guards steps because the retrieval routine runs in the Job::Retrieval worker, not on
  // the test's thread.
  std::mutex mutex;
  auto note = [&](std::string s) {
    std::lock_guard lock(mutex);
    steps.push_back(std::move(s));
  };
  h.app.hooks.attachSkin = [&] { note("skin:" + h.main().text(mf::编辑框_日期_左)); };
  h.app.hooks.retrievalRoutine = [&] { note("retrieval"); };
  installShell(h.app);
  h.main().open();
  ASSERT_TRUE(h.runUntilIdle());
  ASSERT_EQ(steps.size(), 2u);
  // The skin hook still sees 2014-03-03 in the left date box, so it runs before the dates are set.
  EXPECT_EQ(steps[0], "skin:2014-03-03");  // before the dates are set
  EXPECT_EQ(steps[1], "retrieval");
  EXPECT_NE(h.app.workers.slot(Job::Retrieval).handle, 0u);
  EXPECT_TRUE(h.app.workers.slot(Job::Retrieval).closed);
}

TEST(ShutDown, DetachesFlushesAndExitsWithZero) {
  Headless h;
  std::vector<std::string> steps;
  h.app.hooks.detachSkin = [&] { steps.push_back("detach"); };
  h.app.hooks.beforeExit = [&] { steps.push_back("flush"); };
  installShell(h.app);
  h.main().open();
  ASSERT_TRUE(h.runUntilIdle());
  h.main().close();
  ASSERT_TRUE(h.process.waitForExit(5000));
  EXPECT_EQ(h.process.exitCode(), 0);
  // The skin is detached before the flush, and the process exits exactly once, with code 0.
  EXPECT_EQ(h.process.exitCount(), 1);
  EXPECT_EQ(steps, (std::vector<std::string>{"detach", "flush"}));
}

// The real process ends at once with code 0, whatever a worker is doing.
struct ExitingProcess : platform::ProcessControl {
  void exitNow(int code) override { std::_Exit(code); }
  void lowerThreadPriority() override {}
};

[[noreturn]] void closeWhileAWorkerRuns() {
  Headless h;
  ExitingProcess exiting;
  // Every service comes from the headless set except process control, which is the ExitingProcess
  // that really exits.
  platform::Services services{h.clock, h.ui, h.files, h.clipboard, h.sound, h.dialogs, h.windows, exiting, h.http};
  App app(services);
  std::atomic<bool> release{false};
  // release is never set, so the retrieval worker spins for as long as the process lives.
  app.hooks.retrievalRoutine = [&] {
    while (!release) std::this_thread::yield();
  };
  installShell(app);
  app.main().open();
  while (app.workers.running() == 0) std::this_thread::yield();
  app.main().close();
  // The function cannot return; the death test only passes if close ends the process with code 0
  // through exitNow.
  for (;;) std::this_thread::yield();
}

TEST(ShutDownDeathTest, EndsTheProcessWhileAWorkerStillRuns) {
  // The threadsafe style runs the child as a fresh run of the test binary, which is needed because
  // the test starts threads.
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  EXPECT_EXIT(closeWhileAWorkerRuns(), ::testing::ExitedWithCode(0), "");
}

}  // namespace
}  // namespace zr::shell
