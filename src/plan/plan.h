#pragma once
// The plan composer.
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "platform/services.h"
#include "search/counters.h"
#include "search/main_form.h"
#include "shell/lottery.h"
#include "ui/form_model.h"
#include "ui/params.h"
#include "ui/search_modes.h"

namespace zr::plan {

// What a plan line is made of, besides its draw.
struct PlanLineInputs {
  ui::SearchKind kind = ui::SearchKind::None;  // the search chosen
  std::string count;                           // the result's count as shown, "800注"
  std::string numbers;                         // the result numbers the draw is judged on
  std::string joined;                          // the judged mode's joined sets
  std::string nickname, separator;
  // The judged mode's boxes as typed: K and the two tolerance pairs.
  std::string setCount, missLeft, missRight, hitLeft, hitRight;
  // The digits of the draw judged: the judged mode's position (the
  // three-digit mode's in a joint search); one of no digits stands for the
  // mode's own (后三, 后二). A joint line names the two-digit position too.
  ui::Position position, jointTwo;
};

// The digits of the number a plan line of the inputs judges (开xyz).
std::string drawnDigits(const PlanLineInputs& inputs, const std::string& number);

// The plan line for the draw (with its line end); none when no search is
// chosen. A joint search's numbers are judged as three-digit ones, at the
// three-digit mode's position.
std::optional<std::string> planLine(const PlanLineInputs& inputs, const std::string& period, const std::string& number);

// What a plan line of a search of the kind reads of the conditions: the
// nickname, the separator and the judged mode's boxes as typed (the count,
// numbers and joined sets left empty).
PlanLineInputs planLineInputsOf(const ui::Conditions& conditions, ui::SearchKind kind);
// The same of the main window's boxes and its search choice.
PlanLineInputs planLineInputsOf(const ui::FormModel& form);

// What a plan line reads besides the main window's boxes: the latest
// search's sets and the current result (its numbers and count as shown).
struct PlanLineSources {
  const search::LatestResults& latest;
  const search::CurrentResult& result;
};

// Appends the plan line for the given draw, made of the current result, the
// main window's boxes and the latest search's sets. Nothing is appended
// before the result box has shown anything, nor when the plan's last line is
// already for this period: a draw is planned once. When the chosen search
// offered no numbers for the draw (it still runs, was stopped or refused,
// or its result is empty) the draw gets a no-numbers line instead, which
// the statistics do not count.
void composePlanLine(ui::FormModel& form, PlanLineSources sources, const std::string& period,
                     const std::string& number);
// The same for a draw of the given day (yyyy-mm-dd): when the plan's lines
// so far are of another day, a day line goes before the draw's line.
void composePlanLine(ui::FormModel& form, PlanLineSources sources, const std::string& period, const std::string& number,
                     const std::string& day);

// The lines of the record that are not plan lines. A day line, written
// before the first line of a new day: "—— yyyy-mm-dd ——".
std::string dayLine(std::string_view day);
// The day a day line names; none for any other line.
std::optional<std::string> dayOfDayLine(std::string_view line);
// The line of a draw that passed without numbers (its period, then
// msg::planNoNumbers with one of the reasons).
bool isNoNumbersLine(std::string_view line);
// The plan's text without its day lines, and, with notes, without its
// no-numbers lines as well (lines end in CRLF; the others stay as they are).
std::string withoutRecordLines(std::string_view plan, bool notes);

// The period a plan line is for: the text before its "期:", or none.
std::optional<std::string> planLinePeriod(std::string_view line);

// The period after p ("120" is followed by "001"); the empty text when the
// next number has more than three digits.
std::string nextPeriodText(std::string_view p);
// A lottery's next period ("1440" followed by "0001"): shell::nextPeriodText.

// hits of lines as a rate in percent, rounded to one decimal with halves
// away from zero; 0 when there are no lines.
double hitRatePercent(long long hits, long long lines);
// The statistics line of a plan text: lines, hits (occurrences of the hit
// symbol) and the hit rate in percent. Day lines and no-numbers lines are
// not counted.
std::string planStatisticsText(std::string_view record, std::string_view hitSymbol);
// The statistics line for the current plan area.
std::string planStatistics(const ui::FormModel& form);

// What the pending line reads besides the main window's boxes, asked at
// each copy: the lottery played, the latest draw's period and the current
// result's numbers.
struct PendingSources {
  std::function<shell::Lottery()> lottery;
  std::function<std::string()> latestPeriod;
  std::function<std::string()> numbers;
};

// Puts the result numbers, the plan, the pending line for the period after
// latestPeriod, the statistics and the advert on the clipboard
// (按钮_复制号码和计划). The plan goes without its day lines.
void copyNumbersAndPlan(ui::FormModel& form, platform::Clipboard& clipboard, const shell::Lottery& lottery,
                        const std::string& latestPeriod, const std::string& result);
// The plan as 按钮_复制计划 copies it: without its day lines.
std::string planCopyText(std::string_view plan);

// Installs the click handler of 按钮_复制号码和计划.
void installPlan(ui::FormModel& form, platform::Clipboard& clipboard, PendingSources sources);

}  // namespace zr::plan
