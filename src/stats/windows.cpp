/*
 * Three tool windows over the draws and the plan area, each built on a ToolWindow. install() hooks
 * the main window's menus, and for two of them a change that refreshes an open window. open()
 * registers the form's handlers, holding it weakly, and fills the form as it is made. show() reads
 * the boxes and writes the results. The trend window publishes its chart under a fresh id and asks
 * for pictures by raising a shot number. The omission window keeps its last table for sorting,
 * copying and export.
 */
#include "stats/windows.h"

#include <algorithm>
#include <charconv>
#include <cstdio>
#include <numeric>
#include <utility>

#include "plan/plan.h"
#include "shell/messages.h"
#include "stats/plan_record.h"
#include "stats/png.h"
#include "stats/trend.h"
#include "text/bytes.h"
#include "text/dates.h"
#include "text/gbk.h"
#include "ui/chart.h"
#include "ui/forms.h"
#include "ui/search_modes.h"
#include "ui/trend_chart.h"

namespace zr::stats {
namespace {

// A whole number typed into a box, blanks around it allowed.
std::optional<long long> wholeNumber(std::string_view typed) {
  // Surrounding blanks are trimmed and the whole rest must parse: " 12 " gives 12, while "12a" and
  // "" give none.
  const std::string s = text::trim(typed);
  long long v = 0;
  const auto [end, error] = std::from_chars(s.data(), s.data() + s.size(), v);
  if (s.empty() || error != std::errc() || end != s.data() + s.size()) return std::nullopt;
  return v;
}

// The range of a window's two day boxes, or none when it is not one.
std::optional<std::pair<std::string, std::string>> rangeOf(const ui::FormModel& form, int left, int right) {
  const auto first = text::readDay(form.text(left));
  const auto last = text::readDay(form.text(right));
  // A range that ends before it starts is refused; a single day is allowed.
  if (!first || !last || *last < *first) return std::nullopt;
  return std::pair{*first, *last};
}

void fillRange(const draws::DayRange& range, ui::FormModel& form, int left, int right) {
  form.setText(left, text::normaliseDate(range.from));
  form.setText(right, text::normaliseDate(range.to));
}

std::string oneDecimal(double v) {
  char buffer[32];
  // The value is printed with one decimal, so 1.76 becomes "1.8".
  std::snprintf(buffer, sizeof buffer, "%.1f", v);
  return buffer;
}

// This is the upper bound for the recent boxes of both the omission and the plan record window.
constexpr long long kMostRecent = 100000;

}  // namespace

Position playedPosition(const ui::FormModel& main) {
  // Only the last-two search picks the last two digits; every other search uses the last three.
  const bool lastTwoMode = ui::selectedSearch(main) == ui::SearchKind::LastTwo;
  return ui::positionShown(main, lastTwoMode ? ui::SearchMode::LastTwo : ui::SearchMode::LastThree);
}

// ---- 走势图 ----

TrendWindow::TrendWindow(platform::Services& svc, ui::FormModel& main, const shell::Hooks& hooks,
                         const draws::History& history, const draws::DrawList& list)
    : svc_(svc), main_(main), history_(history), list_(list), window_(svc, hooks, ui::trendFormDef()) {}

TrendWindow::~TrendWindow() {
  // Releases the chart this window published last; an id of 0 means none was published.
  if (id_ != 0) ui::TrendCharts::forget(id_);
}

void TrendWindow::install() {
  // Both menu items open the same single window.
  for (int item : {mf::菜单_列表_走势图, mf::菜单_走势图}) main_.on(item, ui::Event::Click, [this] { open(); });
  // A new draw: an open window shows it, unless its range ends before today's draws.
  main_.on(mf::标签_最新一期号码, ui::Event::TextChanged, [this] {
    if (auto f = window_.window(); f && f->isOpen()) show(*f);
  });
}

std::shared_ptr<ui::FormModel> TrendWindow::window() { return window_.window(); }

void TrendWindow::open() {
  window_.open(
      [this](const std::shared_ptr<ui::FormModel>& form) {
        std::weak_ptr<ui::FormModel> weak = form;
        // Each handler locks the weak form and does nothing once the form is gone.
        form->on(tcf::按钮_显示, ui::Event::Click, [this, weak] {
          if (auto f = weak.lock()) show(*f);
        });
        form->on(tcf::选择框_连线, ui::Event::Click, [this, weak] {
          if (auto f = weak.lock()) control(*f);
        });
        form->on(tcf::按钮_复制图片, ui::Event::Click, [this, weak] {
          if (auto f = weak.lock()) ask(*f, false);
        });
        form->on(tcf::按钮_保存图片, ui::Event::Click, [this, weak] {
          if (auto f = weak.lock()) ask(*f, true);
        });
      },
      [this](ui::FormModel& f) {
        // The day boxes start from the draw list's range, and the first chart is drawn before the
        // window shows.
        fillRange(list_.range(), f, tcf::编辑框_日期_左, tcf::编辑框_日期_右);
        show(f);
      });
}

void TrendWindow::show(ui::FormModel& form) {
  const auto range = rangeOf(form, tcf::编辑框_日期_左, tcf::编辑框_日期_右);
  if (!range) {
    form.setText(tcf::标签_提示, msg::statsBadRange());
    return;
  }
  // first_ and last_ are kept for the picture file's suggested name.
  std::tie(first_, last_) = *range;
  std::vector<std::pair<std::string, std::string>> draws;
  for (draws::HistoryDraw& d : history_.between(first_, last_)) draws.emplace_back(d.period, d.number);
  auto chart = std::make_shared<const ui::TrendChart>(trendChart(draws, playedPosition(main_)));
  const int rows = chart->rows();
  // A new id a chart: the view sees a new chart in a new text.
  const int old = id_;
  id_ = ui::TrendCharts::newId();
  ui::TrendCharts::publish(id_, std::move(chart));
  std::weak_ptr<ui::FormModel> weak = window_.window();
  ui::TrendCharts::setReceiver(id_, [this, weak](int shot, const ui::Picture& picture) {
    auto f = weak.lock();
    // Pictures from an earlier shot, or arriving after the window closed, are dropped.
    if (f && shot == shot_) received(*f, picture);
  });
  control(form);
  if (old != 0) ui::TrendCharts::forget(old);
  form.setText(tcf::标签_提示, rows > 0 ? msg::trendShown(rows) : msg::statsNoDraws(first_, last_));
}

void TrendWindow::control(ui::FormModel& form) {
  // The control text carries the chart id, the line switch and the shot number, so a change to any
  // of them reaches the view.
  form.setText(tcf::图表_走势, ui::encodeTrendControl({id_, form.checked(tcf::选择框_连线), shot_}));
}

// Asks the view for a picture of what it shows; it comes to received().
void TrendWindow::ask(ui::FormModel& form, bool save) {
  // With no chart published there is nothing to picture.
  if (id_ == 0) return;
  saving_ = save;
  if (save) {
    const auto path = svc_.dialogs.chooseFileToSave(msg::trendPictureTitle(), msg::trendPictureFilter(),
                                                    msg::trendPictureFileName(first_, last_), "png");
    // A cancelled dialog returns before the shot number moves, so no picture is asked for.
    if (!path) return;
    path_ = *path;
  }
  // The raised shot number asks the view for a picture; the receiver accepts only a picture
  // matching shot_.
  ++shot_;
  control(form);
}

void TrendWindow::received(ui::FormModel& form, const ui::Picture& picture) {
  const std::string png = encodePng(picture);
  if (saving_) {
    // saving_ and path_ come from the latest ask; an empty PNG counts as not written.
    const bool written = !png.empty() && svc_.files.chosenFiles().writeFileAtomic(path_, png);
    form.setText(tcf::标签_提示, written ? msg::trendPictureSaved(path_) : msg::trendPictureNotSaved(path_));
    return;
  }
  // The clipboard gets both the PNG bytes and the raw pixels with their size.
  const bool copied = !png.empty() && svc_.clipboard.setPicture(png, picture.width, picture.height, picture.pixels);
  form.setText(tcf::标签_提示, copied ? msg::trendPictureCopied() : msg::trendPictureNotCopied());
}

// ---- 遗漏冷热 ----

namespace {

// The first checked radio in this order decides the position.
constexpr int kPositionRadios[] = {omf::单选框_后三, omf::单选框_后二, omf::单选框_万, omf::单选框_千,
                                   omf::单选框_百,   omf::单选框_十,   omf::单选框_个};

Position positionOfRadios(const ui::FormModel& form) {
  for (int radio : kPositionRadios) {
    if (form.checked(radio)) return *positionNamed(form.text(radio));
  }
  // With no radio checked, the last three digits are used.
  return lastThree();
}

}  // namespace

std::vector<std::vector<std::string>> omissionRows(const std::vector<ValueStats>& table, const std::vector<Heat>& heat,
                                                   const Position& p) {
  std::vector<std::vector<std::string>> rows;
  rows.reserve(table.size());
  for (std::size_t i = 0; i < table.size(); ++i) {
    const ValueStats& s = table[i];
    // A heat list shorter than the table leaves the remaining rows unmarked.
    const Heat h = i < heat.size() ? heat[i] : Heat::None;
    rows.push_back({valueText(s.value, p), text::formatInt(s.count), text::formatInt(s.current), oneDecimal(s.average),
                    text::formatInt(s.longest), text::formatInt(s.recent),
                    h == Heat::Hot    ? msg::omissionHot()
                    : h == Heat::Cold ? msg::omissionCold()
                                      : std::string()});
  }
  return rows;
}

void sortOmission(std::vector<std::size_t>& order, const std::vector<ValueStats>& table, const std::vector<Heat>& heat,
                  int column, bool descending) {
  auto key = [&](std::size_t i) -> double {
    const ValueStats& s = table[i];
    switch (column) {
      case 1:
        return static_cast<double>(s.count);
      case 2:
        return static_cast<double>(s.current);
      case 3:
        return s.average;
      case 4:
        return static_cast<double>(s.longest);
      case 5:
        return static_cast<double>(s.recent);
      case 6:
        // Hot sorts above unmarked, and unmarked above cold, when descending.
        return heat[i] == Heat::Hot ? 2 : heat[i] == Heat::None ? 1 : 0;
      default:
        // Column 0 and any other column, including -1, sort by the value itself.
        return s.value;
    }
  };
  std::stable_sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) {
    const double ka = key(a), kb = key(b);
    // Ties fall back to the value, ascending whichever way the column sorts.
    if (ka != kb) return descending ? ka > kb : ka < kb;
    return table[a].value < table[b].value;
  });
}

