#pragma once
// The results portal's address as the player sets it: the window opened from
// the main window's system menu ("开奖网站…"), with the address, a test that
// fetches today's results page, and the save into the settings file; and the
// notice at start-up when no address has been set.
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "draws/sources.h"
#include "platform/services.h"
#include "shell/app.h"
#include "shell/tool_window.h"
#include "ui/form_model.h"
#include "ui/forms.h"

namespace zr::draws {

// Writes the address into the settings file, every other section and key
// kept, as one whole-file write. False when the file could not be read or
// written; nothing is changed then.
bool savePortal(platform::FileSystem& files, const std::string& address);

// What a test of an address found, as the text the window shows: today's
// results page fetched through the program's fetcher, its draws counted.
// Blocks for up to timeoutSeconds.
std::string testPortal(platform::Services& svc, const std::string& address, int timeoutSeconds);

class PortalSetting {
 public:
  PortalSetting(platform::Services& svc, ui::FormModel& main, shell::SharedState& state, shell::Workers& workers,
                const shell::Hooks& hooks)
      : svc_(svc), main_(main), state_(state), workers_(workers), window_(svc, hooks, ui::portalFormDef()) {}
  PortalSetting(const PortalSetting&) = delete;
  PortalSetting& operator=(const PortalSetting&) = delete;

  // The system menu's "开奖网站…" opens the window.
  void install();
  // Opens the window (UI thread); while one is open, no second one opens.
  void open();
  // The window last opened, for tests.
  std::shared_ptr<ui::FormModel> window();

  // At the end of the start-up retrieval: when no portal is set, the notice
  // part says where to set it.
  void hintWhenUnset();

 private:
  void test(const std::shared_ptr<ui::FormModel>& form);
  void save(ui::FormModel& form);

  platform::Services& svc_;
  ui::FormModel& main_;
  shell::SharedState& state_;
  shell::Workers& workers_;
  shell::ToolWindow window_;
};

}  // namespace zr::draws
