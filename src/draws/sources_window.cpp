#include "draws/sources_window.h"

#include <algorithm>
#include <utility>

#include "conditions/settings.h"
#include "draws/retrieval.h"
#include "shell/ini_file.h"
#include "shell/messages.h"
#include "shell/paths.h"
#include "text/bytes.h"
#include "text/gbk.h"
#include "ui/forms.h"

namespace zr::draws {
namespace {

// How long the window's test waits for each page.
constexpr int kTestSeconds = 20;

bool sameSource(const ResultsSource& a, const ResultsSource& b) {
  return a.address == b.address && a.rowTemplate == b.rowTemplate && a.encoding == b.encoding &&
         a.encodingText == b.encodingText;
}

bool isBlank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\f' || c == '\v'; }

// The text without blanks at its ends: ASCII ones and the full-width space.
std::string_view trimBlanks(std::string_view s) {
  for (;;) {
    if (!s.empty() && isBlank(s.front())) {
      s.remove_prefix(1);
    } else if (s.size() >= 2 && s.substr(0, 2) == "\xA1\xA1") {
      s.remove_prefix(2);
    } else {
      break;
    }
  }
  for (;;) {
    if (!s.empty() && isBlank(s.back())) {
      s.remove_suffix(1);
    } else if (s.size() >= 2 && s.substr(s.size() - 2) == "\xA1\xA1") {
      // Only a whole character: the byte before the pair is not a lead byte
      // whose trail byte the first A1 would be.
      std::size_t i = 0;
      while (i < s.size() - 2) i += static_cast<unsigned char>(s[i]) >= 0x81 ? 2 : 1;
      if (i != s.size() - 2) break;
      s.remove_suffix(2);
    } else {
      break;
    }
  }
  return s;
}

// A row template as the settings file keeps it, on one line: a run of
// blanks that holds a line break becomes one space, which matches the same
// page text.
std::string oneLine(std::string_view typed) {
  const std::string_view t = trimBlanks(typed);
  std::string out;
  out.reserve(t.size());
  std::size_t i = 0;
  while (i < t.size()) {
    if (!isBlank(t[i])) {
      out += t[i++];
      continue;
    }
    const std::size_t start = i;
    bool lineBreak = false;
    while (i < t.size() && isBlank(t[i])) lineBreak = lineBreak || t[i] == '\r' || t[i] == '\n', ++i;
    if (lineBreak) {
      out += ' ';
    } else {
      out.append(t.substr(start, i - start));
    }
  }
  return out;
}

// The first maxBytes bytes of a line at most, ending on a character boundary.
std::string_view cutLine(std::string_view line, std::size_t maxBytes) {
  std::size_t end = 0;
  while (end < line.size()) {
    const std::size_t next = end + (static_cast<unsigned char>(line[end]) >= 0x81 ? 2 : 1);
    if (next > maxBytes || next > line.size()) break;
    end = next;
  }
  return line.substr(0, end);
}

const std::string& encodingName(PageEncoding encoding) {
  switch (encoding) {
    case PageEncoding::Gbk:
      return GBK("GBK");
    case PageEncoding::Utf8:
      return GBK("UTF-8");
    default:
      return GBK("自动");
  }
}

// What a test says about a page that came, when it gave no draw.
std::string noDrawResult(const ResultsSource& source, const SourcePage& page, bool yesterday, bool bothDays) {
  if (page.matched > 0) {
    return msg::sourcesTestAllSkipped(yesterday, static_cast<long long>(page.matched)) + "\r\n" +
           msg::sourcesTestCopyARow();
  }
  if (source.builtIn) return msg::sourcesTestBuiltInNoDraw(bothDays) + "\r\n" + msg::sourcesTestCheckAddress();
  return msg::sourcesTestMatchedNothing(bothDays) + "\r\n" + msg::sourcesTestCopyARow();
}

}  // namespace

// --- the list -----------------------------------------------------------------------

SourceList::SourceList(const NetworkSettings& settings) {
  ResultsSource builtIn;
  builtIn.builtIn = true;
  builtIn.encoding = PageEncoding::Gbk;  // as the retrieval reads its pages
  std::vector<ResultsSource> numbered;
  for (const ResultsSource& source : settings.sources) {
    if (source.builtIn) {
      builtIn = source;
    } else {
      numbered.push_back(source);
    }
  }
  builtIn.name = builtInSourceName();
  // Only the built-in lottery has the built-in source; another starts with
  // one source of its own at least.
  if (settings.lottery.builtIn) entries_.push_back({nextId_++, std::move(builtIn), std::nullopt});
  for (ResultsSource& source : numbered) entries_.push_back({nextId_++, std::move(source), std::nullopt});
  if (entries_.empty()) add();
}

std::int64_t SourceList::idAt(int i) const { return i >= 0 && i < size() ? entries_[i].id : -1; }

int SourceList::indexOf(std::int64_t id) const {
  for (int i = 0; i < size(); ++i) {
    if (entries_[i].id == id) return i;
  }
  return -1;
}

int SourceList::add() {
  long long number = 1;
  auto named = [this](const std::string& name) {
    return std::any_of(entries_.begin(), entries_.end(), [&](const Entry& e) { return e.source.name == name; });
  };
  while (named(msg::sourcesNewName(number))) ++number;
  ResultsSource source;
  source.name = msg::sourcesNewName(number);
  entries_.push_back({nextId_++, std::move(source), std::nullopt});
  return size() - 1;
}

bool SourceList::canRemove(int i) const { return i >= 0 && i < size() && !at(i).builtIn && size() > 1; }
bool SourceList::canMoveUp(int i) const { return i >= 1 && i < size() && !at(i).builtIn && !at(i - 1).builtIn; }
bool SourceList::canMoveDown(int i) const { return i >= 0 && i + 1 < size() && !at(i).builtIn; }

bool SourceList::remove(int i) {
  if (!canRemove(i)) return false;
  entries_.erase(entries_.begin() + i);
  return true;
}

bool SourceList::moveUp(int i) {
  if (!canMoveUp(i)) return false;
  std::swap(entries_[i - 1], entries_[i]);
  return true;
}

bool SourceList::moveDown(int i) {
  if (!canMoveDown(i)) return false;
  std::swap(entries_[i], entries_[i + 1]);
  return true;
}

void SourceList::noteTest(std::int64_t id, const ResultsSource& tested, bool noDraw) {
  const int i = indexOf(id);
  if (i < 0) return;
  entries_[i].failedAs = noDraw ? std::optional(tested) : std::nullopt;
}

bool SourceList::failedLastTest(int i) const {
  if (i < 0 || i >= size()) return false;
  const Entry& e = entries_[i];
  return e.failedAs && sameSource(*e.failedAs, e.source);
}

std::optional<SourceList::Refusal> SourceList::refusal() const {
  for (int i = 0; i < size(); ++i) {
    const ResultsSource& source = at(i);
    if (source.builtIn && source.address.empty()) continue;
    if (const SourceProblem problem = checkSource(source); problem != SourceProblem::None) {
      return Refusal{i, sourceProblemText(source, problem)};
    }
    if (failedLastTest(i)) return Refusal{i, msg::sourcesFailedTest(source.name)};
  }
  return std::nullopt;
}

NetworkSettings SourceList::settings(const ProxySetting& proxy) const {
  NetworkSettings out;
  for (const Entry& e : entries_) {
    if (e.source.builtIn && e.source.address.empty()) continue;
    out.sources.push_back(e.source);
  }
  out.proxy = proxy;
  return out;
}

// --- the proxy, the page's start, the test and the save ---------------------------------

std::optional<ProxySetting> proxyFromBoxes(std::string_view typed, bool direct) {
  if (direct) return ProxySetting{ProxySetting::Kind::Direct, {}};
  const std::string_view t = trimBlanks(typed);
  if (t.empty()) return ProxySetting{};
  return parseProxy(t);
}

std::string pageStart(std::string_view page, std::size_t maxLines, std::size_t maxBytes) {
  std::string out;
  std::size_t lines = 0;
  std::size_t at = 0;
  while (at < page.size() && lines < maxLines) {
    std::size_t end = page.find('\n', at);
    if (end == std::string_view::npos) end = page.size();
    const std::string_view line = trimBlanks(page.substr(at, end - at));
    at = end + 1;
    if (line.empty()) continue;
    if (lines++ > 0) out += "\r\n";
    out += cutLine(line, maxBytes);
  }
  return out;
}

SourceTest testSource(web::HttpTransport& http, const text::Date& today, const ResultsSource& source,
                      const ProxySetting& proxy, int timeoutSeconds, const shell::Lottery& lottery) {
  SourceTest test;
  const SourcePage page = fetchSourcePage(http, source, proxy, text::dayText(today), timeoutSeconds, lottery);
  if (!page.gotPage) {
    test.pageStart = pageStart(page.text);
    const int status = page.status;
    if (page.end == web::FetchEnd::TimedOut) {
      test.result = msg::sourcesTestTimedOut();
    } else if (page.end != web::FetchEnd::Answered) {
      test.result = msg::sourcesTestNoAnswer();
    } else if (status != 0 && (status < 200 || status >= 300)) {
      test.result = msg::sourcesTestStatus(status);
    } else {
      test.result = msg::sourcesTestEmptyPage();
    }
    return test;
  }

  // Today's page without a draw yet: yesterday's shows whether the source
  // reads. The page reported is the last one that came.
  const SourcePage* read = &page;
  SourcePage earlier;
  bool yesterday = false;
  if (page.periods.empty()) {
    earlier = fetchSourcePage(http, source, proxy, text::dayText(text::addDays(today, -1)), timeoutSeconds, lottery);
    if (earlier.gotPage) {
      read = &earlier;
      yesterday = true;
    }
  }
  test.pageStart = pageStart(read->text);
  if (read->periods.empty()) {
    test.noDraw = true;
    test.result = noDrawResult(source, *read, yesterday, yesterday);
    return test;
  }
  test.result = msg::sourcesTestFound(yesterday, static_cast<long long>(read->periods.size())) + "\r\n" +
                msg::sourcesTestFirstLast(read->periods.front(), read->numbers.front(), read->periods.back(),
                                          read->numbers.back());
  if (read->skipped > 0) test.result += "\r\n" + msg::sourcesTestSkipped(static_cast<long long>(read->skipped));
  return test;
}

bool saveNetworkSettings(platform::FileSystem& files, const NetworkSettings& settings) {
  return conditions::rewriteSettingsFile(files, [&settings](std::string_view bytes) {
    shell::IniFile ini = shell::IniFile::parse(bytes);
    writeNetworkSettings(ini, settings);
    return ini.serialize();
  });
}

// --- the window -----------------------------------------------------------------------

// A lottery as the window edits it, with its sources.
struct LotteryEntry {
  shell::Lottery lottery;
  std::string drawsText;  // 每天期数 as typed
  SourceList sources;
  std::string savedName;  // its section's name in the file; empty for one added here
};

// One open window's lotteries and sources, the lottery and the source chosen
// among them, and the source the test result and the page box were taken
// for; UI thread only.
struct SourcesWindow::Session {
  std::vector<LotteryEntry> lotteries;
  int lottery = 0;
  int chosen = 0;
  std::int64_t shownTest = -1;  // the source the result and the page box belong to, -1 none
  int shownTestLottery = -1;
  std::vector<std::string> removed;  // sections of lotteries removed here
  std::string fileAtFill;            // the settings file when the window was filled
  std::string savedImage;            // what the window holds as last filled or saved (imageOf)
  SourceList& list() { return lotteries.at(static_cast<std::size_t>(lottery)).sources; }
  LotteryEntry& entry() { return lotteries.at(static_cast<std::size_t>(lottery)); }
};

namespace {

// The settings file named an encoding the program does not know: no radio
// button is shown checked. Asked of checkSource, with everything else of the
// source made right.
bool unknownEncoding(const ResultsSource& source) {
  ResultsSource probe;
  probe.name = "x";
  probe.address = GBK("http://x/{日期}");
  probe.rowTemplate = GBK("<p>{期号}<b>{号码}</b>");
  probe.encoding = source.encoding;
  probe.encodingText = source.encodingText;
  return checkSource(probe) == SourceProblem::UnknownEncoding;
}

void showRows(ui::FormModel& form, const SourceList& list) {
  form.deleteAllRows(sf::列表_源);
  for (int i = 0; i < list.size(); ++i) {
    form.appendRow(sf::列表_源);
    form.setCell(sf::列表_源, i, 0, list.at(i).name);
    form.setCell(sf::列表_源, i, 1, list.at(i).address);
  }
}

// The chosen source in the boxes below the list, and the buttons that can
// act on it.
void showChosen(ui::FormModel& form, const SourceList& list, int chosen) {
  const ResultsSource& source = list.at(chosen);
  const bool own = !source.builtIn;
  form.setText(sf::编辑框_名称, source.name);
  form.setText(sf::编辑框_地址, source.address);
  form.setText(sf::编辑框_行模板, source.rowTemplate);
  const bool known = !own || !unknownEncoding(source);
  form.setChecked(sf::单选框_自动, known && source.encoding == PageEncoding::Auto);
  form.setChecked(sf::单选框_GBK, known && source.encoding == PageEncoding::Gbk);
  form.setChecked(sf::单选框_UTF8, known && source.encoding == PageEncoding::Utf8);
  for (int ctl : {sf::编辑框_名称, sf::编辑框_行模板, sf::单选框_自动, sf::单选框_GBK, sf::单选框_UTF8}) {
    form.setEnabled(ctl, own);
  }
  form.setText(sf::标签_地址说明, own ? msg::sourcesAddressHint() : msg::sourcesBuiltInAddressHint());
  form.setText(sf::标签_模板说明, own ? msg::sourcesTemplateHint() : msg::sourcesBuiltInTemplateHint());
  form.setEnabled(sf::按钮_删除, list.canRemove(chosen));
  form.setEnabled(sf::按钮_上移, list.canMoveUp(chosen));
  form.setEnabled(sf::按钮_下移, list.canMoveDown(chosen));
}

void setEncoding(ResultsSource& source, PageEncoding encoding) {
  source.encoding = encoding;
  source.encodingText = encodingName(encoding);
}

void showLotteries(ui::FormModel& form, const std::vector<LotteryEntry>& lotteries) {
  form.deleteAllRows(sf::列表_彩种);
  for (std::size_t i = 0; i < lotteries.size(); ++i) {
    const int row = static_cast<int>(i);
    form.appendRow(sf::列表_彩种);
    form.setCell(sf::列表_彩种, row, 0, lotteries[i].lottery.name);
    form.setCell(sf::列表_彩种, row, 1, lotteries[i].drawsText);
  }
}

// The chosen lottery's boxes: the built-in one's name and day are fixed.
void showLottery(ui::FormModel& form, const LotteryEntry& entry) {
  const bool own = !entry.lottery.builtIn;
  form.setText(sf::编辑框_彩种名称, entry.lottery.name);
  form.setText(sf::编辑框_每天期数, entry.drawsText);
  form.setEnabled(sf::编辑框_彩种名称, own);
  form.setEnabled(sf::编辑框_每天期数, own);
  form.setEnabled(sf::按钮_删除彩种, own);
}

// A test result and the page box belong to the source they were taken for:
// they go once another source is chosen or that one is gone.
void forgetTest(ui::FormModel& form, std::int64_t& shownTest) {
  if (shownTest < 0) return;
  shownTest = -1;
  form.setText(sf::标签_结果, "");
  form.setText(sf::编辑框_网页, "");
}

// What is wrong with the lotteries as edited: the first problem, and where.
struct LotteryRefusal {
  int lottery = 0;
  std::optional<int> source;
  std::string text;
};
std::optional<LotteryRefusal> lotteryRefusal(const std::vector<LotteryEntry>& lotteries) {
  std::vector<std::string> names;
  for (std::size_t i = 0; i < lotteries.size(); ++i) {
    const LotteryEntry& e = lotteries[i];
    const int at = static_cast<int>(i);
    if (!e.lottery.builtIn) {
      shell::DeclaredLottery d{e.lottery, e.drawsText, shell::LotteryProblem::None};
      if (shell::checkLotteryName(e.lottery.name) != shell::LotteryProblem::None) {
        d.problem = shell::LotteryProblem::BadName;
      } else if (std::find(names.begin(), names.end(), e.lottery.name) != names.end()) {
        d.problem = shell::LotteryProblem::Duplicate;
      } else if (!shell::readDrawsPerDay(e.drawsText)) {
        d.problem = shell::LotteryProblem::DrawsPerDay;
      }
      if (d.problem != shell::LotteryProblem::None)
        return LotteryRefusal{at, std::nullopt, shell::lotteryProblemText(d)};
    }
    names.push_back(e.lottery.name);
    if (const auto refusal = e.sources.refusal()) return LotteryRefusal{at, refusal->row, refusal->text};
  }
  return std::nullopt;
}

// Writes every lottery's sources and the proxy into the settings file.
std::string withLotteries(std::string_view bytes, const std::vector<LotteryEntry>& lotteries,
                          const std::vector<std::string>& removed, const ProxySetting& proxy) {
  shell::IniFile ini = shell::IniFile::parse(bytes);
  for (const std::string& name : removed) ini.removeSection(shell::lotterySection(name));
  for (const LotteryEntry& e : lotteries) {
    if (e.lottery.builtIn) {
      writeNetworkSettings(ini, e.sources.settings(proxy));
      continue;
    }
    if (!e.savedName.empty() && e.savedName != e.lottery.name) ini.removeSection(shell::lotterySection(e.savedName));
    shell::Lottery lottery = e.lottery;
    lottery.drawsPerDay = shell::readDrawsPerDay(e.drawsText).value_or(lottery.drawsPerDay);
    writeLotterySettings(ini, lottery, e.sources.settings(proxy).sources);
  }
  return ini.serialize();
}

// What the window holds, as it would be saved over the file it was filled
// from, with the proxy boxes as typed: equal images, nothing to save.
std::string imageOf(const ui::FormModel& form, const std::vector<LotteryEntry>& lotteries,
                    const std::vector<std::string>& removed, const std::string& file) {
  const ProxySetting proxy =
      proxyFromBoxes(form.text(sf::编辑框_代理), form.checked(sf::选择框_直连)).value_or(ProxySetting{});
  return withLotteries(file, lotteries, removed, proxy) + '\n' + form.text(sf::编辑框_代理) +
         (form.checked(sf::选择框_直连) ? "1" : "0");
}

}  // namespace

void SourcesWindow::install() {
  main_.on(mf::菜单_开奖网站, ui::Event::Click, [this] { open(); });
}

std::shared_ptr<ui::FormModel> SourcesWindow::window() { return window_.window(); }

void SourcesWindow::open() {
  auto session = std::make_shared<Session>();
  window_.open(
      [this, session](const std::shared_ptr<ui::FormModel>& form) {
        std::weak_ptr<ui::FormModel> weak = form;
        // Each handler acts on the window's form and its sources, while the form lives.
        auto on = [&form, weak, session](int ctl, ui::Event event, auto act) {
          form->on(ctl, event, [weak, session, act] {
            if (auto f = weak.lock()) act(f, *session);
          });
        };
        using Form = std::shared_ptr<ui::FormModel>;
        on(sf::列表_源, ui::Event::SelectionChanged, [](const Form& f, Session& s) {
          const int row = f->selectedRow(sf::列表_源);
          if (row < 0 && f->rowCount(sf::列表_源) == 0) return;  // the rows are being shown anew
          if (row < 0) {
            // A click beside the rows leaves the chosen source chosen.
            f->selectRow(sf::列表_源, std::min(s.chosen, s.list().size() - 1));
            return;
          }
          if (row != s.chosen) forgetTest(*f, s.shownTest);
          s.chosen = row;
          showChosen(*f, s.list(), row);
        });
        on(sf::列表_彩种, ui::Event::SelectionChanged, [](const Form& f, Session& s) {
          const int row = f->selectedRow(sf::列表_彩种);
          if (row < 0 && f->rowCount(sf::列表_彩种) == 0) return;  // the rows are being shown anew
          if (row < 0 || row >= static_cast<int>(s.lotteries.size())) {
            f->selectRow(sf::列表_彩种, std::min(s.lottery, static_cast<int>(s.lotteries.size()) - 1));
            return;
          }
          if (row == s.lottery && f->rowCount(sf::列表_源) == s.list().size()) return;
          forgetTest(*f, s.shownTest);
          s.lottery = row;
          s.chosen = 0;
          showLottery(*f, s.entry());
          showRows(*f, s.list());
          f->selectRow(sf::列表_源, 0);
        });
        on(sf::按钮_添加彩种, ui::Event::Click, [](const Form& f, Session& s) {
          long long n = 1;
          auto named = [&s](const std::string& name) {
            return std::any_of(s.lotteries.begin(), s.lotteries.end(),
                               [&](const LotteryEntry& e) { return e.lottery.name == name; });
          };
          while (named(msg::lotteryNewName(n))) ++n;
          NetworkSettings none;
          none.lottery = {msg::lotteryNewName(n), 120, false};
          s.lotteries.push_back({none.lottery, "120", SourceList(none), {}});
          showLotteries(*f, s.lotteries);
          f->selectRow(sf::列表_彩种, static_cast<int>(s.lotteries.size()) - 1);
        });
        on(sf::按钮_删除彩种, ui::Event::Click, [](const Form& f, Session& s) {
          if (s.entry().lottery.builtIn) return;
          if (!s.entry().savedName.empty()) s.removed.push_back(s.entry().savedName);
          s.lotteries.erase(s.lotteries.begin() + s.lottery);
          const int next = std::min(s.lottery, static_cast<int>(s.lotteries.size()) - 1);
          s.lottery = -1;  // shown anew whatever row is chosen
          showLotteries(*f, s.lotteries);
          s.lottery = next;
          forgetTest(*f, s.shownTest);
          showLottery(*f, s.entry());
          showRows(*f, s.list());
          f->selectRow(sf::列表_彩种, next);
          f->selectRow(sf::列表_源, 0);
        });
        on(sf::编辑框_彩种名称, ui::Event::TextChanged, [](const Form& f, Session& s) {
          LotteryEntry& e = s.entry();
          if (e.lottery.builtIn) return;
          e.lottery.name = std::string(trimBlanks(f->text(sf::编辑框_彩种名称)));
          f->setCell(sf::列表_彩种, s.lottery, 0, e.lottery.name);
        });
        on(sf::编辑框_每天期数, ui::Event::TextChanged, [](const Form& f, Session& s) {
          LotteryEntry& e = s.entry();
          if (e.lottery.builtIn) return;
          e.drawsText = std::string(trimBlanks(f->text(sf::编辑框_每天期数)));
          f->setCell(sf::列表_彩种, s.lottery, 1, e.drawsText);
        });
        on(sf::按钮_玩此彩种, ui::Event::Click, [this](const Form& f, Session& s) {
          if (!save(*f, s)) return;
          const auto bytes = svc_.files.readFile(shell::settingsFilePath());
          const shell::Lottery chosen =
              shell::lotteryNamed(shell::IniFile::parse(bytes.value_or("")), s.entry().lottery.name);
          if (play_) play_(chosen);
        });
        on(sf::按钮_添加, ui::Event::Click, [](const Form& f, Session& s) {
          const int row = s.list().add();
          showRows(*f, s.list());
          f->selectRow(sf::列表_源, row);
        });
        on(sf::按钮_删除, ui::Event::Click, [](const Form& f, Session& s) {
          if (!s.list().remove(s.chosen)) return;
          forgetTest(*f, s.shownTest);
          showRows(*f, s.list());
          f->selectRow(sf::列表_源, std::min(s.chosen, s.list().size() - 1));
        });
        on(sf::按钮_上移, ui::Event::Click, [](const Form& f, Session& s) {
          if (!s.list().moveUp(s.chosen)) return;
          showRows(*f, s.list());
          f->selectRow(sf::列表_源, s.chosen - 1);
        });
        on(sf::按钮_下移, ui::Event::Click, [](const Form& f, Session& s) {
          if (!s.list().moveDown(s.chosen)) return;
          showRows(*f, s.list());
          f->selectRow(sf::列表_源, s.chosen + 1);
        });
        // What the player types changes the chosen source at once; the list shows it.
        on(sf::编辑框_名称, ui::Event::TextChanged, [](const Form& f, Session& s) {
          ResultsSource& source = s.list().at(s.chosen);
          if (source.builtIn) return;
          source.name = std::string(trimBlanks(f->text(sf::编辑框_名称)));
          f->setCell(sf::列表_源, s.chosen, 0, source.name);
        });
        on(sf::编辑框_地址, ui::Event::TextChanged, [](const Form& f, Session& s) {
          ResultsSource& source = s.list().at(s.chosen);
          source.address = std::string(trimBlanks(f->text(sf::编辑框_地址)));
          f->setCell(sf::列表_源, s.chosen, 1, source.address);
        });
        on(sf::编辑框_行模板, ui::Event::TextChanged, [](const Form& f, Session& s) {
          ResultsSource& source = s.list().at(s.chosen);
          if (!source.builtIn) source.rowTemplate = oneLine(f->text(sf::编辑框_行模板));
        });
        const std::pair<int, PageEncoding> encodings[] = {{sf::单选框_自动, PageEncoding::Auto},
                                                          {sf::单选框_GBK, PageEncoding::Gbk},
                                                          {sf::单选框_UTF8, PageEncoding::Utf8}};
        for (const auto& [radio, encoding] : encodings) {
          on(radio, ui::Event::Click, [encoding = encoding](const Form&, Session& s) {
            ResultsSource& source = s.list().at(s.chosen);
            if (!source.builtIn) setEncoding(source, encoding);
          });
        }
        on(sf::选择框_直连, ui::Event::Click,
           [](const Form& f, Session&) { f->setEnabled(sf::编辑框_代理, !f->checked(sf::选择框_直连)); });
        form->on(sf::按钮_测试, ui::Event::Click, [this, weak, session] {
          if (auto f = weak.lock()) test(f, session);
        });
        on(sf::按钮_保存, ui::Event::Click, [this](const Form& f, Session& s) { save(*f, s); });
        // Closed with changes not saved: 保存, 不保存 or 取消.
        form->setCloseGuard([this, weak, session] {
          auto f = weak.lock();
          if (!f) return true;
          Session& s = *session;
          if (imageOf(*f, s.lotteries, s.removed, s.fileAtFill) == s.savedImage) return true;
          switch (svc_.dialogs.askSave(msg::sourcesAskSave(), msg::sourcesAskSaveTitle())) {
            case platform::Dialogs::SaveAnswer::Save:
              return save(*f, s);
            case platform::Dialogs::SaveAnswer::Discard:
              return true;
            case platform::Dialogs::SaveAnswer::Cancel:
              break;
          }
          return false;
        });
      },
      [this, session](ui::FormModel& f) { fill(f, *session); });
}

void SourcesWindow::fill(ui::FormModel& form, Session& session) {
  const auto bytes = svc_.files.readFile(shell::settingsFilePath());
  const shell::IniFile ini = shell::IniFile::parse(bytes.value_or(""));
  const NetworkSettings settings = readNetworkSettings(bytes);
  session.lotteries.clear();
  session.removed.clear();
  session.lotteries.push_back({shell::builtInLottery(), "120", SourceList(settings), {}});
  // Every lottery the file declares, those with a problem too, so that the
  // player sees what to mend.
  for (const shell::DeclaredLottery& d : shell::declaredLotteries(ini)) {
    if (d.problem == shell::LotteryProblem::Duplicate) continue;
    NetworkSettings own;
    own.lottery = d.lottery;
    own.lottery.builtIn = false;
    own.sources = readLotterySources(ini, d.lottery.name);
    session.lotteries.push_back({d.lottery, text::trim(d.drawsText), SourceList(own), d.lottery.name});
  }
  session.lottery = 0;
  session.fileAtFill = bytes.value_or("");
  const std::string played = current_ ? current_() : std::string();
  for (std::size_t i = 0; i < session.lotteries.size(); ++i) {
    if (session.lotteries[i].lottery.name == played) session.lottery = static_cast<int>(i);
  }
  session.chosen = 0;
  session.shownTest = -1;
  showLotteries(form, session.lotteries);
  form.selectRow(sf::列表_彩种, session.lottery);
  showLottery(form, session.entry());
  showRows(form, session.list());
  showChosen(form, session.list(), 0);
  form.selectRow(sf::列表_源, 0);

  std::string proxyText;
  if (settings.badProxy) {
    // Shown as it stands, so that the player sees what to mend.
    proxyText = shell::IniFile::parse(bytes.value_or("")).get(GBK("网络"), GBK("代理")).value_or("");
  } else if (settings.proxy.kind == ProxySetting::Kind::Given) {
    proxyText = settings.proxy.hostPort;
  }
  const bool direct = !settings.badProxy && settings.proxy.kind == ProxySetting::Kind::Direct;
  form.setText(sf::编辑框_代理, proxyText);
  form.setChecked(sf::选择框_直连, direct);
  form.setEnabled(sf::编辑框_代理, !direct);
  session.savedImage = imageOf(form, session.lotteries, session.removed, session.fileAtFill);
}

void SourcesWindow::test(const std::shared_ptr<ui::FormModel>& form, const std::shared_ptr<Session>& session) {
  const ResultsSource source = session->list().at(session->chosen);
  const std::optional<ProxySetting> proxy = proxyFromBoxes(form->text(sf::编辑框_代理), form->checked(sf::选择框_直连));
  if (!proxy) {
    form->setText(sf::标签_结果, msg::proxyMalformed());
    return;
  }
  if (const SourceProblem problem = checkSource(source); problem != SourceProblem::None) {
    // The page box held another test's page: it goes with the problem.
    form->setText(sf::编辑框_网页, "");
    form->setText(sf::标签_结果, sourceProblemText(source, problem));
    session->shownTest = session->list().idAt(session->chosen);
    return;
  }
  // The pages are fetched on a worker: the windows stay quick while they come.
  form->setEnabled(sf::按钮_测试, false);
  form->setText(sf::标签_结果, msg::sourcesTesting());
  form->setText(sf::编辑框_网页, "");
  // The list lives on the UI thread: the worker hands the test's end back there.
  const std::int64_t id = session->list().idAt(session->chosen);
  const int lottery = session->lottery;
  session->shownTest = id;
  // The lottery's day as typed: a page's periods are read against it (any
  // day of up to 1,440 draws while the box holds no number yet).
  shell::Lottery played = session->entry().lottery;
  if (!played.builtIn)
    played.drawsPerDay = shell::readDrawsPerDay(session->entry().drawsText).value_or(shell::kMaxDrawsPerDay);
  const bool started =
      workers_.start(shell::Job::SourceTest, [this, form, session, source, id, lottery, played, proxy = *proxy] {
        const SourceTest result = testSource(svc_.http, svc_.clock.today(), source, proxy, kTestSeconds, played);
        // The result is shown only while its source is still the one chosen.
        form->uiThread().post([form, session, id, lottery, source, result] {
          if (lottery < static_cast<int>(session->lotteries.size()) &&
              session->lotteries[static_cast<std::size_t>(lottery)].sources.indexOf(id) >= 0) {
            session->lotteries[static_cast<std::size_t>(lottery)].sources.noteTest(id, source, result.noDraw);
          }
          if (session->lottery == lottery && session->shownTest == id) {
            form->setText(sf::编辑框_网页, result.pageStart);
            form->setText(sf::标签_结果, result.result);
          }
          form->setEnabled(sf::按钮_测试, true);
        });
      });
  if (!started) {
    form->setText(sf::标签_结果, msg::sourcesTestNoAnswer());
    form->setEnabled(sf::按钮_测试, true);
  }
}

bool SourcesWindow::save(ui::FormModel& form, Session& session) {
  const std::optional<ProxySetting> proxy = proxyFromBoxes(form.text(sf::编辑框_代理), form.checked(sf::选择框_直连));
  if (!proxy) {
    form.setText(sf::标签_结果, msg::proxyMalformed());
    return false;
  }
  if (const auto refusal = lotteryRefusal(session.lotteries)) {
    // The lottery and the source are chosen, so that the player sees what to mend.
    form.selectRow(sf::列表_彩种, refusal->lottery);
    if (refusal->source) form.selectRow(sf::列表_源, *refusal->source);
    form.setText(sf::标签_结果, refusal->text);
    session.shownTest = -1;
    return false;
  }
  // The retrieval reads the sections anew each time: the next one uses them.
  const bool saved = conditions::rewriteSettingsFile(svc_.files, [&](std::string_view bytes) {
    return withLotteries(bytes, session.lotteries, session.removed, *proxy);
  });
  if (saved) {
    session.removed.clear();
    for (LotteryEntry& e : session.lotteries) {
      if (!e.lottery.builtIn) e.savedName = e.lottery.name;
    }
    session.fileAtFill = svc_.files.readFile(shell::settingsFilePath()).value_or("");
    session.savedImage = imageOf(form, session.lotteries, session.removed, session.fileAtFill);
  }
  form.setText(sf::标签_结果, saved ? msg::sourcesSaved() : msg::sourcesNotSaved());
  session.shownTest = -1;
  if (saved && saved_) saved_();
  return saved;
}

void SourcesWindow::hintWhenUnset() {
  const auto bytes = svc_.files.readFile(shell::settingsFilePath());
  // A file that cannot be read says nothing about the sources.
  if (!bytes && svc_.files.exists(shell::settingsFilePath())) return;
  const bool set = !readNetworkSettings(bytes).sources.empty();
  if (!set) main_.setStatus(shell::kNoticePart, msg::portalNotSet());
  // A lottery of the file that cannot be played is named, so that the player mends it.
  for (const shell::DeclaredLottery& d : shell::declaredLotteries(shell::IniFile::parse(bytes.value_or("")))) {
    if (d.problem == shell::LotteryProblem::None) continue;
    main_.setStatus(shell::kNoticePart, msg::lotterySkipped(shell::lotteryProblemText(d)));
    break;
  }
}

}  // namespace zr::draws
