// The form's menu items: rows of kind MenuItem in the form's table. No window
// of their own: those under the form go into the window's system menu, those
// under a list into the list's context menu. Choosing one is a click on it in
// the model, so that its handlers are the form's Click handlers.
#include <windows.h>

#include <commctrl.h>

#include "platform/win32/view_form.h"
#include "platform/win32/wide.h"

namespace zr::platform::win32 {

namespace {

// System menu commands of our own lie below 0xF000, the system's, and keep
// their low four bits clear, which the system uses itself.
constexpr UINT kFirstSystemCommand = 0x0010;
constexpr int kMaxSystemItems = (0xF000 - kFirstSystemCommand) >> 4;

UINT systemCommandOf(int ctl) { return kFirstSystemCommand + (static_cast<UINT>(ctl) << 4); }

// Context menu commands are the item's index plus one: 0 means none chosen.
UINT popupCommandOf(int ctl) { return static_cast<UINT>(ctl) + 1; }

// The flags of a menu item's state in the model: greyed, and ticked for a Toggle item.
UINT menuState(const ui::FormModel& model, const ui::ControlDef& c, int ctl) {
  UINT state = model.enabled(ctl) ? MF_ENABLED : MF_GRAYED;
  if (c.flags & ui::Toggle) state |= model.checked(ctl) ? MF_CHECKED : MF_UNCHECKED;
  return state;
}

}  // namespace

void FormView::appendSystemMenuItems() {
  HMENU menu = nullptr;
  bool toggles = false;  // the item before was a Toggle one
  for (int ctl = 0; ctl < static_cast<int>(def_.controls.size()) && ctl < kMaxSystemItems; ++ctl) {
    const ui::ControlDef& c = def_.controls[ctl];
    if (c.kind != ui::Kind::MenuItem || c.parent != ui::kForm) continue;
    const bool toggle = (c.flags & ui::Toggle) != 0;
    if (!menu) {
      menu = GetSystemMenu(hwnd_, FALSE);
      if (!menu) return;
      AppendMenuW(menu, MF_SEPARATOR, 0, nullptr);
    } else if (toggle != toggles) {
      // The options apart from the commands.
      AppendMenuW(menu, MF_SEPARATOR, 0, nullptr);
    }
    toggles = toggle;
    const std::wstring text = widen(model_->text(ctl));
    AppendMenuW(menu, MF_STRING | menuState(*model_, c, ctl), systemCommandOf(ctl), text.c_str());
  }
}

void FormView::updateSystemMenuItems(HMENU menu) {
  for (int ctl = 0; ctl < static_cast<int>(def_.controls.size()) && ctl < kMaxSystemItems; ++ctl) {
    const ui::ControlDef& c = def_.controls[ctl];
    if (c.kind != ui::Kind::MenuItem || c.parent != ui::kForm) continue;
    const std::wstring text = widen(model_->text(ctl));
    ModifyMenuW(menu, systemCommandOf(ctl), MF_BYCOMMAND | MF_STRING | menuState(*model_, c, ctl), systemCommandOf(ctl),
                text.c_str());
  }
}

bool FormView::onSystemCommand(WPARAM command) {
  const UINT id = static_cast<UINT>(command) & 0xFFF0;
  if (id < kFirstSystemCommand || id >= 0xF000) return false;
  const int ctl = static_cast<int>((id - kFirstSystemCommand) >> 4);
  if (ctl >= static_cast<int>(def_.controls.size())) return false;
  const ui::ControlDef& c = def_.controls[ctl];
  if (c.kind != ui::Kind::MenuItem || c.parent != ui::kForm) return false;
  chooseMenuItem(ctl);
  return true;
}

bool FormView::onContextMenu(HWND over, LPARAM at) {
  const int list = controlAt(over);
  if (list < 0 || def_.controls[list].kind != ui::Kind::List) return false;
  HMENU menu = nullptr;
  for (int ctl = 0; ctl < static_cast<int>(def_.controls.size()); ++ctl) {
    const ui::ControlDef& c = def_.controls[ctl];
    if (c.kind != ui::Kind::MenuItem || c.parent != list) continue;
    if (!menu && !(menu = CreatePopupMenu())) return false;
    const std::wstring text = widen(model_->text(ctl));
    AppendMenuW(menu, MF_STRING | (model_->enabled(ctl) ? 0 : MF_GRAYED), popupCommandOf(ctl), text.c_str());
  }
  if (!menu) return false;

  POINT where{static_cast<short>(LOWORD(at)), static_cast<short>(HIWORD(at))};
  if (at == -1) {
    // From the keyboard (Shift+F10, the menu key): at the selected row, or
    // at the list's upper left corner when none is selected.
    where = {0, 0};
    const int row = static_cast<int>(SendMessageW(over, LVM_GETNEXTITEM, static_cast<WPARAM>(-1), LVNI_SELECTED));
    RECT rc{};
    rc.left = LVIR_BOUNDS;
    if (row >= 0 && SendMessageW(over, LVM_GETITEMRECT, row, reinterpret_cast<LPARAM>(&rc))) {
      RECT client{};
      GetClientRect(over, &client);
      where = {rc.left, rc.bottom};
      if (where.y > client.bottom) where.y = client.bottom;
      if (where.y < 0) where.y = 0;
    }
    ClientToScreen(over, &where);
  }
  const UINT chosen = static_cast<UINT>(
      TrackPopupMenu(menu, TPM_RETURNCMD | TPM_RIGHTBUTTON | TPM_LEFTALIGN | TPM_TOPALIGN, where.x, where.y, 0,
                     hwnd_, nullptr));
  DestroyMenu(menu);
  if (chosen > 0 && chosen <= def_.controls.size()) chooseMenuItem(static_cast<int>(chosen) - 1);
  return true;
}

void FormView::chooseMenuItem(int ctl) {
  if (destroying_ || !model_->enabled(ctl)) return;
  model_->userClick(ctl);
}

}  // namespace zr::platform::win32
