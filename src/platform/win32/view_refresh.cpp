#include <windows.h>

#include <commctrl.h>

#include <algorithm>
#include <string_view>
#include <utility>

#include "platform/win32/dpi.h"
#include "platform/win32/messages.h"
#include "platform/win32/view_form.h"
#include "platform/win32/wide.h"
#include "text/bytes.h"

namespace zr::platform::win32 {

namespace {

bool has(unsigned changes, ui::Change what) { return (changes & (1u << static_cast<unsigned>(what))) != 0; }

}  // namespace

void FormView::refresh() {
  ViewLink::Dirty dirty = link_->take();
  if (!dirty.any || destroying_) return;
  for (std::size_t i = 0; i < dirty.controls.size(); ++i) {
    if (dirty.controls[i] && controls_[i]) applyControl(static_cast<int>(i), dirty.controls[i]);
  }
  for (std::size_t p = 0; p < dirty.parts.size(); ++p) {
    if (dirty.parts[p]) applyStatus(static_cast<int>(p));
  }
  if (dirty.form) applyForm(dirty.form);
}

void FormView::setTextQuietly(HWND hwnd, const std::wstring& text) {
  // Setting an edit box's text sends EN_CHANGE; that one is ours, not the user's.
  const bool wasQuiet = std::exchange(quiet_, true);
  SetWindowTextW(hwnd, text.c_str());
  quiet_ = wasQuiet;
}

namespace {

// How long after the user's last scroll, key or click in a box it counts as
// busy: a line added then leaves the view where the user is.
constexpr ULONGLONG kUserBusyMs = 10000;

}  // namespace

bool FormView::userBusyIn(int ctl, HWND hwnd) const {
  // A held mouse button: the user drags the scroll box or selects.
  if (GetCapture() == hwnd) return true;
  return touched_[ctl] != 0 && GetTickCount64() - touched_[ctl] < kUserBusyMs;
}

namespace {

// Carries places in a text (caret, selection, the first visible character)
// over a change to it: the change is the stretch between the common prefix
// and the common suffix of the old and the new text. A place before it
// stays, one after it moves with the text behind it. A place inside it, or
// at the very place of an insertion, goes behind the new text when it is
// where the user types (a key typed there lands behind a worker's insertion
// in the model too) and in front of it when it is where the view begins.
class PlaceMap {
 public:
  PlaceMap(std::wstring_view from, std::wstring_view to) {
    const std::size_t shorter = std::min(from.size(), to.size());
    while (prefix_ < shorter && from[prefix_] == to[prefix_]) ++prefix_;
    std::size_t suffix = 0;
    while (suffix < shorter - prefix_ && from[from.size() - 1 - suffix] == to[to.size() - 1 - suffix]) ++suffix;
    fromEnd_ = from.size() - suffix;
    toEnd_ = to.size() - suffix;
  }
  std::size_t behind(std::size_t at) const {
    if (at >= fromEnd_) return at - fromEnd_ + toEnd_;
    return at <= prefix_ ? at : toEnd_;
  }
  std::size_t inFront(std::size_t at) const {
    if (at <= prefix_) return at;
    return at >= fromEnd_ ? at - fromEnd_ + toEnd_ : prefix_;
  }

