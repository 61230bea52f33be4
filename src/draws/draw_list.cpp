/*
 * Keeps the draw list: pure helpers place draws by day and ordinal, merge a retrieval into the
 * held days and judge whether a check found anything, and DrawList owns those days behind one
 * mutex for the UI and the searches. A retrieval's days pass through mergeRetrieval into show,
 * which rewrites the rows, bumps the revision and sets the two labels. announced_ records the
 * latest draw the new-draw actions have covered: markBaseline sets it once, claimUnannounced and
 * announceLatest only move it forward, and clear resets it. The list's position column follows the
 * three-digit mode's choice through showPosition.
 */
#include "draws/draw_list.h"

#include <algorithm>

#include "draws/history.h"
#include "shell/messages.h"
#include "text/bytes.h"
#include "text/gbk.h"
#include "ui/forms.h"
#include "ui/params.h"

namespace zr::draws {

// The captions come from the form definition in UTF-8 and are turned to GBK like the rest of the
// labels' texts; day stays empty, so any() is false.
LatestDraw noDrawYet() {
  const ui::FormDef& main = ui::mainFormDef();
  return {{},
          text::utf8ToGbk(main.controls[mf::标签_最新一期期号].text),
          text::utf8ToGbk(main.controls[mf::标签_最新一期号码].text)};
}
namespace {

// A period with no number beside it keys on the period alone.
std::string keyOf(const DayDraws& d, std::size_t i) {
  return drawKey(d.periods[i], i < d.numbers.size() ? d.numbers[i] : std::string());
}

const DayDraws* findDay(const std::vector<DayDraws>& days, const std::string& day) {
  for (const DayDraws& d : days) {
    if (d.day == day) return &d;
  }
  return nullptr;
}

// Copies the slice [first, first + count) of the flat fetched vectors, so day 2 with first 4 and
// count 3 takes draws 4 to 6; typed stays empty.
DayDraws dayFrom(const RetrievedDraws& fetched, const RetrievedDay& day) {
  DayDraws d;
  d.day = day.day;
  const auto first = static_cast<std::ptrdiff_t>(day.first);
  const auto last = static_cast<std::ptrdiff_t>(day.first + day.count);
  d.periods.assign(fetched.periods.begin() + first, fetched.periods.begin() + last);
  d.numbers.assign(fetched.numbers.begin() + first, fetched.numbers.begin() + last);
  return d;
}

// The portal never takes a draw back: a page with fewer draws than the list
// holds of its day was cut short, and counts as one that did not come.
bool cameWhole(const std::vector<DayDraws>& held, const RetrievedDay& day) {
  // Typed rows are left out of the held count, so a day holding 5 site draws and 1 typed draw is
  // whole from 5 fetched draws on.
  return day.answered && day.count >= heldCount(held, day.day);
}

}  // namespace

std::size_t heldCount(const std::vector<DayDraws>& held, const std::string& day) {
  const DayDraws* d = findDay(held, day);
  if (!d) return 0;
  std::size_t count = 0;
  // Only site draws count; with typed empty, every draw does.
  for (std::size_t i = 0; i < d->size(); ++i) count += d->isTyped(i) ? 0 : 1;
  return count;
}

std::string typedDigits(std::string_view number) {
  std::string digits;
  for (char c : number) {
    if (c >= '0' && c <= '9') digits += c;
  }
  // "1 2 3" gives "123"; text with no digit is returned unchanged rather than as an empty string.
  return digits.empty() ? std::string(number) : digits;
}

std::string drawNumber(const DayDraws& day, std::size_t i) {
  const std::string number = i < day.numbers.size() ? day.numbers[i] : std::string();
  return day.isTyped(i) ? typedDigits(number) : number;
}

std::string listText(const DayDraws& day, std::size_t i, const ui::Position& shown) {
  return ui::digitsAt(drawNumber(day, i), shown);
}

std::string drawKey(std::string_view period, std::string_view number) {
  // Period "001" with number "12345" gives "001345"; a number shorter than three bytes is taken
  // whole, as lastBytes allows.
  return std::string(period) + text::lastBytes(number, 3);
}

bool isLater(const DrawPlace& a, const DrawPlace& b) {
  // Days are yyyy-mm-dd, so comparing the texts orders them by date.
  if (a.day != b.day) return a.day > b.day;
  return a.ordinal > b.ordinal;
}

bool isNewer(const DrawPlace& a, const std::optional<DrawPlace>& b) {
  if (!b) return true;
  if (isLater(a, *b)) return true;
  // Same day and ordinal with another key means the portal changed that draw, which counts as new.
  return a.day == b->day && a.ordinal == b->ordinal && a.key != b->key;
}

std::optional<DrawPlace> latestOf(const std::vector<DayDraws>& days) {
  for (auto it = days.rbegin(); it != days.rend(); ++it) {
    // The ordinal is the day's size, 1-based, so a day of 5 draws gives ordinal 5 with the fifth
    // draw's key; empty days are skipped backwards.
    if (it->size() > 0) return DrawPlace{it->day, it->size(), keyOf(*it, it->size() - 1)};
  }
  return std::nullopt;
}

Merge mergeRetrieval(const std::vector<DayDraws>& held, const RetrievedDraws& fetched) {
  Merge merge;
  for (const RetrievedDay& day : fetched.days) {
    if (day.answered) merge.anyAnswered = true;
    // A whole page replaces the held day outright, so typed rows of that day are not carried over;
    // a whole page with no draws adds no day.
    if (cameWhole(held, day)) {
      DayDraws d = dayFrom(fetched, day);
      if (d.size() > 0) merge.days.push_back(std::move(d));
      continue;
    }
    merge.failedDays.push_back(day.day);
    // A failed day keeps the held rows, or none when the list had nothing of it.
    if (const DayDraws* kept = findDay(held, day.day)) merge.days.push_back(*kept);
  }
  // With no page answered at all, even the failed-day bookkeeping above is discarded for the list
  // as held.
  if (!merge.anyAnswered) merge.days = held;
  return merge;
}

CheckOutcome judgeCheck(const std::vector<DayDraws>& held, const std::optional<DrawPlace>& announced,
                        const RetrievedDraws& fetched) {
  // A draw that a manual update brought in has not been announced yet.
  if (const auto listed = latestOf(held); listed && isNewer(*listed, announced)) return CheckOutcome::Refresh;
  auto whole = [&held](const RetrievedDay& day) { return cameWhole(held, day); };
  // The last fetched day is today's; today's page short or missing leaves nothing to judge.
  if (fetched.days.empty() || !whole(fetched.days.back())) return CheckOutcome::NoAnswer;
  // Before today's first draw the newest one may be yesterday's, which only
  // yesterday's page can tell.
  if (fetched.days.back().count == 0 && fetched.days.size() > 1 && !whole(fetched.days[fetched.days.size() - 2])) {
    return CheckOutcome::NoAnswer;
  }
  std::vector<DayDraws> came;
  for (const RetrievedDay& day : fetched.days) {
    if (!whole(day)) continue;
    // More site draws than held on any whole day: held 5 today, page 6, so Refresh.
    if (day.count > heldCount(held, day.day)) return CheckOutcome::Refresh;
    came.push_back(dayFrom(fetched, day));
  }
  const auto newest = latestOf(came);
  const auto listed = latestOf(held);
  // Same last place but another key means the newest draw was corrected on the portal.
  if (newest && listed && newest->day == listed->day && newest->ordinal == listed->ordinal &&
      newest->key != listed->key) {
    return CheckOutcome::Refresh;
  }
  return CheckOutcome::Nothing;
}

std::vector<Draw> drawsAfter(const std::vector<DayDraws>& days, const std::optional<DrawPlace>& announced) {
  std::vector<Draw> after;
  if (!announced) {
    for (auto it = days.rbegin(); it != days.rend(); ++it) {
      // With nothing announced, only the list's single latest draw is returned, so a first fill
      // does not announce every held draw.
      if (it->size() > 0) return {{it->periods.back(), it->numbers.back(), it->day}};
    }
    return after;
  }
  for (const DayDraws& d : days) {
    for (std::size_t i = 0; i < d.size(); ++i) {
      // Ordinal i + 1 matches latestOf's 1-based count, so places compare with the announced one.
      if (isNewer(DrawPlace{d.day, i + 1, keyOf(d, i)}, announced)) {
        after.push_back({d.periods[i], i < d.numbers.size() ? d.numbers[i] : std::string(), d.day});
      }
    }
  }
  return after;
}

std::vector<DayDraws> DrawList::days() const {
  std::lock_guard lock(mutex_);
  return days_;
}

std::optional<DrawPlace> DrawList::latest() const {
  std::lock_guard lock(mutex_);
  return latestOf(days_);
}

std::optional<DrawPlace> DrawList::announced() const {
  std::lock_guard lock(mutex_);
  return announced_;
}

std::vector<Draw> DrawList::claimUnannounced() {
  std::lock_guard lock(mutex_);
  std::vector<Draw> fresh = drawsAfter(days_, announced_);
  // Only moves forward: an older or equal latest leaves announced_ untouched.
  if (auto latest = latestOf(days_); latest && isNewer(*latest, announced_)) announced_ = std::move(latest);
  return fresh;
}

void DrawList::announceLatest() {
  std::lock_guard lock(mutex_);
  if (auto latest = latestOf(days_); latest && isNewer(*latest, announced_)) announced_ = std::move(latest);
}

void DrawList::clear(ui::FormModel& form) {
  // show takes mutex_ itself and the mutex is not recursive, so the lock is taken only after it
  // returns.
  show(form, {});
  std::lock_guard lock(mutex_);
  announced_.reset();
}

void DrawList::markBaseline() {
  std::lock_guard lock(mutex_);
  // Only the first call sets the baseline; later ones keep what the monitor has announced.
  if (!announced_) announced_ = latestOf(days_);
}

std::vector<std::string> DrawList::latest(std::size_t n) const {
  std::lock_guard lock(mutex_);
  std::vector<std::string> texts;
  // Newest first across days: with yesterday [c, d] and today [a, b], n = 3 gives b, a, d.
  for (auto d = days_.rbegin(); d != days_.rend() && texts.size() < n; ++d) {
    for (std::size_t i = d->size(); i > 0 && texts.size() < n; --i) texts.push_back(drawNumber(*d, i - 1));
  }
  return texts;
}

std::size_t DrawList::count() const {
  std::lock_guard lock(mutex_);
  std::size_t n = 0;
  for (const DayDraws& d : days_) n += d.size();
  return n;
}

std::uint64_t DrawList::revision() const {
  std::lock_guard lock(mutex_);
  return revision_;
}

void DrawList::show(ui::FormModel& form, std::vector<DayDraws> days) {
  std::lock_guard lock(mutex_);
  days_ = std::move(days);
  // The revision lets the searches see that the draws changed since they last read them.
  ++revision_;
  shown_ = ui::positionShown(form, ui::SearchMode::LastThree);
  showRows(form);
  const DayDraws* last = nullptr;
  for (const DayDraws& d : days_) {
    if (d.size() > 0) last = &d;
  }
  LatestDraw latest;
  if (last) {
    latest = {last->day, last->periods.back(),
              last->numbers.size() == last->size() ? last->numbers.back() : std::string()};
  } else {
    latest = noDrawYet();
  }
  showLatestLocked(form, std::move(latest));
}

// Callers hold mutex_.
void DrawList::showLatestLocked(ui::FormModel& form, LatestDraw latest) {
  latest_ = std::move(latest);
  form.setText(mf::标签_最新一期期号, latest_.period);
  form.setText(mf::标签_最新一期号码, latest_.number);
}

void DrawList::showTypedLatest(ui::FormModel& form, LatestDraw typed) {
  std::lock_guard lock(mutex_);
  showLatestLocked(form, std::move(typed));
}

LatestDraw DrawList::latestDraw() const {
  std::lock_guard lock(mutex_);
  return latest_;
}

DayRange DrawList::range() const {
  std::lock_guard lock(mutex_);
  return range_;
}

void DrawList::showRange(ui::FormModel& form, DayRange range) {
  std::lock_guard lock(mutex_);
  range_ = std::move(range);
  form.setText(mf::编辑框_日期_左, range_.from);
  form.setText(mf::编辑框_日期_右, range_.to);
}

void DrawList::takeTyped(const ui::FormModel& form) {
  std::lock_guard lock(mutex_);
  range_ = {form.text(mf::编辑框_日期_左), form.text(mf::编辑框_日期_右)};
}

DayRange yesterdayAndToday(text::Date today) {
  return {text::normaliseDate(text::todayText(text::addDays(today, -1))), text::normaliseDate(text::todayText(today))};
}

void installDayRange(platform::Clock& clock, ui::FormModel& form, DrawList& list) {
  form.on(ui::kForm, ui::Event::Created,
          [&clock, &form, &list] { list.showRange(form, yesterdayAndToday(clock.today())); });
  for (int box : {mf::编辑框_日期_左, mf::编辑框_日期_右})
    form.on(box, ui::Event::TextChanged, [&form, &list] { list.takeTyped(form); });
}

void DrawList::showPosition(ui::FormModel& form) {
  std::lock_guard lock(mutex_);
  const ui::Position now = ui::positionShown(form, ui::SearchMode::LastThree);
  // Redraws only when the position differs, so repeated clicks on the same choice cost nothing.
  if (now == shown_) return;
  shown_ = now;
  showRows(form);
}

void installListPosition(ui::FormModel& form, DrawList& list) {
  for (const ui::ChoiceOption& o : ui::kChoiceOptions) {
    // Only the 位置 radios of the last-three mode affect column 1.
    if (o.choice == mc::位置 && o.mode == ui::SearchMode::LastThree)
      form.on(o.radio, ui::Event::Click, [&form, &list] { list.showPosition(form); });
  }
  form.on(ui::boxOf(ui::SearchMode::LastThree, mp::编辑框_取开奖期), ui::Event::TextChanged,
          [&form, &list] { list.showPosition(form); });
}

void DrawList::showRows(ui::FormModel& form) {
  std::vector<std::vector<std::string>> rows;
  std::size_t count = 0;
  for (const DayDraws& d : days_) count += d.size();
  rows.reserve(count);
  for (const DayDraws& d : days_) {
    // The third column tells the day: its month and day (mm-dd).
    const std::string monthDay = d.day.size() == 10 ? d.day.substr(5) : d.day;
    for (std::size_t i = 0; i < d.size(); ++i) rows.push_back({d.periods[i], listText(d, i, shown_), monthDay});
  }
  // A year of draws reaches the window as one change, not one a row.
  form.setRows(mf::列表_开奖, std::move(rows));
  // Scrolls to the last row, index count - 1, only when there is one.
  if (count > 0) form.ensureVisible(mf::列表_开奖, static_cast<int>(count) - 1);
}

bool DrawList::addTyped(ui::FormModel& form, const std::string& day, const std::string& period,
                        const std::string& number) {
  bool written = true;
  // Without a history nothing is written, and the result stays true.
  if (history_) written = history_->add({{day, period, number, typedSource()}}).written;
  // A copy taken under the lock; show later replaces days_ with it whole.
  std::vector<DayDraws> days = this->days();
  // Days are kept in ascending order, so the new day is inserted before the first later one.
  auto it = std::find_if(days.begin(), days.end(), [&day](const DayDraws& d) { return d.day >= day; });
  if (it == days.end() || it->day != day) it = days.insert(it, DayDraws{day, {}, {}, {}});
  // The history's day when it keeps one: a typed draw of a period the day
  // already holds from a site is not shown twice.
  if (history_) {
    *it = history_->day(day);
  } else {
    // Pads typed with zeros to the day's length before appending the typed flag, since typed may
    // be empty or short.
    it->typed.resize(it->size(), 0);
    it->periods.push_back(period);
    it->numbers.push_back(number);
    it->typed.push_back(1);
  }
  show(form, std::move(days));
  // The typed draw counts as announced, so the next check does not plan it again.
  announceLatest();
  return written;
}

std::string failedDaysNotice(const std::vector<std::string>& days) {
  if (days.empty()) return {};
  // Names only the first failed day, with the count of all of them.
  return msg::daysMissing(days.front(), static_cast<long long>(days.size()));
}

}  // namespace zr::draws
