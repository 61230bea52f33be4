// zr_peek.exe: reads zrtk.exe's windows from outside for the Wine scenario,
// which drives the program with xdotool but cannot read an edit box.
//
//   zr_peek text FORM ID    the control's text (ID -1: the window's caption)
//   zr_peek rect FORM ID    its place on the screen: "x y width height"
//   zr_peek rows FORM ID    the row count of a list
//   zr_peek cells FORM ID [FROM]  every row of a list, one a line, its first
//                           two columns joined by a tab; from row FROM on (a
//                           negative FROM: that many rows from the end)
//   zr_peek view FORM ID    the rows a list shows: "first count" (the first
//                           row in sight and how many fit)
//   zr_peek fill FORM ID ROWS SECONDS  writes "ready", then asks the list for
//                           its row count every 10 ms until it holds ROWS
//                           rows and its last row can be read; writes the
//                           milliseconds that took, the longest the list took
//                           to answer meanwhile, and how long it held neither
//                           its old row count nor ROWS ("took worst between").
//                           Exit code 1 after SECONDS.
//   zr_peek selected FORM ID  the selected row of a list, -1 when none
//   zr_peek enabled FORM ID   1 when the control takes input, 0 when it is greyed
//   zr_peek checked FORM ID   1 when the check box or radio button is ticked, 0 when not
//   zr_peek clip            the clipboard's text
//   zr_peek buttons TITLE   the buttons' texts of the message box titled TITLE, one a line
//   zr_peek lag FORM ID N   reads the control's text N times, 20 ms apart,
//                           and writes the longest read in milliseconds
//   zr_peek state FORM -1   the window's state: "minimised" or "shown",
//                           then " front" when it is the foreground window
//   zr_peek minimise FORM -1  minimises the window
//   zr_peek owner FORM -1   the window's owner: "main" (the main window), "other" or "none"
//   zr_peek until FORM ID TEXT SECONDS  writes "ready", then reads the
//                           control's text every 5 ms until it begins with
//                           TEXT; writes the milliseconds that took. Exit
//                           code 1 after SECONDS.
//   zr_peek place FORM ID   a trend chart's place: "first rows slowest slow frames"
//                           (the first row in sight, how many fit, its slowest
//                           painting in microseconds, how many paintings took
//                           over 16 ms, how many it painted)
//   zr_peek lastline FORM ID  where a multi-line edit box shows its last line
//                           with text: "in sight", "above" or "below" its view
//   zr_peek part FORM ID N  the text of part N of a status bar
//   zr_peek zorder          the program's windows in sight, the topmost first,
//                           one a line by their FORM names
//   zr_peek taskbar FORM -1   "button" when the window would have a taskbar
//                           button of its own (no owner, or an app window),
//                           else "none"
//
// FORM is "main", "notify", "sources" (the results sources window),
// "backtest" (the history backtest window), "guide" (the 使用说明 window),
// "import" (导入开奖), "export" (导出), "restore" (恢复计划), "trend" (走势图),
// "omission" (遗漏冷热), "plan_record" (计划战绩) or "schemes" (方案);
// ID is the control's index in the form's table.
// Texts are written as UTF-8. Exit code 1 when the window or control is not
// there, 2 for a bad command line.
#include <windows.h>

#include <commctrl.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cwchar>
#include <string>

namespace {

constexpr int kIdBase = 1000;  // the forms' first control identifier
constexpr wchar_t kFormClass[] = L"zrtk.Form";
constexpr wchar_t kNotifyCaption[] = L"更新开奖咯";
constexpr wchar_t kSourcesCaption[] = L"开奖网站";
constexpr wchar_t kBacktestCaption[] = L"历史回测";
constexpr wchar_t kGuideCaption[] = L"使用说明";
constexpr wchar_t kImportCaption[] = L"导入开奖";
constexpr wchar_t kExportCaption[] = L"导出";
constexpr wchar_t kRestoreCaption[] = L"恢复计划";
constexpr wchar_t kSchemesCaption[] = L"方案";

constexpr wchar_t kTrendCaption[] = L"走势图";
constexpr wchar_t kOmissionCaption[] = L"遗漏冷热";
constexpr wchar_t kPlanRecordCaption[] = L"计划战绩";
constexpr UINT kTrendPlaceMessage = WM_APP + 7;  // the chart's own (platform/win32/messages.h)

enum class Form {
  Main,
  Notify,
  Sources,
  Backtest,
  Guide,
  Import,
  Export,
  Restore,
  Trend,
  Omission,
  PlanRecord,
  Schemes
};

void write(const std::wstring& text) {
  int n = WideCharToMultiByte(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), nullptr, 0, nullptr, nullptr);
  std::string bytes(static_cast<std::size_t>(n), '\0');
  WideCharToMultiByte(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), bytes.data(), n, nullptr, nullptr);
  bytes += '\n';
  DWORD written = 0;
  WriteFile(GetStdHandle(STD_OUTPUT_HANDLE), bytes.data(), static_cast<DWORD>(bytes.size()), &written, nullptr);
}

