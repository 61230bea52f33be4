/*
 * Lets the player set, test and save the address of the results portal. savePortal rewrites one
 * key of the settings file and keeps the rest, and testPortal fetches today's page from an address
 * through fetchSourcePage and turns the outcome into the window's result text. PortalSetting hangs
 * a tool window on the system menu. Both of its buttons run checkPortalAddress first and show the
 * problem's text instead of acting; the test runs on a worker so the window stays responsive.
 * hintWhenUnset puts a notice on the main window when the settings give no source to ask.
 */
#include "draws/portal_setting.h"

#include <utility>

#include "draws/retrieval.h"
#include "shell/ini_file.h"
#include "shell/messages.h"
#include "shell/paths.h"
#include "text/bytes.h"
#include "text/dates.h"
#include "text/gbk.h"
#include "ui/forms.h"
#include "web/fetch.h"

namespace zr::draws {
namespace {

// How long the window's test waits for today's page.
constexpr int kTestSeconds = 20;

// Any problem not named here gets the malformed-address text; None never reaches this, because
// both callers return before it.
const std::string& problemText(AddressProblem problem) {
  switch (problem) {
    case AddressProblem::Empty:
      return msg::portalAddressEmpty();
    case AddressProblem::BlankOrControl:
      return msg::portalAddressBlank();
    case AddressProblem::Scheme:
      return msg::portalAddressScheme();
    default:
      return msg::portalAddressMalformed();
  }
}

}  // namespace

bool savePortal(platform::FileSystem& files, const std::string& address) {
  // An empty read means either no file or an unreadable one; exists tells the two apart, so only a
  // missing file starts from an empty ini.
  const auto bytes = files.readFile(shell::settingsFilePath());
  // A file that is there but cannot be read is not replaced: what it holds
  // would be lost.
  if (!bytes && files.exists(shell::settingsFilePath())) return false;
  shell::IniFile ini = shell::IniFile::parse(bytes.value_or(""));
  ini.set(GBK("网络"), GBK("开奖网站"), address);
  // The result of the write is the result of the call, so the window reports a failed write as not
  // saved.
  return files.writeFileAtomic(shell::settingsFilePath(), ini.serialize());
}

std::string testPortal(platform::Services& svc, const std::string& address, int timeoutSeconds) {
  // The address is wrapped as a GBK source under the built-in source's name, so the page is read
  // the way a retrieval reads that source.
  const ResultsSource source{builtInSourceName(), address, PageEncoding::Gbk, {}, true, {}};
  // The proxy comes from the settings file, so the test goes by the same route as a retrieval.
  const NetworkSettings settings = readNetworkSettings(svc.files.readFile(shell::settingsFilePath()));
  const SourcePage page =
      fetchSourcePage(svc.http, source, settings.proxy, text::dayText(svc.clock.today()), timeoutSeconds);
  // A timeout is checked before the general no-answer case, so that it gets its own message.
  if (page.outcome.timedOut) return msg::portalTestTimedOut();
  if (!page.outcome.answered) return msg::portalTestNoAnswer();
  const int status = page.outcome.status;
  // A status of 0 passes as answered. For example, 404 reports the status and 204 goes on to count
  // the draws.
  if (status != 0 && (status < 200 || status >= 300)) return msg::portalTestStatus(status);
  if (page.periods.empty()) return msg::portalTestNoDraw();
  return msg::portalTestFound(static_cast<long long>(page.periods.size()));
}

void PortalSetting::install() {
  main_.on(mf::菜单_开奖网站, ui::Event::Click, [this] { open(); });
}

std::shared_ptr<ui::FormModel> PortalSetting::window() { return window_.window(); }

void PortalSetting::open() {
  window_.open(
      [this](const std::shared_ptr<ui::FormModel>& form) {
        std::weak_ptr<ui::FormModel> weak = form;
        form->on(pf::按钮_测试, ui::Event::Click, [this, weak] {
          if (auto f = weak.lock()) test(f);
        });
        form->on(pf::按钮_保存, ui::Event::Click, [this, weak] {
          if (auto f = weak.lock()) save(*f);
        });
      },
      [this](ui::FormModel& f) { f.setText(pf::编辑框_地址, configuredPortal(svc_.files).value_or("")); });
}

void PortalSetting::test(const std::shared_ptr<ui::FormModel>& form) {
  // The box may have been edited since the window opened, so the address is checked again at every
  // press.
  const CheckedAddress checked = checkPortalAddress(form->text(pf::编辑框_地址));
  if (checked.problem != AddressProblem::None) {
    form->setText(pf::标签_结果, problemText(checked.problem));
    return;
  }
  // The page is fetched on a worker: the windows stay quick while it comes.
  form->setEnabled(pf::按钮_测试, false);
  form->setText(pf::标签_结果, msg::portalTesting());
  // The worker holds the form strongly, so the window model lives until the result has been
  // written. The address it gets is the checked one, not the raw box text.
  const bool started = workers_.start(state_.portalTestWorkerHandle, [this, form, address = checked.address] {
    form->setText(pf::标签_结果, testPortal(svc_, address, kTestSeconds));
    form->setEnabled(pf::按钮_测试, true);
  });
  // If the worker cannot start, the button is enabled again at once, so the window is not left
  // with a dead test button.
  if (!started) {
    form->setText(pf::标签_结果, msg::portalTestNoAnswer());
    form->setEnabled(pf::按钮_测试, true);
  }
}

void PortalSetting::save(ui::FormModel& form) {
  const CheckedAddress checked = checkPortalAddress(form.text(pf::编辑框_地址));
  if (checked.problem != AddressProblem::None) {
    form.setText(pf::标签_结果, problemText(checked.problem));
    return;
  }
  // The box is rewritten with the checked form of the address, so it shows what was saved.
  form.setText(pf::编辑框_地址, checked.address);
  // The retrieval reads the address anew each time: the next one uses it.
  form.setText(pf::标签_结果, savePortal(svc_.files, checked.address) ? msg::portalSaved() : msg::portalNotSaved());
}

void PortalSetting::hintWhenUnset() {
  // A file that cannot be read says nothing about the portal.
  if (!svc_.files.readFile(shell::settingsFilePath()) && svc_.files.exists(shell::settingsFilePath())) return;
  // No source to ask is taken to mean that no portal has been set.
  if (readNetworkSettings(svc_.files.readFile(shell::settingsFilePath())).sources.empty()) {
    main_.setStatus(shell::kNoticePart, msg::portalNotSet());
  }
}

}  // namespace zr::draws
