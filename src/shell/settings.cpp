#include "shell/settings.h"

#include <string>

#include "shell/ini_file.h"
#include "shell/messages.h"
#include "shell/paths.h"
#include "text/gbk.h"
#include "ui/search_modes.h"

namespace zr::shell {
namespace {

struct Binding {
  const char* key;  // UTF-8
  int box;
  bool loaded;  // the advert is saved but never loaded back
};

// The plan settings: saved after the last-three limits, in that mode's section.
constexpr Binding kPlanSettings[] = {
    {"外号", mf::编辑框_外号, true},         {"分隔符", mf::编辑框_分隔符, true},
    {"中奖符号", mf::编辑框_中奖符号, true}, {"挂奖符号", mf::编辑框_挂奖符号, true},
    {"广告", mf::编辑框_广告, false},
};

// Calls visit(section, binding) for every key in save order: each search
// mode's section with the mode's boxes, the plan settings closing the
// last-three one. Names are GBK.
template <class Visit>
void forEachKey(Visit visit) {
  for (const ui::ModeSettings& mode : ui::kSearchModes) {
    const std::string section = text::utf8ToGbk(mode.settingsSection);
    for (const ui::ModeKey& k : ui::settingsKeys(mode)) visit(section, Binding{k.key, k.box, true});
    if (mode.mode != ui::SearchMode::LastThree) continue;
    for (const Binding& b : kPlanSettings) visit(section, b);
  }
}

}  // namespace

void saveSettings(platform::Services& svc, ui::FormModel& form) {
  // Keys of an existing file keep their places, and keys or sections the
  // program does not know stay as they are.
  const auto bytes = svc.files.readFile(settingsFilePath());
  // A file that is there but cannot be read (another program holds it) is
  // not replaced: the sections and keys it holds would be lost.
  if (!bytes && svc.files.exists(settingsFilePath())) {
    svc.dialogs.messageBox(msg::settingsNotSaved(), msg::errorCaption(), platform::MessageIcon::Error);
    return;
  }
  IniFile ini = IniFile::parse(bytes.value_or(""));
  forEachKey([&](const std::string& section, const Binding& b) {
    ini.set(section, text::utf8ToGbk(b.key), form.text(b.box));
  });
  // The whole file is written at once, so a failed save never leaves it
  // half written, and the user is told when it failed.
  if (svc.files.writeFileAtomic(settingsFilePath(), ini.serialize())) {
    svc.dialogs.messageBox(msg::settingsSaved(), msg::settingsSavedCaption(), platform::MessageIcon::Information);
  } else {
    svc.dialogs.messageBox(msg::settingsNotSaved(), msg::errorCaption(), platform::MessageIcon::Error);
  }
}

void loadSettings(platform::Services& svc, ui::FormModel& form) {
  const auto bytes = svc.files.readFile(settingsFilePath());
  // A file that is there but cannot be read (another program holds it) is
  // not an empty one: the boxes keep their texts and the user is told. A
  // missing file loads as empty boxes.
  if (!bytes && svc.files.exists(settingsFilePath())) {
    form.setStatus(kNoticePart, msg::settingsUnreadable());
    return;
  }
  applySettings(form, bytes.value_or(""));
}

void applySettings(ui::FormModel& form, std::string_view bytes) {
  const IniFile ini = IniFile::parse(bytes);
  forEachKey([&](const std::string& section, const Binding& b) {
    if (b.loaded) form.setText(b.box, ini.get(section, text::utf8ToGbk(b.key)).value_or(""));
  });
}

void installSettings(platform::Services& svc, ui::FormModel& form) {
  form.on(mf::按钮_保存配置, ui::Event::Click, [&svc, &form] { saveSettings(svc, form); });
  form.on(mf::按钮_提取设置, ui::Event::Click, [&svc, &form] { loadSettings(svc, form); });
}

}  // namespace zr::shell
