/*
 * Checks that PlanFile keeps the plan area (编辑框_计划区) in step with the plan file held in the
 * harness's fake files. User edits go through the event loop, and the writer stores them. The
 * first change is written at once. Changes made within kPlanWriteIntervalMs are gathered until the
 * clock passes the interval or flush() is called, and a failing write is reported once per streak
 * in the notice part of the status bar. The PlanArea tests go the other way: at start-up the shell
 * reads the file through the planText hook.
 */
#include <gtest/gtest.h>

#include <string>
#include <thread>

#include "plan/plan_file.h"
#include "shell/paths.h"
#include "shell/startup.h"
#include "support/headless.h"
#include "text/gbk.h"

namespace zr::plan {
namespace {

class PlanFileTest : public ::testing::Test {
 protected:
  PlanFileTest() {
    writer.install();
    h.main().open();
  }
  // TearDown runs before any member is destroyed, so the harness is stopped while the writer it
  // serves still exists.
  void TearDown() override { h.stop(); }

  // Returns nullopt for a missing file, so comparing with "" tells an existing empty file from
  // none at all.
  std::optional<std::string> planFile() { return h.files.get(shell::planFilePath()); }
  // Running until idle lets the queued edit reach the writer before the test reads the file.
  void typePlan(const std::string& text) {
    h.main().userSetText(mf::编辑框_计划区, text);
    h.runUntilIdle();
  }

  testing::Headless h;
  // Declared after h because its initializer uses h.services and h.main(); members are built in
  // declaration order, so moving it above h would hand it an unconstructed harness.
  PlanFile writer{h.services, h.main()};
};

TEST_F(PlanFileTest, PlanFileHoldsTheAreaByteForByte) {
  const std::string gbk = GBK("050期:Pellor|800注|开123 中 底/\r\n051期:Pellor|800注|开456 挂 底/\r\n");
  typePlan(gbk);
  EXPECT_EQ(planFile(), gbk);
  // Letting a full interval pass first means the empty text is not gathered behind the earlier
  // write.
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
  // Twenty-five more edits, b through z, all inside the interval opened by the write of "a".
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
  EXPECT_EQ(h.main().status(shell::kNoticePart), failed);
  EXPECT_EQ(planFile(), "old");  // the old file survives a failed write
  // Clearing the notice makes any repeated report visible to the check below.
  h.main().setStatus(shell::kNoticePart, "");
  typePlan("new 2");
  h.advance(kPlanWriteIntervalMs);
  typePlan("new 3");
  h.advance(kPlanWriteIntervalMs);
  EXPECT_EQ(h.main().status(shell::kNoticePart), "");  // not once per keystroke

  h.files.setWritable(true);
  typePlan("new 4");
  h.advance(kPlanWriteIntervalMs);
  EXPECT_EQ(planFile(), "new 4");
  h.files.setWritable(false);
  typePlan("new 5");
  h.advance(kPlanWriteIntervalMs);
  // A successful write ("new 4") ended the earlier streak, so this failure is reported afresh.
  EXPECT_EQ(h.main().status(shell::kNoticePart), failed);  // a new streak
}

TEST_F(PlanFileTest, TextSetByAWorkerIsSaved) {
  // The text is set off the main thread; after the join, running the loop until idle must be
  // enough for it to reach the file.
  std::thread worker([&] { h.main().setText(mf::编辑框_计划区, "from worker"); });
  worker.join();
  h.runUntilIdle();
  EXPECT_EQ(planFile(), "from worker");
}

// The plan area at start: the plan file as it is on disk.
TEST(PlanArea, IsLoadedFromThePlanFile) {
  struct Case {
    const char* what;
    std::optional<std::string> file;
    std::string shown;
  };
  const std::string gbkPlan = GBK("050期:Pellor|800注|开123 中 底/\r\n");
  // The last case builds its string with an explicit length of 14 bytes because the literal would
  // otherwise stop at the zero byte; only the text before that byte is shown.
  const Case cases[] = {
      {"missing file", std::nullopt, ""},
      {"empty file", std::string(), ""},
      {"GBK plan", gbkPlan, gbkPlan},
      {"zero byte inside", std::string("001\r\n\0garbage", 14), "001\r\n"},
  };
  for (const auto& c : cases) {
    testing::Headless h;
    PlanFile planFile(h.services, h.main());
    // The lambda refers to this iteration's planFile, which outlives the shell's use of it within
    // the iteration.
    h.app.hooks.planText = [&] { return planFile.load(); };
    if (c.file) h.files.put(GBK("D:\\计划区.txt"), *c.file);
    int changes = 0;
    // Registered before the shell is installed and the form opens, so the load's own setText is
    // counted.
    h.main().on(mf::编辑框_计划区, ui::Event::TextChanged, [&] { ++changes; });
    shell::installShell(h.app);
    h.main().open();
    ASSERT_TRUE(h.runUntilIdle());
    EXPECT_EQ(h.main().text(mf::编辑框_计划区), c.shown) << c.what;
    // Setting the text fires the box's handler even when it stays empty.
    EXPECT_EQ(changes, 1) << c.what;
  }
}

TEST(PlanArea, AnUnreadableFileGivesAnEmptyArea) {
  testing::Headless h;
  PlanFile planFile(h.services, h.main());
  h.app.hooks.planText = [&] { return planFile.load(); };
  h.files.put(GBK("D:\\计划区.txt"), "x");
  // The file exists, but reading it fails.
  h.files.setReadable(false);
  shell::installShell(h.app);
  h.main().open();
  ASSERT_TRUE(h.runUntilIdle());
  EXPECT_EQ(h.main().text(mf::编辑框_计划区), "");
}

}  // namespace
}  // namespace zr::plan
