#include "plan/plan.h"

namespace zr::plan {

void installPlan(ui::FormModel& form, platform::Clipboard& clipboard) {
  form.on(mf::按钮_复制号码和计划, ui::Event::Click, [&form, &clipboard] { copyNumbersAndPlan(form, clipboard); });
}

}  // namespace zr::plan
