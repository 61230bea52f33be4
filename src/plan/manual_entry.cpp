#include "plan/plan.h"
#include "shell/messages.h"
#include "text/bytes.h"

namespace zr::plan {

void addManualDraw(ui::FormModel& form, shell::SharedState& state) {
  const std::string period = form.text(mf::编辑框_手动期号);
  const std::string number = form.text(mf::编辑框_手动奖号);
  // A draw without a period or a number never happened: it would only put an
  // empty row in the list and a hit line for nothing in the plan.
  if (text::trim(period).empty() || text::trim(number).empty()) {
    form.setStatus(shell::kNoticePart, msg::periodAndNumberNeeded());
    return;
  }
  // The number is kept as typed: a retrieved row holds only its last three
  // digits, a typed one is not cut.
  const int row = form.appendRow(mf::超级列表框1);
  form.setCell(mf::超级列表框1, row, 0, period);
  form.setCell(mf::超级列表框1, row, 1, number);

  const int last = form.rowCount(mf::超级列表框1) - 1;
  form.setText(mf::标签_最新一期期号, form.cell(mf::超级列表框1, last, 0));
  form.setText(mf::标签_最新一期号码, form.cell(mf::超级列表框1, last, 1));
  composePlanLine(form, state);
}

}  // namespace zr::plan
