#include "draws/manual_entry.h"

#include "draws/history.h"
#include "plan/plan.h"
#include "shell/messages.h"
#include "text/bytes.h"
#include "text/dates.h"

namespace zr::draws {

void addTypedDraw(platform::Clock& clock, ui::FormModel& form, plan::PlanLineSources planned, DrawList& list) {
  const std::string period = form.text(mf::编辑框_手动期号);
  const std::string number = form.text(mf::编辑框_手动奖号);
  // A draw without a period or a number never happened: it would only put an
  // empty row in the list and a hit line for nothing in the plan.
  if (text::trim(period).empty() || text::trim(number).empty()) {
    form.setStatus(shell::kNoticePart, msg::periodAndNumberNeeded());
    return;
  }
  const std::string day = text::dayText(clock.today());
  const bool written = list.addTyped(form, day, period, number);
  if (!written && list.history() && list.history()->takeFailure()) {
    form.setStatus(shell::kNoticePart, msg::historyUnwritable());
  }
  // The typed draw is the one planned, whatever the list's latest; the
  // labels show it as typed.
  list.showTypedLatest(form, {day, period, number});
  plan::composePlanLine(form, planned, period, typedDigits(number), day);
}

void installManualEntry(platform::Clock& clock, ui::FormModel& form, plan::PlanLineSources planned, DrawList& list) {
  form.on(mf::按钮_手动添加, ui::Event::Click,
          [&clock, &form, planned, &list] { addTypedDraw(clock, form, planned, list); });
}

}  // namespace zr::draws
