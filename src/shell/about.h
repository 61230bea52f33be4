#pragma once
// The system menu's 关于 and 使用说明: the program's name, version and the
// commit it was built from, in a message box.
#include "platform/services.h"
#include "ui/form_model.h"

namespace zr::shell {

// The version and the commit of this build.
const char* programVersion();
const char* programCommit();

// Installs the click handlers of the main form's 菜单_关于 and 菜单_使用说明.
void installAbout(platform::Dialogs& dialogs, ui::FormModel& main);

}  // namespace zr::shell
