// The skin engine's painter, and the forms under the skin: which control
// gets which treatment, the fonts and list colours that change with the
// palette, and the form's own messages (background, WM_CTLCOLOR*, the
// buttons' custom draw).
#include "platform/win32/skin_paint.h"

#include <windows.h>

#include <commctrl.h>

#include <cstdlib>
#include <cstring>
#include <map>
#include <vector>

#include "platform/win32/messages.h"
#include "platform/win32/skin_draw.h"
#include "platform/win32/skin_fonts.h"
#include "platform/win32/skin_painters.h"
#include "platform/win32/skin_palette.h"
#include "platform/win32/skin_subclass.h"

namespace zr::platform::win32::skin {

namespace {

using ui::Palette;
using ui::SkinRole;

// The skin engine's painter, on the engine's threads: it only asks.
class Painter final : public ui::SkinPainter {
 public:
  void apply(const Palette& palette) override {
    if (systemLookRequested()) return;
    request(palette);
  }
  void remove() override { request(std::nullopt); }
};

// What the look does with a control.
enum class Part { Other, GroupBox, Label, Edit, ResultEdit, PlanEdit, Button, AccentButton, Choice, List, StatusBar };

Part partOf(const ui::ControlDef& c) {
  using ui::Kind;
  switch (c.kind) {
    case Kind::GroupBox:
      return Part::GroupBox;
    case Kind::Label:
      return Part::Label;
    case Kind::Edit:
      if (c.flags & ui::Monospace) return Part::ResultEdit;
      return (c.flags & ui::BlueText) ? Part::PlanEdit : Part::Edit;
    case Kind::Button:
      return (c.flags & ui::Accent) ? Part::AccentButton : Part::Button;
    case Kind::Radio:
    case Kind::Check:
      return Part::Choice;
    case Kind::List:
      return Part::List;
    case Kind::StatusBar:
      return Part::StatusBar;
    default:
      return Part::Other;
  }
}

bool isEdit(Part part) { return part == Part::Edit || part == Part::ResultEdit || part == Part::PlanEdit; }
bool isButton(Part part) { return part == Part::Button || part == Part::AccentButton; }

// The procedure put in front of the control's own, or null for none.
WNDPROC procOf(Part part) {
  switch (part) {
    case Part::GroupBox:
      return groupBoxProc;
    case Part::StatusBar:
      return statusBarProc;
    case Part::List:
      return listProc;
    case Part::Edit:
    case Part::ResultEdit:
    case Part::PlanEdit:
      return editProc;
    default:
      return nullptr;
  }
}

// UI thread.

struct Control {
  HWND hwnd;
  Part part;
};

struct Form {
  HWND hwnd;
  std::vector<Control> controls;
  std::map<HWND, HFONT> systemFonts;  // the result boxes' own fonts while they show the monospaced one
};

std::vector<Form>& forms() {
  static std::vector<Form> f;
  return f;
}

Form* formOf(HWND hwnd) {
  for (Form& f : forms()) {
    if (f.hwnd == hwnd) return &f;
  }
  return nullptr;
}

const Control* controlOf(const Form& form, HWND hwnd) {
  for (const Control& c : form.controls) {
    if (c.hwnd == hwnd) return &c;
  }
  return nullptr;
}

// The result boxes: the monospaced font with a palette, their own without.
void applyFonts(Form& form) {
  for (const Control& c : form.controls) {
    if (c.part != Part::ResultEdit) continue;
    HFONT current = reinterpret_cast<HFONT>(SendMessageW(c.hwnd, WM_GETFONT, 0, 0));
    if (!isMonoFont(current)) form.systemFonts[c.hwnd] = current;
    HFONT own = form.systemFonts[c.hwnd];
    HFONT want = palette() ? monoFontLike(own) : own;
    if (want && want != current) SendMessageW(c.hwnd, WM_SETFONT, reinterpret_cast<WPARAM>(want), TRUE);
  }
}

// The list keeps its colours itself: they are set when the palette changes.
void applyListColours(const Form& form) {
  const Palette* p = palette();
  for (const Control& c : form.controls) {
    if (c.part != Part::List) continue;
    if (p) {
      SendMessageW(c.hwnd, LVM_SETBKCOLOR, 0, ref((*p)[SkinRole::EditBackground]));
      SendMessageW(c.hwnd, LVM_SETTEXTBKCOLOR, 0, ref((*p)[SkinRole::EditBackground]));
      SendMessageW(c.hwnd, LVM_SETTEXTCOLOR, 0, ref((*p)[SkinRole::EditText]));
    } else {
      SendMessageW(c.hwnd, LVM_SETBKCOLOR, 0, GetSysColor(COLOR_WINDOW));
      SendMessageW(c.hwnd, LVM_SETTEXTBKCOLOR, 0, CLR_DEFAULT);
      SendMessageW(c.hwnd, LVM_SETTEXTCOLOR, 0, GetSysColor(COLOR_WINDOWTEXT));
    }
  }
}

// Takes the palette the engine asked for last and shows it in the form.
void sync(Form& form) {
  takeRequest();
  applyFonts(form);
  applyListColours(form);
  RedrawWindow(form.hwnd, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN | RDW_FRAME);
}

SkinRole textRoleOf(Part part) {
  switch (part) {
    case Part::Edit:
    case Part::ResultEdit:
      return SkinRole::EditText;
    case Part::PlanEdit:
      return SkinRole::Accent;
    case Part::GroupBox:
      return SkinRole::GroupCaption;
    case Part::Button:
    case Part::AccentButton:
      return SkinRole::ButtonText;
    default:
      return SkinRole::LabelText;
  }
}

// WM_CTLCOLOR*: the edit boxes on the edit background, the rest on the window's.
LRESULT controlColours(const Palette& p, HDC dc, Part part) {
  SetTextColor(dc, ref(p[textRoleOf(part)]));
  if (isEdit(part)) {
    SetBkColor(dc, ref(p[SkinRole::EditBackground]));
    return reinterpret_cast<LRESULT>(editBrush());
  }
  SetBkColor(dc, ref(p[SkinRole::WindowBackground]));
  return reinterpret_cast<LRESULT>(windowBrush());
}

}  // namespace

ui::SkinPainter& painter() {
  static Painter painter;
  return painter;
}

bool systemLookRequested() {
  static const bool requested = [] {
    const char* value = std::getenv("ZRTK_LOOK");
    return value && std::strcmp(value, "system") == 0;
  }();
  return requested;
}

void formCreated(HWND hwnd, const ui::FormDef& def, std::span<const HWND> controls) {
  Form form{hwnd, {}, {}};
  for (std::size_t i = 0; i < controls.size() && i < def.controls.size(); ++i) {
    if (!controls[i]) continue;
    const Part part = partOf(def.controls[i]);
    form.controls.push_back({controls[i], part});
    if (WNDPROC proc = procOf(part)) subclass(controls[i], proc);
  }
  forms().push_back(std::move(form));
  watch(hwnd);
  sync(forms().back());
}

void formDestroyed(HWND hwnd) {
  unwatch(hwnd);
  std::erase_if(forms(), [hwnd](const Form& f) { return f.hwnd == hwnd; });
}

void fontsChanged(HWND hwnd) {
  if (Form* form = formOf(hwnd)) applyFonts(*form);
}

bool handle(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp, LRESULT& result) {
  Form* form = formOf(hwnd);
  if (!form) return false;
  if (msg == kSkinMessage) {
    sync(*form);
    result = 0;
    return true;
  }
  const Palette* p = palette();
  if (!p) return false;
  switch (msg) {
    case WM_ERASEBKGND: {
      RECT rc;
      GetClientRect(hwnd, &rc);
      FillRect(reinterpret_cast<HDC>(wp), &rc, windowBrush());
      result = 1;
      return true;
    }
    case WM_CTLCOLORDLG:
      result = reinterpret_cast<LRESULT>(windowBrush());
      return true;
    case WM_CTLCOLORSTATIC:
    case WM_CTLCOLOREDIT:
    case WM_CTLCOLORBTN:
    case WM_CTLCOLORLISTBOX: {
      const Control* c = controlOf(*form, reinterpret_cast<HWND>(lp));
      result = controlColours(*p, reinterpret_cast<HDC>(wp), c ? c->part : Part::Other);
      return true;
    }
    case WM_NOTIFY: {
      auto* header = reinterpret_cast<NMHDR*>(lp);
      if (header->code != NM_CUSTOMDRAW) return false;
      const Control* c = controlOf(*form, header->hwndFrom);
      if (!c || !isButton(c->part)) return false;
      result = buttonCustomDraw(c->hwnd, c->part == Part::AccentButton, *reinterpret_cast<NMCUSTOMDRAW*>(lp));
      return true;
    }
    default:
      return false;
  }
}

}  // namespace zr::platform::win32::skin
