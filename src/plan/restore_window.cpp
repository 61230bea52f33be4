/*
 * The handlers and the list share rows_: fill() reads every backup, puts one row per backup in the
 * list and keeps the backups in the same order, so a selected row's index finds its backup.
 * showChosen() and restoreChosen() look the row up under mutex_. restoreChosen() then asks the
 * player, hands the backup's text to PlanFile::restore(), and refills the list so that the copy of
 * the area's text made by the restore shows up.
 */
#include "plan/restore_window.h"

#include <optional>
#include <string>
#include <utility>

#include "shell/messages.h"
#include "ui/forms.h"

namespace zr::plan {

namespace {

// The plan's text in a backup: up to its first zero byte, as the plan area
// loads the plan file.
std::string planText(const std::string& bytes) { return bytes.substr(0, bytes.find('\0')); }

// The text up to its first CR or LF, or all of it when there is neither: "a\r\nb" gives "a".
std::string firstLine(const std::string& text) { return text.substr(0, text.find_first_of("\r\n")); }

}  // namespace

RestoreWindow::RestoreWindow(platform::Services& svc, ui::FormModel& main, const shell::Hooks& hooks,
                             PlanFile& planFile)
    : svc_(svc), main_(main), planFile_(planFile), window_(svc, hooks, ui::restoreFormDef()) {}

void RestoreWindow::install() {
  main_.on(mf::菜单_恢复计划, ui::Event::Click, [this] { open(); });
}

std::shared_ptr<ui::FormModel> RestoreWindow::window() { return window_.window(); }

void RestoreWindow::refresh() {
  // A window that is closed or was never opened is left as it is.
  if (auto form = window_.window(); form && form->isOpen()) fill(*form);
}

void RestoreWindow::open() {
  window_.open(
      [this](const std::shared_ptr<ui::FormModel>& form) {
        // The handlers hold the form weakly: an event that comes after the form is gone does
        // nothing, and the handlers do not keep the form alive.
        std::weak_ptr<ui::FormModel> weak = form;
        form->on(rpf::列表_备份, ui::Event::SelectionChanged, [this, weak] {
          if (auto f = weak.lock()) showChosen(*f);
        });
        form->on(rpf::按钮_恢复, ui::Event::Click, [this, weak] {
          if (auto f = weak.lock()) restoreChosen(*f);
        });
      },
      [this](ui::FormModel& f) { fill(f); });
}

void RestoreWindow::fill(ui::FormModel& form) {
  std::vector<PlanBackup> backups = planFile_.backups().list();
  std::vector<std::vector<std::string>> rows;
  rows.reserve(backups.size());
  for (const PlanBackup& backup : backups) {
    // An unreadable backup still gets a row, with an empty size and first line, so the rows stay
    // one for one with the backups.
    const std::optional<std::string> bytes = planFile_.backups().read(backup);
    rows.push_back({backupTimeText(backup.made),
                    bytes ? msg::backupSize(static_cast<long long>(bytes->size())) : std::string(),
                    bytes ? firstLine(planText(*bytes)) : std::string()});
  }
  const bool none = rows.empty();
  {
    std::lock_guard lock(mutex_);
    // The list's row n is backups[n]; rows_ keeps that order for the selection handlers.
    rows_ = std::move(backups);
  }
  form.setRows(rpf::列表_备份, std::move(rows));
  form.setText(rpf::编辑框_内容, "");
  // The result line is cleared here; restoreChosen() writes its message after it calls fill().
  form.setText(rpf::标签_结果, none ? msg::restoreNoBackups() : std::string());
}

void RestoreWindow::showChosen(ui::FormModel& form) {
  const int row = form.selectedRow(rpf::列表_备份);
  std::optional<PlanBackup> chosen;
  {
    std::lock_guard lock(mutex_);
    // No selection (-1), or a row past rows_, gives no choice, and the content box is emptied.
    if (row >= 0 && row < static_cast<int>(rows_.size())) chosen = rows_[row];
  }
  std::optional<std::string> bytes;
  if (chosen) bytes = planFile_.backups().read(*chosen);
  form.setText(rpf::编辑框_内容, bytes ? planText(*bytes) : std::string());
  // The list loses its choice when it is filled again: what the window
  // said of the last restore stays.
  if (chosen) form.setText(rpf::标签_结果, bytes ? std::string() : msg::restoreUnreadable());
}

void RestoreWindow::restoreChosen(ui::FormModel& form) {
  const int row = form.selectedRow(rpf::列表_备份);
  std::optional<PlanBackup> chosen;
  {
    std::lock_guard lock(mutex_);
    if (row >= 0 && row < static_cast<int>(rows_.size())) chosen = rows_[row];
  }
  if (!chosen) {
    form.setText(rpf::标签_结果, msg::restoreChooseOne());
    return;
  }
  const std::string when = backupTimeText(chosen->made);
  const std::optional<std::string> bytes = planFile_.backups().read(*chosen);
  if (!bytes) {
    form.setText(rpf::标签_结果, msg::restoreUnreadable());
    return;
  }
  // The question names what the restore takes out of the area.
  const LinesNotIn lost = linesNotIn(main_.text(mf::编辑框_计划区), planText(*bytes));
  // On No, the area and the result line stay as they were.
  if (!svc_.dialogs.askYesNo(msg::restoreQuestion(when, lost.count, lost.first), msg::restoreCaption())) return;
  const PlanFile::Restored restored = planFile_.restore(planText(*bytes));
  // When the copy of the area's text could not be written, the area keeps its text.
  if (!restored.done) {
    form.setText(rpf::标签_结果, msg::restoreNotBackedUp());
    return;
  }
  // The list takes in the copy of what the area held.
  fill(form);
  // The copy is empty when the area was empty, and the message then gets an empty time.
  form.setText(rpf::标签_结果,
               msg::restoreDone(when, restored.copy ? backupTimeText(restored.copy->made) : std::string()));
}

}  // namespace zr::plan
