/*
 * Tests that the plan file follows the main window's 计划区 edit box through a PlanFile writer. The
 * fixture installs the writer and opens the window, and typePlan sets the text the way a user
 * would and runs the loop until idle. The first change after a quiet period is written at once.
 * Later changes within kPlanWriteIntervalMs are gathered, and the last text lands when the
 * interval ends or on flush. A failing disk gives one notice per run of failures.
 */
#include <gtest/gtest.h>

#include <string>
#include <thread>

#include "shell/paths.h"
#include "shell/plan_file.h"
#include "support/headless.h"
#include "text/gbk.h"

namespace zr::shell {
namespace {

class PlanFileTest : public ::testing::Test {
 protected:
  // The writer is installed before the window opens; h is declared before writer, so h's services
  // exist when writer is built from them.
  PlanFileTest() {
    writer.install();
    h.main().open();
  }
  void TearDown() override { h.stop(); }

  std::optional<std::string> planFile() { return h.files.get(planFilePath()); }
  // The loop is run until idle after each edit so the writer has handled it before the test looks
  // at the file.
  void typePlan(const std::string& text) {
    h.main().userSetText(mf::编辑框_计划区, text);
    h.runUntilIdle();
  }

  testing::Headless h;
  PlanFile writer{h.services, h.main()};
};

TEST_F(PlanFileTest, PlanFileHoldsTheAreaByteForByte) {
  const std::string gbk = GBK("050期:Pellor|800注|开123 中 底/\r\n051期:Pellor|800注|开456 挂 底/\r\n");
  typePlan(gbk);
  EXPECT_EQ(planFile(), gbk);
  // Letting one interval pass makes the empty text the first change after a quiet period, so it is
  // written at once as a file of 0 bytes.
  h.advance(kPlanWriteIntervalMs);
  typePlan("");
  h.advance(kPlanWriteIntervalMs);
  EXPECT_EQ(planFile(), "");  // exists, 0 bytes
}

TEST_F(PlanFileTest, TypingIsGatheredAndTheLastTextAlwaysLands) {
  typePlan("a");
  const int afterFirst = h.files.writeCount();
  EXPECT_EQ(planFile(), "a");
  std::string typed = "a";
  // Each of these 25 edits falls within the interval that opened with "a", so the write count must
  // not grow until time is advanced.
  for (char c = 'b'; c <= 'z'; ++c) typePlan(typed += c);
  EXPECT_EQ(h.files.writeCount(), afterFirst);  // within the interval nothing more is written
  h.advance(kPlanWriteIntervalMs);
  EXPECT_EQ(planFile(), typed);
  EXPECT_EQ(h.files.writeCount(), afterFirst + 1);
  // After a quiet interval the next change is written at once.
  h.advance(kPlanWriteIntervalMs);
  typePlan(typed + "!");
  EXPECT_EQ(planFile(), typed + "!");
}

// Shut-down flushes the writer (the wiring hooks it in before the exit).
TEST_F(PlanFileTest, FlushWritesPendingText) {
  typePlan("first");
  typePlan("pending");
  // "first" opened the interval and was written; "pending" is held until flush writes it.
  EXPECT_EQ(planFile(), "first");
  writer.flush();
  EXPECT_EQ(planFile(), "pending");
}

TEST_F(PlanFileTest, FailedWritesAreReportedOncePerStreak) {
  const std::string failed = GBK("温馨提示：计划区保存失败,请检查D盘!");
  typePlan("old");
  h.advance(kPlanWriteIntervalMs);
  h.files.setWritable(false);
  typePlan("new 1");
  EXPECT_EQ(h.main().status(kNoticePart), failed);
  EXPECT_EQ(planFile(), "old");  // the old file survives a failed write
  // The notice is cleared so the test can see whether later failures report again.
  h.main().setStatus(kNoticePart, "");
  typePlan("new 2");
  h.advance(kPlanWriteIntervalMs);
  typePlan("new 3");
  h.advance(kPlanWriteIntervalMs);
  EXPECT_EQ(h.main().status(kNoticePart), "");  // not once per keystroke

  // A successful write ends the streak, so the next failure, "new 5", gives the notice once more.
  h.files.setWritable(true);
  typePlan("new 4");
  h.advance(kPlanWriteIntervalMs);
  EXPECT_EQ(planFile(), "new 4");
  h.files.setWritable(false);
  typePlan("new 5");
  h.advance(kPlanWriteIntervalMs);
  EXPECT_EQ(h.main().status(kNoticePart), failed);  // a new streak
}

TEST_F(PlanFileTest, TextSetByAWorkerIsSaved) {
  // setText is called on another thread and the change is only saved after runUntilIdle, which
  // shows it passes through the window's loop.
  std::thread worker([&] { h.main().setText(mf::编辑框_计划区, "from worker"); });
  worker.join();
  h.runUntilIdle();
  EXPECT_EQ(planFile(), "from worker");
}

}  // namespace
}  // namespace zr::shell
