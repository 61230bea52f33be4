#include "shell/startup.h"

#include "shell/messages.h"

#include <algorithm>

#include "text/bytes.h"
#include "text/dates.h"
#include "text/gbk.h"

namespace zr::shell {

namespace {

constexpr long long kDayMs = 86400LL * 1000;

}  // namespace

int pollPeriodMs(std::string_view intervalText) {
  long long ms = static_cast<long long>(text::readNumber(intervalText)) * 1000;
  if (ms < 1000) return 0;
  return static_cast<int>(std::min(ms, kDayMs));
}

void createMainWindow(App& app) {
  auto& form = app.main();
  if (app.hooks.attachSkin) app.hooks.attachSkin();

  // The start-up notice comes after the retrieval's own notices, which would
  // otherwise replace it at once; it takes the place of the retrieval's
  // success only, so that a failure, or the hint where to set the portal,
  // stays in sight.
  std::string notice = app.hooks.startupNotice ? app.hooks.startupNotice() : std::string();
  const bool retrieving =
      app.hooks.retrievalRoutine && app.workers.start(shell::Job::Retrieval, [&app, notice] {
        app.hooks.retrievalRoutine();
        if (!notice.empty() && app.main().status(kNoticePart) == msg::retrievalDone())
          app.main().setStatus(kNoticePart, notice);
      });
  if (!retrieving && !notice.empty()) form.setStatus(kNoticePart, notice);

  if (form.checked(mf::单选框_自动开奖)) {
    form.setTimerPeriod(mf::时钟_自动开奖, pollPeriodMs(form.text(mf::编辑框_自动开奖时间)));
  }

  form.setText(mf::编辑框_计划区, app.hooks.planText ? app.hooks.planText() : std::string());
}

void shutDown(App& app) {
  if (app.hooks.detachSkin) app.hooks.detachSkin();
  if (app.hooks.beforeExit) app.hooks.beforeExit();
  app.svc.process.exitNow(0);
}

void installShell(App& app) {
  app.main().on(ui::kForm, ui::Event::Created, [&app] { createMainWindow(app); });
  app.main().on(ui::kForm, ui::Event::Destroying, [&app] { shutDown(app); });
}

}  // namespace zr::shell