struct Search {
  Form form;
  HWND found = nullptr;
};

HWND findForm(Form form) {
  Search search{form};
  EnumWindows(
      [](HWND hwnd, LPARAM lp) -> BOOL {
        auto* s = reinterpret_cast<Search*>(lp);
        wchar_t cls[64] = {}, caption[128] = {};
        GetClassNameW(hwnd, cls, 63);
        if (std::wcscmp(cls, kFormClass) != 0 || !IsWindowVisible(hwnd)) return TRUE;
        GetWindowTextW(hwnd, caption, 127);
        Form is = Form::Main;
        if (std::wcsncmp(caption, kNotifyCaption, std::wcslen(kNotifyCaption)) == 0) is = Form::Notify;
        if (std::wcscmp(caption, kSourcesCaption) == 0) is = Form::Sources;
        if (std::wcscmp(caption, kBacktestCaption) == 0) is = Form::Backtest;
        if (std::wcscmp(caption, kGuideCaption) == 0) is = Form::Guide;
        if (std::wcscmp(caption, kImportCaption) == 0) is = Form::Import;
        if (std::wcscmp(caption, kExportCaption) == 0) is = Form::Export;
        if (std::wcscmp(caption, kRestoreCaption) == 0) is = Form::Restore;
        if (std::wcscmp(caption, kSchemesCaption) == 0) is = Form::Schemes;
        if (std::wcscmp(caption, kTrendCaption) == 0) is = Form::Trend;
        if (std::wcscmp(caption, kOmissionCaption) == 0) is = Form::Omission;
        if (std::wcscmp(caption, kPlanRecordCaption) == 0) is = Form::PlanRecord;
        if (is != s->form) return TRUE;
        s->found = hwnd;
        return FALSE;
      },
      reinterpret_cast<LPARAM>(&search));
  return search.found;
}

std::wstring textOf(HWND hwnd) {
  DWORD_PTR length = 0;
  if (!SendMessageTimeoutW(hwnd, WM_GETTEXTLENGTH, 0, 0, SMTO_ABORTIFHUNG, 5000, &length)) return {};
  std::wstring text(length + 1, L'\0');
  DWORD_PTR got = 0;
  SendMessageTimeoutW(hwnd, WM_GETTEXT, length + 1, reinterpret_cast<LPARAM>(text.data()), SMTO_ABORTIFHUNG, 5000,
                      &got);
  text.resize(got);
  return text;
}

// A list's cell, read through a buffer in the list's own process: the list
// writes the text where the message's pointer says, which must be memory of
// its process.
class RemoteCells {
 public:
  explicit RemoteCells(HWND list) : list_(list) {
    DWORD pid = 0;
    GetWindowThreadProcessId(list, &pid);
    process_ = OpenProcess(PROCESS_VM_OPERATION | PROCESS_VM_READ | PROCESS_VM_WRITE, FALSE, pid);
    if (process_) remote_ = VirtualAllocEx(process_, nullptr, kSize, MEM_COMMIT | MEM_RESERVE, PAGE_READWRITE);
  }
  ~RemoteCells() {
    if (remote_) VirtualFreeEx(process_, remote_, 0, MEM_RELEASE);
    if (process_) CloseHandle(process_);
  }
  RemoteCells(const RemoteCells&) = delete;
  RemoteCells& operator=(const RemoteCells&) = delete;

  bool ready() const { return remote_ != nullptr; }

