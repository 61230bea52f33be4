#include "conditions/settings.h"

#include <string>

#include "shell/messages.h"
#include "shell/paths.h"
#include "text/gbk.h"
#include "ui/search_modes.h"

namespace zr::conditions {
namespace {

// Calls visit(section, key, text) for every key in file order: each search
// mode's section with the mode's limits, the plan settings closing the
// last-three one. Names are GBK.
template <class S, class Visit>  // Settings, const or not
void forEachKey(S& settings, Visit visit) {
  for (const ui::ModeSettings& mode : ui::kSearchModes) {
    const std::string section = text::utf8ToGbk(mode.settingsSection);
    for (int p = 0; p < mp::kCount; ++p) {
      visit(section, text::utf8ToGbk(ui::kModeParams[static_cast<std::size_t>(p)].key),
            settings.text(mode.mode, mp::Id(p)));
    }
    if (mode.mode != ui::SearchMode::LastThree) continue;
    for (int p = 0; p < pp::kCount; ++p) {
      visit(section, text::utf8ToGbk(ui::kPlanParams[static_cast<std::size_t>(p)].key), settings.text(pp::Id(p)));
    }
  }
}

// Calls visit(mode, choice, section, key) for every choice of each search
// mode, after that mode's boxes. Names are GBK.
template <class Visit>
void forEachChoice(Visit visit) {
  for (const ui::ModeSettings& mode : ui::kSearchModes) {
    const std::string section = text::utf8ToGbk(mode.settingsSection);
    for (int c = 0; c < mc::kCount; ++c)
      visit(mode.mode, mc::Id(c), section, text::utf8ToGbk(ui::kModeChoices[static_cast<std::size_t>(c)].key));
  }
}

}  // namespace

Settings readSettings(const shell::IniFile& ini, std::string* problem) {
  Settings settings;
  forEachKey(settings, [&](const std::string& section, const std::string& key, std::string& text) {
    text = ini.get(section, key).value_or("");
  });
  // A choice missing from the file is at its default, as the file was
  // written before the choice was there; one that holds no option of its
  // mode stays at the default too, and the player is told.
  forEachChoice([&](ui::SearchMode mode, mc::Id choice, const std::string& section, const std::string& key) {
    const auto value = ini.get(section, key);
    if (!value) return;
    if (ui::isChoiceOption(mode, choice, *value)) {
      settings.choice(mode, choice) = *value;
    } else if (problem) {
      if (!problem->empty()) *problem += " ";
      *problem += msg::unknownChoice(key, *value, ui::choiceOptions(mode, choice), ui::defaultChoice(mode, choice));
    }
  });
  return settings;
}

Settings readSettings(std::string_view bytes, std::string* problem) {
  return readSettings(shell::IniFile::parse(bytes), problem);
}

int knownKeyCount(const shell::IniFile& ini) {
  int count = 0;
  const Settings none;
  forEachKey(none, [&](const std::string& section, const std::string& key, const std::string&) {
    if (ini.get(section, key)) ++count;
  });
  forEachChoice([&](ui::SearchMode, mc::Id, const std::string& section, const std::string& key) {
    if (ini.get(section, key)) ++count;
  });
  return count;
}

void writeSettings(shell::IniFile& ini, const Settings& settings) {
  forEachKey(settings, [&](const std::string& section, const std::string& key, const std::string& text) {
    ini.set(section, key, text);
  });
  // A choice at its default is written only where the file holds its key
  // already: a player who never chose keeps the file byte for byte.
  forEachChoice([&](ui::SearchMode mode, mc::Id choice, const std::string& section, const std::string& key) {
    const std::string& value = settings.choice(mode, choice);
    if (value != ui::defaultChoice(mode, choice) || ini.get(section, key)) ini.set(section, key, value);
  });
}

bool rewriteSettingsFile(platform::FileSystem& files, const std::function<std::string(std::string_view)>& rewrite) {
  const auto bytes = files.readFile(shell::settingsFilePath());
  if (!bytes && files.exists(shell::settingsFilePath())) return false;
  // The whole file is written at once, so a failed save never leaves it
  // half written.
  return files.writeFileAtomic(shell::settingsFilePath(), rewrite(bytes.value_or("")));
}

void saveSettings(platform::Services& svc, ui::FormModel& form) {
  // Keys of an existing file keep their places, and keys or sections the
  // program does not know stay as they are; the user is told how it went.
  const Settings settings = ui::conditionsOf(form);
  const bool saved = rewriteSettingsFile(svc.files, [&settings](std::string_view bytes) {
    shell::IniFile ini = shell::IniFile::parse(bytes);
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
  const auto bytes = svc.files.readFile(shell::settingsFilePath());
  // A file that is there but cannot be read (another program holds it) is
  // not an empty one: the boxes keep their texts and the user is told. A
  // missing file loads as empty boxes.
  if (!bytes && svc.files.exists(shell::settingsFilePath())) {
    form.setStatus(shell::kNoticePart, msg::settingsUnreadable());
    return;
  }
  applySettings(form, bytes.value_or(""));
}

namespace {

// The settings the bytes hold, and what a choice of them holds wrong.
struct ReadSettings {
  Settings settings;
  std::string problem;
};
ReadSettings readWithProblem(std::string_view bytes) {
  ReadSettings read;
  read.settings = readSettings(bytes, &read.problem);
  return read;
}

}  // namespace

void applySettings(ui::FormModel& form, std::string_view bytes) {
  const ReadSettings read = readWithProblem(bytes);
  ui::showConditions(form, read.settings);
  if (!read.problem.empty()) form.setStatus(shell::kNoticePart, read.problem);
}

void installSettings(platform::Services& svc, ui::FormModel& form) {
  form.on(mf::按钮_保存配置, ui::Event::Click, [&svc, &form] { saveSettings(svc, form); });
  form.on(mf::按钮_提取设置, ui::Event::Click, [&svc, &form] { loadSettings(svc, form); });
}

}  // namespace zr::conditions
