/*
 * Binds the copy-numbers-and-plan button. The sources are asked anew at each click, so the copy
 * reads the lottery, the latest period and the numbers as they stand then.
 */
#include "plan/plan.h"

namespace zr::plan {

void installPlan(ui::FormModel& form, platform::Clipboard& clipboard, PendingSources sources) {
  form.on(mf::按钮_复制号码和计划, ui::Event::Click, [&form, &clipboard, sources = std::move(sources)] {
    copyNumbersAndPlan(form, clipboard, sources.lottery(), sources.latestPeriod(), sources.numbers());
  });
}

}  // namespace zr::plan