  bool read(int row, int column, std::wstring& text) {
    auto* base = static_cast<char*>(remote_);
    LVITEMW item{};
    item.iSubItem = column;
    item.cchTextMax = kChars;
    item.pszText = reinterpret_cast<wchar_t*>(base + sizeof item);
    SIZE_T done = 0;
    if (!WriteProcessMemory(process_, remote_, &item, sizeof item, &done)) return false;
    DWORD_PTR length = 0;
    if (!SendMessageTimeoutW(list_, LVM_GETITEMTEXTW, static_cast<WPARAM>(row), reinterpret_cast<LPARAM>(remote_),
                             SMTO_ABORTIFHUNG, 5000, &length)) {
      return false;
    }
    wchar_t buffer[kChars] = {};
    if (!ReadProcessMemory(process_, base + sizeof item, buffer, sizeof buffer, &done)) return false;
    buffer[kChars - 1] = L'\0';
    text.assign(buffer, length < kChars ? length : kChars - 1);
    return true;
  }

 private:
  static constexpr int kChars = 256;
  static constexpr SIZE_T kSize = sizeof(LVITEMW) + kChars * sizeof(wchar_t);
  HWND list_;
  HANDLE process_ = nullptr;
  void* remote_ = nullptr;
};

int cells(HWND list, int from) {
  RemoteCells remote(list);
  if (!remote.ready()) return 1;
  const auto rows = static_cast<int>(SendMessageW(list, LVM_GETITEMCOUNT, 0, 0));
  if (from < 0) from = rows + from > 0 ? rows + from : 0;
  std::wstring all;
  for (int row = from; row < rows; ++row) {
    std::wstring period, number;
    if (!remote.read(row, 0, period) || !remote.read(row, 1, number)) return 1;
    all += period + L"\t" + number + L"\n";
  }
  if (!all.empty()) all.pop_back();  // write() ends the last line
  write(all);
  return 0;
}

// A status bar part's text, read through a buffer in the bar's own process.
int statusPart(HWND bar, int part) {
  DWORD pid = 0;
  GetWindowThreadProcessId(bar, &pid);
  HANDLE process = OpenProcess(PROCESS_VM_OPERATION | PROCESS_VM_READ | PROCESS_VM_WRITE, FALSE, pid);
  if (!process) return 1;
  constexpr SIZE_T kChars = 512;
  void* remote = VirtualAllocEx(process, nullptr, kChars * sizeof(wchar_t), MEM_COMMIT | MEM_RESERVE, PAGE_READWRITE);
  int rc = 1;
  DWORD_PTR length = 0;
  if (remote &&
      SendMessageTimeoutW(bar, SB_GETTEXTLENGTHW, static_cast<WPARAM>(part), 0, SMTO_ABORTIFHUNG, 5000, &length) &&
      LOWORD(length) < kChars &&
      SendMessageTimeoutW(bar, SB_GETTEXTW, static_cast<WPARAM>(part), reinterpret_cast<LPARAM>(remote),
                          SMTO_ABORTIFHUNG, 5000, &length)) {
    wchar_t buffer[kChars] = {};
    SIZE_T done = 0;
    if (ReadProcessMemory(process, remote, buffer, sizeof buffer, &done)) {
      buffer[kChars - 1] = L'\0';
      write(buffer);
      rc = 0;
    }
  }
  if (remote) VirtualFreeEx(process, remote, 0, MEM_RELEASE);
  CloseHandle(process);
  return rc;
}

// Where the last line with text of a multi-line edit box stands against its view.
int lastLine(HWND edit) {
  const std::wstring text = textOf(edit);
  std::size_t end = text.find_last_not_of(L"\r\n ");
  if (end == std::wstring::npos) return 1;
  const std::size_t start = text.find_last_of(L'\n', end);
  const LPARAM at = static_cast<LPARAM>(start == std::wstring::npos ? 0 : start + 1);
  const LRESULT line = SendMessageW(edit, EM_LINEFROMCHAR, at, 0);
  const LRESULT first = SendMessageW(edit, EM_GETFIRSTVISIBLELINE, 0, 0);
  RECT view{};
  SendMessageW(edit, EM_GETRECT, 0, reinterpret_cast<LPARAM>(&view));
  const LRESULT pos = SendMessageW(edit, EM_POSFROMCHAR, static_cast<WPARAM>(at), 0);
  const int y = static_cast<short>(HIWORD(pos));
  if (line < first) {
    write(L"above");
  } else if (pos == -1 || y >= view.bottom) {
    write(L"below");
  } else {
    write(L"in sight");
  }
  return 0;
}

