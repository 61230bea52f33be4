/*
 * Model changes from any thread gather under one mutex in a Dirty record, each a bit per control,
 * form or status part. At most one refresh message is posted. The window's take() empties the
 * record and starts a cooling phase in which the frame timer, not posts, collects changes until
 * settle() finds none. Once detached, nothing is recorded or posted.
 */
#include "platform/win32/view_form.h"

#include "platform/win32/messages.h"

namespace zr::platform::win32 {

ViewLink::ViewLink(std::size_t controls, std::size_t parts) {
  dirty_.controls.assign(controls, 0);
  dirty_.parts.assign(parts, false);
}

void ViewLink::modelChanged(int ctl, ui::Change what) {
  std::lock_guard lock(mutex_);
  if (detached_) return;
  if (what == ui::Change::Status) {
    if (ctl < 0 || ctl >= static_cast<int>(dirty_.parts.size())) return;
    dirty_.parts[ctl] = true;
  } else if (ctl == ui::kForm) {
    // Each change is one bit by its value: a change of value 2 sets bit 4.
    dirty_.form |= 1u << static_cast<unsigned>(what);
  } else {
    if (ctl < 0 || ctl >= static_cast<int>(dirty_.controls.size())) return;
    dirty_.controls[ctl] |= 1u << static_cast<unsigned>(what);
  }
  dirty_.any = true;
  postLocked();
}

void ViewLink::postLocked() {
  // Before attach, with a post pending, or while cooling, changes just wait in dirty_. A failed
  // post leaves posted_ false, so the next change retries.
  if (!hwnd_ || posted_ || cooling_) return;
  posted_ = PostMessageW(hwnd_, kRefreshMessage, 0, 0) != 0;
}

void ViewLink::attach(HWND hwnd) {
  std::lock_guard lock(mutex_);
  if (detached_) return;
  hwnd_ = hwnd;
  if (dirty_.any) postLocked();
}

void ViewLink::detach() {
  std::lock_guard lock(mutex_);
  detached_ = true;
  hwnd_ = nullptr;
}

ViewLink::Dirty ViewLink::take() {
  std::lock_guard lock(mutex_);
  posted_ = false;
  cooling_ = true;
  Dirty out;
  out.controls.assign(dirty_.controls.size(), 0);
  out.parts.assign(dirty_.parts.size(), false);
  // The swap leaves dirty_ cleared but sized as before, with any false.
  std::swap(out, dirty_);
  return out;
}

bool ViewLink::settle() {
  std::lock_guard lock(mutex_);
  if (dirty_.any) return false;
  // With cooling over, the next change posts a refresh again.
  cooling_ = false;
  return true;
}

}  // namespace zr::platform::win32
