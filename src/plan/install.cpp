#include "plan/plan.h"

namespace zr::plan {

void installPlan(ui::FormModel& form, platform::Clipboard& clipboard) {
  form.on(mf::按钮_复制号码和计划, ui::Event::Click, [&form, &clipboard] { copyNumbersAndPlan(form, clipboard); });
}

void installPlan(ui::FormModel& form, platform::Clipboard& clipboard, const std::function<shell::Lottery()>& lottery) {
  form.on(mf::按钮_复制号码和计划, ui::Event::Click,
          [&form, &clipboard, lottery] { copyNumbersAndPlan(form, clipboard, lottery()); });
}

}  // namespace zr::plan
