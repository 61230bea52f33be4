/*
 * Implements the program's Win32 services: the clock, file access, the places to keep files, the
 * clipboard, sound, message boxes, file dialogs and process control. Paths arrive as narrow
 * strings and are widened for the wide API calls. Names coming back from the system are narrowed
 * and kept only when widening them again gives the same text, with short names as the fallback
 * where those pass the same check. Files are either written whole through a temporary and a
 * replacing move, or appended with sharing for readers. Each clipboard method opens with a few
 * retries and closes the clipboard before it returns.
 */
#include "platform/win32/services.h"

#include <windows.h>

#include <mmsystem.h>

#include <algorithm>
#include <cstring>
#include <cwchar>

#include "platform/win32/dyn_calls.h"
#include "platform/win32/wide.h"

namespace zr::platform::win32 {

// Local time, not UTC; today and now each read the clock on their own, so a caller needing a date
// and a time that agree should take both from now.
text::Date Win32Clock::today() const {
  SYSTEMTIME now;
  GetLocalTime(&now);
  return {now.wYear, now.wMonth, now.wDay};
}

LocalTime Win32Clock::now() const {
  SYSTEMTIME now;
  GetLocalTime(&now);
  return {{now.wYear, now.wMonth, now.wDay}, now.wHour, now.wMinute, now.wSecond};
}

// Milliseconds since the system started; GetTickCount wraps to zero after about 49.7 days, so
// callers should compare differences in unsigned arithmetic.
std::uint32_t Win32Clock::tickCount() const { return GetTickCount(); }

namespace {

// Owns a handle and closes it on scope exit; only INVALID_HANDLE_VALUE counts as no handle, which
// is what CreateFileW returns on failure.
struct Handle {
  HANDLE h;
  explicit Handle(HANDLE handle) : h(handle) {}
  ~Handle() {
    if (h != INVALID_HANDLE_VALUE) CloseHandle(h);
  }
  Handle(const Handle&) = delete;
  Handle& operator=(const Handle&) = delete;
};

// Writes in chunks of at most 1 GiB (1 << 30 bytes) so each count fits a DWORD; a 3 GiB view takes
// at least three calls. A failed call, or one that writes nothing, ends with false, so the loop
// cannot spin forever.
bool writeAll(HANDLE file, std::string_view bytes) {
  while (!bytes.empty()) {
    DWORD chunk = bytes.size() > (1u << 30) ? (1u << 30) : static_cast<DWORD>(bytes.size());
    DWORD written = 0;
    if (!WriteFile(file, bytes.data(), chunk, &written, nullptr) || written == 0) return false;
    bytes.remove_prefix(written);
  }
  return true;
}

}  // namespace

// Opens with every share mode so a file another program is writing or renaming can still be read.
// Reads 64 KiB at a time until ReadFile reports zero bytes; a read error drops the partial content
// and gives nullopt, as does a file that cannot be opened.
std::optional<std::string> Win32FileSystem::readFile(const std::string& path) {
  Handle file(CreateFileW(widen(path).c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                          nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr));
  if (file.h == INVALID_HANDLE_VALUE) return std::nullopt;
  std::string bytes;
  char buffer[64 * 1024];
  for (;;) {
    DWORD got = 0;
    if (!ReadFile(file.h, buffer, sizeof buffer, &got, nullptr)) return std::nullopt;
    if (got == 0) break;
    bytes.append(buffer, got);
  }
  return bytes;
}

// A file held open by another program without read sharing still has its
// attributes.
bool Win32FileSystem::exists(const std::string& path) {
  return GetFileAttributesW(widen(path).c_str()) != INVALID_FILE_ATTRIBUTES;
}

// Writes the whole content to a temporary beside the target, flushes it to disk, then moves it
// over the target. Any failure deletes the temporary, and the target is replaced only by the final
// move.
bool Win32FileSystem::writeFileAtomic(const std::string& path, std::string_view bytes) {
  std::wstring target = widen(path);
  // A name of its own for each write, so two writers never share a temporary file.
  std::wstring temp =
      target + L"." + std::to_wstring(GetCurrentProcessId()) + L"." + std::to_wstring(nextTemp_++) + L".tmp";
  bool ok;
  {
    // The handle closes at the end of this block, before the move: the temporary is open without
    // sharing, so moving it while still held would fail.
    Handle file(CreateFileW(temp.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr));
    if (file.h == INVALID_HANDLE_VALUE) return false;
    ok = writeAll(file.h, bytes) && FlushFileBuffers(file.h);
  }
  // MOVEFILE_WRITE_THROUGH makes the call return only once the move is on disk. For a target
  // "data.txt" the temporary is "data.txt.<process id>.<counter>.tmp" in the same folder, so the
  // move stays on one volume.
  if (ok) ok = MoveFileExW(temp.c_str(), target.c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH);
  if (!ok) DeleteFileW(temp.c_str());
  return ok;
}

bool Win32FileSystem::appendFile(const std::string& path, std::string_view bytes) {
  // Shared for reading, so that a spreadsheet that has the file open does
  // not lose the program its writes, nor the program the spreadsheet's view.
  Handle file(CreateFileW(widen(path).c_str(), FILE_APPEND_DATA, FILE_SHARE_READ, nullptr, OPEN_ALWAYS,
                          FILE_ATTRIBUTE_NORMAL, nullptr));
  // OPEN_ALWAYS has created the file if it was missing; opened with FILE_APPEND_DATA alone, each
  // write lands at the current end of the file.
  if (file.h == INVALID_HANDLE_VALUE) return false;
  return writeAll(file.h, bytes) && FlushFileBuffers(file.h);
}

// folder must already end in a separator, since '*' is appended to it: "C:\data\" searches
// "C:\data\*". Folders, "." and ".." included, are skipped, and so are names that do not come back
// equal after narrowing and widening. A folder that cannot be searched gives an empty list.
std::vector<std::string> Win32FileSystem::listFiles(const std::string& folder) {
  std::vector<std::string> names;
  WIN32_FIND_DATAW found;
  HANDLE search = FindFirstFileW((widen(folder) + L"*").c_str(), &found);
  if (search == INVALID_HANDLE_VALUE) return names;
  do {
    if (found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) continue;
    const std::wstring name = found.cFileName;
    std::string gbk = narrow(name);
    if (widen(gbk) == name) names.push_back(std::move(gbk));
  } while (FindNextFileW(search, &found));
  FindClose(search);
  return names;
}

// A file already gone counts as removed: the result is true when the delete works or when nothing
// is found at the path afterwards.
bool Win32FileSystem::removeFile(const std::string& path) {
  const std::wstring wide = widen(path);
  return DeleteFileW(wide.c_str()) || GetFileAttributesW(wide.c_str()) == INVALID_FILE_ATTRIBUTES;
}

// An existing folder counts as made; an existing file of that name does not.
bool Win32FileSystem::makeFolder(const std::string& folder) {
  const std::wstring wide = widen(folder);
  if (CreateDirectoryW(wide.c_str(), nullptr)) return true;
  const DWORD attributes = GetFileAttributesW(wide.c_str());
  return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0;
}

namespace {

// A folder's name in GBK, ending in '\'; empty when it has none (a
// character outside GBK, and no short name to stand for it).
std::string gbkFolder(std::wstring folder) {
  if (folder.empty()) return {};
  // The separator is added before the checks, so both the narrowed name and the short name end in
  // it: "C:\Apps" becomes "C:\Apps\".
  if (folder.back() != L'\\') folder += L'\\';
  std::string gbk = narrow(folder);
  if (widen(gbk) == folder) return gbk;
  // Falls back to the short name within MAX_PATH characters; a lookup that fails, does not fit, or
  // still does not come back equal gives an empty string.
  std::wstring shortName(MAX_PATH, L'\0');
  DWORD n = GetShortPathNameW(folder.c_str(), shortName.data(), static_cast<DWORD>(shortName.size()));
  if (n == 0 || n >= shortName.size()) return {};
  shortName.resize(n);
  gbk = narrow(shortName);
  return widen(gbk) == shortName ? gbk : std::string();
}

// Asking an empty removable or optical drive must not bring up the system's
// "insert a disk" box.
class QuietDriveErrors {
 public:
  // SetErrorMode returns the previous mode, which the destructor puts back, so the quiet mode
  // lasts only for this object's scope; the mode is process-wide, so other threads are quiet
  // meanwhile too.
  QuietDriveErrors() : old_(SetErrorMode(SEM_FAILCRITICALERRORS | SEM_NOOPENFILEERRORBOX)) {}
  ~QuietDriveErrors() { SetErrorMode(old_); }
  QuietDriveErrors(const QuietDriveErrors&) = delete;
  QuietDriveErrors& operator=(const QuietDriveErrors&) = delete;

