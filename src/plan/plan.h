#pragma once
// The plan composer.
#include <optional>
#include <string>
#include <string_view>

#include "platform/services.h"
#include "shell/app.h"
#include "ui/form_model.h"

namespace zr::plan {

// Appends the plan line for the latest draw (the two latest-draw labels) to
// 编辑框_计划区. Any thread.
void composePlanLine(ui::FormModel& form, shell::SharedState& state);
// Appends the plan line for the given draw. Nothing is appended when the
// plan's last line is already for this period: a draw is planned once.
void composePlanLine(ui::FormModel& form, shell::SharedState& state, const std::string& period,
                     const std::string& number);

// The period a plan line is for: the text before its "期:", or none.
std::optional<std::string> planLinePeriod(std::string_view line);

// The period after p ("120" is followed by "001"); the empty text when the
// next number has more than three digits.
std::string nextPeriodText(std::string_view p);

// hits of lines as a rate in percent, rounded to one decimal with halves
// away from zero; 0 when there are no lines.
double hitRatePercent(long long hits, long long lines);
// The statistics line of a plan text: lines, hits (occurrences of the hit
// symbol) and the hit rate in percent.
std::string planStatisticsText(std::string_view plan, std::string_view hitSymbol);
// The statistics line for the current plan area.
std::string planStatistics(const ui::FormModel& form);

// Puts the result numbers, the plan, the pending line for the next period,
// the statistics and the advert on the clipboard (按钮3).
void copyNumbersAndPlan(ui::FormModel& form, platform::Clipboard& clipboard);

// Installs the click handler of 按钮3.
void installPlan(ui::FormModel& form, platform::Clipboard& clipboard);

}  // namespace zr::plan
