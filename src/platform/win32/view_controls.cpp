/*
 * Builds a form's child windows from its definition table and places them at the DPI in use.
 * createControls maps each kind to a window class and styles, creates them in an order that keeps
 * each radio choice together, gives each the ID kIdBase plus its table index and seeds it from the
 * model. layout then sets font, position and size scaled by the DPI, the list columns and status
 * parts, and tells the skin of the new fonts. controlAt and controlWindow turn between IDs and
 * table indices.
 */
#include <windows.h>

#include <commctrl.h>

#include <algorithm>

#include "platform/win32/dpi.h"
#include "platform/win32/dyn_calls.h"
#include "platform/win32/skin_paint.h"
#include "platform/win32/view_chart.h"
#include "platform/win32/view_form.h"
#include "platform/win32/view_trend.h"
#include "platform/win32/wide.h"

namespace zr::platform::win32 {

namespace {

constexpr int kIdBase = 1000;

void initCommonControls() {
  // The static local runs the initialisation once; a missing function or a failed call leaves done
  // false and is not tried again.
  static const bool done = [] {
    auto init = dyn::InitCommonControlsEx();
    INITCOMMONCONTROLSEX icc{sizeof(icc), ICC_LISTVIEW_CLASSES | ICC_BAR_CLASSES | ICC_STANDARD_CLASSES};
    return init && init(&icc);
  }();
  (void)done;
}

struct WindowKind {
  const wchar_t* className;
  DWORD style;
  DWORD exStyle;
};

WindowKind kindOf(const ui::ControlDef& c) {
  using ui::Kind;
  switch (c.kind) {
    case Kind::GroupBox:
      return {L"BUTTON", BS_GROUPBOX, 0};
    case Kind::Label:
      return {L"STATIC", SS_LEFTNOWORDWRAP | SS_NOPREFIX, 0};
    case Kind::Edit: {
      DWORD style = WS_TABSTOP;
      if (c.flags & ui::Multiline) {
        style |= ES_MULTILINE | ES_AUTOVSCROLL | ES_WANTRETURN;
        if (c.flags & ui::VScroll) style |= WS_VSCROLL;
        if (c.flags & ui::HScroll) style |= WS_HSCROLL | ES_AUTOHSCROLL;
      } else {
        style |= ES_AUTOHSCROLL;
      }
      if (c.flags & ui::ReadOnly) style |= ES_READONLY;
      // A thin border leaves the narrow boxes of the forms room for their text.
      return {L"EDIT", style | WS_BORDER, 0};
    }
    case Kind::Button:
      return {L"BUTTON", BS_PUSHBUTTON | BS_MULTILINE | WS_TABSTOP, 0};
    case Kind::Radio:
      return {L"BUTTON", BS_AUTORADIOBUTTON | WS_TABSTOP, 0};
    case Kind::Check:
      return {L"BUTTON", BS_AUTOCHECKBOX | WS_TABSTOP, 0};
    case Kind::List:
      return {WC_LISTVIEWW, LVS_REPORT | LVS_OWNERDATA | LVS_SHOWSELALWAYS | LVS_SINGLESEL | WS_TABSTOP,
              WS_EX_CLIENTEDGE};
    case Kind::StatusBar:
      return {STATUSCLASSNAMEW, 0, 0};
    case Kind::Timer:
    case Kind::FileDialog:
    case Kind::Progress:
      return {PROGRESS_CLASSW, PBS_SMOOTH, 0};
    case Kind::Chart:
      return {chartClassName(), 0, WS_EX_CLIENTEDGE};
    case Kind::TrendChart:
      return {trendClassName(), WS_VSCROLL | WS_HSCROLL | WS_TABSTOP, WS_EX_CLIENTEDGE};
    case Kind::MenuItem:
      break;
  }
  // MenuItem, or any kind not listed, yields a null class name, which createControls skips.
  return {nullptr, 0, 0};
}

// Creation order: the table's, except that the radio buttons of one parent
// follow each other, so that each choice is one dialog group.
std::vector<int> creationOrder(const ui::FormDef& def) {
  // With controls Radio (parent 0), Label, Radio (parent 0), Radio (parent 5) the order is 0, 2,
  // 1, 3: the first radio pulls in every later radio of its parent, which are marked taken so they
  // are not pushed twice.
  const int n = static_cast<int>(def.controls.size());
  std::vector<int> order;
  std::vector<bool> taken(n, false);
  for (int i = 0; i < n; ++i) {
    if (taken[i]) continue;
    const ui::ControlDef& c = def.controls[i];
    if (c.kind != ui::Kind::Radio) {
      order.push_back(i);
      continue;
    }
    for (int j = i; j < n; ++j) {
      if (def.controls[j].kind == ui::Kind::Radio && def.controls[j].parent == c.parent) {
        order.push_back(j);
        taken[j] = true;
      }
    }
  }
  return order;
}

}  // namespace

POINT FormView::placeOf(int ctl) const {
  POINT at{0, 0};
  // Offsets are summed up the parent chain until ui::kForm, as each control's coordinates are
  // relative to its parent; the result is relative to the form.
  for (int i = ctl; i != ui::kForm; i = def_.controls[i].parent) {
    at.x += def_.controls[i].x;
    at.y += def_.controls[i].y;
  }
  return at;
}

HWND FormView::controlWindow(HWND form, int ctl) { return ctl < 0 ? nullptr : GetDlgItem(form, kIdBase + ctl); }

int FormView::controlAt(HWND child) const {
  // IDs outside the table, and windows other than the one stored at that index, give -1.
  int ctl = GetDlgCtrlID(child) - kIdBase;
  if (ctl < 0 || ctl >= static_cast<int>(controls_.size()) || controls_[ctl] != child) return -1;
  return ctl;
}

void FormView::createControls() {
  initCommonControls();
  quiet_ = true;
  HINSTANCE instance = GetModuleHandleW(nullptr);
  bool previousWasRadio = false;
  // kForm - 1 matches no parent, so the first radio created always starts a new group.
  int previousParent = ui::kForm - 1;
  for (int ctl : creationOrder(def_)) {
    const ui::ControlDef& c = def_.controls[ctl];
    WindowKind kind = kindOf(c);
    if (!kind.className) continue;
    // Each control starts a dialog group, except the radio buttons after the
    // first of a choice.
    bool continuesChoice = c.kind == ui::Kind::Radio && previousWasRadio && previousParent == c.parent;
    previousWasRadio = c.kind == ui::Kind::Radio;
    previousParent = c.parent;
    DWORD style = WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS | kind.style | (continuesChoice ? 0 : WS_GROUP);
    // Status bars and progress bars start with empty text; their text is set by applyStatus and
    // showProgress.
    std::string gbk = c.kind == ui::Kind::StatusBar || c.kind == ui::Kind::Progress ? std::string() : model_->text(ctl);
    std::wstring text = widen(gbk);
    // Edits keep the text last put in them in shown_, keyed by table index.
    if (c.kind == ui::Kind::Edit) shown_[ctl] = std::move(gbk);
    // The control ID is kIdBase plus the table index, which controlWindow and controlAt rely on to
    // map back.
    HWND hwnd = CreateWindowExW(kind.exStyle, kind.className, text.c_str(), style, 0, 0, 0, 0, hwnd_,
                                reinterpret_cast<HMENU>(static_cast<INT_PTR>(kIdBase + ctl)), instance, nullptr);
    if (!hwnd) continue;
    controls_[ctl] = hwnd;
    switch (c.kind) {
      case ui::Kind::Edit:
        // A limit of zero lifts the edit's default text limit to the largest one.
        SendMessageW(hwnd, EM_SETLIMITTEXT, 0, 0);
        break;
      case ui::Kind::Radio:
      case ui::Kind::Check:
        SendMessageW(hwnd, BM_SETCHECK, model_->checked(ctl) ? BST_CHECKED : BST_UNCHECKED, 0);
        break;
      case ui::Kind::List: {
        SendMessageW(hwnd, LVM_SETEXTENDEDLISTVIEWSTYLE, 0, LVS_EX_FULLROWSELECT | LVS_EX_DOUBLEBUFFER);
        int column = 0;
        for (const ui::ColumnDef& col : def_.columns) {
          if (col.list != ctl) continue;
          std::wstring header = widenUtf8(col.header);
          LVCOLUMNW lvc{};
          lvc.mask = LVCF_TEXT | LVCF_WIDTH | LVCF_SUBITEM;
          lvc.pszText = header.data();
          lvc.cx = col.width;
          lvc.iSubItem = column;
          SendMessageW(hwnd, LVM_INSERTCOLUMNW, column, reinterpret_cast<LPARAM>(&lvc));
          ++column;
        }
        // The list is virtual (LVS_OWNERDATA), so only the row count is set here; LVSICF_NOSCROLL
        // keeps the scroll position.
        SendMessageW(hwnd, LVM_SETITEMCOUNT, model_->rowCount(ctl), LVSICF_NOSCROLL);
        if (model_->selectedRow(ctl) >= 0) showSelection(hwnd, model_->selectedRow(ctl));
        break;
      }
      case ui::Kind::StatusBar:
        statusBar_ = hwnd;
        statusCtl_ = ctl;
        break;
      case ui::Kind::Progress:
        showProgress(hwnd, model_->text(ctl));
        break;
      default:
        break;
    }
    if (!model_->enabled(ctl)) EnableWindow(hwnd, FALSE);
  }
  // Group boxes go below every other control, so that they never paint over
  // what they frame, and an outer one below the ones inside it: a parent
  // comes before its children in the table, so the last one sent down is
  // the outermost.
  for (std::size_t i = controls_.size(); i-- > 0;) {
    if (controls_[i] && def_.controls[i].kind == ui::Kind::GroupBox) {
      SetWindowPos(controls_[i], HWND_BOTTOM, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    }
  }
  quiet_ = false;
}

void FormView::layout(UINT dpi) {
  dpi_ = dpi;
  // The new font is made first and the old font_ deleted only after every control has been
  // switched to the new one, so no control holds a deleted font.
  HFONT font = dpi::createUiFont(dpi);
  auto s = [dpi](int v) { return dpi::scale(v, dpi); };
  for (std::size_t i = 0; i < controls_.size(); ++i) {
    HWND hwnd = controls_[i];
    if (!hwnd) continue;
    // FALSE leaves the redraw to the single InvalidateRect at the end.
    SendMessageW(hwnd, WM_SETFONT, reinterpret_cast<WPARAM>(font), FALSE);
    // The status bar is not placed from the table; it sizes itself on the WM_SIZE sent below.
    if (hwnd == statusBar_) continue;
    const ui::ControlDef& c = def_.controls[i];
    POINT at = placeOf(static_cast<int>(i));
    SetWindowPos(hwnd, nullptr, s(at.x), s(at.y), s(c.w), s(c.h), SWP_NOZORDER | SWP_NOACTIVATE);
    // The forms' boxes are narrow (a date in 67 pixels): no inner margins.
    if (c.kind == ui::Kind::Edit) {
      SendMessageW(hwnd, EM_SETMARGINS, EC_LEFTMARGIN | EC_RIGHTMARGIN, MAKELPARAM(0, 0));
    }
    if (c.kind == ui::Kind::List) {
      int column = 0;
      for (const ui::ColumnDef& col : def_.columns) {
        if (col.list == static_cast<int>(i)) SendMessageW(hwnd, LVM_SETCOLUMNWIDTH, column++, s(col.width));
      }
    }
  }
  if (statusBar_) {
    std::vector<int> edges;
    int right = 0;
    for (const ui::PartDef& part : def_.parts) {
      if (part.bar != statusCtl_) continue;
      // SB_SETPARTS takes right edges, so the scaled widths are summed: widths 100 and 80 give
      // edges 100 and 180.
      right += s(part.width);
      edges.push_back(right);
    }
    SendMessageW(statusBar_, SB_SETPARTS, edges.size(), reinterpret_cast<LPARAM>(edges.data()));
    for (std::size_t p = 0; p < edges.size(); ++p) applyStatus(static_cast<int>(p));
    SendMessageW(statusBar_, WM_SIZE, 0, 0);
  }
  fillClientArea();
  if (font_) DeleteObject(font_);
  font_ = font;
  // The result boxes keep the skin's monospaced font at the new size.
  skin::fontsChanged(hwnd_);
  InvalidateRect(hwnd_, nullptr, TRUE);
}

bool FormView::resizable() const {
  return std::any_of(def_.controls.begin(), def_.controls.end(),
                     [](const ui::ControlDef& c) { return (c.flags & ui::Fill) != 0; });
}

void FormView::fillClientArea() {
  RECT client{};
  if (!hwnd_ || !GetClientRect(hwnd_, &client)) return;
  for (std::size_t i = 0; i < controls_.size(); ++i) {
    const ui::ControlDef& c = def_.controls[i];
    if (!controls_[i] || !(c.flags & ui::Fill) || c.parent != ui::kForm) continue;
    // A Fill control on the form keeps its left and top offsets as equal margins on the right and
    // bottom: at x 8 in a 400-wide client it gets width 384, never less than zero.
    const int x = dpi::scale(c.x, dpi_), y = dpi::scale(c.y, dpi_);
    SetWindowPos(controls_[i], nullptr, x, y, std::max(0, static_cast<int>(client.right) - 2 * x),
                 std::max(0, static_cast<int>(client.bottom) - 2 * y), SWP_NOZORDER | SWP_NOACTIVATE);
  }
}

}  // namespace zr::platform::win32
