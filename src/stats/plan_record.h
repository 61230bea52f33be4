#pragma once
// The plan area's record: how its plan lines went (中 or 挂), overall, on
// the latest day and over the last lines, and its runs. Lines that are not
// plan lines (a day line, a note) are passed over.
#include <string>
#include <string_view>
#include <vector>

#include "text/dates.h"
#include "ui/chart.h"

namespace zr::stats {

struct PlanRecord {
  long long lines = 0, hits = 0;
  long long dayLines = 0, dayHits = 0;        // the latest day's lines
  long long recentLines = 0, recentHits = 0;  // the last `recent` lines
  long long run = 0;                          // the current run's length
  bool runHits = false;                       // whether the current run is of hits
  long long longestHits = 0, longestMisses = 0;
  std::vector<bool> outcomes;  // every plan line's, in order: hit or miss
};

// today: the day lines ("—— yyyy-mm-dd ——") of today start the day's lines;
// without a day line, the latest day begins where the periods start again.
PlanRecord planRecord(std::string_view planText, long long recent, const text::Date& today);

// The record as the backtest's chart draws it (one period a line, no random line).
ui::ChartData planRecordChart(const PlanRecord& record);

}  // namespace zr::stats
