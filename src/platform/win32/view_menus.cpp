// The form's menu items: rows of kind MenuItem in the form's table. No window
// of their own: those under the form go into the window's system menu, those
// under a list into the list's context menu. Choosing one is a click on it in
// the model, so that its handlers are the form's Click handlers.
#include <windows.h>

#include <commctrl.h>

#include <algorithm>

#include "platform/win32/view_form.h"
#include "platform/win32/wide.h"

namespace zr::platform::win32 {

namespace {

// System menu commands of our own lie below 0xF000, the system's, and keep
// their low four bits clear, which the system uses itself: the items from
// 0x0010, the submenus' rows from 0x8000, a block of rows a submenu.
constexpr UINT kFirstSystemCommand = 0x0010;
constexpr UINT kFirstRowCommand = 0x8000;
constexpr int kMaxSystemItems = (kFirstRowCommand - kFirstSystemCommand) >> 4;
constexpr int kMaxSubmenus = 4;
constexpr int kMaxSubmenuRows = ((0xF000 - kFirstRowCommand) >> 4) / kMaxSubmenus;

UINT systemCommandOf(int ctl) { return kFirstSystemCommand + (static_cast<UINT>(ctl) << 4); }
UINT rowCommandOf(int submenu, int row) {
  return kFirstRowCommand + (static_cast<UINT>(submenu * kMaxSubmenuRows + row) << 4);
}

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
    if ((c.flags & ui::Submenu) && submenus_.size() < kMaxSubmenus) {
      HMENU submenu = CreatePopupMenu();
      if (!submenu) continue;
      submenus_.push_back({ctl, submenu});
      fillSubmenu(submenus_.size() - 1);
      AppendMenuW(menu, MF_POPUP | MF_STRING, reinterpret_cast<UINT_PTR>(submenu), text.c_str());
      continue;
    }
    AppendMenuW(menu, MF_STRING | menuState(*model_, c, ctl), systemCommandOf(ctl), text.c_str());
  }
}

void FormView::fillSubmenu(std::size_t index) {
  const auto [ctl, submenu] = submenus_[index];
  while (GetMenuItemCount(submenu) > 0) DeleteMenu(submenu, 0, MF_BYPOSITION);
  const auto rows = model_->rows(ctl);
  for (int row = 0; row < static_cast<int>(rows.size()) && row < kMaxSubmenuRows; ++row) {
    const std::vector<std::string>& cells = rows[static_cast<std::size_t>(row)];
    const std::wstring text = widen(cells.empty() ? std::string() : cells[0]);
    const bool checked = cells.size() > 1 && cells[1] == "1";
    AppendMenuW(submenu, MF_STRING | (checked ? MF_CHECKED : MF_UNCHECKED), rowCommandOf(static_cast<int>(index), row),
                text.c_str());
  }
  bool first = true;
  for (int child = 0; child < static_cast<int>(def_.controls.size()) && child < kMaxSystemItems; ++child) {
    const ui::ControlDef& c = def_.controls[child];
    if (c.kind != ui::Kind::MenuItem || c.parent != ctl) continue;
    if (first && !rows.empty()) AppendMenuW(submenu, MF_SEPARATOR, 0, nullptr);
    first = false;
    const std::wstring text = widen(model_->text(child));
    AppendMenuW(submenu, MF_STRING | menuState(*model_, c, child), systemCommandOf(child), text.c_str());
  }
}

void FormView::updateSystemMenuItems(HMENU menu) {
  for (int ctl = 0; ctl < static_cast<int>(def_.controls.size()) && ctl < kMaxSystemItems; ++ctl) {
    const ui::ControlDef& c = def_.controls[ctl];
    if (c.kind != ui::Kind::MenuItem || c.parent != ui::kForm) continue;
    const std::wstring text = widen(model_->text(ctl));
    const auto sub = std::find_if(submenus_.begin(), submenus_.end(), [ctl](const auto& s) { return s.first == ctl; });
    if (sub != submenus_.end()) {
      // A submenu is made anew each time the menu opens; its own item
      // found by place, a popup having no command of its own.
      fillSubmenu(static_cast<std::size_t>(sub - submenus_.begin()));
      for (int pos = 0; pos < GetMenuItemCount(menu); ++pos) {
        if (GetSubMenu(menu, pos) == sub->second) {
          ModifyMenuW(menu, static_cast<UINT>(pos), MF_BYPOSITION | MF_POPUP | MF_STRING,
                      reinterpret_cast<UINT_PTR>(sub->second), text.c_str());
        }
      }
      continue;
    }
    ModifyMenuW(menu, systemCommandOf(ctl), MF_BYCOMMAND | MF_STRING | menuState(*model_, c, ctl), systemCommandOf(ctl),
                text.c_str());
  }
}

bool FormView::onSystemCommand(WPARAM command) {
  const UINT id = static_cast<UINT>(command) & 0xFFF0;
  if (id < kFirstSystemCommand || id >= 0xF000) return false;
  if (id >= kFirstRowCommand) {
    const int n = static_cast<int>((id - kFirstRowCommand) >> 4);
    const auto index = static_cast<std::size_t>(n / kMaxSubmenuRows);
    if (index >= submenus_.size() || destroying_) return false;
    model_->userSelectRow(submenus_[index].first, n % kMaxSubmenuRows);
    return true;
  }
  const int ctl = static_cast<int>((id - kFirstSystemCommand) >> 4);
  if (ctl >= static_cast<int>(def_.controls.size())) return false;
  const ui::ControlDef& c = def_.controls[ctl];
  const bool inSubmenu = c.parent >= 0 && std::any_of(submenus_.begin(), submenus_.end(),
                                                      [&c](const auto& s) { return s.first == c.parent; });
  if (c.kind != ui::Kind::MenuItem || (c.parent != ui::kForm && !inSubmenu)) return false;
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
  const UINT chosen = static_cast<UINT>(TrackPopupMenu(
      menu, TPM_RETURNCMD | TPM_RIGHTBUTTON | TPM_LEFTALIGN | TPM_TOPALIGN, where.x, where.y, 0, hwnd_, nullptr));
  DestroyMenu(menu);
  if (chosen > 0 && chosen <= def_.controls.size()) chooseMenuItem(static_cast<int>(chosen) - 1);
  return true;
}

void FormView::chooseMenuItem(int ctl) {
  if (destroying_ || !model_->enabled(ctl)) return;
  model_->userClick(ctl);
}

}  // namespace zr::platform::win32
