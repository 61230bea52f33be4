#include "shell/settings.h"

#include <string>

#include "shell/messages.h"
#include "shell/paths.h"
#include "text/gbk.h"

namespace zr::shell {
namespace {

// A plan setting: its key, its box and its place in the value.
struct PlanKey {
  const char* key;  // UTF-8
  int box;
  std::string PlanSettings::*text;
  bool loaded;  // the advert is saved but never loaded back
};

// Saved after the last-three limits, in that mode's section.
constexpr PlanKey kPlanKeys[] = {
    {"外号", mf::编辑框_外号, &PlanSettings::nickname, true},
    {"分隔符", mf::编辑框_分隔符, &PlanSettings::separator, true},
    {"中奖符号", mf::编辑框_中奖符号, &PlanSettings::hitSymbol, true},
    {"挂奖符号", mf::编辑框_挂奖符号, &PlanSettings::missSymbol, true},
    {"广告", mf::编辑框_广告, &PlanSettings::advert, false},
};

// The text of a box of a pair in the value; none when the box is not one of the pair.
template <class Pair>  // TypedPair, const or not
auto* inPair(ui::BoxPair boxes, Pair& typed, int box) {
  return box == boxes.left ? &typed.left : box == boxes.right ? &typed.right : nullptr;
}

// The text of a mode's box in the value: the value has the shape of the
// mode's boxes, so each box is found where the mode keeps it.
template <class Texts>  // ModeTexts, const or not
auto* textOf(const ui::ModeSettings& m, Texts& t, int box) {
  if (box == m.windowBox) return &t.window;
  if (box == m.setCountBox) return &t.setCount;
  for (std::size_t g = 0; g < m.groups.size(); ++g) {
    if (auto* s = inPair(m.groups[g].hits, t.groups[g].hits, box)) return s;
    if (auto* s = inPair(m.groups[g].misses, t.groups[g].misses, box)) return s;
  }
  if (auto* s = inPair(m.sizeBoxes, t.size, box)) return s;
  if (auto* s = inPair(m.missTolerance, t.missTolerance, box)) return s;
  return inPair(m.hitTolerance, t.hitTolerance, box);
}

// Calls visit(section, key, box, text, loaded) for every key in file order:
// each search mode's section with the mode's boxes, the plan settings
// closing the last-three one. Names are GBK.
template <class S, class Visit>  // Settings, const or not
void forEachKey(S& settings, Visit visit) {
  for (const ui::ModeSettings& mode : ui::kSearchModes) {
    const std::string section = text::utf8ToGbk(mode.settingsSection);
    auto& texts = settings.of(mode.mode);
    for (const ui::ModeKey& k : ui::settingsKeys(mode)) {
      visit(section, text::utf8ToGbk(k.key), k.box, *textOf(mode, texts, k.box), true);
    }
    if (mode.mode != ui::SearchMode::LastThree) continue;
    for (const PlanKey& p : kPlanKeys) visit(section, text::utf8ToGbk(p.key), p.box, settings.plan.*p.text, p.loaded);
  }
}

}  // namespace

Settings readSettings(const IniFile& ini) {
  Settings settings;
  forEachKey(settings, [&](const std::string& section, const std::string& key, int, std::string& text, bool) {
    text = ini.get(section, key).value_or("");
  });
  return settings;
}

Settings readSettings(std::string_view bytes) { return readSettings(IniFile::parse(bytes)); }

void writeSettings(IniFile& ini, const Settings& settings) {
  forEachKey(settings, [&](const std::string& section, const std::string& key, int, const std::string& text, bool) {
    ini.set(section, key, text);
  });
}

Settings settingsOf(const ui::FormModel& form) {
  Settings settings;
  forEachKey(settings,
             [&](const std::string&, const std::string&, int box, std::string& text, bool) { text = form.text(box); });
  return settings;
}

void showSettings(ui::FormModel& form, const Settings& settings) {
  forEachKey(settings, [&](const std::string&, const std::string&, int box, const std::string& text, bool loaded) {
    if (loaded) form.setText(box, text);
  });
}

bool rewriteSettingsFile(platform::FileSystem& files, const std::function<std::string(std::string_view)>& rewrite) {
  const auto bytes = files.readFile(settingsFilePath());
  if (!bytes && files.exists(settingsFilePath())) return false;
  // The whole file is written at once, so a failed save never leaves it
  // half written.
  return files.writeFileAtomic(settingsFilePath(), rewrite(bytes.value_or("")));
}

void saveSettings(platform::Services& svc, ui::FormModel& form) {
  // Keys of an existing file keep their places, and keys or sections the
  // program does not know stay as they are; the user is told how it went.
  const Settings settings = settingsOf(form);
  const bool saved = rewriteSettingsFile(svc.files, [&settings](std::string_view bytes) {
    IniFile ini = IniFile::parse(bytes);
    writeSettings(ini, settings);
    return ini.serialize();
  });
  if (saved) {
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

void applySettings(ui::FormModel& form, std::string_view bytes) { showSettings(form, readSettings(bytes)); }

void installSettings(platform::Services& svc, ui::FormModel& form) {
  form.on(mf::按钮_保存配置, ui::Event::Click, [&svc, &form] { saveSettings(svc, form); });
  form.on(mf::按钮_提取设置, ui::Event::Click, [&svc, &form] { loadSettings(svc, form); });
}

}  // namespace zr::shell