OmissionWindow::OmissionWindow(platform::Services& svc, ui::FormModel& main, const shell::Hooks& hooks,
                               const draws::History& history, const draws::DrawList& list)
    : svc_(svc), main_(main), history_(history), list_(list), window_(svc, hooks, ui::omissionFormDef()) {}

void OmissionWindow::install() {
  for (int item : {mf::菜单_列表_遗漏冷热, mf::菜单_遗漏冷热}) main_.on(item, ui::Event::Click, [this] { open(); });
}

std::shared_ptr<ui::FormModel> OmissionWindow::window() { return window_.window(); }

void OmissionWindow::open() {
  window_.open(
      [this](const std::shared_ptr<ui::FormModel>& form) {
        std::weak_ptr<ui::FormModel> weak = form;
        form->on(omf::按钮_统计, ui::Event::Click, [this, weak] {
          if (auto f = weak.lock()) show(*f);
        });
        for (int radio : kPositionRadios) {
          form->on(radio, ui::Event::Click, [this, weak] {
            if (auto f = weak.lock()) show(*f);
          });
        }
        form->on(omf::列表_遗漏, ui::Event::ColumnClick, [this, weak] {
          if (auto f = weak.lock()) sort(*f, f->clickedColumn(omf::列表_遗漏));
        });
        form->on(omf::按钮_复制, ui::Event::Click, [this, weak] {
          if (auto f = weak.lock()) copy(*f);
        });
        form->on(omf::按钮_导出, ui::Event::Click, [this, weak] {
          if (auto f = weak.lock()) exportCsv(*f);
        });
      },
      [this](ui::FormModel& f) {
        fillRange(list_.range(), f, omf::编辑框_日期_左, omf::编辑框_日期_右);
        // The position starts from the main window's search: last two, or otherwise last three.
        f.setChecked(playedPosition(main_) == lastTwo() ? omf::单选框_后二 : omf::单选框_后三, true);
        show(f);
      });
}

