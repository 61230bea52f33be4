/*
 * Resolves Win32 functions at run time, one accessor per function. Each accessor keeps the result
 * of its first lookup in a function-local static, so its module is loaded and searched once and
 * later calls return the same pointer, null included. lookup loads the named module and asks it
 * for the export; either step failing gives null, which every caller must check before calling.
 */
#include "platform/win32/dyn_calls.h"

namespace zr::platform::win32::dyn {

namespace {

// The module is loaded on the first look-up (a module the process has
// already is taken as it is) and stays for the process.
template <class Fn>
Fn lookup(const wchar_t* module, const char* name) {
  // LoadLibraryW raises the module's reference count and no call here frees it, so a returned
  // pointer stays callable for the life of the process.
  HMODULE h = LoadLibraryW(module);
  return h ? reinterpret_cast<Fn>(reinterpret_cast<void*>(GetProcAddress(h, name))) : nullptr;
}

}  // namespace

SetProcessDpiAwarenessContextFn SetProcessDpiAwarenessContext() {
  static const auto fn = lookup<SetProcessDpiAwarenessContextFn>(L"user32.dll", "SetProcessDpiAwarenessContext");
  return fn;
}

SetProcessDPIAwareFn SetProcessDPIAware() {
  static const auto fn = lookup<SetProcessDPIAwareFn>(L"user32.dll", "SetProcessDPIAware");
  return fn;
}

GetDpiForWindowFn GetDpiForWindow() {
  static const auto fn = lookup<GetDpiForWindowFn>(L"user32.dll", "GetDpiForWindow");
  return fn;
}

GetDpiForSystemFn GetDpiForSystem() {
  static const auto fn = lookup<GetDpiForSystemFn>(L"user32.dll", "GetDpiForSystem");
  return fn;
}

SetProcessDpiAwarenessFn SetProcessDpiAwareness() {
  static const auto fn = lookup<SetProcessDpiAwarenessFn>(L"shcore.dll", "SetProcessDpiAwareness");
  return fn;
}

InitCommonControlsExFn InitCommonControlsEx() {
  static const auto fn = lookup<InitCommonControlsExFn>(L"comctl32.dll", "InitCommonControlsEx");
  return fn;
}

GetOpenFileNameWFn GetOpenFileNameW() {
  static const auto fn = lookup<GetOpenFileNameWFn>(L"comdlg32.dll", "GetOpenFileNameW");
  return fn;
}

GetSaveFileNameWFn GetSaveFileNameW() {
  static const auto fn = lookup<GetSaveFileNameWFn>(L"comdlg32.dll", "GetSaveFileNameW");
  return fn;
}

PlaySoundWFn PlaySoundW() {
  static const auto fn = lookup<PlaySoundWFn>(L"winmm.dll", "PlaySoundW");
  return fn;
}

}  // namespace zr::platform::win32::dyn
