#include "platform/win32/skin_palette.h"

#include <cstdlib>
#include <cstring>
#include <mutex>
#include <optional>
#include <vector>

#include "platform/win32/messages.h"
#include "platform/win32/skin_draw.h"
#include "platform/win32/skin_paint.h"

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

Request& request() {
  static Request r;
  return r;
}

class Painter final : public ui::SkinPainter {
 public:
  void apply(const Palette& palette) override {
    if (systemLookRequested()) return;
    set(palette);
  }
  void remove() override { set(std::nullopt); }

 private:
  static void set(std::optional<Palette> palette) {
    Request& r = request();
    std::lock_guard lock(r.mutex);
    r.wanted = std::move(palette);
    for (HWND form : r.forms) PostMessageW(form, kSkinMessage, 0, 0);
  }
};

// UI thread.
struct Shown {
  std::optional<Palette> palette;
  HBRUSH window = nullptr, edit = nullptr;
};

Shown& shown() {
  static Shown s;
  return s;
}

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

void watch(HWND form) {
  Request& r = request();
  std::lock_guard lock(r.mutex);
  r.forms.push_back(form);
}

void unwatch(HWND form) {
  Request& r = request();
  std::lock_guard lock(r.mutex);
  std::erase(r.forms, form);
}

void takeRequest() {
  std::optional<Palette> wanted;
  {
    Request& r = request();
    std::lock_guard lock(r.mutex);
    wanted = r.wanted;
  }
  if (shown().palette != wanted) show(wanted);
}

const Palette* palette() { return shown().palette ? &*shown().palette : nullptr; }

HBRUSH windowBrush() { return shown().window; }

HBRUSH editBrush() { return shown().edit; }

}  // namespace zr::platform::win32::skin
