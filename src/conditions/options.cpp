/*
 * Loads and saves the main window's options in the settings file's 选项 section. installOptions
 * hooks the form: on Created, loadOptions reads the file and shows the options, and option
 * controls call saveOptions with the option's index. saveOptions takes the form's values, picks
 * the options written together through optionsSavedWith, and rewrites the file only when
 * writeOptions would change its bytes. Section and keys are converted to GBK before they reach the
 * INI file.
 */
#include "conditions/options.h"

#include <optional>

#include "conditions/settings.h"
#include "shell/ini_file.h"
#include "shell/messages.h"
#include "shell/paths.h"
#include "text/gbk.h"

namespace zr::conditions {
namespace {

constexpr const char* kSection = "选项";
constexpr std::size_t kOptionCount = std::size(ui::kOptionParams);

// True for a check option whose control in the main form's definition is a menu item, that is, a
// system menu check item.
bool isMenuItem(std::size_t option) {
  const ui::OptionParam& o = ui::kOptionParams[option];
  return o.kind == ui::OptionKind::Check &&
         ui::mainFormDef().controls[static_cast<std::size_t>(o.box)].kind == ui::Kind::MenuItem;
}

void loadOptions(platform::Services& svc, ui::FormModel& form) {
  // A file that cannot be read leaves what the form shows at first.
  ui::showOptions(form, readOptions(svc.files.readFile(shell::settingsFilePath()).value_or("")));
}

void saveOptions(platform::Services& svc, ui::FormModel& form, std::size_t changed) {
  const OptionValues values = ui::optionsOf(form);
  const std::vector<std::size_t> which = optionsSavedWith(changed);
  // A box's text shown again as it was (the file's own value, shown at
  // start) changes nothing: the file is not written for it.
  if (const auto bytes = svc.files.readFile(shell::settingsFilePath())) {
    // Unchanged bytes mean the change only showed the file's own value again, so the file is left
    // untouched.
    if (writeOptions(*bytes, values, which) == *bytes) return;
  }
  const bool saved = rewriteSettingsFile(
      svc.files, [&values, &which](std::string_view bytes) { return writeOptions(bytes, values, which); });
  if (!saved) form.setStatus(shell::kNoticePart, msg::optionsNotSaved());
}

}  // namespace

OptionValues readOptions(std::string_view settingsBytes) {
  const shell::IniFile ini = shell::IniFile::parse(settingsBytes);
  OptionValues values;
  for (std::size_t i = 0; i < kOptionCount; ++i) {
    // A key the file lacks gives an empty value.
    values[i] = ini.get(text::utf8ToGbk(kSection), text::utf8ToGbk(ui::kOptionParams[i].key)).value_or(std::string());
  }
  return values;
}

std::string writeOptions(std::string_view settingsBytes, const OptionValues& values,
                         const std::vector<std::size_t>& which) {
  shell::IniFile ini = shell::IniFile::parse(settingsBytes);
  for (std::size_t i : which) {
    ini.set(text::utf8ToGbk(kSection), text::utf8ToGbk(ui::kOptionParams[i].key), values[i]);
  }
  return ini.serialize();
}

std::vector<std::size_t> optionsSavedWith(std::size_t changed) {
  // A non-menu option is written alone; any menu item's change writes all menu items together, in
  // their kOptionParams order.
  if (!isMenuItem(changed)) return {changed};
  std::vector<std::size_t> menu;
  for (std::size_t i = 0; i < kOptionCount; ++i) {
    if (isMenuItem(i)) menu.push_back(i);
  }
  return menu;
}

void installOptions(platform::Services& svc, ui::FormModel& form) {
  form.on(ui::kForm, ui::Event::Created, [&svc, &form] { loadOptions(svc, form); });
  for (std::size_t i = 0; i < kOptionCount; ++i) {
    const ui::OptionParam& o = ui::kOptionParams[i];
    const auto save = [&svc, &form, i] { saveOptions(svc, form, i); };
    switch (o.kind) {
      case ui::OptionKind::Check:
        form.on(o.box, ui::Event::Click, save);
        break;
      case ui::OptionKind::Text:
        form.on(o.box, ui::Event::TextChanged, save);
        break;
      case ui::OptionKind::Choice:
        for (const ui::OptionChoice& choice : o.choices) {
          // Only choices with a value get a handler; clicking any other radio saves nothing.
          if (choice.value) form.on(choice.radio, ui::Event::Click, save);
        }
        break;
    }
  }
}

}  // namespace zr::conditions
