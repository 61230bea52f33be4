#pragma once
// The settings file "D:\保存配置ZRTK.ini": the limit groups' boxes and the
// plan settings, saved and loaded by two buttons of the plan group.
#include <string_view>

#include "shell/app.h"

namespace zr::shell {

// Saves every bound box into the settings file and tells whether it worked.
void saveSettings(platform::Services& svc, ui::FormModel& form);
// Sets every loaded box from the settings file; a missing key or file empties
// it. A file that cannot be read leaves every box alone and says so.
void loadSettings(platform::Services& svc, ui::FormModel& form);

// Sets every loaded box from a settings file's bytes, as loadSettings does.
void applySettings(ui::FormModel& form, std::string_view bytes);
// Installs the click handlers of 按钮_保存配置 and 按钮_提取设置.
void installSettings(platform::Services& svc, ui::FormModel& form);

}  // namespace zr::shell
