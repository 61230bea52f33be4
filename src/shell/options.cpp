/*
 * Keeps the system-menu check items in step with the settings file's 选项 section. The kKeys table
 * pairs each key name with its menu item and Options field, and every function walks it, turning
 * names into GBK for IniFile. Loading runs when the form is created. Each item's click saves all
 * options through rewriteSettingsFile, which keeps the file's other sections.
 */
#include "shell/options.h"

#include <optional>

#include "shell/ini_file.h"
#include "shell/messages.h"
#include "shell/paths.h"
#include "shell/settings.h"
#include "text/gbk.h"

namespace zr::shell {
namespace {

struct Key {
  const char* name;  // UTF-8
  int item;          // the menu item that shows it
  // Member pointer into Options, so one loop reads or writes each key's flag.
  bool Options::*value;
};

constexpr const char* kSection = "选项";
constexpr Key kKeys[] = {
    {"最小化到托盘", mf::菜单_最小化到托盘, &Options::minimiseToTray},
    {"新开奖时复制到剪贴板", mf::菜单_新开奖复制, &Options::copyOnNewDraw},
};

void loadOptions(platform::Services& svc, ui::FormModel& form) {
  // A file that cannot be read leaves the defaults of the menu items.
  const Options options = readOptions(svc.files.readFile(settingsFilePath()).value_or(""));
  for (const Key& k : kKeys) form.setChecked(k.item, options.*k.value);
}

void saveOptions(platform::Services& svc, ui::FormModel& form) {
  const Options options = optionsOf(form);
  const bool saved =
      rewriteSettingsFile(svc.files, [&options](std::string_view bytes) { return writeOptions(bytes, options); });
  // A failed save only shows in the notice part; the menu item keeps the check just given.
  if (!saved) form.setStatus(kNoticePart, msg::optionsNotSaved());
}

}  // namespace

Options readOptions(std::string_view settingsBytes) {
  const IniFile ini = IniFile::parse(settingsBytes);
  Options options;
  for (const Key& k : kKeys) {
    const std::optional<std::string> value = ini.get(text::utf8ToGbk(kSection), text::utf8ToGbk(k.name));
    // Only exactly "0" or "1" counts; a missing key or text such as "true" keeps the default.
    if (value == "0" || value == "1") options.*k.value = *value == "1";
  }
  return options;
}

std::string writeOptions(std::string_view settingsBytes, const Options& options) {
  IniFile ini = IniFile::parse(settingsBytes);
  for (const Key& k : kKeys) {
    ini.set(text::utf8ToGbk(kSection), text::utf8ToGbk(k.name), options.*k.value ? "1" : "0");
  }
  return ini.serialize();
}

Options optionsOf(const ui::FormModel& form) {
  Options options;
  for (const Key& k : kKeys) options.*k.value = form.checked(k.item);
  return options;
}

void installOptions(platform::Services& svc, ui::FormModel& form) {
  form.on(ui::kForm, ui::Event::Created, [&svc, &form] { loadOptions(svc, form); });
  for (const Key& k : kKeys) form.on(k.item, ui::Event::Click, [&svc, &form] { saveOptions(svc, form); });
}

}  // namespace zr::shell
