#pragma once
// The options of the main window's system menu (最小化到托盘,
// 新开奖时复制到剪贴板): read from the settings file at start-up and written
// into it, in a section of their own, each time the player changes one.
#include <string>
#include <string_view>

#include "shell/app.h"

namespace zr::shell {

struct Options {
  bool minimiseToTray = false;
  bool copyOnNewDraw = true;
};

// The options a settings file's bytes hold; what is missing or not "0"/"1"
// keeps its default.
Options readOptions(std::string_view settingsBytes);
// The settings file's bytes with the options written into their section;
// every other line stays as it was.
std::string writeOptions(std::string_view settingsBytes, const Options& options);

// The options as the main window's menu items show them.
Options optionsOf(const ui::FormModel& form);

// Installs the options on the main form: the menu items take the settings
// file's options as the window is created, and a change is saved at once (a
// save that fails says so in the notice part).
void installOptions(platform::Services& svc, ui::FormModel& form);

}  // namespace zr::shell
