#pragma once
// The two search modes and the controls each one reads and writes, as the
// search names them. They are described with the main form's data, in
// ui/search_modes.h.
#include "ui/search_modes.h"

namespace zr::search {

using Mode = ui::SearchMode;
using ui::BoxPair;
using ui::CheckGroupBoxes;
using ui::ModeSettings;
using ui::settingsOf;

}  // namespace zr::search
