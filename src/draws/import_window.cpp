/*
 * Runs the draw-import window. install makes two menu items open it, and open wires the file and
 * clipboard buttons and fills the day box with today. A click builds an Input, either a path or
 * the clipboard's text, and passes it to start. start checks the day box, sets running_ and
 * disables both buttons, then runs work on a worker, or inline if none starts. work parses the
 * bytes with readImport and either keeps the draws or shows the refusal, then re-enables the
 * buttons and clears running_.
 */
#include "draws/import_window.h"

#include <algorithm>
#include <utility>
#include <vector>

#include "draws/retrieval.h"
#include "shell/messages.h"
#include "text/bytes.h"
#include "text/dates.h"
#include "ui/forms.h"

namespace zr::draws {

namespace {

// A file's name without its folders (GBK: a separator is only found on
// character boundaries).
std::string fileNameOf(const std::string& path) {
  // Splits on backslash and then on slash, keeping the last part each time, so a path using either
  // separator, or both, yields its final part.
  std::string name = path;
  for (const char* separator : {"\\", "/"}) {
    const std::vector<std::string> parts = text::split(name, separator);
    if (!parts.empty()) name = parts.back();
  }
  return name;
}

// An empty string also counts as blank: find_first_not_of then returns npos.
bool blank(const std::string& text) { return text.find_first_not_of(" \t\r\n") == std::string::npos; }

void setBusy(ui::FormModel& form, bool busy) {
  form.setEnabled(imf::按钮_文件, !busy);
  form.setEnabled(imf::按钮_剪贴板, !busy);
}

}  // namespace

ImportWindow::ImportWindow(platform::Services& svc, ui::FormModel& main, shell::Workers& workers,
                           const shell::Hooks& hooks, DrawList& list, History& history)
    : svc_(svc),
      main_(main),
      workers_(workers),
      list_(list),
      history_(history),
      window_(svc, hooks, ui::importFormDef()) {}

void ImportWindow::install() {
  for (int item : {mf::菜单_列表_导入开奖, mf::菜单_导入开奖}) main_.on(item, ui::Event::Click, [this] { open(); });
}

std::shared_ptr<ui::FormModel> ImportWindow::window() { return window_.window(); }

void ImportWindow::open() {
  window_.open(
      [this](const std::shared_ptr<ui::FormModel>& form) {
        // The handlers hold the form weakly, so a click that arrives after the form is gone does
        // nothing.
        std::weak_ptr<ui::FormModel> weak = form;
        form->on(imf::按钮_文件, ui::Event::Click, [this, weak] {
          if (auto f = weak.lock()) fromFile(f);
        });
        form->on(imf::按钮_剪贴板, ui::Event::Click, [this, weak] {
          if (auto f = weak.lock()) fromClipboard(f);
        });
      },
      [this](ui::FormModel& f) {
        // Today, as the main window's date boxes write it.
        f.setText(imf::编辑框_日期, text::dayText(svc_.clock.today()));
        // A window reopened while an import still runs starts with both buttons disabled.
        setBusy(f, running_.load());
      });
}

void ImportWindow::fromFile(const std::shared_ptr<ui::FormModel>& form) {
  // A click while an import runs is ignored; fromClipboard checks the same flag.
  if (running_.load()) return;
  std::optional<std::string> path = svc_.dialogs.chooseFileToOpen(msg::importFileTitle(), msg::importFileFilter());
  if (!path) return;
  start(form, Input{std::move(path), {}});
}

void ImportWindow::fromClipboard(const std::shared_ptr<ui::FormModel>& form) {
  if (running_.load()) return;
  std::optional<std::string> text = svc_.clipboard.text();
  if (!text || blank(*text)) {
    form->setText(imf::标签_结果, msg::importClipboardEmpty());
    return;
  }
  start(form, Input{std::nullopt, std::move(*text)});
}

void ImportWindow::start(const std::shared_ptr<ui::FormModel>& form, const Input& input) {
  // An empty day box leaves the day to the file's name.
  std::optional<std::string> day;
  // A bad day stops here, before running_ is set or the buttons change.
  if (const std::string box = text::trim(form->text(imf::编辑框_日期)); !box.empty()) {
    day = text::readDay(box);
    if (!day) {
      form->setText(imf::标签_结果, msg::importBadDay());
      return;
    }
  }
  // running_ is set before the job starts, so clicks made during the import are turned away.
  running_ = true;
  setBusy(*form, true);
  form->setText(imf::标签_结果, msg::importRunning());
  // The list's refill may wait for a retrieval that holds it: not on the UI thread.
  if (!workers_.start(shell::Job::Import, [this, form, input, day] { work(form, input, day); })) {
    work(form, input, day);
  }
}

void ImportWindow::work(const std::shared_ptr<ui::FormModel>& form, const Input& input,
                        const std::optional<std::string>& day) {
  std::string said;
  const std::optional<std::string> bytes = input.path ? svc_.files.chosenFiles().readFile(*input.path) : input.text;
  if (!bytes) {
    // Only a file can fail to read, because clipboard input always holds text, so input.path is
    // set here.
    said = msg::importFileUnreadable(*input.path);
  } else {
    // Clipboard input passes an empty file name, so its day comes from the day box or nowhere.
    const ImportRead read = readImport(*bytes, day, input.path ? fileNameOf(*input.path) : std::string());
    said = read.ok ? keep(read.draws) : msg::importRefused(static_cast<long long>(read.badLine), read.reason);
  }
  form->setText(imf::标签_结果, said);
  setBusy(*form, false);
  // running_ is cleared only after the buttons are enabled again.
  running_ = false;
}

// Adds the draws to the history and has the list show the history's days of
// the date range. Imported draws are not announced: the monitor plans only
// the draws that come after them.
std::string ImportWindow::keep(const std::vector<ImportedDraw>& draws) {
  std::vector<HistoryDraw> kept;
  kept.reserve(draws.size());
  for (const ImportedDraw& d : draws) kept.push_back({d.day, d.period, d.number, importedSource()});

  // The lock is held to the end of keep, so the history add and the list refill happen together
  // with respect to other holders of fillMutex.
  std::lock_guard fill(list_.fillMutex());
  const History::Added added = history_.add(kept);
  std::string said = msg::importDone(static_cast<long long>(added.added), static_cast<long long>(added.already),
                                     static_cast<long long>(added.disagreeing.size()));
  const DayRange shown = list_.range();
  const std::vector<std::string> range = dayList(text::normaliseDate(shown.from), text::normaliseDate(shown.to));
  // Days are yyyy-mm-dd text, which sorts in date order. With a range of 2026-12-01 to 2026-12-03,
  // a draw of 2026-11-30 adds the note, and so does any draw when the range has no days.
  const bool outside = std::any_of(draws.begin(), draws.end(), [&range](const ImportedDraw& d) {
    return range.empty() || d.day < range.front() || d.day > range.back();
  });
  if (outside) said += "\r\n" + msg::importOutsideRange();
  if (!added.written) {
    history_.takeFailure();  // said here
    said += "\r\n" + msg::historyUnwritable();
  }

  // If the range holds no history days, the list is left as it was.
  std::vector<DayDraws> days = historyOfRange(history_, list_.range());
  if (!days.empty()) {
    list_.show(main_, std::move(days));
    const std::optional<DrawPlace> latest = list_.latest();
    // The latest row is announced only when it matches an imported draw by both day and drawKey.
    const bool imported = latest && std::any_of(draws.begin(), draws.end(), [&latest](const ImportedDraw& d) {
                            return d.day == latest->day && drawKey(d.period, d.number) == latest->key;
                          });
    if (imported) list_.announceLatest();
  }
  return said;
}

}  // namespace zr::draws
