#include "platform/win32/view_form.h"

#include <windows.h>

#include <commctrl.h>

#include <utility>

#include "platform/win32/dpi.h"
#include "platform/win32/message_loop.h"
#include "platform/win32/messages.h"
#include "platform/win32/skin_paint.h"
#include "platform/win32/wide.h"
#include "ui/placement.h"

namespace zr::platform::win32 {

namespace {

constexpr wchar_t kFormClass[] = L"zrtk.Form";
constexpr UINT_PTR kFrameTimer = 1;
constexpr UINT kFrameMs = 16;

void registerClass(WNDPROC proc) {
  static const bool registered = [proc] {
    WNDCLASSEXW wc{};
    wc.cbSize = sizeof(wc);
    wc.lpfnWndProc = proc;
    wc.hInstance = GetModuleHandleW(nullptr);
    wc.hCursor = LoadCursorW(nullptr, reinterpret_cast<LPCWSTR>(IDC_ARROW));
    wc.hIcon = LoadIconW(wc.hInstance, MAKEINTRESOURCEW(1));
    wc.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1);
    wc.lpszClassName = kFormClass;
    return RegisterClassExW(&wc) != 0;
  }();
  (void)registered;
}

// The owner of the windows above all others (the notification): a window
// that is never shown. Owned, such a window has no taskbar button of its
// own on any shell (Wine's lists every window without an owner), and unlike
// the main window its owner is never minimised, which would hide it.
HWND hiddenOwner() {
  static const HWND owner = CreateWindowExW(WS_EX_TOOLWINDOW, L"STATIC", L"zrtk.Owner", WS_POPUP, 0, 0, 0, 0, nullptr,
                                            nullptr, GetModuleHandleW(nullptr), nullptr);
  return owner;
}

// A model may still call its observer for a moment after the view let go of
// it, so a link lives on until its model is gone.
void retire(std::shared_ptr<ui::FormModel> model, std::shared_ptr<ViewLink> link) {
  static std::vector<std::pair<std::weak_ptr<ui::FormModel>, std::shared_ptr<ViewLink>>> retired;
  std::erase_if(retired, [](const auto& entry) { return entry.first.expired(); });
  retired.emplace_back(model, std::move(link));
}

}  // namespace

FormView::FormView(std::shared_ptr<ui::FormModel> model, ViewOptions options)
    : model_(std::move(model)),
      def_(model_->def()),
      options_(std::move(options)),
      link_(std::make_shared<ViewLink>(def_.controls.size(), def_.parts.size())),
      controls_(def_.controls.size(), nullptr),
      shown_(def_.controls.size()),
      touched_(def_.controls.size()) {}

FormView::~FormView() {
  if (font_) DeleteObject(font_);
}

