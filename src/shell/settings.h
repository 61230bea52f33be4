#pragma once
// The settings file "D:\保存配置ZRTK.ini": the limit groups' boxes and the
// plan settings, saved and loaded by two buttons of the plan group. The
// boxes are kept as a Settings value, loaded and saved whole: one adapter
// between the file and the value, one between the value and the main form.
#include <array>
#include <cstddef>
#include <functional>
#include <string>
#include <string_view>

#include "shell/app.h"
#include "shell/ini_file.h"
#include "ui/search_modes.h"

namespace zr::shell {

// The two boxes of a range as typed.
struct TypedPair {
  std::string left, right;
};

// One "二选一：" group as typed: the hits side and the misses side.
struct TypedGroup {
  TypedPair hits, misses;
};

// A search mode's boxes as typed (GBK), blanks and all: the file keeps what
// was typed, and the search reads it as the boxes do.
struct ModeTexts {
  std::string window;                // 取开奖期
  std::array<TypedGroup, 3> groups;  // the count, current-run and longest-run groups
  TypedPair size;                    // 注数
  std::string setCount;              // 大底个数
  TypedPair missTolerance;           // 容错
  TypedPair hitTolerance;            // 容对
};

// The plan settings (GBK), in the last-three mode's section.
struct PlanSettings {
  std::string nickname;    // 外号
  std::string separator;   // 分隔符
  std::string hitSymbol;   // 中奖符号
  std::string missSymbol;  // 挂奖符号
  std::string advert;      // 广告: saved, never loaded into the box
};

struct Settings {
  std::array<ModeTexts, 2> modes;  // indexed by ui::SearchMode
  PlanSettings plan;

  const ModeTexts& of(ui::SearchMode mode) const { return modes[static_cast<std::size_t>(mode)]; }
  ModeTexts& of(ui::SearchMode mode) { return modes[static_cast<std::size_t>(mode)]; }
};

// The settings file's keys; a missing key reads as empty.
Settings readSettings(const IniFile& ini);
Settings readSettings(std::string_view bytes);
// Sets every key of the settings, in file order: a key already there keeps
// its place, a new one is appended to its section. Every other key and
// section stays as it is.
void writeSettings(IniFile& ini, const Settings& settings);

// The main form's boxes of the settings, the advert's too.
Settings settingsOf(const ui::FormModel& form);
// Sets every box the settings load: all but the advert's.
void showSettings(ui::FormModel& form, const Settings& settings);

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

// Sets every loaded box from a settings file's bytes, as loadSettings does.
void applySettings(ui::FormModel& form, std::string_view bytes);
// Installs the click handlers of 按钮_保存配置 and 按钮_提取设置.
void installSettings(platform::Services& svc, ui::FormModel& form);

}  // namespace zr::shell