 private:
  std::size_t prefix_ = 0, fromEnd_ = 0, toEnd_ = 0;
};

}  // namespace

void FormView::replaceEditText(int ctl, HWND hwnd, const std::wstring& shown, const std::wstring& text) {
  // The box's scroll notifications while its text is put back are ours.
  const bool wasQuiet = std::exchange(quiet_, true);
  const bool follow = (def_.controls[ctl].flags & ui::FollowsEnd) && text.size() > shown.size() &&
                      std::wstring_view(text).starts_with(shown) && !userBusyIn(ctl, hwnd);
  DWORD selStart = 0, selEnd = 0;
  SendMessageW(hwnd, EM_GETSEL, reinterpret_cast<WPARAM>(&selStart), reinterpret_cast<LPARAM>(&selEnd));
  const bool multiline = (GetWindowLongPtrW(hwnd, GWL_STYLE) & ES_MULTILINE) != 0;
  const LRESULT firstLine = multiline ? SendMessageW(hwnd, EM_GETFIRSTVISIBLELINE, 0, 0) : 0;
  const LRESULT firstChar = multiline ? SendMessageW(hwnd, EM_LINEINDEX, firstLine, 0) : 0;
  const PlaceMap map(shown, text);

  // Setting the text puts the caret and the view at the start: both are put
  // back before the box paints again.
  SendMessageW(hwnd, WM_SETREDRAW, FALSE, 0);
  setTextQuietly(hwnd, text);
  SendMessageW(hwnd, EM_SETSEL, map.behind(selStart), map.behind(selEnd));
  if (multiline && firstChar >= 0) {
    const LRESULT line = SendMessageW(hwnd, EM_LINEFROMCHAR, map.inFront(static_cast<std::size_t>(firstChar)), 0);
    SendMessageW(hwnd, EM_LINESCROLL, 0, line - SendMessageW(hwnd, EM_GETFIRSTVISIBLELINE, 0, 0));
  }
  if (follow) {
    // The newest line in sight at the bottom, the user's caret and selection
    // left where they were: the caret goes to the end for the scroll only.
    const auto end = static_cast<WPARAM>(text.size());
    SendMessageW(hwnd, EM_SETSEL, end, static_cast<LPARAM>(end));
    SendMessageW(hwnd, EM_SCROLLCARET, 0, 0);
    SendMessageW(hwnd, EM_SETSEL, map.behind(selStart), map.behind(selEnd));
  } else if (GetFocus() == hwnd) {
    // Where the user types, the caret stays in sight.
    SendMessageW(hwnd, EM_SCROLLCARET, 0, 0);
  }
  SendMessageW(hwnd, WM_SETREDRAW, TRUE, 0);
  RedrawWindow(hwnd, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_FRAME);
  quiet_ = wasQuiet;
}

void FormView::applyControl(int ctl, unsigned changes) {
  HWND hwnd = controls_[ctl];
  const ui::ControlDef& c = def_.controls[ctl];
  if (has(changes, ui::Change::Text) && c.kind == ui::Kind::Progress) showProgress(hwnd, model_->text(ctl));
  if (has(changes, ui::Change::Text) && c.kind != ui::Kind::List && c.kind != ui::Kind::StatusBar &&
      c.kind != ui::Kind::Progress) {
    std::string gbk = model_->text(ctl);
    std::wstring text = widen(gbk);
    std::wstring shown = windowText(hwnd);
    // Unchanged text is left alone, so the caret and scroll position stay.
    if (text != shown) {
      if (c.kind == ui::Kind::Edit) {
        replaceEditText(ctl, hwnd, shown, text);
      } else {
        setTextQuietly(hwnd, text);
      }
    }
    if (c.kind == ui::Kind::Edit) shown_[ctl] = std::move(gbk);
  }
  if (has(changes, ui::Change::Checked)) {
    SendMessageW(hwnd, BM_SETCHECK, model_->checked(ctl) ? BST_CHECKED : BST_UNCHECKED, 0);
  }
  if (has(changes, ui::Change::Enabled)) EnableWindow(hwnd, model_->enabled(ctl) ? TRUE : FALSE);
  if (c.kind == ui::Kind::List) {
    if (has(changes, ui::Change::Rows)) {
      SendMessageW(hwnd, LVM_SETITEMCOUNT, model_->rowCount(ctl), LVSICF_NOSCROLL | LVSICF_NOINVALIDATEALL);
    }
    if (has(changes, ui::Change::Rows) || has(changes, ui::Change::Cell)) InvalidateRect(hwnd, nullptr, FALSE);
    if (has(changes, ui::Change::Scroll)) {
      int row = model_->visibleRow(ctl);
      if (row >= 0) SendMessageW(hwnd, LVM_ENSUREVISIBLE, row, FALSE);
    }
    // A new row count may leave the list's own selection behind the model's.
    const int selected = model_->selectedRow(ctl);
    if (has(changes, ui::Change::Selection) || (has(changes, ui::Change::Rows) && selected >= 0)) {
      showSelection(hwnd, selected);
    }
  }
}

void FormView::showSelection(HWND list, int row) {
  // The list tells of each state it takes; these are the program's, not the user's.
  const bool wasQuiet = std::exchange(quiet_, true);
  LVITEMW item{};
  item.stateMask = LVIS_SELECTED | LVIS_FOCUSED;
  item.state = 0;
  SendMessageW(list, LVM_SETITEMSTATE, static_cast<WPARAM>(-1), reinterpret_cast<LPARAM>(&item));
  if (row >= 0) {
    item.state = LVIS_SELECTED | LVIS_FOCUSED;
    SendMessageW(list, LVM_SETITEMSTATE, static_cast<WPARAM>(row), reinterpret_cast<LPARAM>(&item));
    SendMessageW(list, LVM_ENSUREVISIBLE, static_cast<WPARAM>(row), FALSE);
  }
  quiet_ = wasQuiet;
}

void showProgress(HWND bar, const std::string& text) {
  const std::size_t slash = text.find('/');
  if (slash == std::string::npos) return;
  const long long done = text::readNumber(text.substr(0, slash)), total = text::readNumber(text.substr(slash + 1));
  SendMessageW(bar, PBM_SETRANGE32, 0, static_cast<LPARAM>(std::max(1LL, total)));
  SendMessageW(bar, PBM_SETPOS, static_cast<WPARAM>(std::clamp(done, 0LL, std::max(1LL, total))), 0);
}

void FormView::applyStatus(int part) {
  if (!statusBar_) return;
  std::wstring text = widen(model_->status(part));
  SendMessageW(statusBar_, SB_SETTEXTW, static_cast<WPARAM>(part), reinterpret_cast<LPARAM>(text.c_str()));
}

void FormView::moveToModelPosition() {
  const ui::Point at = model_->position();
  const UINT screenDpi = dpi::forSystem();
  SetWindowPos(hwnd_, nullptr, dpi::scale(at.x, screenDpi), dpi::scale(at.y, screenDpi), 0, 0,
               SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

void FormView::applyForm(unsigned changes) {
  if (has(changes, ui::Change::Text)) SetWindowTextW(hwnd_, widen(model_->text(ui::kForm)).c_str());
  if (has(changes, ui::Change::Moved)) moveToModelPosition();
  if (has(changes, ui::Change::Raised)) bringToFront();
  if (has(changes, ui::Change::Closed)) {
    // Destroyed from a message of its own, once this refresh has returned.
    destroying_ = true;
    PostMessageW(hwnd_, kDestroyMessage, 0, 0);
  }
}

}  // namespace zr::platform::win32
