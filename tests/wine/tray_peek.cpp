// zr_tray_peek.exe: reads the notification area from outside for tray.sh, as
// the shell shows it: the tips of the icons that the shell's tray window
// holds (each icon's tooltip tool), the balloon showing, and where an icon is.
//
//   zr_tray_peek tip PREFIX    the tip of the icon whose tip begins with PREFIX
//   zr_tray_peek where PREFIX  that icon's place on the screen: "x y width height"
//   zr_tray_peek balloon       the text of the balloon in sight (Wine's tooltips
//                              do not give their title)
//   zr_tray_peek balloonplace  the balloon's place on the screen: "x y width height"
//   zr_tray_peek forget        takes zrtk.exe's icon out of the shell, as an
//                              Explorer that ended would have lost it
//   zr_tray_peek restart       tells every window that the taskbar was made anew
//
// Texts are written as UTF-8. Exit code 1 when there is no such icon or
// balloon, 2 for a bad command line.
#include <windows.h>

#include <commctrl.h>
#include <shellapi.h>

#include <cwchar>
#include <string>
#include <vector>

namespace {

void write(const std::wstring& text) {
  int n = WideCharToMultiByte(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), nullptr, 0, nullptr, nullptr);
  std::string bytes(static_cast<std::size_t>(n), '\0');
  WideCharToMultiByte(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), bytes.data(), n, nullptr, nullptr);
  bytes += '\n';
  DWORD written = 0;
  WriteFile(GetStdHandle(STD_OUTPUT_HANDLE), bytes.data(), static_cast<DWORD>(bytes.size()), &written, nullptr);
}

std::wstring className(HWND hwnd) {
  wchar_t cls[64] = {};
  GetClassNameW(hwnd, cls, 63);
  return cls;
}

// The shell's tooltips: top-level windows of the tooltip class in another process.
std::vector<HWND> shellTooltips() {
  std::vector<HWND> found;
  EnumWindows(
      [](HWND hwnd, LPARAM lp) -> BOOL {
        DWORD pid = 0;
        GetWindowThreadProcessId(hwnd, &pid);
        if (pid != GetCurrentProcessId() && className(hwnd) == TOOLTIPS_CLASSW)
          reinterpret_cast<std::vector<HWND>*>(lp)->push_back(hwnd);
        return TRUE;
      },
      reinterpret_cast<LPARAM>(&found));
  return found;
}

// A tooltip's tools and title, read through memory of the tooltip's process:
// the tooltip writes where the message's pointers say.
class RemoteTooltip {
 public:
  explicit RemoteTooltip(HWND tooltip) : tooltip_(tooltip) {
    DWORD pid = 0;
    GetWindowThreadProcessId(tooltip, &pid);
    process_ = OpenProcess(PROCESS_VM_OPERATION | PROCESS_VM_READ | PROCESS_VM_WRITE, FALSE, pid);
    if (process_) remote_ = VirtualAllocEx(process_, nullptr, kSize, MEM_COMMIT | MEM_RESERVE, PAGE_READWRITE);
  }
  ~RemoteTooltip() {
    if (remote_) VirtualFreeEx(process_, remote_, 0, MEM_RELEASE);
    if (process_) CloseHandle(process_);
  }
  RemoteTooltip(const RemoteTooltip&) = delete;
  RemoteTooltip& operator=(const RemoteTooltip&) = delete;

  int tools() const { return static_cast<int>(SendMessageW(tooltip_, TTM_GETTOOLCOUNT, 0, 0)); }

