/*
 * Connects the export window to two items of the main form and fills its day boxes from the draw
 * list's range each time it opens. The draws button reads those boxes, takes the history's draws
 * between them and writes them in the history's CSV form. The plan button builds a table from
 * three boxes of the main form. Each asks for a path in a Save As dialog, writes the file
 * atomically and reports the outcome in the result label.
 */
#include "draws/export_window.h"

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "plan/plan_csv.h"
#include "shell/messages.h"
#include "text/dates.h"
#include "ui/forms.h"

namespace zr::draws {

ExportWindow::ExportWindow(platform::Services& svc, ui::FormModel& main, const shell::Hooks& hooks,
                           const History& history, const DrawList& list)
    : svc_(svc), main_(main), history_(history), list_(list), window_(svc, hooks, ui::exportFormDef()) {}

void ExportWindow::install() {
  // Both menu items share one handler, and each click calls open.
  for (int item : {mf::菜单_列表_导出, mf::菜单_导出}) main_.on(item, ui::Event::Click, [this] { open(); });
}

std::shared_ptr<ui::FormModel> ExportWindow::window() { return window_.window(); }

void ExportWindow::open() {
  window_.open(
      [this](const std::shared_ptr<ui::FormModel>& form) {
        // The button handlers hold only a weak reference, so a click that arrives after the form
        // is gone does nothing.
        std::weak_ptr<ui::FormModel> weak = form;
        form->on(exf::按钮_导出开奖, ui::Event::Click, [this, weak] {
          if (auto f = weak.lock()) exportDraws(*f);
        });
        form->on(exf::按钮_导出计划, ui::Event::Click, [this, weak] {
          if (auto f = weak.lock()) exportPlan(*f);
        });
      },
      [this](ui::FormModel& f) {
        // Each open starts both day boxes at the draw list's current range.
        const DayRange range = list_.range();
        f.setText(exf::编辑框_从, text::normaliseDate(range.from));
        f.setText(exf::编辑框_至, text::normaliseDate(range.to));
      });
}

void ExportWindow::exportDraws(ui::FormModel& form) {
  const std::optional<std::string> first = text::readDay(form.text(exf::编辑框_从));
  const std::optional<std::string> last = text::readDay(form.text(exf::编辑框_至));
  // An unreadable day or a range that ends before it starts stops here with a message, and no
  // dialog is shown.
  if (!first || !last || *last < *first) {
    form.setText(exf::标签_结果, msg::exportBadRange());
    return;
  }
  const std::vector<HistoryDraw> draws = history_.between(*first, *last);
  if (draws.empty()) {
    form.setText(exf::标签_结果, msg::exportNoDraws(*first, *last));
    return;
  }
  const std::optional<std::string> path = svc_.dialogs.chooseFileToSave(msg::exportDrawsTitle(), msg::exportFilter(),
                                                                        msg::exportDrawsFileName(*first, *last), "csv");
  // Cancelling the dialog leaves the result label as it was.
  if (!path) return;
  const bool written = svc_.files.chosenFiles().writeFileAtomic(*path, historyCsv(draws));
  form.setText(exf::标签_结果,
               written ? msg::exportDrawsDone(static_cast<long long>(draws.size()), *path) : msg::exportFailed(*path));
}

void ExportWindow::exportPlan(ui::FormModel& form) {
  const std::string csv =
      plan::planCsv(main_.text(mf::编辑框_计划区), main_.text(mf::编辑框_分隔符), main_.text(mf::编辑框_外号));
  // A row a line (a plan line holds no line break); the header's is not one.
  const long long rows = static_cast<long long>(std::count(csv.begin(), csv.end(), '\n')) - 1;
  // For example, a header and two plan lines hold three line breaks, so rows is 2. A table with
  // only its header gives 0, and the empty message is shown.
  if (rows <= 0) {
    form.setText(exf::标签_结果, msg::exportPlanEmpty());
    return;
  }
  const std::optional<std::string> path =
      svc_.dialogs.chooseFileToSave(msg::exportPlanTitle(), msg::exportFilter(), msg::exportPlanFileName(), "csv");
  if (!path) return;
  const bool written = svc_.files.chosenFiles().writeFileAtomic(*path, csv);
  form.setText(exf::标签_结果, written ? msg::exportPlanDone(rows, *path) : msg::exportFailed(*path));
}

}  // namespace zr::draws
