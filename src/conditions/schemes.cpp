/*
 * Keeps the player's named 方案 in step with the main window, its 方案 menu, the status bar and the 方案
 * window. current_ is the name shown, if any, saved_ the conditions as last loaded or saved, and
 * names_ the folder's listing behind the menu rows. showState compares saved_ with the form to
 * mark unsaved changes. A successful load, save, rename, delete or import ends with refreshNames
 * then showState, and remember keeps current_ under 当前方案 in the settings file so
 * startWithRemembered can load it again as the main form is created.
 */
#include "conditions/schemes.h"

#include <algorithm>
#include <utility>
#include <variant>

#include "conditions/scheme_files.h"
#include "conditions/settings.h"
#include "shell/ini_file.h"
#include "shell/messages.h"
#include "shell/paths.h"
#include "text/bytes.h"
#include "text/gbk.h"

namespace zr::conditions {
namespace {

// The key of the current 方案 in the settings file's section 选项.
const std::string& sectionKey() { return GBK("选项"); }
const std::string& currentKey() { return GBK("当前方案"); }

// The name a file chosen for import gives its 方案: its name without the
// folder and the extension.
std::string nameOfFile(const std::string& path) {
  // Everything after the last slash or backslash, so "D:\x\abc.ini" becomes "abc".
  std::string name = path.substr(path.find_last_of("\\/") == std::string::npos ? 0 : path.find_last_of("\\/") + 1);
  const std::size_t dot = name.rfind('.');
  // dot > 0 keeps a name such as ".ini" whole rather than making it empty.
  if (dot != std::string::npos && dot > 0) name.resize(dot);
  return name;
}

}  // namespace

Schemes::Schemes(platform::Services& svc, ui::FormModel& main, const shell::Hooks& hooks)
    : svc_(svc), main_(main), window_(svc, hooks, ui::schemesFormDef()) {}

void Schemes::install() {
  // Only fires if install runs before the main form is created.
  main_.on(ui::kForm, ui::Event::Created, [this] { startWithRemembered(); });
  main_.on(mf::菜单_方案, ui::Event::SelectionChanged, [this] { chooseFromMenu(); });
  main_.on(mf::菜单_保存方案, ui::Event::Click, [this] { saveCurrent(); });
  main_.on(mf::菜单_另存方案, ui::Event::Click, [this] { openWindow(); });
  main_.on(mf::菜单_管理方案, ui::Event::Click, [this] { openWindow(); });
  // Each box of the conditions: the star comes and goes as they change.
  for (ui::SearchMode mode : ui::kBothModes) {
    // Every parameter box of both modes, so an edit to either mode's conditions updates the mark.
    for (int p = 0; p < mp::kCount; ++p)
      main_.on(ui::boxOf(mode, mp::Id(p)), ui::Event::TextChanged, [this] { showState(); });
  }
  for (const ui::PlanParam& p : ui::kPlanParams) {
    if (p.loaded) main_.on(p.box, ui::Event::TextChanged, [this] { showState(); });
  }
  for (const ui::ChoiceOption& o : ui::kChoiceOptions) main_.on(o.radio, ui::Event::Click, [this] { showState(); });
}

void Schemes::startWithRemembered() {
  const std::optional<std::string> settings = svc_.files.readFile(shell::settingsFilePath());
  // A missing file or key gives an empty name, and nothing is loaded.
  const std::string name =
      settings ? shell::IniFile::parse(*settings).get(sectionKey(), currentKey()).value_or("") : std::string();
  if (!name.empty()) {
    std::string problem;
    const SchemeRead read = readScheme(svc_.files, name, &problem);
    // The loaded conditions become saved_, so the mark starts clear; a 位置 problem, possibly empty,
    // is kept in startNotice_.
    if (const auto* conditions = std::get_if<ui::Conditions>(&read)) {
      ui::showConditions(main_, *conditions);
      current_ = name;
      saved_ = *conditions;
      startNotice_ = problem;
    } else {
      // A fault leaves current_ unset, so the form keeps what it showed and the status shows no
      // 方案.
      startNotice_ = faultMessage(std::get<SchemeFault>(read), name);
    }
  }
  // Refreshed even when nothing loaded, so the menu lists the folder.
  refreshNames();
  showState();
}

std::optional<std::string> Schemes::load(const std::string& name) {
  // Cleared first so an earlier load's problem does not reach loadedMessage.
  loadProblem_.clear();
  const SchemeRead read = readScheme(svc_.files, name, &loadProblem_);
  if (const auto* fault = std::get_if<SchemeFault>(&read)) {
    // Refreshed on a fault so a file gone from the folder drops out of the menu.
    refreshNames();
    return faultMessage(*fault, name);
  }
  saved_ = std::get<ui::Conditions>(read);
  current_ = name;
  ui::showConditions(main_, saved_);
  // Called after current_ is set, so the settings file gets the new name.
  remember();
  refreshNames();
  showState();
  return std::nullopt;
}

std::string Schemes::saveAs(const std::string& name, bool overwrite) {
  if (auto problem = nameProblem(name)) return *problem;
  if (!overwrite && svc_.files.exists(schemeFilePath(name))) return msg::schemeNameTaken(name);
  // Read from the form once and used for both the file and saved_, so the mark clears after
  // saving.
  const ui::Conditions conditions = ui::conditionsOf(main_);
  if (!writeScheme(svc_.files, name, conditions)) return msg::schemeNotSaved(name);
  current_ = name;
  saved_ = conditions;
  remember();
  refreshNames();
  showState();
  return msg::schemeSaved(name);
}

std::string Schemes::loadedMessage(const std::string& name) const {
  // A 位置 problem from the last load is shown in place of the plain loaded message.
  return loadProblem_.empty() ? msg::schemeLoaded(name) : loadProblem_;
}

void Schemes::chooseFromMenu() {
  const int row = main_.selectedRow(mf::菜单_方案);
  // Menu rows and names_ are both built in refreshNames, so a row indexes names_; anything outside
  // it is ignored.
  if (row < 0 || row >= static_cast<int>(names_.size())) return;
  const std::string name = names_[static_cast<std::size_t>(row)];
  const std::optional<std::string> refused = load(name);
  main_.setStatus(shell::kNoticePart, refused ? *refused : loadedMessage(name));
}

void Schemes::saveCurrent() {
  // With no current 方案 there is no name to save under, so the window opens to choose one.
  if (!current_) {
    openWindow();
    return;
  }
  main_.setStatus(shell::kNoticePart, saveAs(*current_, true));
}

void Schemes::showState() {
  main_.setStatus(shell::kSchemePart,
                  current_ ? msg::schemeShown(*current_, !ui::formShows(main_, saved_)) : msg::schemeNone());
  // Set only when it differs, so an edit in a box does not reset the menu item each time.
  if (main_.enabled(mf::菜单_保存方案) != current_.has_value())
    main_.setEnabled(mf::菜单_保存方案, current_.has_value());
}

namespace {

// The 方案 window's list: one row a name.
std::vector<std::vector<std::string>> windowRows(const std::vector<std::string>& names) {
  std::vector<std::vector<std::string>> rows;
  rows.reserve(names.size());
  for (const std::string& name : names) rows.push_back({name});
  return rows;
}

}  // namespace

void Schemes::refreshNames() {
  names_ = listSchemes(svc_.files);
  // The menu's rows: the name, and a mark on the current one (which the
  // view shows as a check).
  std::vector<std::vector<std::string>> rows;
  rows.reserve(names_.size());
  // The mark is "1" on the current row only: names a, b with b current give rows (a, "") and (b,
  // "1").
  for (const std::string& name : names_) rows.push_back({name, current_ == name ? "1" : ""});
  main_.setRows(mf::菜单_方案, std::move(rows));
  // The window's list is updated only while it is open.
  if (auto form = window_.window(); form && form->isOpen()) form->setRows(scf::列表_方案, windowRows(names_));
}

void Schemes::remember() {
  const std::string value = current_.value_or("");
  const std::optional<std::string> bytes = svc_.files.readFile(shell::settingsFilePath());
  // Nothing is written when the file already holds this name.
  if (bytes && shell::IniFile::parse(*bytes).get(sectionKey(), currentKey()).value_or("") == value) return;
  // No settings file and no name: a file is not created just for an empty key.
  if (!bytes && value.empty() && !svc_.files.exists(shell::settingsFilePath())) return;
  const bool saved = conditions::rewriteSettingsFile(svc_.files, [&value](std::string_view old) {
    shell::IniFile ini = shell::IniFile::parse(old);
    ini.set(sectionKey(), currentKey(), value);
    return ini.serialize();
  });
  if (!saved) main_.setStatus(shell::kNoticePart, msg::optionsNotSaved());
}

void Schemes::openWindow() {
  window_.open(
      [this](const std::shared_ptr<ui::FormModel>& form) {
        std::weak_ptr<ui::FormModel> weak = form;
        // Binds a member handler to a control; form is used only while the handlers are set up,
        // and each handler runs only while the form still exists.
        const auto on = [&form, weak](int ctl, ui::Event event, void (Schemes::*handler)(ui::FormModel&),
                                      Schemes* self) {
          form->on(ctl, event, [weak, handler, self] {
            if (auto f = weak.lock()) (self->*handler)(*f);
          });
        };
        on(scf::列表_方案, ui::Event::SelectionChanged, &Schemes::onChosenInWindow, this);
        on(scf::按钮_保存为, ui::Event::Click, &Schemes::onSaveAs, this);
        on(scf::按钮_载入, ui::Event::Click, &Schemes::onLoad, this);
        on(scf::按钮_重命名, ui::Event::Click, &Schemes::onRename, this);
        on(scf::按钮_删除, ui::Event::Click, &Schemes::onDelete, this);
        on(scf::按钮_导入, ui::Event::Click, &Schemes::onImport, this);
        on(scf::按钮_导出, ui::Event::Click, &Schemes::onExport, this);
      },
      [this](ui::FormModel& f) { fillWindow(f); });
}

void Schemes::fillWindow(ui::FormModel& form) {
  // The folder read once, for the menu and this list alike.
  refreshNames();
  form.setRows(scf::列表_方案, windowRows(names_));
  // The name box starts with the current name, empty when there is none.
  form.setText(scf::编辑框_名称, current_.value_or(""));
  form.setText(scf::标签_结果, "");
}

std::optional<std::string> Schemes::chosenInWindow(ui::FormModel& form) {
  const int row = form.selectedRow(scf::列表_方案);
  // No row chosen: the message is shown and callers simply return.
  if (row < 0) {
    form.setText(scf::标签_结果, msg::schemeChooseOne());
    return std::nullopt;
  }
  return form.cell(scf::列表_方案, row, 0);
}

void Schemes::onChosenInWindow(ui::FormModel& form) {
  const int row = form.selectedRow(scf::列表_方案);
  // A chosen row's name goes into the name box, so save-as and rename start from it.
  if (row >= 0) form.setText(scf::编辑框_名称, form.cell(scf::列表_方案, row, 0));
}

void Schemes::onSaveAs(ui::FormModel& form) {
  const std::string name = text::trim(form.text(scf::编辑框_名称));
  if (auto problem = nameProblem(name)) {
    form.setText(scf::标签_结果, *problem);
    return;
  }
  // saveAs is then called with overwrite true, since the question was already asked; No leaves
  // everything as it was.
  if (svc_.files.exists(schemeFilePath(name)) &&
      !svc_.dialogs.askYesNo(msg::schemeOverwriteQuestion(name), msg::schemeSaveCaption()))
    return;
  form.setText(scf::标签_结果, saveAs(name, true));
}

void Schemes::onLoad(ui::FormModel& form) {
  const std::optional<std::string> name = chosenInWindow(form);
  if (!name) return;
  const std::optional<std::string> refused = load(*name);
  form.setText(scf::标签_结果, refused ? *refused : loadedMessage(*name));
}

void Schemes::onRename(ui::FormModel& form) {
  const std::optional<std::string> from = chosenInWindow(form);
  if (!from) return;
  const std::string to = text::trim(form.text(scf::编辑框_名称));
  // A rename to the same name does nothing.
  if (to == *from) return;
  if (auto problem = nameProblem(to)) {
    form.setText(scf::标签_结果, *problem);
    return;
  }
  // An existing target is refused outright, with no overwrite question as in save-as.
  if (svc_.files.exists(schemeFilePath(to))) {
    form.setText(scf::标签_结果, msg::schemeNameTaken(to));
    return;
  }
  // The bytes are copied as they are, not read back into conditions.
  const std::optional<std::string> bytes = svc_.files.readFile(schemeFilePath(*from));
  if (!bytes) {
    form.setText(scf::标签_结果, msg::schemeUnreadable(schemeFilePath(*from)));
    refreshNames();
    return;
  }
  // The new file first: a failure leaves the old one as it was.
  if (!svc_.files.writeFileAtomic(schemeFilePath(to), *bytes)) {
    form.setText(scf::标签_结果, msg::schemeNotSaved(to));
    return;
  }
  svc_.files.removeFile(schemeFilePath(*from));
  // saved_ stays, as the contents are unchanged; only the name and the remembered key follow.
  if (current_ == *from) {
    current_ = to;
    remember();
  }
  refreshNames();
  showState();
  form.setText(scf::标签_结果, msg::schemeRenamed(*from, to));
}

void Schemes::onDelete(ui::FormModel& form) {
  const std::optional<std::string> name = chosenInWindow(form);
  if (!name) return;
  if (!svc_.dialogs.askYesNo(msg::schemeDeleteQuestion(*name), msg::schemeDeleteCaption())) return;
  if (!svc_.files.removeFile(schemeFilePath(*name))) {
    form.setText(scf::标签_结果, msg::schemeNotDeleted(*name));
    return;
  }
  if (current_ == *name) {
    // The form keeps its conditions; remember then writes an empty name.
    current_.reset();
    remember();
  }
  refreshNames();
  showState();
  form.setText(scf::标签_结果, msg::schemeDeleted(*name));
}

void Schemes::onImport(ui::FormModel& form) {
  const std::optional<std::string> path =
      svc_.dialogs.chooseFileToOpen(msg::schemeImportTitle(), msg::schemeFileFilter());
  if (!path) return;
  platform::FileSystem& chosen = svc_.files.chosenFiles();
  const std::optional<std::string> bytes = chosen.readFile(*path);
  const SchemeRead read =
      readSchemeBytes(bytes ? std::optional<std::string_view>(*bytes) : std::nullopt, bytes || chosen.exists(*path));
  if (const auto* fault = std::get_if<SchemeFault>(&read)) {
    form.setText(scf::标签_结果,
                 *fault == SchemeFault::NoKnownKey ? msg::schemeNoKnownKey(*path) : msg::schemeUnreadable(*path));
    return;
  }
  const std::string name = nameOfFile(*path);
  if (auto problem = nameProblem(name)) {
    form.setText(scf::标签_结果, *problem);
    return;
  }
  if (svc_.files.exists(schemeFilePath(name)) &&
      !svc_.dialogs.askYesNo(msg::schemeOverwriteQuestion(name), msg::schemeSaveCaption()))
    return;
  // Kept in the 方案's own form: the conditions, and nothing else of the file.
  if (!writeScheme(svc_.files, name, std::get<ui::Conditions>(read))) {
    form.setText(scf::标签_结果, msg::schemeNotSaved(name));
    return;
  }
  // Importing over the current 方案 updates saved_, so the mark compares against the new file.
  if (current_ == name) saved_ = std::get<ui::Conditions>(read);
  refreshNames();
  showState();
  form.setText(scf::编辑框_名称, name);
  form.setText(scf::标签_结果, msg::schemeImported(name));
}

void Schemes::onExport(ui::FormModel& form) {
  const std::optional<std::string> name = chosenInWindow(form);
  if (!name) return;
  // Export copies the file's bytes unchanged.
  const std::optional<std::string> bytes = svc_.files.readFile(schemeFilePath(*name));
  if (!bytes) {
    form.setText(
        scf::标签_结果,
        faultMessage(svc_.files.exists(schemeFilePath(*name)) ? SchemeFault::Unreadable : SchemeFault::Missing, *name));
    refreshNames();
    return;
  }
  const std::optional<std::string> path =
      svc_.dialogs.chooseFileToSave(msg::schemeExportTitle(), msg::schemeFileFilter(), *name + ".ini", "ini");
  if (!path) return;
  // Written through chosenFiles, as for the path the dialog gave in import.
  const bool written = svc_.files.chosenFiles().writeFileAtomic(*path, *bytes);
  form.setText(scf::标签_结果, written ? msg::schemeExported(*path) : msg::schemeNotExported());
}

}  // namespace zr::conditions
