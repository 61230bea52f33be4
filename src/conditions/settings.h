#pragma once
// The settings file "D:\保存配置ZRTK.ini": the limit groups' boxes and the
// plan settings, saved and loaded by two buttons of the plan group. The
// boxes are kept as a Settings value (the player's conditions, made of the
// parameter table in ui/params.h), loaded and saved whole: this adapter
// between the file and the value, ui::conditionsOf and ui::showConditions
// between the value and the main form.
#include <functional>
#include <string>
#include <string_view>

#include "shell/app.h"
#include "shell/ini_file.h"
#include "ui/params.h"

namespace zr::conditions {

// What the settings file's sections 数据 and 数据1 hold (and a 方案's file,
// which has the same form): the player's conditions.
using Settings = ui::Conditions;

// The settings file's keys; a missing key reads as empty, a missing choice
// (位置) as its default. A choice that holds none of its mode's options reads
// as its default too, and problem, when given, gets the message naming it
// (empty when every choice was fine).
Settings readSettings(const shell::IniFile& ini, std::string* problem = nullptr);
Settings readSettings(std::string_view bytes, std::string* problem = nullptr);
// How many keys of the conditions the file holds (a 方案's file with none
// is no 方案).
int knownKeyCount(const shell::IniFile& ini);
// Sets every key of the settings, in file order: a key already there keeps
// its place, a new one is appended to its section. Every other key and
// section stays as it is. A choice at its default is set only when the file
// holds its key: the file of a player who never chose stays as it was.
void writeSettings(shell::IniFile& ini, const Settings& settings);

// Saves every bound box into the settings file and tells whether it worked.
void saveSettings(platform::Services& svc, ui::FormModel& form);

// Writes the settings file whole with what `rewrite` makes of its bytes (none
// when there is no file), so that every part of the program that saves keeps
// the sections and keys of the others. A file that is there but cannot be
// read is not replaced: what it holds would be lost. False when nothing was
// written.
bool rewriteSettingsFile(platform::FileSystem& files, const std::function<std::string(std::string_view)>& rewrite);
// Sets every loaded box from the settings file; a missing key or file empties
// it. A file that cannot be read leaves every box alone and says so.
void loadSettings(platform::Services& svc, ui::FormModel& form);

// Sets every loaded box from a settings file's bytes, as loadSettings does;
// a choice that holds no option is told in the notice part.
void applySettings(ui::FormModel& form, std::string_view bytes);
// Installs the click handlers of 按钮_保存配置 and 按钮_提取设置.
void installSettings(platform::Services& svc, ui::FormModel& form);

}  // namespace zr::conditions
