#pragma once
// The window forms as data. Each form is an X-macro table in
// resources/forms/<form>.inc that both the form model and the Win32 view read:
//
//   ZR_FORM(caption, x, y, w, h)
//   ZR_CONTROL(name, kind, parent, text, x, y, w, h, flags)
//   ZR_TIMER(name, parent, periodMs)
//   ZR_COLUMN(list, header, width)
//   ZR_PART(bar, width, text)
//
// name and parent are C++ identifiers (the control names of the form; parent
// is `form` for a direct child of the window), kind is a Kind enumerator
// without its prefix, text a UTF-8 literal, flags an expression of Flag bits.
// Places are in pixels at 96 DPI; a child of a group box is placed relative to
// that group box. Timers take part in the table as controls without a place.
//
// A menu item is a row of kind MenuItem without a place: with parent `form`
// it is an item of the window's system menu (after a separator, in table
// order); with a List as parent, an item of that list's context menu.
// Choosing it is a click on it (Event::Click, FormModel::userClick); one
// marked Toggle carries a check mark, its checked state. One marked Submenu
// opens a submenu of rows (see Flag::Submenu), its children after them.
#include <span>

namespace zr::ui {

enum class Kind {
  GroupBox,
  Label,
  Edit,
  Button,
  Radio,
  Check,
  List,
  StatusBar,
  Timer,
  FileDialog,
  MenuItem,
  // A progress bar; its text is "done/total".
  Progress,
  // The backtest's chart; its text is the chart's data (ui/chart.h).
  Chart,
  // The draws' trend chart; its text names the published chart it shows
  // (ui/trend_chart.h).
  TrendChart,
};

enum Flag : unsigned {
  NoFlags = 0,
  Multiline = 1u << 0,
  VScroll = 1u << 1,
  HScroll = 1u << 2,
  Checked = 1u << 3,
  BlueText = 1u << 4,
  // With the skin: a box of numbers in columns, in the monospaced font.
  Monospace = 1u << 5,
  // With the skin: the form's main button, in the accent colour.
  Accent = 1u << 6,
  // An edit box the user reads but cannot type into.
  ReadOnly = 1u << 7,
  // A direct child of the form that fills the window's client area: its
  // left and top margins are kept on the right and at the bottom too. A form
  // with one can be resized (and maximised).
  Fill = 1u << 8,
  // A menu item with a check mark: choosing it ticks or clears it, as a
  // click does a check box (Checked ticks it at first).
  Toggle = 1u << 9,
  // A menu item of the system menu that opens a submenu: its rows (set as a
  // list's rows: the item's text, and "1" in the second column for a
  // checked one) are the submenu's first items; choosing one selects that
  // row. The menu items whose parent it is follow them. Up to four such
  // items a form.
  Submenu = 1u << 10,
  // A multi-line edit box that follows its newest line: text the program
  // adds at its end is scrolled into sight, unless the user is scrolling or
  // typing in the box at that moment.
  FollowsEnd = 1u << 11,
};

// The form itself, as a parent.
inline constexpr int kForm = -1;

struct ControlDef {
  const char* name;  // UTF-8
  Kind kind;
  int parent;        // index of the parent control, or kForm
  const char* text;  // UTF-8 default text or caption
  int x, y, w, h;
  unsigned flags;
  int timerPeriodMs;  // timers only
};

struct ColumnDef {
  int list;
  const char* header;  // UTF-8
  int width;
};

struct PartDef {
  int bar;
  int width;
  const char* text;  // UTF-8
};

struct FormDef {
  const char* caption;  // UTF-8
  int x, y, w, h;
  std::span<const ControlDef> controls;
  std::span<const ColumnDef> columns;
  std::span<const PartDef> parts;
};

}  // namespace zr::ui