const wchar_t* formName(HWND hwnd) {
  wchar_t cls[64] = {}, caption[128] = {};
  GetClassNameW(hwnd, cls, 63);
  if (std::wcscmp(cls, kFormClass) != 0 || !IsWindowVisible(hwnd)) return nullptr;
  GetWindowTextW(hwnd, caption, 127);
  if (std::wcsncmp(caption, kNotifyCaption, std::wcslen(kNotifyCaption)) == 0) return L"notify";
  if (std::wcscmp(caption, kSourcesCaption) == 0) return L"sources";
  if (std::wcscmp(caption, kBacktestCaption) == 0) return L"backtest";
  if (std::wcscmp(caption, kGuideCaption) == 0) return L"guide";
  if (std::wcscmp(caption, kImportCaption) == 0) return L"import";
  if (std::wcscmp(caption, kExportCaption) == 0) return L"export";
  if (std::wcscmp(caption, kRestoreCaption) == 0) return L"restore";
  if (std::wcscmp(caption, kTrendCaption) == 0) return L"trend";
  if (std::wcscmp(caption, kOmissionCaption) == 0) return L"omission";
  if (std::wcscmp(caption, kPlanRecordCaption) == 0) return L"plan_record";
  if (std::wcscmp(caption, kSchemesCaption) == 0) return L"schemes";
  return L"main";
}

int zOrder() {
  std::wstring all;
  // EnumWindows goes through the top-level windows from the top down.
  EnumWindows(
      [](HWND hwnd, LPARAM lp) -> BOOL {
        if (const wchar_t* name = formName(hwnd)) *reinterpret_cast<std::wstring*>(lp) += std::wstring(name) + L"\n";
        return TRUE;
      },
      reinterpret_cast<LPARAM>(&all));
  if (!all.empty()) all.pop_back();
  write(all);
  return 0;
}

int clipboard() {
  for (int attempt = 0; attempt < 50 && !OpenClipboard(nullptr); ++attempt) Sleep(20);
  std::wstring text;
  bool ok = false;
  if (HANDLE mem = GetClipboardData(CF_UNICODETEXT)) {
    if (auto* p = static_cast<const wchar_t*>(GlobalLock(mem))) {
      text = p;
      ok = true;
      GlobalUnlock(mem);
    }
  }
  CloseClipboard();
  if (!ok) return 1;
  write(text);
  return 0;
}

double msSince(const LARGE_INTEGER& start) {
  LARGE_INTEGER now, frequency;
  QueryPerformanceFrequency(&frequency);
  QueryPerformanceCounter(&now);
  return 1000.0 * static_cast<double>(now.QuadPart - start.QuadPart) / static_cast<double>(frequency.QuadPart);
}

// How long a list takes to hold a number of rows that the script is about to
// have it filled with, and how long it keeps the asker waiting meanwhile.
int fill(HWND list, int rows, int seconds) {
  RemoteCells remote(list);
  if (!remote.ready()) return 1;
  const auto before = static_cast<int>(SendMessageW(list, LVM_GETITEMCOUNT, 0, 0));
  write(L"ready");
  LARGE_INTEGER start;
  QueryPerformanceCounter(&start);
  double worstMs = 0, changedMs = -1;
  while (msSince(start) < seconds * 1000.0) {
    LARGE_INTEGER asked;
    QueryPerformanceCounter(&asked);
    DWORD_PTR count = 0;
    if (!SendMessageTimeoutW(list, LVM_GETITEMCOUNT, 0, 0, SMTO_NORMAL, 60000, &count)) return 1;
    std::wstring last;
    const bool full = static_cast<int>(count) == rows && remote.read(rows - 1, 0, last) && !last.empty();
    worstMs = std::max(worstMs, msSince(asked));
    if (changedMs < 0 && static_cast<int>(count) != before) changedMs = msSince(start);
    if (full) {
      const double took = msSince(start);
      write(std::to_wstring(std::lround(took)) + L" " + std::to_wstring(std::lround(worstMs)) + L" " +
            std::to_wstring(std::lround(took - changedMs)));
      return 0;
    }
    Sleep(10);
  }
  return 1;
}

