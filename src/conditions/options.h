#pragma once
// The options the player sets on the main window (ui::kOptionParams): the
// system menu's check items, the draw mode and its interval, 自动更新计划,
// 声音, 自动反选 and the search chosen. Read from the settings file's section
// 选项 as the window is created, before anything runs, and written into it
// each time the player changes one.
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "shell/app.h"
#include "ui/params.h"

namespace zr::conditions {

// Each option's value as the file keeps it (GBK), by its place in
// ui::kOptionParams; empty where the file has no such key.
using OptionValues = ui::OptionValues;

OptionValues readOptions(std::string_view settingsBytes);
// The settings file's bytes with the listed options written into their
// section; every other line stays as it was.
std::string writeOptions(std::string_view settingsBytes, const OptionValues& values,
                         const std::vector<std::size_t>& which);

// The options written together when the one at `changed` changes: the system
// menu's items go together, every other option alone.
std::vector<std::size_t> optionsSavedWith(std::size_t changed);

// Installs the options on the main form: the controls take the settings
// file's options as the window is created (a file that cannot be read
// leaves what the form shows at first), and a change is saved at once (a
// save that fails says so in the notice part).
void installOptions(platform::Services& svc, ui::FormModel& form);

}  // namespace zr::conditions