void OmissionWindow::show(ui::FormModel& form) {
  const auto range = rangeOf(form, omf::编辑框_日期_左, omf::编辑框_日期_右);
  if (!range) {
    form.setText(omf::标签_结果, msg::statsBadRange());
    return;
  }
  const auto recent = wholeNumber(form.text(omf::编辑框_冷热));
  // recent must lie between 1 and kMostRecent; otherwise the earlier table and list stay as they
  // were.
  if (!recent || *recent < 1 || *recent > kMostRecent) {
    form.setText(omf::标签_结果, msg::omissionBadRecent(kMostRecent));
    return;
  }
  std::tie(first_, last_) = *range;
  position_ = positionOfRadios(form);
  std::vector<Digits> digits;
  for (const draws::HistoryDraw& d : history_.between(first_, last_)) {
    // Draws whose number yields no digits are skipped, so the shown draw count may be below the
    // range's draw count.
    if (const auto x = digitsOf(d.number)) digits.push_back(*x);
  }
  table_ = valueTable(digits, position_, *recent);
  heat_ = heatOf(table_);
  // -1 keeps the last chosen column and direction for the new table.
  sort(form, -1);
  form.setText(omf::标签_结果, digits.empty() ? msg::statsNoDraws(first_, last_)
                                              : msg::omissionShown(static_cast<long long>(digits.size()), *recent));
}

