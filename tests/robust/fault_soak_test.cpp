// A day of draws while the portal fails at random: each day's page failing
// alone or both together, answers past the time-out, error statuses, pages
// cut short, the portal down for minutes and back, while the user clicks
// 手动更新 and types notes into the plan area at random moments, some of them
// while a retrieval waits on the portal. At the end of the day:
// - the plan holds exactly one line per period published after start-up, in
//   order, and none for a period never drawn;
// - the plan file equals the plan area, and every note typed is there;
// - the draw list equals the portal's draws, and the labels its last row.
//
// Each seed gives its own schedule of faults. CI runs seeds 1 to 20, each a
// test of its own; a longer run, before a change lands:
//   ZR_FAULT_SEEDS=500 build/linux/tests/test_robust --gtest_filter='FaultSoakLong.*'
// ZR_FAULT_FIRST_SEED moves the seeds, to repeat one: ZR_FAULT_FIRST_SEED=37 ZR_FAULT_SEEDS=1.
// ZR_FAULT_DRAWS (at most 120) and ZR_FAULT_TICKS_PER_DRAW (polls of 30 s
// between draws, 2 by default) change the day.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <mutex>
#include <random>
#include <string>
#include <vector>

#include "draws/history.h"
#include "plan/plan_file.h"
#include "robust/world.h"
#include "text/bytes.h"
#include "text/gbk.h"

namespace zr {
namespace {

using testing::Fault;
using testing::World;

int envInt(const char* name, int fallback) {
  const char* value = std::getenv(name);
  return value && *value ? std::atoi(value) : fallback;
}

// The faults a page can meet, the first one by far the most likely.
constexpr Fault kPageFaults[] = {Fault::Down,     Fault::ClosedAtOnce, Fault::TimedOut, Fault::ErrorStatus,
                                 Fault::NotFound, Fault::Truncated,    Fault::NoRows,   Fault::CutShort};

class Schedule {
 public:
  explicit Schedule(unsigned seed) : rng_(seed) {}

  bool chance(int percent) { return std::uniform_int_distribution<int>(0, 99)(rng_) < percent; }
  Fault anyFault() {
    return kPageFaults[std::uniform_int_distribution<std::size_t>(0, std::size(kPageFaults) - 1)(rng_)];
  }
  int between(int low, int high) { return std::uniform_int_distribution<int>(low, high)(rng_); }

