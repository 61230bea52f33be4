#pragma once
// The model of one open form: the single source of truth for every control's
// text, checked and enabled state, timer period, the draw list's rows and the
// status bar parts. Any thread may read and write it at any time without
// waiting for the UI thread. Every change fires its event (text changed also
// when the new text equals the old one); handlers run on the UI thread, one at
// a time, in the order of the changes that caused them. The native window is
// a view that observes the model.
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "ui/form_def.h"
#include "ui/ui_thread.h"

namespace zr::ui {

enum class Event { Created, Destroying, Click, TextChanged, TimerTick, SelectionChanged, ColumnClick };

// What changed, for the view.
enum class Change {
  Text,
  Checked,
  Enabled,
  Timer,
  Rows,
  Cell,
  Scroll,
  Selection,
  Status,
  Opened,
  Moved,
  Closed,
  Raised,
};

class ModelObserver {
 public:
  virtual ~ModelObserver() = default;
  // Called on the thread that made the change, after it has been made and
  // without any lock of the model held. ctl is kForm for form-wide changes;
  // for Status it is the part index.
  virtual void modelChanged(int ctl, Change what) = 0;
};

struct Point {
  int x = 0, y = 0;
};

// Three-way merge of a text that two sides changed from the same base: the
// user (base -> edited) and a worker (base -> current). Each side's change is
// the stretch of base between the common prefix and the common suffix of
// base and its side's text, taken on whole GBK characters (a lead byte
// 0x81-0xFE and the byte after it are never parted). Changes that do not
// overlap are both applied; two insertions at the same place put the
// worker's first, so an appended line stays whole and what the user typed
// after the old end follows it. When the stretches overlap, the worker's
// text stays and the user's change is dropped: what a worker wrote is never
// lost unseen, and the box shows at once that the key did not take.
std::string mergeEdit(std::string_view base, std::string_view edited, std::string_view current);

class FormModel {
 public:
  FormModel(const FormDef& def, UiThread& ui);
  ~FormModel();
  FormModel(const FormModel&) = delete;
  FormModel& operator=(const FormModel&) = delete;

  const FormDef& def() const;
  UiThread& uiThread() const;

  // Handlers. ctl is kForm for Created and Destroying. Register before open().
  void on(int ctl, Event event, std::function<void()> handler);

  // Text of an edit box or caption of any other control (GBK).
  std::string text(int ctl) const;
  void setText(int ctl, std::string text);
  // Reads and rewrites a text in one step, so that no other change falls
  // between: edit gets the current text and returns the new one, or nothing
  // to leave it as it is. Returns whether the text was set. edit runs under
  // the model's lock and must not call the model.
  bool editText(int ctl, const std::function<std::optional<std::string>(const std::string&)>& edit);
  bool checked(int ctl) const;
  // Checking a radio button unchecks the other radio buttons of its parent.
  void setChecked(int ctl, bool checked);
  bool enabled(int ctl) const;
  void setEnabled(int ctl, bool enabled);
  int timerPeriod(int timer) const;
  // 0 or less stops the timer.
  void setTimerPeriod(int timer, int periodMs);

  // The report list.
  int rowCount(int list) const;
  int appendRow(int list);  // returns the new row's index
  void setCell(int list, int row, int col, std::string text);
  std::string cell(int list, int row, int col) const;          // empty when out of range
  std::vector<std::vector<std::string>> rows(int list) const;  // a copy of every row, for the view
  // Replaces every row of a list at once, each row cut or padded to the
  // list's columns: one change for the view however many rows come. Clears
  // the selection and the row scrolled into view, as emptying does.
  void setRows(int list, std::vector<std::vector<std::string>> rows);
  void deleteAllRows(int list);  // setRows with none
  void ensureVisible(int list, int row);
  int visibleRow(int list) const;  // the row last scrolled into view, -1 if none
  // The list's selected row, -1 if none. Selecting fires SelectionChanged
  // (also when the row was selected already); a row out of range selects
  // none. The view shows the selected row and scrolls it into view.
  int selectedRow(int list) const;
  void selectRow(int list, int row);

  // The status bar parts (0 notice, 1 search).
  std::string status(int part) const;
  void setStatus(int part, std::string text);

  // Form life: open() fires Created; close() fires Destroying, stops the
  // form's timers and tells the view to destroy the window.
  void open();
  void close();
  // The player closes the window (its close box, Alt+F4): the guard, when
  // one is set, is asked first on the UI thread and may keep it open.
  void setCloseGuard(std::function<bool()> guard);
  void userClose();
  bool isOpen() const;
  Point position() const;
  void move(int x, int y);
  // Asks the view to bring the window to the front, restored when it is
  // minimised; no state of its own, so nothing happens without a view.
  void raise();

  // Raised by every change but the status bar's (which only shows what the
  // program says); lets readers cache what they derive from the controls.
  std::uint64_t revision() const;

  // Changes that belong together, such as a 方案's boxes: readers that read
  // through readTogether() on other threads wait while they are made, and so
  // see all of them or none. Handlers still run one a change, afterwards.
  void changeTogether(const std::function<void()>& changes);
  // Runs read with no changeTogether() under way on another thread.
  void readTogether(const std::function<void()>& read) const;

  // The view's side: user input, applied without echo to the observer.
  void userSetText(int ctl, std::string text);  // typing; fires TextChanged
  // Typing into a box that showed base and now shows edited. The user's edit
  // is the change from base to edited, applied to what the model holds now,
  // so that a worker's change made since the box last showed the model's
  // text is kept: see mergeEdit(). Fires TextChanged; tells the observer
  // only when the result is not what the box shows.
  void userEditText(int ctl, const std::string& base, std::string edited);
  void userClick(int ctl);                // a click; radio and check boxes, Toggle menu items change state first
  void userSelectRow(int list, int row);  // the user chose a row (-1: none); fires SelectionChanged
  // The user clicked a list's column header (a table sorts on it); fires ColumnClick.
  void userClickColumn(int list, int column);
  // The column header of a list last clicked, -1 if none.
  int clickedColumn(int list) const;

  void setObserver(ModelObserver* observer);

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

}  // namespace zr::ui
