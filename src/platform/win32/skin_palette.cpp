/*
 * Keeps two copies of the palette: the one last asked for, shared with the engine's threads under
 * a mutex, and the one the UI thread shows with its two solid brushes. takeRequest copies the wish
 * out under the lock and rebuilds the shown state only when it differs, so several posted messages
 * for one request cost nothing.
 */
#include "platform/win32/skin_palette.h"

#include <mutex>
#include <vector>

#include "platform/win32/messages.h"
#include "platform/win32/skin_draw.h"

namespace zr::platform::win32::skin {

namespace {

using ui::Palette;
using ui::SkinRole;

// Shared with the engine's threads.
struct Request {
  std::mutex mutex;
  std::optional<Palette> wanted;
  std::vector<HWND> forms;
};

Request& pending() {
  static Request r;
  return r;
}

// UI thread.
struct Shown {
  std::optional<Palette> palette;
  HBRUSH window = nullptr, edit = nullptr;
};

Shown& shown() {
  static Shown s;
  return s;
}

// The old brushes are deleted before new ones are made, so each change leaves no GDI objects
// behind; an empty wanted leaves both brushes null, which is the system's look.
void show(const std::optional<Palette>& wanted) {
  Shown& s = shown();
  if (s.window) DeleteObject(s.window);
  if (s.edit) DeleteObject(s.edit);
  s.window = s.edit = nullptr;
  s.palette = wanted;
  if (!wanted) return;
  s.window = CreateSolidBrush(ref((*wanted)[SkinRole::WindowBackground]));
  s.edit = CreateSolidBrush(ref((*wanted)[SkinRole::EditBackground]));
}

}  // namespace

void request(std::optional<Palette> palette) {
  Request& r = pending();
  std::lock_guard lock(r.mutex);
  r.wanted = std::move(palette);
  for (HWND form : r.forms) PostMessageW(form, kSkinMessage, 0, 0);
}

void watch(HWND form) {
  Request& r = pending();
  std::lock_guard lock(r.mutex);
  r.forms.push_back(form);
}

void unwatch(HWND form) {
  Request& r = pending();
  std::lock_guard lock(r.mutex);
  std::erase(r.forms, form);
}

void takeRequest() {
  std::optional<Palette> wanted;
  {
    Request& r = pending();
    std::lock_guard lock(r.mutex);
    wanted = r.wanted;
  }
  if (shown().palette != wanted) show(wanted);
}

const Palette* palette() { return shown().palette ? &*shown().palette : nullptr; }

HBRUSH windowBrush() { return shown().window; }

HBRUSH editBrush() { return shown().edit; }

}  // namespace zr::platform::win32::skin