int until(HWND target, const std::wstring& text, int seconds) {
  write(L"ready");
  LARGE_INTEGER start;
  QueryPerformanceCounter(&start);
  while (msSince(start) < seconds * 1000.0) {
    if (textOf(target).starts_with(text)) {
      write(std::to_wstring(std::lround(msSince(start))));
      return 0;
    }
    Sleep(5);
  }
  return 1;
}

}  // namespace

// How long the window takes to answer: each read waits for the window's
// thread to handle the message.
int lag(HWND target, int reads) {
  LARGE_INTEGER frequency, before, after;
  QueryPerformanceFrequency(&frequency);
  double worstMs = 0;
  for (int i = 0; i < reads; ++i) {
    QueryPerformanceCounter(&before);
    DWORD_PTR length = 0;
    if (!SendMessageTimeoutW(target, WM_GETTEXTLENGTH, 0, 0, SMTO_ABORTIFHUNG, 5000, &length)) return 1;
    textOf(target);
    QueryPerformanceCounter(&after);
    const double ms =
        1000.0 * static_cast<double>(after.QuadPart - before.QuadPart) / static_cast<double>(frequency.QuadPart);
    if (ms > worstMs) worstMs = ms;
    Sleep(20);
  }
  write(std::to_wstring(static_cast<long>(worstMs + 0.5)));
  return 0;
}

// The texts of the buttons of a message box in sight whose title is `title`,
// one a line, in the order of the box's children.
int buttonsOf(const wchar_t* title) {
  struct Found {
    const wchar_t* title;
    HWND box = nullptr;
  } found{title};
  EnumWindows(
      [](HWND hwnd, LPARAM lp) -> BOOL {
        auto* f = reinterpret_cast<Found*>(lp);
        wchar_t cls[64] = {}, caption[128] = {};
        GetClassNameW(hwnd, cls, 63);
        GetWindowTextW(hwnd, caption, 127);
        if (!IsWindowVisible(hwnd) || std::wcscmp(cls, L"#32770") != 0 || std::wcscmp(caption, f->title) != 0)
          return TRUE;
        f->box = hwnd;
        return FALSE;
      },
      reinterpret_cast<LPARAM>(&found));
  if (!found.box) return 1;
  std::wstring all;
  EnumChildWindows(
      found.box,
      [](HWND child, LPARAM lp) -> BOOL {
        wchar_t cls[64] = {};
        GetClassNameW(child, cls, 63);
        if (_wcsicmp(cls, L"Button") == 0) *reinterpret_cast<std::wstring*>(lp) += textOf(child) + L"\n";
        return TRUE;
      },
      reinterpret_cast<LPARAM>(&all));
  if (!all.empty()) all.pop_back();
  write(all);
  return 0;
}

