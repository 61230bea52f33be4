#include "plan/plan.h"

namespace zr::plan {

void installPlan(ui::FormModel& form, platform::Clipboard& clipboard) {
  form.on(mf::按钮3, ui::Event::Click, [&form, &clipboard] { copyNumbersAndPlan(form, clipboard); });
}

}  // namespace zr::plan