// column: the header clicked (again: the other way round), -1 to keep the order.
void OmissionWindow::sort(ui::FormModel& form, int column) {
  if (column >= 0) {
    // Clicking the same header flips the direction. A new header starts descending, except column
    // 0, which starts ascending: clicking 3, then 3 again, gives descending, then ascending.
    descending_ = column == sortColumn_ ? !descending_ : column != 0;
    sortColumn_ = column;
  }
  std::vector<std::size_t> order(table_.size());
  // order starts as 0 to n - 1, indices into table_, and only it is sorted.
  std::iota(order.begin(), order.end(), std::size_t{0});
  sortOmission(order, table_, heat_, sortColumn_, descending_);
  const auto all = omissionRows(table_, heat_, position_);
  std::vector<std::vector<std::string>> rows;
  rows.reserve(all.size());
  // Rows are built in table order and then picked through the sorted indices.
  for (std::size_t i : order) rows.push_back(all[i]);
  form.setRows(omf::列表_遗漏, std::move(rows));
}

namespace {

std::vector<std::string> headers(const ui::FormDef& def, int list) {
  std::vector<std::string> out;
  for (const ui::ColumnDef& c : def.columns) {
    // The headers are taken from the column definitions in order and turned to GBK like the rows.
    if (c.list == list) out.push_back(text::utf8ToGbk(c.header));
  }
  return out;
}

}  // namespace

void OmissionWindow::copy(ui::FormModel& form) {
  // This copies the rows as the list holds them, in their shown order.
  const auto rows = form.rows(omf::列表_遗漏);
  if (rows.empty()) return;
  std::string tsv;
  auto line = [&tsv](const std::vector<std::string>& row) {
    // Fields are separated by tabs and lines end in CRLF.
    for (std::size_t i = 0; i < row.size(); ++i) tsv += (i ? "\t" : "") + row[i];
    tsv += "\r\n";
  };
  line(headers(form.def(), omf::列表_遗漏));
  for (const auto& row : rows) line(row);
  // If the clipboard refuses the text, the result label is left unchanged.
  if (svc_.clipboard.setText(tsv))
    form.setText(omf::标签_结果, msg::omissionCopied(static_cast<long long>(rows.size())));
}

