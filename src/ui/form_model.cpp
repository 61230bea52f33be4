/*
 * Holds a form's whole control state in one State object, shared so that timer callbacks can reach
 * it weakly, with one mutex guarding it. Each change that fires an event takes postOrder, edits
 * under the mutex, and picks up the event's handler list. It then releases the mutex and posts
 * that list to the UI thread while still holding postOrder, so queued handlers follow the order of
 * the changes. The observer is told last, with no lock held. The revision counter grows with each
 * change except status text, setCloseGuard and handler registration. mergeEdit reconciles the
 * user's typing with text a worker wrote meanwhile.
 */
#include "ui/form_model.h"

#include <algorithm>
#include <array>
#include <atomic>
#include <map>
#include <shared_mutex>
#include <thread>
#include <utility>

#include "text/gbk.h"

namespace zr::ui {
namespace {

// One handler slot per Event enumerator, indexed by the enumerator's value.
constexpr int kEventCount = 7;

// Rows are a list's, or a submenu's items.
bool hasRows(const ControlDef& c) { return c.kind == Kind::List || (c.kind == Kind::MenuItem && (c.flags & Submenu)); }

using HandlerList = std::vector<std::function<void()>>;
using Handlers = std::shared_ptr<const HandlerList>;

// The GBK form of a form's UTF-8 texts, converted once per form.
struct GbkTexts {
  std::string caption;
  std::vector<std::string> controls;
  std::vector<std::string> parts;
};

// Converts a form's texts to GBK at most once for each FormDef address. std::map nodes do not move
// when others are inserted, so the returned reference stays valid for the program's life while
// other forms are added.
const GbkTexts& gbkTexts(const FormDef& def) {
  static std::mutex mutex;
  static std::map<const FormDef*, GbkTexts> cache;
  std::lock_guard lock(mutex);
  auto [it, added] = cache.try_emplace(&def);
  if (added) {
    it->second.caption = text::utf8ToGbk(def.caption);
    for (const ControlDef& c : def.controls) it->second.controls.push_back(text::utf8ToGbk(c.text));
    for (const PartDef& p : def.parts) it->second.parts.push_back(text::utf8ToGbk(p.text));
  }
  return it->second;
}

void runAll(const Handlers& handlers) {
  // Runs the handlers in the order they were registered.
  for (const auto& handler : *handlers) handler();
}

// Which byte positions of a GBK text begin a character; the end counts as one.
std::vector<bool> characterStarts(std::string_view text) {
  // Each index that begins a character is set to true. A lead byte in 0x81–0xFE takes the next
  // byte with it, unless it is the last byte. So "a", a lead byte with its trail byte, then "b"
  // gives starts at 0, 1, 3 and 4 (the end).
  std::vector<bool> starts(text.size() + 1, false);
  std::size_t i = 0;
  while (i < text.size()) {
    starts[i] = true;
    const auto lead = static_cast<unsigned char>(text[i]);
    i += lead >= 0x81 && lead <= 0xFE && i + 1 < text.size() ? 2 : 1;
  }
  starts[text.size()] = true;
  return starts;
}

// What a change from one text to another did: from[begin, end) became with.
struct Splice {
  // Offsets into the old text: bytes [begin, end) are replaced by with. begin == end means a pure
  // insertion.
  std::size_t begin = 0, end = 0;
  std::string_view with;
  bool none() const { return begin == end && with.empty(); }
  bool inserts() const { return begin == end; }
};

// The stretch between the common prefix and the common suffix, both cut back
// to places where a character begins in each text.
Splice spliceBetween(std::string_view from, std::string_view to) {
  // Example: from "abc" and to "abXc" give a prefix of 2 and a suffix of 1, so the splice is {2,
  // 2, "X"}, an insertion. Cutting back always stops, because offset 0 and each text's end are
  // character starts.
  const std::vector<bool> fromStarts = characterStarts(from), toStarts = characterStarts(to);
  const std::size_t shorter = std::min(from.size(), to.size());
  std::size_t prefix = 0;
  while (prefix < shorter && from[prefix] == to[prefix]) ++prefix;
  while (!fromStarts[prefix] || !toStarts[prefix]) --prefix;
  // The suffix is limited to shorter - prefix so that it never reaches into bytes the prefix
  // already covers.
  std::size_t suffix = 0;
  while (suffix < shorter - prefix && from[from.size() - 1 - suffix] == to[to.size() - 1 - suffix]) ++suffix;
  while (!fromStarts[from.size() - suffix] || !toStarts[to.size() - suffix]) --suffix;
  return {prefix, from.size() - suffix, to.substr(prefix, to.size() - suffix - prefix)};
}

// base with two splices that do not overlap, first before second.
std::string applyBoth(std::string_view base, const Splice& first, const Splice& second) {
  // Requires first.end <= second.begin. Bytes of base outside both splices are copied unchanged,
  // in order.
  std::string out;
  out.reserve(base.size() + first.with.size() + second.with.size());
  out.append(base.substr(0, first.begin));
  out.append(first.with);
  out.append(base.substr(first.end, second.begin - first.end));
  out.append(second.with);
  out.append(base.substr(second.end));
  return out;
}

}  // namespace

std::string mergeEdit(std::string_view base, std::string_view edited, std::string_view current) {
  // If the model still holds base, no worker changed anything and the user's text is taken as it
  // is.
  if (current == base) return std::string(edited);
  const Splice user = spliceBetween(base, edited);
  const Splice worker = spliceBetween(base, current);
  // When the user's edit changed nothing, the worker's text is the answer.
  if (user.none()) return std::string(current);
  // Two insertions at one place: the worker's first.
  if (user.inserts() && worker.inserts() && user.begin == worker.begin) return applyBoth(base, worker, user);
  if (user.end <= worker.begin) return applyBoth(base, user, worker);
  if (worker.end <= user.begin) return applyBoth(base, worker, user);
  // Overlap: base "abc", edited "aXc" and current "aYc" both replace bytes [1, 2), so the result
  // is "aYc".
  return std::string(current);
}

// One control's state. The -1 fields mean none; columns is the count of ColumnDef rows naming this
// list, fixed at construction.
struct ControlState {
  std::string text;
  bool checked = false;
  bool enabled = true;
  int timerPeriod = 0;
  // Lists only.
  std::vector<std::vector<std::string>> rows;
  int columns = 0;
  int visibleRow = -1;
  int selectedRow = -1;
  int clickedColumn = -1;
};

// Everything the model holds. Timer ticks reach it through a weak pointer, so
// a tick that arrives as the model goes away does nothing.
struct State {
  // Never resized after construction, so the address of each ControlState stays fixed and can
  // serve as its timer key.
  const FormDef& def;
  UiThread& ui;

