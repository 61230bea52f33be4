// zrtk.exe: the real services, the App with every handler, the main window,
// then the message loop until the main window is closed.
#include <windows.h>

#include "app/wiring/wiring.h"
#include "platform/win32/dpi.h"
#include "platform/win32/services.h"
#include "platform/win32/skin_paint.h"
#include "platform/win32/message_loop.h"
#include "platform/win32/single_copy.h"
#include "platform/win32/tray.h"
#include "platform/win32/window_system.h"
#include "shell/app.h"
#include "shell/paths.h"
#include "shell/skin.h"
#include "web/transport.h"

using namespace zr;
using namespace zr::platform::win32;

int WINAPI wWinMain(HINSTANCE, HINSTANCE, PWSTR, int) {
  // A second start shows the running copy instead: two copies would each
  // rewrite the same plan file with their own text.
  if (!claimSingleCopy()) {
    bringRunningCopyToFront(10000);
    return 0;
  }
  dpi::enableAwareness();

  Win32UiThread ui;
  Win32Clock clock;
  Win32FileSystem disk;
  // Where the plan and the settings live is settled before either is read.
  Win32FilePlaces places;
  shell::FileHome home = shell::chooseFileHome(places);
  shell::HomedFiles files(disk, home);
  Win32Clipboard clipboard;
  Win32Sound sound;
  Win32Dialogs dialogs;
  Win32WindowSystem windows(ui);
  Win32ProcessControl process;
  std::unique_ptr<web::HttpTransport> http = web::makeSystemTransport();
  Win32Tray tray;
  platform::Services services{clock, ui, files, clipboard, sound, dialogs, windows, process, *http, tray};
  // The skin engine paints the windows through the Win32 painter.
  shell::processSkinEngine().setPainter(&skin::painter());

  shell::App app(services);
  app::Program program(app, home);
  program.install();
  // The window is made now but shows only once opening the model has run the
  // creation steps (skin, dates, plan area) and it shows what they changed.
  HWND main = windows.showMain(app.mainForm, [&ui] { ui.quit(0); });
  markMainWindow(main);
  tray.attach(main);
  app.main().open();

  // Closing the main window normally ends the process in its Destroying
  // handler. Should the loop end first, the process still ends here at once:
  // workers may be running, so nothing is torn down.
  int code = ui.run();
  process.exitNow(code);
  return code;
}