 private:
  std::mt19937 rng_;
};

// The notes a user types: lines that are no plan line.
std::string note(int n) { return GBK("备注") + std::to_string(n) + "\r\n"; }

struct Outcome {
  int outages = 0, dayFaults = 0, clicks = 0, notes = 0;
};

// One day under one seed; returns what it did, failing the test where a
// rule broke.
Outcome runDay(unsigned seed, int draws, int ticksPerDraw) {
  Outcome did;
  Schedule schedule(seed);
  World w(0);
  w.start();
  EXPECT_EQ(w.rows(), 120);
  w.m().setText(mf::编辑框_容对_左, "1");
  w.m().setText(mf::编辑框_容对_右, "3");
  w.m().setText(mf::编辑框_大底个数, "1");
  w.click(mf::按钮_搜索);  // the plan's lines need a search made before the draw

  // Notes are typed between polls and while a retrieval waits on the portal
  // (from the worker's thread, so the schedule there has its own generator),
  // as the window types them: the edit is made on the text the plan area
  // showed at the last rest, which a worker may have added to since.
  std::mutex notesMutex;
  std::vector<std::string> notes;
  std::string shown;
  auto typeNote = [&] {
    std::string base, n;
    {
      std::lock_guard lock(notesMutex);
      notes.push_back(note(static_cast<int>(notes.size()) + 1));
      base = shown;
      n = notes.back();
    }
    w.m().userEditText(mf::编辑框_计划区, base, base + n);
  };
  std::mt19937 whileWaiting(seed * 7919u);
  w.portal.setOnRequest([&] {
    bool type;
    {
      std::lock_guard lock(notesMutex);
      type = std::uniform_int_distribution<int>(0, 99)(whileWaiting) < 4;
    }
    if (type) typeNote();
  });

  int outageTicks = 0;
  for (int d = 1; d <= draws; ++d) {
    w.portal.publish();
    for (int t = 0; t < ticksPerDraw; ++t) {
      // Faults for this tick.
      if (outageTicks > 0) {
        --outageTicks;
        if (outageTicks == 0) w.portal.setFaultEverywhere(Fault::None);
      } else if (schedule.chance(3)) {
        outageTicks = schedule.between(2, 10);  // one to five minutes
        w.portal.setFaultEverywhere(schedule.chance(50) ? Fault::Down : Fault::TimedOut);
        ++did.outages;
      } else {
        w.portal.setFaultEverywhere(Fault::None);
        if (schedule.chance(15)) {
          w.portal.setFault(w.today, schedule.anyFault());
          ++did.dayFaults;
        }
        if (schedule.chance(10)) {
          w.portal.setFault(w.yesterday(), schedule.anyFault());
          ++did.dayFaults;
        }
      }
      // The user, now and then.
      if (schedule.chance(12)) {
        w.m().userClick(mf::按钮_手动更新);
        ++did.clicks;
      }
      {
        std::lock_guard lock(notesMutex);
        shown = w.m().text(mf::编辑框_计划区);
      }
      if (schedule.chance(8)) typeNote();
      if (!w.h.advance(30000)) {
        ADD_FAILURE() << "seed " << seed << ": the program did not come to rest at draw " << d << " tick " << t;
        return did;
      }
    }
    w.h.http.forgetRecords();
  }

  w.portal.setOnRequest({});
  did.notes = static_cast<int>(notes.size());
  // The portal is well again: a few polls bring everything back.
  w.portal.setFaultEverywhere(Fault::None);
  for (int t = 0; t < 3; ++t) EXPECT_TRUE(w.h.advance(30000));
  EXPECT_TRUE(w.h.advance(plan::kPlanWriteIntervalMs));

  // The plan: one line per period after start-up, in order; every note kept.
  const std::string plan = w.m().text(mf::编辑框_计划区);
  std::vector<std::string> periods, notesSeen;
  for (const std::string& line : text::split(plan, "\r\n")) {
    const int at = text::findText(line, GBK("期:"));
    if (at > 0) {
      periods.push_back(line.substr(0, static_cast<std::size_t>(at - 1)));
    } else {
      notesSeen.push_back(line + "\r\n");
    }
  }
  std::sort(notesSeen.begin(), notesSeen.end());
  std::sort(notes.begin(), notes.end());
  std::vector<std::string> expected;
  for (int d = 1; d <= draws; ++d) expected.push_back(portal::periodText(d));
  EXPECT_EQ(periods, expected) << "seed " << seed;
  EXPECT_EQ(notesSeen, notes) << "seed " << seed;
  EXPECT_EQ(w.planFile(), plan) << "seed " << seed;

  // The list: yesterday's 120 draws and today's, as the portal has them.
  EXPECT_EQ(w.rows(), 120 + draws) << "seed " << seed;
  for (int i = 0; i < w.rows(); ++i) {
    const bool yesterday = i < 120;
    const int period = yesterday ? i + 1 : i - 119;
    const std::string number = portal::drawNumber(yesterday ? w.yesterday() : w.today, period);
    if (w.m().cell(mf::列表_开奖, i, 0) != portal::periodText(period) ||
        w.m().cell(mf::列表_开奖, i, 1) != number.substr(2)) {
      ADD_FAILURE() << "seed " << seed << ": row " << i << " is " << w.m().cell(mf::列表_开奖, i, 0) << " "
                    << w.m().cell(mf::列表_开奖, i, 1);
      break;
    }
  }
  // The history file: every draw the list holds, once, as the portal has it.
  const draws::HistoryRead kept = draws::readHistory(w.h.files.get(GBK("D:\\开奖历史.csv")).value_or(""));
  EXPECT_EQ(kept.wholeBytes, w.h.files.get(GBK("D:\\开奖历史.csv")).value_or("").size()) << "seed " << seed;
  EXPECT_EQ(kept.draws.size(), static_cast<std::size_t>(120 + draws)) << "seed " << seed;
  for (const draws::HistoryDraw& draw : kept.draws) {
    const text::Date day = draw.day == text::dayText(w.today) ? w.today : w.yesterday();
    if (draw.number != portal::drawNumber(day, std::atoi(draw.period.c_str()))) {
      ADD_FAILURE() << "seed " << seed << ": history holds " << draw.day << " " << draw.period << " " << draw.number;
      break;
    }
  }
  EXPECT_EQ(w.m().text(mf::标签_最新一期期号), w.lastRow(0)) << "seed " << seed;
  EXPECT_EQ(text::lastBytes(w.m().text(mf::标签_最新一期号码), 3), w.lastRow(1)) << "seed " << seed;
  EXPECT_TRUE(w.m().enabled(mf::按钮_手动更新)) << "seed " << seed;
  return did;
}

struct Totals {
  Outcome all;
  void add(const Outcome& did) {
    all.outages += did.outages;
    all.dayFaults += did.dayFaults;
    all.clicks += did.clicks;
    all.notes += did.notes;
  }
};

int draws() { return std::clamp(envInt("ZR_FAULT_DRAWS", 120), 1, 120); }
int ticksPerDraw() { return std::max(1, envInt("ZR_FAULT_TICKS_PER_DRAW", 2)); }

// CI's seeds, one test each, so that they run side by side and each stays
// within its time limit.
class FaultSoak : public ::testing::TestWithParam<int> {};

TEST_P(FaultSoak, PlanAndListStayTrue) {
  const Outcome did = runDay(static_cast<unsigned>(GetParam()), draws(), ticksPerDraw());
  std::printf("fault soak: seed %d, %d draws, %d polls each; %d outages, %d day faults, %d clicks, %d notes\n",
              GetParam(), draws(), ticksPerDraw(), did.outages, did.dayFaults, did.clicks, did.notes);
}

INSTANTIATE_TEST_SUITE_P(Seeds, FaultSoak, ::testing::Range(1, 21));

// Many seeds in one run, when asked for:
//   ZR_FAULT_SEEDS=500 build/linux/tests/test_robust --gtest_filter='FaultSoakLong.*'
TEST(FaultSoakLong, ManySeeds) {
  const int seeds = envInt("ZR_FAULT_SEEDS", 0);
  if (seeds <= 0) GTEST_SKIP() << "set ZR_FAULT_SEEDS to run";
  const int first = envInt("ZR_FAULT_FIRST_SEED", 1);
  Totals totals;
  for (int s = first; s < first + seeds; ++s) {
    SCOPED_TRACE(::testing::Message() << "seed " << s);
    totals.add(runDay(static_cast<unsigned>(s), draws(), ticksPerDraw()));
    if (::testing::Test::HasFailure()) break;
  }
  std::printf("fault soak: seeds %d..%d, %d draws, %d polls each; %d outages, %d day faults, %d clicks, %d notes\n",
              first, first + seeds - 1, draws(), ticksPerDraw(), totals.all.outages, totals.all.dayFaults,
              totals.all.clicks, totals.all.notes);
}

}  // namespace
}  // namespace zr