  // Serialises the changes that post to the UI thread, so that their handlers
  // are queued in the order the changes were applied. Taken before `mutex`.
  std::mutex postOrder;
  mutable std::mutex mutex;
  std::string caption;
  std::vector<ControlState> controls;
  std::vector<std::string> parts;
  // Handlers by control (the form's own after the controls) and event.
  std::vector<std::array<Handlers, kEventCount>> handlers;
  bool open = false;
  std::function<bool()> closeGuard;  // asked before the player's close
  Point position;

  // Atomic, so revision() can be read without the mutex.
  std::atomic<std::uint64_t> revision{0};
  std::atomic<ModelObserver*> observer{nullptr};

  // Held whole by changeTogether, shared by readTogether; never taken while
  // `postOrder` or `mutex` is held. togetherOwner names the thread holding
  // it whole, whose own reads and nested changes go straight through.
  mutable std::shared_mutex together;
  // Lets changeTogether and readTogether see that the calling thread already holds together
  // exclusively. Locking the shared_mutex again from that thread would deadlock.
  std::atomic<std::thread::id> togetherOwner{};

  State(const FormDef& s, UiThread& u) : def(s), ui(u) {}

  int count() const { return static_cast<int>(controls.size()); }
  bool valid(int ctl) const { return ctl >= 0 && ctl < count(); }
  int slot(int ctl) const { return ctl == kForm ? count() : ctl; }

  // Under `mutex`: the handlers of (ctl, event), or null when there are none.
  const Handlers& handlersFor(int ctl, Event event) const { return handlers[slot(ctl)][static_cast<int>(event)]; }

  void notify(int ctl, Change what) const {
    // The acquire load pairs with the release store in setObserver.
    if (ModelObserver* o = observer.load(std::memory_order_acquire)) o->modelChanged(ctl, what);
  }

