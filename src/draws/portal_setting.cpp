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

bool isControl(unsigned char c) { return c < 0x20 || c == 0x7F; }

// A character a host name or an IPv4 address is written with.
bool isHostChar(char c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '.' || c == '-' ||
         c == '_';
}

bool allDigits(std::string_view s) {
  if (s.empty()) return false;
  for (char c : s) {
    if (c < '0' || c > '9') return false;
  }
  return true;
}

std::string lower(std::string_view s) {
  std::string out(s);
  for (char& c : out) {
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  }
  return out;
}

AddressProblem problemOf(std::string_view a) {
  if (a.empty()) return AddressProblem::Empty;
  // Blanks: the ASCII space and the full-width one; a two-byte character is
  // stepped over whole, so that its trail byte is never read as a character.
  for (std::size_t i = 0; i < a.size(); ++i) {
    const auto c = static_cast<unsigned char>(a[i]);
    if (c == ' ' || isControl(c)) return AddressProblem::BlankOrControl;
    if (c >= 0x80 && i + 1 < a.size()) {
      if (c == 0xA1 && static_cast<unsigned char>(a[i + 1]) == 0xA1) return AddressProblem::BlankOrControl;
      ++i;
    }
  }
  std::string_view rest = a;
  if (const std::size_t sep = a.find("://"); sep != std::string_view::npos) {
    const std::string scheme = lower(a.substr(0, sep));
    if (scheme != "http" && scheme != "https") return AddressProblem::Scheme;
    rest = a.substr(sep + 3);
  }
  const std::size_t slash = rest.find('/');
  const std::string_view authority = rest.substr(0, slash);
  const std::string_view path = slash == std::string_view::npos ? std::string_view() : rest.substr(slash);
  // The results page's path and query follow the address: a query or a
  // fragment of the address's own would swallow them.
  if (path.find_first_of("?#") != std::string_view::npos) return AddressProblem::Malformed;
  std::string_view host = authority;
  if (const std::size_t colon = authority.rfind(':'); colon != std::string_view::npos) {
    host = authority.substr(0, colon);
    const std::string_view port = authority.substr(colon + 1);
    if (!allDigits(port) || port.size() > 5 || text::readNumber(port) < 1 || text::readNumber(port) > 65535) {
      return AddressProblem::Malformed;
    }
  }
  if (host.empty()) return AddressProblem::Malformed;
  for (char c : host) {
    if (!isHostChar(c)) return AddressProblem::Malformed;
  }
  return AddressProblem::None;
}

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

CheckedAddress checkPortalAddress(std::string_view typed) {
  CheckedAddress checked{text::trim(typed)};
  while (!checked.address.empty() && checked.address.back() == '/') checked.address.pop_back();
  checked.problem = problemOf(checked.address);
  return checked;
}

bool savePortal(platform::FileSystem& files, const std::string& address) {
  const auto bytes = files.readFile(shell::settingsFilePath());
  // A file that is there but cannot be read is not replaced: what it holds
  // would be lost.
  if (!bytes && files.exists(shell::settingsFilePath())) return false;
  shell::IniFile ini = shell::IniFile::parse(bytes.value_or(""));
  ini.set(GBK("网络"), GBK("开奖网站"), address);
  return files.writeFileAtomic(shell::settingsFilePath(), ini.serialize());
}

std::string testPortal(platform::Services& svc, const std::string& address, int timeoutSeconds) {
  const DayPage page = fetchDayPage(svc.http, address, text::dayText(svc.clock.today()), timeoutSeconds);
  if (page.outcome.timedOut) return msg::portalTestTimedOut();
  if (!page.outcome.answered) return msg::portalTestNoAnswer();
  const int status = page.outcome.status;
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
  const CheckedAddress checked = checkPortalAddress(form->text(pf::编辑框_地址));
  if (checked.problem != AddressProblem::None) {
    form->setText(pf::标签_结果, problemText(checked.problem));
    return;
  }
  // The page is fetched on a worker: the windows stay quick while it comes.
  form->setEnabled(pf::按钮_测试, false);
  form->setText(pf::标签_结果, msg::portalTesting());
  const bool started = workers_.start(state_.portalTestWorkerHandle, [this, form, address = checked.address] {
    form->setText(pf::标签_结果, testPortal(svc_, address, kTestSeconds));
    form->setEnabled(pf::按钮_测试, true);
  });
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
  form.setText(pf::编辑框_地址, checked.address);
  // The retrieval reads the address anew each time: the next one uses it.
  form.setText(pf::标签_结果, savePortal(svc_.files, checked.address) ? msg::portalSaved() : msg::portalNotSaved());
}

void PortalSetting::hintWhenUnset() {
  // A file that cannot be read says nothing about the portal.
  if (!svc_.files.readFile(shell::settingsFilePath()) && svc_.files.exists(shell::settingsFilePath())) return;
  if (!configuredPortal(svc_.files)) main_.setStatus(shell::kNoticePart, msg::portalNotSet());
}

}  // namespace zr::draws