 private:
  UINT old_;
};

}  // namespace

// A root such as "D:\" with no drive behind it, or of unknown type, is Missing; removable, fixed,
// network and RAM drives are all Other.
DriveKind Win32FilePlaces::driveKind(const std::string& root) {
  switch (GetDriveTypeW(widen(root).c_str())) {
    case DRIVE_UNKNOWN:
    case DRIVE_NO_ROOT_DIR:
      return DriveKind::Missing;
    case DRIVE_CDROM:
      return DriveKind::Optical;
    default:
      return DriveKind::Other;
  }
}

// Proves write access by creating a small file named after the process and writing four bytes to
// it. CREATE_NEW never reuses an existing file, and FILE_FLAG_DELETE_ON_CLOSE removes it at
// CloseHandle. folder must end in a separator.
bool Win32FilePlaces::canWriteIn(const std::string& folder) {
  QuietDriveErrors quiet;
  const std::wstring probe = widen(folder) + L"zrtk-" + std::to_wstring(GetCurrentProcessId()) + L".probe";
  HANDLE file = CreateFileW(probe.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW,
                            FILE_ATTRIBUTE_TEMPORARY | FILE_FLAG_DELETE_ON_CLOSE, nullptr);
  if (file == INVALID_HANDLE_VALUE) return false;
  DWORD written = 0;
  const bool ok = WriteFile(file, "zrtk", 4, &written, nullptr) && written == 4;
  CloseHandle(file);
  return ok;
}

// GetModuleFileNameW reports truncation by filling the buffer completely, so the buffer doubles
// until the path fits: 260 characters become 520, then 1040. The folder part, without its last
// separator, then goes through gbkFolder, which puts the separator back.
std::string Win32FilePlaces::programFolder() {
  std::wstring path(MAX_PATH, L'\0');
  for (;;) {
    DWORD n = GetModuleFileNameW(nullptr, path.data(), static_cast<DWORD>(path.size()));
    if (n == 0) return {};
    if (n < path.size()) {
      path.resize(n);
      break;
    }
    path.resize(path.size() * 2);
  }
  const std::size_t slash = path.find_last_of(L"\\/");
  if (slash == std::wstring::npos) return {};
  path.resize(slash);
  return gbkFolder(std::move(path));
}

// The first call returns the size needed including the terminator; the second returns the length
// without it, so a value that grew between the calls and no longer fits gives an empty string.
std::string Win32FilePlaces::localAppData() {
  DWORD n = GetEnvironmentVariableW(L"LOCALAPPDATA", nullptr, 0);
  if (n == 0) return {};
  std::wstring value(n, L'\0');
  n = GetEnvironmentVariableW(L"LOCALAPPDATA", value.data(), n);
  if (n == 0 || n >= value.size()) return {};
  value.resize(n);
  return gbkFolder(std::move(value));
}

// An existing folder counts as made here too; an existing file of that name does not.
bool Win32FilePlaces::makeFolder(const std::string& folder) {
  const std::wstring wide = widen(folder);
  if (CreateDirectoryW(wide.c_str(), nullptr)) return true;
  const DWORD attributes = GetFileAttributesW(wide.c_str());
  return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0;
}

Win32Clipboard::Win32Clipboard()
    // The clipboard needs an owner window: EmptyClipboard with none makes SetClipboardData fail.
    : owner_(CreateWindowExW(0, L"STATIC", L"zrtk.Clipboard", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr,
                             GetModuleHandleW(nullptr), nullptr)) {}

Win32Clipboard::~Win32Clipboard() {
  if (owner_) DestroyWindow(owner_);
}

bool Win32Clipboard::open() {
  // Another program may hold the clipboard for a moment; a few short tries.
  for (int attempt = 0; attempt < 5; ++attempt) {
    if (OpenClipboard(owner_)) return true;
    // At most five tries 10 ms apart, so a busy clipboard costs about 50 ms before open gives up.
    Sleep(10);
  }
  return false;
}

namespace {

// Clipboard data must be movable global memory; on success the caller owns the block until
// SetClipboardData takes it.
HGLOBAL globalCopy(const void* data, std::size_t size) {
  HGLOBAL mem = GlobalAlloc(GMEM_MOVEABLE, size);
  if (!mem) return nullptr;
  void* p = GlobalLock(mem);
  if (!p) {
    GlobalFree(mem);
    return nullptr;
  }
  std::memcpy(p, data, size);
  GlobalUnlock(mem);
  return mem;
}

// SetClipboardData takes ownership only on success, so a refused block is freed here; a null block
// from a failed copy is just reported as failure.
bool setData(UINT format, HGLOBAL mem) {
  if (!mem) return false;
  if (SetClipboardData(format, mem)) return true;
  GlobalFree(mem);
  return false;
}

}  // namespace

// Puts the same text in two formats: the widened UTF-16 with its terminator, and the given bytes
// with theirs as CF_TEXT. Only those two decide the result; a failed CF_LOCALE does not.
bool Win32Clipboard::setText(const std::string& gbk) {
  if (!open()) return false;
  std::wstring wide = widen(gbk);
  LCID locale = MAKELCID(MAKELANGID(LANG_CHINESE, SUBLANG_CHINESE_SIMPLIFIED), SORT_DEFAULT);
  bool ok = EmptyClipboard();
  ok = ok && setData(CF_UNICODETEXT, globalCopy(wide.c_str(), (wide.size() + 1) * sizeof(wchar_t)));
  ok = ok && setData(CF_TEXT, globalCopy(gbk.c_str(), gbk.size() + 1));
  // Tells readers of CF_TEXT which code page its bytes are in.
  if (ok) setData(CF_LOCALE, globalCopy(&locale, sizeof locale));
  CloseClipboard();
  return ok;
}

// pixels hold rows from the top, one 32-bit value each, and must number exactly width times height
// (3 by 2 needs 6). A "PNG" format is added only after the DIB went in, and only the DIB decides
// the result.
bool Win32Clipboard::setPicture(std::string_view png, int width, int height, std::span<const std::uint32_t> pixels) {
  if (width <= 0 || height <= 0 || pixels.size() != static_cast<std::size_t>(width) * height) return false;
  // A bottom-up 32-bit bitmap after its header, as CF_DIB is read everywhere.
  std::vector<std::uint8_t> dib(sizeof(BITMAPINFOHEADER) + pixels.size() * 4);
  BITMAPINFOHEADER header{sizeof(BITMAPINFOHEADER), width, height, 1, 32, BI_RGB, 0, 0, 0, 0, 0};
  std::memcpy(dib.data(), &header, sizeof header);
  auto* out = reinterpret_cast<std::uint32_t*>(dib.data() + sizeof header);
  // A positive height means the DIB stores rows bottom first, so row y goes to row height-1-y:
  // with height 2 the top row lands second.
  for (int y = 0; y < height; ++y) {
    std::memcpy(out + static_cast<std::size_t>(height - 1 - y) * width,
                pixels.data() + static_cast<std::size_t>(y) * width, static_cast<std::size_t>(width) * 4);
  }
  // The bitmap is built before opening, so the clipboard is held only for the copies.
  if (!open()) return false;
  bool ok = EmptyClipboard();
  ok = ok && setData(CF_DIB, globalCopy(dib.data(), dib.size()));
  if (ok) {
    if (const UINT format = RegisterClipboardFormatW(L"PNG")) setData(format, globalCopy(png.data(), png.size()));
  }
  CloseClipboard();
  return ok;
}

// Reads only CF_UNICODETEXT, which the system also provides when others put CF_TEXT. The length
// stops at the first null or at the block's size, so a block without a terminator is not overrun.
// No text gives nullopt; an empty text gives an empty string.
std::optional<std::string> Win32Clipboard::text() {
  if (!open()) return std::nullopt;
  std::optional<std::string> out;
  if (HANDLE mem = GetClipboardData(CF_UNICODETEXT)) {
    if (auto* p = static_cast<const wchar_t*>(GlobalLock(mem))) {
      std::size_t max = GlobalSize(mem) / sizeof(wchar_t);
      std::size_t n = 0;
      while (n < max && p[n] != L'\0') ++n;
      out = narrow(std::wstring_view(p, n));
      GlobalUnlock(mem);
    }
  }
  CloseClipboard();
  return out;
}

// Stops a sound that may still be playing from image_, since that buffer goes with this object.
Win32Sound::~Win32Sound() {
  std::lock_guard lock(mutex_);
  if (auto play = dyn::PlaySoundW(); play && !image_.empty()) play(nullptr, nullptr, 0);
}

void Win32Sound::playWav(std::span<const std::uint8_t> wav) {
  // winmm is loaded on the first sound; without it the program is silent.
  dyn::PlaySoundWFn play = dyn::PlaySoundW();
  if (!play || wav.empty()) return;
  std::lock_guard lock(mutex_);
  // Stops what plays before its image is replaced.
  if (!image_.empty()) play(nullptr, nullptr, 0);
  image_.assign(wav.begin(), wav.end());
  // SND_MEMORY makes the first argument point at the wave image, hence the cast; SND_ASYNC returns
  // at once while playback goes on reading image_, which is why the image is copied and kept.
  // SND_NODEFAULT keeps a bad image silent instead of playing the default sound.
  play(reinterpret_cast<LPCWSTR>(image_.data()), nullptr, SND_MEMORY | SND_ASYNC | SND_NODEFAULT);
}

// The box is owned by this thread's active window, if any, and is modal to it.
void Win32Dialogs::messageBox(const std::string& text, const std::string& title, MessageIcon icon) {
  UINT type = MB_OK | (icon == MessageIcon::Error ? MB_ICONERROR : MB_ICONINFORMATION);
  MessageBoxW(GetActiveWindow(), widen(text).c_str(), widen(title).c_str(), type);
}

// MB_DEFBUTTON2 makes No the default button, so Enter does not confirm; any answer but Yes is
// false.
bool Win32Dialogs::askYesNo(const std::string& text, const std::string& title) {
  return MessageBoxW(GetActiveWindow(), widen(text).c_str(), widen(title).c_str(),
                     MB_YESNO | MB_ICONQUESTION | MB_DEFBUTTON2) == IDYES;
}

namespace {

// The message box of askSave says 保存, 不保存 and 取消 on its buttons: a
// hook of this thread renames them as the box is made, before it shows.
HHOOK saveBoxHook = nullptr;

// HCBT_ACTIVATE comes once the box's buttons exist; the hook removes itself there, so later
// windows of this thread are left alone, and every other event passes on.
LRESULT CALLBACK renameSaveButtons(int code, WPARAM wp, LPARAM lp) {
  if (code == HCBT_ACTIVATE) {
    const auto box = reinterpret_cast<HWND>(wp);
    SetDlgItemTextW(box, IDYES, L"保存");
    SetDlgItemTextW(box, IDNO, L"不保存");
    SetDlgItemTextW(box, IDCANCEL, L"取消");
    UnhookWindowsHookEx(saveBoxHook);
    saveBoxHook = nullptr;
    return 0;
  }
  return CallNextHookEx(saveBoxHook, code, wp, lp);
}

}  // namespace

// The hook watches this thread only; should the box never activate, the hook is removed after it
// returns. Yes, No and Cancel map to Save, Discard and Cancel, and any other result, a failed box
// included, is Cancel.
Dialogs::SaveAnswer Win32Dialogs::askSave(const std::string& text, const std::string& title) {
  saveBoxHook = SetWindowsHookExW(WH_CBT, renameSaveButtons, nullptr, GetCurrentThreadId());
  const int answer =
      MessageBoxW(GetActiveWindow(), widen(text).c_str(), widen(title).c_str(), MB_YESNOCANCEL | MB_ICONQUESTION);
  if (saveBoxHook) {
    UnhookWindowsHookEx(saveBoxHook);
    saveBoxHook = nullptr;
  }
  switch (answer) {
    case IDYES:
      return SaveAnswer::Save;
    case IDNO:
      return SaveAnswer::Discard;
    default:
      return SaveAnswer::Cancel;
  }
}

namespace {

// The filter as the dialogs take it: name and patterns in turn, each ending
// in a null, and a null after the last.
std::wstring dialogFilter(const std::string& filter) {
  // "Text|*.txt|All|*.*" becomes "Text", "*.txt", "All" and "*.*", each ended by a null, with one
  // more null after the last.
  std::wstring wide = widen(filter);
  for (wchar_t& c : wide) {
    if (c == L'|') c = L'\0';
  }
  wide.push_back(L'\0');
  wide.push_back(L'\0');
  return wide;
}

// A chosen path in GBK: as it is when GBK has every character of it, else
// with the short names of the folders (and of the file, when it is there);
// nothing when even those need another character.
std::optional<std::string> gbkPath(const std::wstring& path) {
  // Tried in turn: the path as it is, the short name of the whole path, then the short name of its
  // folder with the last part added as it is.
  std::string gbk = narrow(path);
  if (widen(gbk) == path) return gbk;
  // 32768 wide characters, the longest path the wide file functions take.
  std::wstring shortName(32768, L'\0');
  DWORD n = GetShortPathNameW(path.c_str(), shortName.data(), static_cast<DWORD>(shortName.size()));
  if (n == 0 || n >= shortName.size()) {
    // A file still to be made has no short name of its own: its folder's.
    const std::size_t slash = path.find_last_of(L'\\');
    if (slash == std::wstring::npos) return std::nullopt;
    n = GetShortPathNameW(path.substr(0, slash).c_str(), shortName.data(), static_cast<DWORD>(shortName.size()));
    if (n == 0 || n >= shortName.size()) return std::nullopt;
    shortName.resize(n);
    // The slash stays with the last part, so "C:\Long folder\new.txt" becomes the folder's short
    // name followed by "\new.txt"; a last part outside GBK still fails the check below.
    shortName += path.substr(slash);
  } else {
    shortName.resize(n);
  }
  gbk = narrow(shortName);
  if (widen(gbk) != shortName) return std::nullopt;
  return gbk;
}

using FileDialogFn = BOOL(WINAPI*)(LPOPENFILENAMEW);

// The path buffer of 32768 characters starts with the offered name, which is left out when it
// would not fit with its terminator. A missing dialog function or a cancelled dialog gives
// nullopt.
std::optional<std::string> runFileDialog(FileDialogFn dialog, const std::string& title, const std::string& filter,
                                         const std::string& name, const std::string& extension, DWORD flags) {
  if (!dialog) return std::nullopt;
  const std::wstring wideTitle = widen(title), wideFilter = dialogFilter(filter), wideExtension = widen(extension);
  std::wstring file(32768, L'\0');
  const std::wstring offered = widen(name);
  if (offered.size() < file.size()) std::copy(offered.begin(), offered.end(), file.begin());
  OPENFILENAMEW ofn{};
  ofn.lStructSize = sizeof ofn;
  ofn.hwndOwner = GetActiveWindow();
  ofn.lpstrFilter = wideFilter.c_str();
  ofn.nFilterIndex = 1;
  ofn.lpstrFile = file.data();
  ofn.nMaxFile = static_cast<DWORD>(file.size());
  ofn.lpstrTitle = wideTitle.c_str();
  // The default extension is added only when the typed name has none; an empty one adds nothing.
  ofn.lpstrDefExt = wideExtension.empty() ? nullptr : wideExtension.c_str();
  // The program's working folder stays where it was.
  ofn.Flags = flags | OFN_EXPLORER | OFN_HIDEREADONLY | OFN_NOCHANGEDIR | OFN_PATHMUSTEXIST;
  if (!dialog(&ofn)) return std::nullopt;
  // The dialog leaves a null-terminated path; cutting at the null drops the rest of the buffer.
  file.resize(std::wcslen(file.c_str()));
  return gbkPath(file);
}

}  // namespace

// The chosen file must exist, and its folder too through OFN_PATHMUSTEXIST.
std::optional<std::string> Win32Dialogs::chooseFileToOpen(const std::string& title, const std::string& filter) {
  return runFileDialog(dyn::GetOpenFileNameW(), title, filter, {}, {}, OFN_FILEMUSTEXIST);
}

std::optional<std::string> Win32Dialogs::chooseFileToSave(const std::string& title, const std::string& filter,
                                                          const std::string& name, const std::string& extension) {
  // Choosing an existing file asks before overwriting it.
  return runFileDialog(dyn::GetSaveFileNameW(), title, filter, name, extension, OFN_OVERWRITEPROMPT);
}

// Ends the process at once; destructors of objects on the stack do not run.
void Win32ProcessControl::exitNow(int code) { ExitProcess(static_cast<UINT>(code)); }

// Lowers only the calling thread.
void Win32ProcessControl::lowerThreadPriority() { SetThreadPriority(GetCurrentThread(), THREAD_PRIORITY_BELOW_NORMAL); }

}  // namespace zr::platform::win32