  // Called with `postOrder` held and `mutex` released.
  void post(Handlers handlers) {
    // The lambda captures the list pointer, so it runs the handlers registered at the time of the
    // change, even if on() later replaces the slot.
    if (handlers) ui.post([h = std::move(handlers)] { runAll(h); });
  }

  const void* timerKey(int ctl) const { return &controls[ctl]; }

  // Under `postOrder`.
  void armTimer(const std::shared_ptr<State>& self, int ctl, int periodMs) {
    if (periodMs <= 0) {
      // A period of zero or less cancels the control's timer by setting it with an empty callback.
      ui.setTimer(timerKey(ctl), 0, {});
      return;
    }
    std::weak_ptr<State> weak = self;
    ui.setTimer(timerKey(ctl), periodMs, [weak, ctl] {
      // The callback holds only a weak pointer, so a tick after the State is gone does nothing.
      auto s = weak.lock();
      if (!s) return;
      Handlers h;
      {
        std::lock_guard lock(s->mutex);
        // Checked under the mutex at each tick, because close() or setTimerPeriod(…, 0) may have
        // run since the timer was armed.
        if (!s->open || s->controls[ctl].timerPeriod <= 0) return;
        h = s->handlersFor(ctl, Event::TimerTick);
      }
      // Tick handlers run inside the tick itself, after the mutex is released, instead of being
      // posted.
      if (h) runAll(h);
    });
  }
};

struct FormModel::Impl {
  std::shared_ptr<State> s;
};

FormModel::FormModel(const FormDef& def, UiThread& ui) : impl_(std::make_unique<Impl>()) {
  impl_->s = std::make_shared<State>(def, ui);
  State& s = *impl_->s;
  const GbkTexts& texts = gbkTexts(def);
  s.caption = texts.caption;
  // Controls get their default text in GBK, Checked from their flags, and a period only if they
  // are timers. Timers are not armed until open().
  s.controls.resize(def.controls.size());
  for (std::size_t i = 0; i < def.controls.size(); ++i) {
    const ControlDef& c = def.controls[i];
    ControlState& st = s.controls[i];
    st.text = texts.controls[i];
    st.checked = (c.flags & Checked) != 0;
    st.timerPeriod = c.kind == Kind::Timer ? c.timerPeriodMs : 0;
  }
  for (const ColumnDef& col : def.columns) {
    // A column that names an invalid index is ignored.
    if (s.valid(col.list)) ++s.controls[col.list].columns;
  }
  s.parts = texts.parts;
  s.handlers.resize(def.controls.size() + 1);
  s.position = {def.x, def.y};
}

FormModel::~FormModel() {
  State& s = *impl_->s;
  // Holds postOrder so that no change is still posting while the timers are stopped. Timers are
  // stopped only for a form that is still open; Destroying is not fired here.
  std::lock_guard order(s.postOrder);
  bool open;
  {
    std::lock_guard lock(s.mutex);
    open = s.open;
    s.open = false;
  }
  if (!open) return;
  for (int i = 0; i < s.count(); ++i) {
    if (s.def.controls[i].kind == Kind::Timer) s.ui.setTimer(s.timerKey(i), 0, {});
  }
}

const FormDef& FormModel::def() const { return impl_->s->def; }
UiThread& FormModel::uiThread() const { return impl_->s->ui; }

void FormModel::on(int ctl, Event event, std::function<void()> handler) {
  State& s = *impl_->s;
  // Registration for an invalid control is ignored.
  if (ctl != kForm && !s.valid(ctl)) return;
  std::lock_guard lock(s.mutex);
  Handlers& slot = s.handlers[s.slot(ctl)][static_cast<int>(event)];
  // Copy-on-write: a new list replaces the slot, so a list already captured by a post never
  // changes.
  auto list = slot ? std::make_shared<HandlerList>(*slot) : std::make_shared<HandlerList>();
  list->push_back(std::move(handler));
  slot = std::move(list);
}

std::string FormModel::text(int ctl) const {
  const State& s = *impl_->s;
  std::lock_guard lock(s.mutex);
  if (ctl == kForm) return s.caption;
  return s.valid(ctl) ? s.controls[ctl].text : std::string();
}

void FormModel::setText(int ctl, std::string text) {
  State& s = *impl_->s;
  if (ctl != kForm && !s.valid(ctl)) return;
  {
    std::lock_guard order(s.postOrder);
    Handlers h;
    {
      std::lock_guard lock(s.mutex);
      (ctl == kForm ? s.caption : s.controls[ctl].text).swap(text);
      ++s.revision;
      h = s.handlersFor(ctl, Event::TextChanged);
    }
    s.post(std::move(h));
  }
  s.notify(ctl, Change::Text);
}

bool FormModel::editText(int ctl, const std::function<std::optional<std::string>(const std::string&)>& edit) {
  State& s = *impl_->s;
  if (ctl != kForm && !s.valid(ctl)) return false;
  {
    std::lock_guard order(s.postOrder);
    Handlers h;
    {
      std::lock_guard lock(s.mutex);
      std::string& current = ctl == kForm ? s.caption : s.controls[ctl].text;
      // edit runs with the mutex held; if it returns nothing, the guards unlock and there is no
      // revision, event or notification.
      std::optional<std::string> next = edit(current);
      if (!next) return false;
      current.swap(*next);
      ++s.revision;
      h = s.handlersFor(ctl, Event::TextChanged);
    }
    s.post(std::move(h));
  }
  s.notify(ctl, Change::Text);
  return true;
}

bool FormModel::checked(int ctl) const {
  const State& s = *impl_->s;
  std::lock_guard lock(s.mutex);
  return s.valid(ctl) && s.controls[ctl].checked;
}

namespace {
// Under the model's mutex: sets the state and, for a radio button being
// checked, clears the other radio buttons of its parent. Returns the controls
// whose state changed.
std::vector<int> applyChecked(State& s, int ctl, bool checked) {
  std::vector<int> changed;
  const ControlDef& c = s.def.controls[ctl];
  // Only a radio button being checked clears others, and only radio buttons with the same parent.
  if (checked && c.kind == Kind::Radio) {
    for (int i = 0; i < s.count(); ++i) {
      const ControlDef& o = s.def.controls[i];
      if (i != ctl && o.kind == Kind::Radio && o.parent == c.parent && s.controls[i].checked) {
        s.controls[i].checked = false;
        changed.push_back(i);
      }
    }
  }
  if (s.controls[ctl].checked != checked) {
    s.controls[ctl].checked = checked;
    changed.push_back(ctl);
  }
  // The revision grows even when no state changed; changed lists only the controls whose state
  // differs.
  ++s.revision;
  return changed;
}
}  // namespace

void FormModel::setChecked(int ctl, bool checked) {
  State& s = *impl_->s;
  if (!s.valid(ctl)) return;
  std::vector<int> changed;
  {
    std::lock_guard lock(s.mutex);
    changed = applyChecked(s, ctl, checked);
  }
  // setChecked posts no Click handlers; each radio button it changed, including cleared ones, is
  // reported to the observer.
  for (int i : changed) s.notify(i, Change::Checked);
}

bool FormModel::enabled(int ctl) const {
  const State& s = *impl_->s;
  std::lock_guard lock(s.mutex);
  return s.valid(ctl) && s.controls[ctl].enabled;
}

void FormModel::setEnabled(int ctl, bool enabled) {
  State& s = *impl_->s;
  if (!s.valid(ctl)) return;
  {
    std::lock_guard lock(s.mutex);
    s.controls[ctl].enabled = enabled;
    ++s.revision;
  }
  s.notify(ctl, Change::Enabled);
}

int FormModel::timerPeriod(int timer) const {
  const State& s = *impl_->s;
  std::lock_guard lock(s.mutex);
  return s.valid(timer) ? s.controls[timer].timerPeriod : 0;
}

void FormModel::setTimerPeriod(int timer, int periodMs) {
  State& s = *impl_->s;
  // Only Timer controls have periods, and a negative period is stored as 0.
  if (!s.valid(timer) || s.def.controls[timer].kind != Kind::Timer) return;
  if (periodMs < 0) periodMs = 0;
  {
    std::lock_guard order(s.postOrder);
    bool open;
    {
      std::lock_guard lock(s.mutex);
      s.controls[timer].timerPeriod = periodMs;
      ++s.revision;
      open = s.open;
    }
    // On a closed form only the period is stored; open() arms it later.
    if (open) s.armTimer(impl_->s, timer, periodMs);
  }
  s.notify(timer, Change::Timer);
}

int FormModel::rowCount(int list) const {
  const State& s = *impl_->s;
  std::lock_guard lock(s.mutex);
  return s.valid(list) ? static_cast<int>(s.controls[list].rows.size()) : 0;
}

int FormModel::appendRow(int list) {
  State& s = *impl_->s;
  if (!s.valid(list)) return -1;
  int row;
  {
    std::lock_guard lock(s.mutex);
    ControlState& c = s.controls[list];
    row = static_cast<int>(c.rows.size());
    // The new row has one empty cell per column of the list; an invalid list returns -1.
    c.rows.emplace_back(static_cast<std::size_t>(c.columns));
    ++s.revision;
  }
  s.notify(list, Change::Rows);
  return row;
}

void FormModel::setCell(int list, int row, int col, std::string text) {
  State& s = *impl_->s;
  if (!s.valid(list)) return;
  {
    std::lock_guard lock(s.mutex);
    auto& rows = s.controls[list].rows;
    // An out-of-range row or column is ignored without a revision or notification.
    if (row < 0 || row >= static_cast<int>(rows.size())) return;
    if (col < 0 || col >= static_cast<int>(rows[row].size())) return;
    rows[row][col].swap(text);
    ++s.revision;
  }
  s.notify(list, Change::Cell);
}

std::string FormModel::cell(int list, int row, int col) const {
  const State& s = *impl_->s;
  std::lock_guard lock(s.mutex);
  if (!s.valid(list)) return {};
  const auto& rows = s.controls[list].rows;
  if (row < 0 || row >= static_cast<int>(rows.size())) return {};
  if (col < 0 || col >= static_cast<int>(rows[row].size())) return {};
  return rows[row][col];
}

std::vector<std::vector<std::string>> FormModel::rows(int list) const {
  const State& s = *impl_->s;
  std::lock_guard lock(s.mutex);
  return s.valid(list) ? s.controls[list].rows : std::vector<std::vector<std::string>>{};
}

void FormModel::setRows(int list, std::vector<std::vector<std::string>> rows) {
  State& s = *impl_->s;
  if (!s.valid(list) || !hasRows(s.def.controls[list])) return;
  // A list's column count is set once, when the model is made.
  for (auto& row : rows) row.resize(static_cast<std::size_t>(s.controls[list].columns));
  bool deselected;
  {
    std::lock_guard order(s.postOrder);
    Handlers h;
    {
      std::lock_guard lock(s.mutex);
      ControlState& c = s.controls[list];
      // The old rows go with the argument, outside the locks.
      c.rows.swap(rows);
      c.visibleRow = -1;
      deselected = c.selectedRow >= 0;
      c.selectedRow = -1;
      ++s.revision;
      // SelectionChanged fires only when a row was selected before.
      if (deselected) h = s.handlersFor(list, Event::SelectionChanged);
    }
    s.post(std::move(h));
  }
  s.notify(list, Change::Rows);
  // The observer hears Rows first, then Selection.
  if (deselected) s.notify(list, Change::Selection);
}

void FormModel::deleteAllRows(int list) { setRows(list, {}); }

void FormModel::ensureVisible(int list, int row) {
  State& s = *impl_->s;
  if (!s.valid(list)) return;
  {
    std::lock_guard lock(s.mutex);
    ControlState& c = s.controls[list];
    if (row < 0 || row >= static_cast<int>(c.rows.size())) return;
    c.visibleRow = row;
    ++s.revision;
  }
  s.notify(list, Change::Scroll);
}

int FormModel::visibleRow(int list) const {
  const State& s = *impl_->s;
  std::lock_guard lock(s.mutex);
  return s.valid(list) ? s.controls[list].visibleRow : -1;
}

int FormModel::selectedRow(int list) const {
  const State& s = *impl_->s;
  std::lock_guard lock(s.mutex);
  return s.valid(list) ? s.controls[list].selectedRow : -1;
}

namespace {
// Selects a list's row (none when out of range) and posts the list's
// SelectionChanged handlers. False when ctl is not a list.
bool applySelection(State& s, int list, int row) {
  if (!s.valid(list) || !hasRows(s.def.controls[list])) return false;
  std::lock_guard order(s.postOrder);
  Handlers h;
  {
    std::lock_guard lock(s.mutex);
    ControlState& c = s.controls[list];
    // An out-of-range row, such as -1, clears the selection. SelectionChanged fires even if the
    // same row was already selected.
    c.selectedRow = row >= 0 && row < static_cast<int>(c.rows.size()) ? row : -1;
    ++s.revision;
    h = s.handlersFor(list, Event::SelectionChanged);
  }
  s.post(std::move(h));
  return true;
}
}  // namespace

void FormModel::selectRow(int list, int row) {
  State& s = *impl_->s;
  // Only the program's own selection is sent back to the view; userSelectRow skips this because
  // the view already shows the user's choice.
  if (applySelection(s, list, row)) s.notify(list, Change::Selection);
}

void FormModel::userSelectRow(int list, int row) { applySelection(*impl_->s, list, row); }

void FormModel::userClickColumn(int list, int column) {
  State& s = *impl_->s;
  // Column clicks apply only to Kind::List, not to submenu rows. The column is stored without a
  // range check.
  if (!s.valid(list) || s.def.controls[list].kind != Kind::List) return;
  std::lock_guard order(s.postOrder);
  Handlers h;
  {
    std::lock_guard lock(s.mutex);
    s.controls[list].clickedColumn = column;
    ++s.revision;
    h = s.handlersFor(list, Event::ColumnClick);
  }
  s.post(std::move(h));
}

int FormModel::clickedColumn(int list) const {
  const State& s = *impl_->s;
  std::lock_guard lock(s.mutex);
  return s.valid(list) ? s.controls[list].clickedColumn : -1;
}

std::string FormModel::status(int part) const {
  const State& s = *impl_->s;
  std::lock_guard lock(s.mutex);
  return part >= 0 && part < static_cast<int>(s.parts.size()) ? s.parts[part] : std::string();
}

void FormModel::setStatus(int part, std::string text) {
  State& s = *impl_->s;
  {
    std::lock_guard lock(s.mutex);
    // Status parts change no revision. The part index goes to the observer in place of a control
    // index.
    if (part < 0 || part >= static_cast<int>(s.parts.size())) return;
    s.parts[part].swap(text);
  }
  // The old text is freed here, outside the lock.
  s.notify(part, Change::Status);
}

void FormModel::open() {
  State& s = *impl_->s;
  {
    std::lock_guard order(s.postOrder);
    Handlers h;
    std::vector<std::pair<int, int>> timers;
    {
      std::lock_guard lock(s.mutex);
      // A second open() does nothing.
      if (s.open) return;
      s.open = true;
      ++s.revision;
      h = s.handlersFor(kForm, Event::Created);
      for (int i = 0; i < s.count(); ++i) {
        if (s.def.controls[i].kind == Kind::Timer && s.controls[i].timerPeriod > 0)
          timers.emplace_back(i, s.controls[i].timerPeriod);
      }
    }
    s.post(std::move(h));
    for (auto [ctl, period] : timers) s.armTimer(impl_->s, ctl, period);
  }
  s.notify(kForm, Change::Opened);
}

void FormModel::setCloseGuard(std::function<bool()> guard) {
  State& s = *impl_->s;
  std::lock_guard lock(s.mutex);
  s.closeGuard = std::move(guard);
}

void FormModel::userClose() {
  State& s = *impl_->s;
  std::function<bool()> guard;
  {
    std::lock_guard lock(s.mutex);
    // The guard is copied out of the lock so it can call the model. A false answer keeps the form
    // open.
    guard = s.closeGuard;
  }
  if (guard && !guard()) return;
  close();
}

void FormModel::close() {
  State& s = *impl_->s;
  {
    std::lock_guard order(s.postOrder);
    Handlers h;
    {
      std::lock_guard lock(s.mutex);
      if (!s.open) return;
      // Destroying is queued while the form still counts as open; open is cleared afterwards, and
      // every timer is cancelled whatever its period.
      h = s.handlersFor(kForm, Event::Destroying);
    }
    s.post(std::move(h));
    {
      std::lock_guard lock(s.mutex);
      s.open = false;
      ++s.revision;
    }
    for (int i = 0; i < s.count(); ++i) {
      if (s.def.controls[i].kind == Kind::Timer) s.ui.setTimer(s.timerKey(i), 0, {});
    }
  }
  s.notify(kForm, Change::Closed);
}

bool FormModel::isOpen() const {
  const State& s = *impl_->s;
  std::lock_guard lock(s.mutex);
  return s.open;
}

Point FormModel::position() const {
  const State& s = *impl_->s;
  std::lock_guard lock(s.mutex);
  return s.position;
}

void FormModel::move(int x, int y) {
  State& s = *impl_->s;
  {
    std::lock_guard lock(s.mutex);
    s.position = {x, y};
    ++s.revision;
  }
  s.notify(kForm, Change::Moved);
}

// raise() changes no state and no revision; it only tells the observer.
void FormModel::raise() { impl_->s->notify(kForm, Change::Raised); }

std::uint64_t FormModel::revision() const { return impl_->s->revision.load(); }

void FormModel::changeTogether(const std::function<void()>& changes) {
  State& s = *impl_->s;
  if (s.togetherOwner.load() == std::this_thread::get_id()) {
    changes();
    return;
  }
  std::unique_lock lock(s.together);
  s.togetherOwner = std::this_thread::get_id();
  struct Release {
    State& s;
    // Runs when changes returns or throws. It is destroyed before the lock, so the owner is
    // cleared before other threads can take together.
    ~Release() { s.togetherOwner = std::thread::id(); }
  } release{s};
  changes();
}

void FormModel::readTogether(const std::function<void()>& read) const {
  const State& s = *impl_->s;
  if (s.togetherOwner.load() == std::this_thread::get_id()) {
    read();
    return;
  }
  std::shared_lock lock(s.together);
  read();
}

void FormModel::userSetText(int ctl, std::string text) {
  State& s = *impl_->s;
  // valid() rejects kForm, so the user can only type into controls. The view is not notified,
  // because it already shows the text.
  if (!s.valid(ctl)) return;
  std::lock_guard order(s.postOrder);
  Handlers h;
  {
    std::lock_guard lock(s.mutex);
    s.controls[ctl].text.swap(text);
    ++s.revision;
    h = s.handlersFor(ctl, Event::TextChanged);
  }
  s.post(std::move(h));
}

void FormModel::userEditText(int ctl, const std::string& base, std::string edited) {
  State& s = *impl_->s;
  if (!s.valid(ctl)) return;
  bool differs;
  {
    std::lock_guard order(s.postOrder);
    Handlers h;
    {
      std::lock_guard lock(s.mutex);
      std::string& current = s.controls[ctl].text;
      // If the box showed what the model still holds, the user's text is stored as it is and the
      // view is not told. Example of a merge: base "ab", edited "abc", current "ab\nZ" gives
      // "ab\nZc", which differs from edited, so the view is notified.
      if (current == base) {
        current.swap(edited);
        differs = false;
      } else {
        std::string merged = mergeEdit(base, edited, current);
        differs = merged != edited;
        current.swap(merged);
      }
      ++s.revision;
      h = s.handlersFor(ctl, Event::TextChanged);
    }
    s.post(std::move(h));
  }
  // The box shows the user's text; the merged one has to reach it.
  if (differs) s.notify(ctl, Change::Text);
}

void FormModel::userClick(int ctl) {
  State& s = *impl_->s;
  if (!s.valid(ctl)) return;
  std::vector<int> changed;
  {
    std::lock_guard order(s.postOrder);
    Handlers h;
    {
      std::lock_guard lock(s.mutex);
      // A radio button is always checked; a check box and a Toggle menu item flip their state; any
      // other kind only raises the revision. Every kind posts its Click handlers.
      switch (s.def.controls[ctl].kind) {
        case Kind::Radio:
          changed = applyChecked(s, ctl, true);
          break;
        case Kind::Check:
          changed = applyChecked(s, ctl, !s.controls[ctl].checked);
          break;
        case Kind::MenuItem:
          if (s.def.controls[ctl].flags & Toggle) {
            changed = applyChecked(s, ctl, !s.controls[ctl].checked);
          } else {
            ++s.revision;
          }
          break;
        default:
          ++s.revision;
          break;
      }
      h = s.handlersFor(ctl, Event::Click);
    }
    s.post(std::move(h));
  }
  // The clicked control already shows its new state; the radio buttons it
  // cleared may not.
  for (int i : changed) {
    if (i != ctl) s.notify(i, Change::Checked);
  }
}

// Release store, so that a thread which sees the new observer also sees everything done before it
// was set.
void FormModel::setObserver(ModelObserver* observer) { impl_->s->observer.store(observer, std::memory_order_release); }

}  // namespace zr::ui