  // The tool's text and the tool's window and rectangle.
  bool tool(int index, std::wstring& text, TTTOOLINFOW& info) {
    if (!remote_) return false;
    auto* base = static_cast<char*>(remote_);
    info = TTTOOLINFOW{};
    info.cbSize = sizeof info;
    info.lpszText = reinterpret_cast<wchar_t*>(base + sizeof info);
    const wchar_t empty[1] = {};
    SIZE_T done = 0;
    if (!WriteProcessMemory(process_, remote_, &info, sizeof info, &done) ||
        !WriteProcessMemory(process_, base + sizeof info, empty, sizeof empty, &done)) {
      return false;
    }
    if (!SendMessageW(tooltip_, TTM_ENUMTOOLSW, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(remote_)))
      return false;
    wchar_t buffer[kChars] = {};
    if (!ReadProcessMemory(process_, remote_, &info, sizeof info, &done) ||
        !ReadProcessMemory(process_, base + sizeof info, buffer, sizeof buffer, &done)) {
      return false;
    }
    buffer[kChars - 1] = L'\0';
    text = buffer;
    return true;
  }

 private:
  static constexpr int kChars = 512;
  static constexpr SIZE_T kSize = sizeof(TTTOOLINFOW) + kChars * sizeof(wchar_t);
  HWND tooltip_;
  HANDLE process_ = nullptr;
  void* remote_ = nullptr;
};

bool isBalloon(HWND tooltip) { return (GetWindowLongW(tooltip, GWL_STYLE) & TTS_BALLOON) != 0; }

// The icon in sight whose tip begins with prefix: its tip, and its place on the screen.
bool findIcon(const std::wstring& prefix, std::wstring& tip, RECT& place) {
  for (HWND tooltip : shellTooltips()) {
    if (isBalloon(tooltip)) continue;
    RemoteTooltip remote(tooltip);
    for (int i = 0; i < remote.tools(); ++i) {
      TTTOOLINFOW info;
      std::wstring text;
      if (!remote.tool(i, text, info) || text.compare(0, prefix.size(), prefix) != 0) continue;
      // Wine's tray keeps the tooltip of an icon it no longer shows, with
      // no place on the tray.
      if (IsRectEmpty(&info.rect)) continue;
      tip = text;
      place = info.rect;
      MapWindowPoints(info.hwnd, nullptr, reinterpret_cast<POINT*>(&place), 2);
      return true;
    }
  }
  return false;
}

int balloon(bool place) {
  for (HWND tooltip : shellTooltips()) {
    if (!isBalloon(tooltip) || !IsWindowVisible(tooltip)) continue;
    if (place) {
      RECT rc{};
      GetWindowRect(tooltip, &rc);
      write(std::to_wstring(rc.left) + L" " + std::to_wstring(rc.top) + L" " + std::to_wstring(rc.right - rc.left) +
            L" " + std::to_wstring(rc.bottom - rc.top));
      return 0;
    }
    RemoteTooltip remote(tooltip);
    TTTOOLINFOW info;
    std::wstring text;
    if (remote.tools() < 1 || !remote.tool(0, text, info)) continue;
    write(text);
    return 0;
  }
  return 1;
}

}  // namespace

int wmain(int argc, wchar_t** argv) {
  if (argc < 2) return 2;
  const std::wstring command = argv[1];
  if (command == L"balloon" && argc == 2) return balloon(false);
  if (command == L"balloonplace" && argc == 2) return balloon(true);
  if (command == L"forget" && argc == 2) {
    NOTIFYICONDATAW data{};
    data.cbSize = sizeof data;
    data.hWnd = FindWindowW(L"zrtk.Tray", nullptr);
    data.uID = 1;
    return data.hWnd && Shell_NotifyIconW(NIM_DELETE, &data) ? 0 : 1;
  }
  if (command == L"restart" && argc == 2) {
    return PostMessageW(HWND_BROADCAST, RegisterWindowMessageW(L"TaskbarCreated"), 0, 0) ? 0 : 1;
  }
  if ((command == L"tip" || command == L"where") && argc == 3) {
    std::wstring tip;
    RECT place{};
    if (!findIcon(argv[2], tip, place)) return 1;
    if (command == L"tip") {
      write(tip);
    } else {
      write(std::to_wstring(place.left) + L" " + std::to_wstring(place.top) + L" " +
            std::to_wstring(place.right - place.left) + L" " + std::to_wstring(place.bottom - place.top));
    }
    return 0;
  }
  return 2;
}
