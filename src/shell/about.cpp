/*
 * Shows the build's version and commit in an information box when the main form's 菜单_关于 is
 * clicked.
 */
#include "shell/about.h"

#include "shell/messages.h"
#include "ui/forms.h"
#include "zr_version.h"

namespace zr::shell {

const char* programVersion() { return ZR_VERSION; }
const char* programCommit() { return ZR_COMMIT; }

void installAbout(platform::Dialogs& dialogs, ui::FormModel& main) {
  // The handler captures dialogs by reference, so dialogs must outlive the main form's handlers.
  main.on(mf::菜单_关于, ui::Event::Click, [&dialogs] {
    dialogs.messageBox(msg::aboutText(programVersion(), programCommit()), msg::aboutCaption(),
                       platform::MessageIcon::Information);
  });
}

}  // namespace zr::shell