int wmain(int argc, wchar_t** argv) {
  if (argc < 2) return 2;
  if (argc == 3 && std::wcscmp(argv[1], L"buttons") == 0) return buttonsOf(argv[2]);
  if (argc == 2 && std::wcscmp(argv[1], L"clip") == 0) return clipboard();
  if (argc == 2 && std::wcscmp(argv[1], L"zorder") == 0) return zOrder();
  if (argc == 5 && std::wcscmp(argv[1], L"lag") == 0) {
    HWND window = findForm(std::wcscmp(argv[2], L"notify") == 0 ? Form::Notify : Form::Main);
    HWND target = window ? GetDlgItem(window, kIdBase + static_cast<int>(std::wcstol(argv[3], nullptr, 10))) : nullptr;
    if (!target) return 1;
    return lag(target, static_cast<int>(std::wcstol(argv[4], nullptr, 10)));
  }
  const std::wstring command = argv[1];
  const bool more = (command == L"cells" && argc == 5) || ((command == L"fill" || command == L"until") && argc == 6) ||
                    (command == L"part" && argc == 5);
  if (argc != 4 && !more) return 2;
  const std::wstring form = argv[2];
  Form which;
  if (form == L"main") {
    which = Form::Main;
  } else if (form == L"notify") {
    which = Form::Notify;
  } else if (form == L"sources") {
    which = Form::Sources;
  } else if (form == L"backtest") {
    which = Form::Backtest;
  } else if (form == L"guide") {
    which = Form::Guide;
  } else if (form == L"import") {
    which = Form::Import;
  } else if (form == L"export") {
    which = Form::Export;
  } else if (form == L"restore") {
    which = Form::Restore;
  } else if (form == L"schemes") {
    which = Form::Schemes;
  } else if (form == L"trend") {
    which = Form::Trend;
  } else if (form == L"omission") {
    which = Form::Omission;
  } else if (form == L"plan_record") {
    which = Form::PlanRecord;
  } else {
    return 2;
  }
  HWND window = findForm(which);
  if (!window) return 1;
  const int id = std::wcstol(argv[3], nullptr, 10);
  HWND target = id < 0 ? window : GetDlgItem(window, kIdBase + id);
  if (!target) return 1;

  if (command == L"text") {
    write(textOf(target));
  } else if (command == L"checked") {
    DWORD_PTR state = 0;
    if (!SendMessageTimeoutW(target, BM_GETCHECK, 0, 0, SMTO_ABORTIFHUNG, 5000, &state)) return 1;
    write(state == BST_CHECKED ? L"1" : L"0");
  } else if (command == L"part") {
    return statusPart(target, static_cast<int>(std::wcstol(argv[4], nullptr, 10)));
  } else if (command == L"rect") {
    RECT rc;
    GetWindowRect(target, &rc);
    write(std::to_wstring(rc.left) + L" " + std::to_wstring(rc.top) + L" " + std::to_wstring(rc.right - rc.left) +
          L" " + std::to_wstring(rc.bottom - rc.top));
  } else if (command == L"until") {
    return until(target, argv[4], static_cast<int>(std::wcstol(argv[5], nullptr, 10)));
  } else if (command == L"place") {
    const auto place = static_cast<DWORD>(SendMessageW(target, kTrendPlaceMessage, 0, 0));
    std::wstring out = std::to_wstring(LOWORD(place)) + L" " + std::to_wstring(HIWORD(place));
    for (WPARAM what : {1, 2, 3}) out += L" " + std::to_wstring(SendMessageW(target, kTrendPlaceMessage, what, 0));
    write(out);
  } else if (command == L"rows") {
    write(std::to_wstring(SendMessageW(target, LVM_GETITEMCOUNT, 0, 0)));
  } else if (command == L"cells") {
    return cells(target, argc == 5 ? static_cast<int>(std::wcstol(argv[4], nullptr, 10)) : 0);
  } else if (command == L"view") {
    write(std::to_wstring(SendMessageW(target, LVM_GETTOPINDEX, 0, 0)) + L" " +
          std::to_wstring(SendMessageW(target, LVM_GETCOUNTPERPAGE, 0, 0)));
  } else if (command == L"fill") {
    if (argc != 6) return 2;
    return fill(target, static_cast<int>(std::wcstol(argv[4], nullptr, 10)),
                static_cast<int>(std::wcstol(argv[5], nullptr, 10)));
  } else if (command == L"enabled") {
    write(IsWindowEnabled(target) ? L"1" : L"0");
  } else if (command == L"selected") {
    write(std::to_wstring(static_cast<int>(
        SendMessageW(target, LVM_GETNEXTITEM, static_cast<WPARAM>(-1), MAKELPARAM(LVNI_SELECTED, 0)))));
  } else if (command == L"state") {
    std::wstring state = IsIconic(target) ? L"minimised" : L"shown";
    if (GetForegroundWindow() == target) state += L" front";
    write(state);
  } else if (command == L"minimise") {
    ShowWindowAsync(target, SW_MINIMIZE);
  } else if (command == L"lastline") {
    return lastLine(target);
  } else if (command == L"taskbar") {
    const auto ex = static_cast<DWORD>(GetWindowLongPtrW(target, GWL_EXSTYLE));
    // Wine's taskbar lists every window without an owner, a tool window too.
    const bool button = (ex & WS_EX_APPWINDOW) || !GetWindow(target, GW_OWNER);
    write(button ? L"button" : L"none");
  } else if (command == L"owner") {
    const HWND owner = GetWindow(target, GW_OWNER);
    write(owner && owner == findForm(Form::Main) ? L"main" : owner ? L"other" : L"none");
  } else {
    return 2;
  }
  return 0;
}