HWND FormView::create(std::shared_ptr<ui::FormModel> model, ViewOptions options) {
  registerClass(windowProc);
  auto* view = new FormView(std::move(model), std::move(options));
  // Observed before the window reads the model, so no change falls between.
  view->model_->setObserver(view->link_.get());

  view->dpi_ = dpi::forSystem();
  const ui::Point at = view->model_->position();
  const UINT screenDpi = dpi::forSystem();
  DWORD style, exStyle;
  if (view->options_.topmostNoActivate) {
    style = WS_POPUP | WS_CAPTION;
    exStyle = WS_EX_TOPMOST | WS_EX_NOACTIVATE | WS_EX_TOOLWINDOW;
  } else {
    style = WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX;
    if (view->resizable()) style |= WS_THICKFRAME | WS_MAXIMIZEBOX;
    exStyle = WS_EX_CONTROLPARENT;
  }
  // Placed beside its owner only when the owner is one of the program's windows.
  const HWND owner = view->options_.owner               ? view->options_.owner
                     : view->options_.topmostNoActivate ? hiddenOwner()
                                                        : nullptr;
  HWND hwnd =
      CreateWindowExW(exStyle, kFormClass, widen(view->model_->text(ui::kForm)).c_str(), style,
                      dpi::scale(at.x, screenDpi), dpi::scale(at.y, screenDpi), dpi::scale(view->def_.w, view->dpi_),
                      dpi::scale(view->def_.h, view->dpi_), owner, nullptr, GetModuleHandleW(nullptr), view);
  // A window that got past WM_NCCREATE owns the view; creation cannot fail
  // after that, as the view lets WM_CREATE pass.
  if (!hwnd) {
    view->model_->setObserver(nullptr);
    retire(view->model_, view->link_);
    delete view;
    return nullptr;
  }
  view->createControls();
  view->appendSystemMenuItems();
  // The window takes the DPI of the monitor it was placed on.
  view->layout(dpi::forWindow(hwnd));
  // Placed on a monitor of another DPI than the primary one, it takes that monitor's size.
  if (view->dpi_ != screenDpi) {
    SetWindowPos(hwnd, nullptr, 0, 0, dpi::scale(view->def_.w, view->dpi_), dpi::scale(view->def_.h, view->dpi_),
                 SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
  }
  if (view->options_.owner) view->placeBesideOwner();
  // The window takes the skin's look, if one is attached, before it shows.
  skin::formCreated(hwnd, view->def_, view->controls_);
  Win32UiThread::markNavigable(hwnd);
  view->link_->attach(hwnd);

  if (view->options_.showAfterCreated) {
    view->showWhenCreated();
  } else {
    ShowWindow(hwnd, view->options_.topmostNoActivate ? SW_SHOWNOACTIVATE : SW_SHOW);
    UpdateWindow(hwnd);
  }
  return hwnd;
}

void FormView::showWhenCreated() {
  // Created runs on the UI thread from its queue: a form not yet opened gets
  // one more Created handler, after the others; an opened one has its
  // handlers queued already, and the show goes behind them.
  HWND hwnd = hwnd_;
  auto show = [hwnd] { SendMessageW(hwnd, kShowMessage, 0, 0); };
  if (model_->isOpen()) {
    model_->uiThread().post(std::move(show));
  } else {
    model_->on(ui::kForm, ui::Event::Created, std::move(show));
  }
}

void FormView::show() {
  if (destroying_ || IsWindowVisible(hwnd_)) return;
  // What the creation steps changed, and the skin they attached, before the
  // first paint.
  refreshNow();
  if (destroying_) return;
  SendMessageW(hwnd_, kSkinMessage, 0, 0);
  ShowWindow(hwnd_, options_.topmostNoActivate ? SW_SHOWNOACTIVATE : SW_SHOW);
  UpdateWindow(hwnd_);
}

void FormView::placeBesideOwner() {
  RECT owner{}, self{};
  MONITORINFO monitor{};
  monitor.cbSize = sizeof monitor;
  if (!GetWindowRect(options_.owner, &owner) || !GetWindowRect(hwnd_, &self) ||
      !GetMonitorInfoW(MonitorFromWindow(options_.owner, MONITOR_DEFAULTTONEAREST), &monitor)) {
    return;
  }
  // A minimised owner stands for where it comes back to, which the system
  // gives in workspace coordinates: from the work area's corner.
  if (IsIconic(options_.owner)) {
    WINDOWPLACEMENT placement{};
    placement.length = sizeof placement;
    if (!GetWindowPlacement(options_.owner, &placement)) return;
    owner = placement.rcNormalPosition;
    OffsetRect(&owner, monitor.rcWork.left - monitor.rcMonitor.left, monitor.rcWork.top - monitor.rcMonitor.top);
  }
  const RECT& work = monitor.rcWork;
  const ui::Place at = ui::placeBeside({owner.left, owner.top, owner.right, owner.bottom}, self.right - self.left,
                                       self.bottom - self.top, {work.left, work.top, work.right, work.bottom});
  SetWindowPos(hwnd_, nullptr, at.x, at.y, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

void FormView::bringToFront() {
  if (destroying_) return;
  // An owned window shows only with its owner.
  if (options_.owner && (IsIconic(options_.owner) || !IsWindowVisible(options_.owner))) {
    ShowWindow(options_.owner, SW_RESTORE);
  }
  if (IsIconic(hwnd_)) ShowWindow(hwnd_, SW_RESTORE);
  SetForegroundWindow(hwnd_);
}

LRESULT CALLBACK FormView::windowProc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp) {
  if (msg == WM_NCCREATE) {
    // The view comes with the creation parameters and hangs on the window
    // from here on, so that it answers every message after this one.
    LRESULT created = DefWindowProcW(hwnd, msg, wp, lp);
    if (created) {
      auto* view = static_cast<FormView*>(reinterpret_cast<const CREATESTRUCTW*>(lp)->lpCreateParams);
      view->hwnd_ = hwnd;
      SetWindowLongPtrW(hwnd, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(view));
    }
    return created;
  }
  auto* view = reinterpret_cast<FormView*>(GetWindowLongPtrW(hwnd, GWLP_USERDATA));
  if (!view) return DefWindowProcW(hwnd, msg, wp, lp);
  if (msg == WM_NCDESTROY) {
    SetWindowLongPtrW(hwnd, GWLP_USERDATA, 0);
    LRESULT result = DefWindowProcW(hwnd, msg, wp, lp);
    auto onDestroyed = std::move(view->options_.onDestroyed);
    delete view;
    if (onDestroyed) onDestroyed();
    return result;
  }
  return view->handle(msg, wp, lp);
}

LRESULT FormView::handle(UINT msg, WPARAM wp, LPARAM lp) {
  if (LRESULT painted; skin::handle(hwnd_, msg, wp, lp, painted)) return painted;
  switch (msg) {
    case kDestroyMessage:
      // The view goes with the window: nothing of it may be touched after this.
      DestroyWindow(hwnd_);
      return 0;
    case kRefreshMessage:
      refreshNow();
      return 0;
    case kShowMessage:
      show();
      return 0;
    case WM_TIMER:
      if (wp == kFrameTimer) {
        if (link_->settle()) {
          KillTimer(hwnd_, kFrameTimer);
        } else {
          refresh();
        }
        return 0;
      }
      break;
    case WM_COMMAND:
      if (lp) {
        int ctl = controlAt(reinterpret_cast<HWND>(lp));
        if (ctl >= 0) onCommand(ctl, HIWORD(wp));
        return 0;
      }
      // A submenu of the system menu (彩种, 方案) sends its items' commands as a
      // menu's, not as the system menu's own.
      if (HIWORD(wp) == 0 && onSystemCommand(LOWORD(wp))) return 0;
      // Escape and Enter in the window's dialog navigation close nothing.
      return 0;
    case WM_NOTIFY:
      return onNotify(reinterpret_cast<const NMHDR*>(lp));
    case WM_SYSCOMMAND:
      if (onSystemCommand(wp)) return 0;
      break;
    case WM_CONTEXTMENU:
      if (onContextMenu(reinterpret_cast<HWND>(wp), lp)) return 0;
      break;
    case WM_INITMENUPOPUP:
      if (HIWORD(lp)) updateSystemMenuItems(reinterpret_cast<HMENU>(wp));
      break;
    case WM_CTLCOLOREDIT: {
      int ctl = controlAt(reinterpret_cast<HWND>(lp));
      if (ctl >= 0 && (def_.controls[ctl].flags & ui::BlueText)) {
        HDC dc = reinterpret_cast<HDC>(wp);
        SetTextColor(dc, RGB(0, 0, 255));
        SetBkColor(dc, GetSysColor(COLOR_WINDOW));
        return reinterpret_cast<LRESULT>(GetSysColorBrush(COLOR_WINDOW));
      }
      break;
    }
    case WM_SIZE:
      if (statusBar_) SendMessageW(statusBar_, WM_SIZE, 0, 0);
      fillClientArea();
      break;
    case WM_GETMINMAXINFO:
      if (resizable()) {
        // Never smaller than half its first size: the box keeps some lines.
        auto* limits = reinterpret_cast<MINMAXINFO*>(lp);
        limits->ptMinTrackSize.x = dpi::scale(def_.w / 2, dpi_);
        limits->ptMinTrackSize.y = dpi::scale(def_.h / 2, dpi_);
        return 0;
      }
      break;
    case WM_MOUSEACTIVATE:
      if (options_.topmostNoActivate) return MA_NOACTIVATE;
      break;
    case WM_DPICHANGED: {
      layout(HIWORD(wp));
      const RECT* suggested = reinterpret_cast<const RECT*>(lp);
      SetWindowPos(hwnd_, nullptr, suggested->left, suggested->top, suggested->right - suggested->left,
                   suggested->bottom - suggested->top, SWP_NOZORDER | SWP_NOACTIVATE);
      return 0;
    }
    case WM_CLOSE:
      // Closing goes through the model, so that its Destroying handlers run;
      // the model then tells the view to destroy the window.
      if (model_->isOpen()) {
        model_->userClose();
      } else {
        DestroyWindow(hwnd_);
      }
      return 0;
    case WM_DESTROY:
      destroying_ = true;
      skin::formDestroyed(hwnd_);
      KillTimer(hwnd_, kFrameTimer);
      link_->detach();
      model_->setObserver(nullptr);
      if (model_->isOpen()) model_->close();
      retire(model_, link_);
      return 0;
    default:
      break;
  }
  return DefWindowProcW(hwnd_, msg, wp, lp);
}

void FormView::refreshNow() {
  refresh();
  SetTimer(hwnd_, kFrameTimer, kFrameMs, nullptr);
}

void FormView::onCommand(int ctl, int code) {
  const ui::ControlDef& c = def_.controls[ctl];
  switch (c.kind) {
    case ui::Kind::Edit:
      if (!quiet_ && (code == EN_CHANGE || code == EN_VSCROLL || code == EN_HSCROLL || code == EN_SETFOCUS)) {
        touched_[ctl] = GetTickCount64();
      }
      if (code == EN_CHANGE && !quiet_) {
        // The user's edit is the change from what the box showed last; the
        // model applies it to what it holds now.
        std::string edited = narrow(windowText(controls_[ctl]));
        std::string base = std::exchange(shown_[ctl], edited);
        model_->userEditText(ctl, base, std::move(edited));
      }
      break;
    case ui::Kind::Button:
    case ui::Kind::Radio:
    case ui::Kind::Check:
      if (code == BN_CLICKED) {
        model_->userClick(ctl);
        // The button shows its own new state; the next refresh confirms the model's.
        if (c.kind != ui::Kind::Button) link_->modelChanged(ctl, ui::Change::Checked);
      }
      break;
    default:
      break;
  }
}

LRESULT FormView::onNotify(const NMHDR* header) {
  int ctl = controlAt(header->hwndFrom);
  if (ctl < 0 || def_.controls[ctl].kind != ui::Kind::List) return 0;
  if (header->code == LVN_COLUMNCLICK) {
    // A click on a column's header: a table sorts on it.
    model_->userClickColumn(ctl, reinterpret_cast<const NMLISTVIEW*>(header)->iSubItem);
    return 0;
  }
  if (header->code == LVN_ITEMCHANGED && !quiet_) {
    // A click or a key moved the selection: the model takes the row the list
    // now selects. Moving from one row to another comes as two changes, the
    // old row left and the new one taken; each reports what is selected then.
    const auto* change = reinterpret_cast<const NMLISTVIEW*>(header);
    if ((change->uChanged & LVIF_STATE) && ((change->uOldState ^ change->uNewState) & LVIS_SELECTED)) {
      const auto row = static_cast<int>(
          SendMessageW(header->hwndFrom, LVM_GETNEXTITEM, static_cast<WPARAM>(-1), MAKELPARAM(LVNI_SELECTED, 0)));
      if (row != model_->selectedRow(ctl)) model_->userSelectRow(ctl, row);
    }
    return 0;
  }
  if (header->code == LVN_GETDISPINFOW) {
    // The draw list is virtual: its rows are read from the model as they are drawn.
    auto* info = reinterpret_cast<NMLVDISPINFOW*>(const_cast<NMHDR*>(header));
    LVITEMW& item = info->item;
    if ((item.mask & LVIF_TEXT) && item.pszText && item.cchTextMax > 0) {
      std::wstring text = widen(model_->cell(ctl, item.iItem, item.iSubItem));
      std::size_t n = std::min<std::size_t>(text.size(), static_cast<std::size_t>(item.cchTextMax - 1));
      text.copy(item.pszText, n);
      item.pszText[n] = L'\0';
    }
  }
  return 0;
}

}  // namespace zr::platform::win32
