#pragma once
// The system menu's 关于: the program's name, version and the commit it was
// built from, in a message box.
#include "platform/services.h"
#include "ui/form_model.h"

namespace zr::shell {

// The version and the commit of this build.
const char* programVersion();
const char* programCommit();

// Installs the click handler of the main form's 菜单_关于.
void installAbout(platform::Dialogs& dialogs, ui::FormModel& main);

}  // namespace zr::shell