void OmissionWindow::exportCsv(ui::FormModel& form) {
  const auto rows = form.rows(omf::列表_遗漏);
  if (rows.empty()) return;
  const auto path =
      svc_.dialogs.chooseFileToSave(msg::omissionCsvTitle(), msg::exportFilter(),
                                    msg::omissionCsvFileName(positionName(position_), first_, last_), "csv");
  if (!path) return;
  // UTF-8 with a byte-order mark, as the history; no field holds a comma.
  std::string csv = "\xEF\xBB\xBF";
  auto line = [&csv](const std::vector<std::string>& row) {
    // The list holds GBK, so each field is turned to UTF-8 before it is written.
    for (std::size_t i = 0; i < row.size(); ++i) csv += (i ? "," : "") + text::gbkToUtf8(row[i]);
    csv += "\r\n";
  };
  line(headers(form.def(), omf::列表_遗漏));
  for (const auto& row : rows) line(row);
  const bool written = svc_.files.chosenFiles().writeFileAtomic(*path, csv);
  form.setText(omf::标签_结果,
               written ? msg::omissionExported(static_cast<long long>(rows.size()), *path) : msg::exportFailed(*path));
}

// ---- 计划战绩 ----

PlanRecordWindow::PlanRecordWindow(platform::Services& svc, ui::FormModel& main, const shell::Hooks& hooks)
    : svc_(svc), main_(main), window_(svc, hooks, ui::planRecordFormDef()) {}

void PlanRecordWindow::install() {
  main_.on(mf::菜单_计划战绩, ui::Event::Click, [this] { open(); });
  main_.on(mf::编辑框_计划区, ui::Event::TextChanged, [this] {
    if (auto f = window_.window(); f && f->isOpen()) show(*f);
  });
}

std::shared_ptr<ui::FormModel> PlanRecordWindow::window() { return window_.window(); }

void PlanRecordWindow::open() {
  window_.open(
      [this](const std::shared_ptr<ui::FormModel>& form) {
        std::weak_ptr<ui::FormModel> weak = form;
        form->on(prf::编辑框_最近, ui::Event::TextChanged, [this, weak] {
          if (auto f = weak.lock()) show(*f);
        });
      },
      [this](ui::FormModel& f) { show(f); });
}

void PlanRecordWindow::show(ui::FormModel& form) {
  const auto recent = wholeNumber(form.text(prf::编辑框_最近));
  if (!recent || *recent < 1 || *recent > kMostRecent) {
    form.setText(prf::编辑框_战绩, msg::planRecordBadRecent(kMostRecent));
    return;
  }
  // The main window's plan area is read afresh each time, and install()'s TextChanged hook calls
  // this again on every edit while the window is open.
  const PlanRecord r = planRecord(main_.text(mf::编辑框_计划区), *recent, svc_.clock.today());
  // This applies the same rate rule to all three shares, including those with zero lines.
  auto rate = [](long long hits, long long lines) { return plan::hitRatePercent(hits, lines); };
  const std::string lines =
      msg::planRecordAll(r.lines, r.hits, rate(r.hits, r.lines)) + "\r\n" +
      msg::planRecordToday(r.dayLines, r.dayHits, rate(r.dayHits, r.dayLines)) + "\r\n" +
      msg::planRecordRecent(*recent, r.recentLines, r.recentHits, rate(r.recentHits, r.recentLines)) + "\r\n" +
      msg::planRecordRun(r.run, r.runHits) + "\r\n" + msg::planRecordLongest(r.longestHits, r.longestMisses);
  form.setText(prf::编辑框_战绩, lines);
  // The chart draws one point per plan line, in order, from the record's outcomes.
  form.setText(prf::图表, ui::encodeChart(planRecordChart(r)));
}

}  // namespace zr::stats
