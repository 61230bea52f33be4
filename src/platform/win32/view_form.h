#pragma once
// The native window of one form: built from the form's table, it shows the
// model and hands the user's input to it. Changes to the model, made on any
// thread, mark controls dirty and reach the screen in one refresh per frame.
#include <windows.h>

#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <utility>
#include <vector>

#include "ui/form_model.h"

namespace zr::platform::win32 {

struct ViewOptions {
  // The notification window's manner: above other windows, never taking the focus.
  bool topmostNoActivate = false;
  // The window that owns this one (none: null): it stays above its owner,
  // has no taskbar button of its own and opens beside it, on its monitor.
  HWND owner = nullptr;
  // The window stays hidden until the form's Created handlers have run and
  // it has shown what they changed, so it never appears half made.
  bool showAfterCreated = false;
  // Runs on the UI thread when the window has been destroyed.
  std::function<void()> onDestroyed;
};

// Collects the model's changes from any thread and asks the window for one
// refresh; the window takes the collected changes on the UI thread.
class ViewLink final : public ui::ModelObserver {
 public:
  struct Dirty {
    std::vector<unsigned> controls;  // bits of ui::Change, by control
    std::vector<bool> parts;         // status bar parts
    unsigned form = 0;
    bool any = false;
  };

  ViewLink(std::size_t controls, std::size_t parts);
  void modelChanged(int ctl, ui::Change what) override;

  // UI thread. attach() starts the posting (of changes made before it too);
  // detach() ends it for good.
  void attach(HWND hwnd);
  void detach();
  // Takes what changed since the last call; the window refreshes at most
  // once per frame while changes keep coming.
  Dirty take();
  // Whether the frame timer may stop: nothing came in since the last take().
  bool settle();

 private:
  void postLocked();

  std::mutex mutex_;
  HWND hwnd_ = nullptr;
  bool detached_ = false;
  bool posted_ = false;   // a refresh message is on its way
  bool cooling_ = false;  // the frame timer runs; it picks up new changes
  Dirty dirty_;
};

// Sets a progress bar to its model text, "done/total".
void showProgress(HWND bar, const std::string& text);

class FormView {
 public:
  // Creates and shows the window on the UI thread; the window owns the view.
  // With showAfterCreated it is shown later, from the UI thread's queue.
  static HWND create(std::shared_ptr<ui::FormModel> model, ViewOptions options);

  // The native control of a form's control, or null (for tests and tools).
  static HWND controlWindow(HWND form, int ctl);

 private:
  FormView(std::shared_ptr<ui::FormModel> model, ViewOptions options);
  ~FormView();

  static LRESULT CALLBACK windowProc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp);
  LRESULT handle(UINT msg, WPARAM wp, LPARAM lp);

  // view_controls.cpp
  void createControls();
  void layout(UINT dpi);
  POINT placeOf(int ctl) const;  // at 96 DPI, relative to the window's client area
  bool resizable() const;        // some control fills the window
  void fillClientArea();         // the Fill controls follow the window's size
  int controlAt(HWND child) const;

  void showWhenCreated();
  void show();
  void refreshNow();  // a refresh, then one per frame while changes keep coming

  // view_refresh.cpp
  void refresh();
  void applyControl(int ctl, unsigned changes);
  void applyForm(unsigned changes);
  void applyStatus(int part);
  void setTextQuietly(HWND hwnd, const std::wstring& text);
  // Puts the model's text into an edit box, keeping the user's caret,
  // selection and scroll position where the text around them stayed; a box
  // that follows its end shows text added there, unless the user is busy
  // in it.
  void replaceEditText(int ctl, HWND hwnd, const std::wstring& shown, const std::wstring& text);
  // Whether the user scrolls, types or selects in the box now, or did a
  // moment ago.
  bool userBusyIn(int ctl, HWND hwnd) const;
  // Selects the row (none: -1) in a list window, as the model says.
  void showSelection(HWND list, int row);
  void moveToModelPosition();
  // Beside the owner, on the owner's monitor.
  void placeBesideOwner();
  // To the front, restored when it (or its owner) is minimised.
  void bringToFront();

  void onCommand(int ctl, int code);

  // view_menus.cpp: the form's menu items, in the system menu and in the
  // lists' context menus; a chosen item is a click on it.
  void appendSystemMenuItems();
  // The items show the model's text and enabled state each time the menu opens.
  void updateSystemMenuItems(HMENU menu);
  bool onSystemCommand(WPARAM command);
  // A Submenu item's popup (submenus_[index]) made anew from the model: its
  // rows, then its child items.
  void fillSubmenu(std::size_t index);
  bool onContextMenu(HWND over, LPARAM at);
  void chooseMenuItem(int ctl);
  LRESULT onNotify(const NMHDR* header);

  std::shared_ptr<ui::FormModel> model_;
  const ui::FormDef& def_;
  ViewOptions options_;
  std::shared_ptr<ViewLink> link_;
  HWND hwnd_ = nullptr;
  std::vector<HWND> controls_;
  // What each edit box last showed of the model (GBK): the base of the next
  // edit the user makes in it.
  std::vector<std::string> shown_;
  // The system menu's Submenu items and their popups, in menu order.
  std::vector<std::pair<int, HMENU>> submenus_;
  // When the user last scrolled, typed or clicked in each edit box (tick count, ms).
  std::vector<ULONGLONG> touched_;
  HWND statusBar_ = nullptr;
  int statusCtl_ = -1;
  HFONT font_ = nullptr;
  UINT dpi_ = 96;
  bool quiet_ = false;  // our own text changes are not the user's
  bool destroying_ = false;
};

}  // namespace zr::platform::win32
