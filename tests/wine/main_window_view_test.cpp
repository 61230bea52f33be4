// The main window's view under Wine, with the creation steps, the skin and
// the plan file's handler of the real program: the window appears only once
// the creation steps have run, a key typed before the view has shown a
// worker's change keeps that change, and a worker's change leaves the
// user's caret, selection and scroll position where they were.
#include <windows.h>

#include <gtest/gtest.h>

#include <atomic>
#include <optional>
#include <string>
#include <thread>
#include <utility>

#include "draws/draw_list.h"
#include "plan/plan_file.h"
#include "platform/fake/memory_file_system.h"
#include "platform/fake/recorders.h"
#include "platform/win32/dpi.h"
#include "platform/win32/message_loop.h"
#include "platform/win32/services.h"
#include "platform/win32/skin_paint.h"
#include "platform/win32/view_form.h"
#include "platform/win32/wide.h"
#include "platform/win32/window_system.h"
#include "resources/resources.h"
#include "search/counters.h"
#include "shell/app.h"
#include "shell/skin.h"
#include "text/dates.h"
#include "text/gbk.h"
#include "web/fake_transport.h"
#include "wine/message_pump.h"

namespace zr::platform::win32 {
namespace {

using wine_test::pumpUntil;

const bool kAware = (dpi::enableAwareness(), true);

// What the window showed at the moment it was shown.
struct FirstSight {
  std::wstring date, plan;
  bool skinned = false;
};

class MainWindowView : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(kAware);
    files.put(planPath(), kPlanFile);
    shell::processSkinEngine().setPainter(&skin::painter());
    app.hooks.attachSkin = [] { shell::processSkinEngine().attach(res::skinData()); };
    app.hooks.detachSkin = [] { shell::processSkinEngine().detach(); };
    app.hooks.planText = [this] { return planFile.load(); };
    app.hooks.beforeExit = [this] { planFile.flush(); };
    draws::installDayRange(clock, app.main(), drawList);
    shell::installShell(app);
    search::installCounters(app.main(), app.svc.clipboard, result);
    planFile.install();
    current = this;
    hook = SetWindowsHookExW(WH_CALLWNDPROC, watchShow, nullptr, GetCurrentThreadId());
    form = windows.showMain(app.mainForm, [this] { destroyed = true; });
    ASSERT_NE(form, nullptr);
    app.main().open();
    ASSERT_TRUE(pumpUntil([&] { return IsWindowVisible(form) && shown(mf::编辑框_计划区) == plan(); }));
  }

  void TearDown() override {
    if (hook) UnhookWindowsHookEx(hook);
    current = nullptr;
    if (form && IsWindow(form)) {
      PostMessageW(form, WM_CLOSE, 0, 0);
      EXPECT_TRUE(pumpUntil([&] { return destroyed.load(); }));
    }
  }

  static const std::string& planPath() { return GBK("D:\\计划区.txt"); }
  HWND control(int ctl) const { return FormView::controlWindow(form, ctl); }
  std::wstring shown(int ctl) const { return windowText(control(ctl)); }
  std::wstring plan() { return text::gbkToWide(app.main().text(mf::编辑框_计划区)); }

  // Whether the window's labels take the skin's colours.
  bool skinned() {
    const auto skin = res::skinData();
    const shell::Palette palette = *shell::parseSkin(skin);
    const shell::Rgb want = palette[shell::SkinRole::WindowBackground];
    HDC dc = CreateCompatibleDC(nullptr);
    auto brush = reinterpret_cast<HBRUSH>(SendMessageW(form, WM_CTLCOLORSTATIC, reinterpret_cast<WPARAM>(dc),
                                                       reinterpret_cast<LPARAM>(control(mf::标签_期号))));
    DeleteDC(dc);
    LOGBRUSH lb{};
    return brush && GetObjectW(brush, sizeof(lb), &lb) && lb.lbColor == RGB(want.r, want.g, want.b);
  }

  // Notes what the main window shows as it is about to appear (before
  // showMain has returned, too).
  static LRESULT CALLBACK watchShow(int code, WPARAM wp, LPARAM lp) {
    const auto* call = reinterpret_cast<const CWPSTRUCT*>(lp);
    MainWindowView* self = current;
    if (code == HC_ACTION && self && !self->firstSight && call->message == WM_SHOWWINDOW && call->wParam &&
        isMainWindow(call->hwnd)) {
      HWND saved = std::exchange(self->form, call->hwnd);
      self->firstSight = FirstSight{self->shown(mf::编辑框_日期_右), self->shown(mf::编辑框_计划区), self->skinned()};
      self->form = saved ? saved : call->hwnd;
    }
    return CallNextHookEx(nullptr, code, wp, lp);
  }
  static bool isMainWindow(HWND hwnd) {
    wchar_t cls[32] = {};
    GetClassNameW(hwnd, cls, 32);
    return std::wstring(cls) == L"zrtk.Form" && windowText(hwnd).find(L"内置独特随机种子算法") != std::wstring::npos;
  }

  // A worker's change, made on a thread of its own.
  void onWorker(const std::function<void()>& change) { std::thread(change).join(); }
  void appendFromWorker(const std::string& line) {
    onWorker([&] {
      app.main().editText(mf::编辑框_计划区,
                          [&](const std::string& t) { return std::optional<std::string>(t + line); });
    });
  }
  bool shownAsModel() {
    return pumpUntil([&] { return shown(mf::编辑框_计划区) == plan(); });
  }
  std::pair<DWORD, DWORD> selection(HWND edit) {
    DWORD start = 0, end = 0;
    SendMessageW(edit, EM_GETSEL, reinterpret_cast<WPARAM>(&start), reinterpret_cast<LPARAM>(&end));
    return {start, end};
  }
  LRESULT firstVisibleLine(HWND edit) { return SendMessageW(edit, EM_GETFIRSTVISIBLELINE, 0, 0); }

  static inline const std::string kPlanFile = GBK("001期:Pellor|800注|开123 中 底/\r\n");
  static inline MainWindowView* current = nullptr;

  Win32UiThread ui;  // this thread runs the loop
  Win32Clock clock;
  fake::MemoryFileSystem files;
  fake::FakeClipboard clipboard;
  fake::FakeSound sound;
  fake::FakeDialogs dialogs;
  Win32WindowSystem windows{ui};
  fake::FakeProcess process;
  web::FakeTransport http;
  Services services{clock, ui, files, clipboard, sound, dialogs, windows, process, http};
  shell::App app{services};
  plan::PlanFile planFile{services, app.main()};
  search::CurrentResult result;
  draws::DrawList drawList;  // the date range the boxes show
  HWND form = nullptr;
  HHOOK hook = nullptr;
  std::atomic<bool> destroyed{false};
  std::optional<FirstSight> firstSight;
};

TEST_F(MainWindowView, AppearsOnlyOnceItsCreationStepsHaveRun) {
  ASSERT_TRUE(firstSight.has_value());
  EXPECT_EQ(firstSight->date, text::gbkToWide(text::normaliseDate(text::todayText(clock.today()))));
  EXPECT_EQ(firstSight->plan, text::gbkToWide(kPlanFile));
  EXPECT_TRUE(firstSight->skinned);
}

TEST_F(MainWindowView, AKeyTypedBeforeTheViewShowedAWorkersLineKeepsTheLine) {
  HWND area = control(mf::编辑框_计划区);
  SetFocus(area);
  const auto end = static_cast<WPARAM>(plan().size());
  SendMessageW(area, EM_SETSEL, end, end);

  // The worker's line is in the model, not yet on the screen, when keys come.
  const std::string line = GBK("002期:Pellor|800注|开456 挂 底/\r\n");
  appendFromWorker(line);
  SendMessageW(area, WM_CHAR, 'k', 1);
  EXPECT_EQ(app.main().text(mf::编辑框_计划区), kPlanFile + line + "k");
  ASSERT_TRUE(shownAsModel());
  SendMessageW(area, WM_CHAR, 'j', 1);
  EXPECT_EQ(app.main().text(mf::编辑框_计划区), kPlanFile + line + "kj");
  ASSERT_TRUE(shownAsModel());
  // The plan file follows the area.
  EXPECT_TRUE(pumpUntil([&] { return files.get(planPath()) == app.main().text(mf::编辑框_计划区); }));
}

TEST_F(MainWindowView, AWorkersChangeKeepsTheCaretSelectionAndScroll) {
  HWND area = control(mf::编辑框_计划区);
  std::string many;
  for (int i = 1; i <= 60; ++i) many += "L" + std::to_string(i) + "\r\n";
  app.main().setText(mf::编辑框_计划区, many);
  ASSERT_TRUE(shownAsModel());

  // Without the focus: the selection and the first visible line stay with
  // the text around them.
  SetFocus(control(mf::编辑框_外号));
  const DWORD lineStart = static_cast<DWORD>(SendMessageW(area, EM_LINEINDEX, 30, 0));
  SendMessageW(area, EM_SETSEL, lineStart, lineStart + 2);
  SendMessageW(area, EM_LINESCROLL, 0, 20 - firstVisibleLine(area));
  ASSERT_EQ(firstVisibleLine(area), 20);
  struct Case {
    const char* what;
    std::string insert;
    bool atStart;
    DWORD shift;
    LRESULT firstLine;
  } cases[] = {
      {"a line appended", "L61\r\n", false, 0, 20},
      {"a line put first", "L0\r\n", true, 4, 21},
  };
  for (const Case& c : cases) {
    const auto [start, end] = selection(area);
    onWorker([&] {
      app.main().editText(mf::编辑框_计划区, [&](const std::string& t) {
        return std::optional<std::string>(c.atStart ? c.insert + t : t + c.insert);
      });
    });
    ASSERT_TRUE(shownAsModel()) << c.what;
    EXPECT_EQ(selection(area), std::make_pair(start + c.shift, end + c.shift)) << c.what;
    EXPECT_EQ(firstVisibleLine(area), c.firstLine) << c.what;
  }

  // With the focus and the caret at the end: the caret goes behind the
  // appended line and stays in sight.
  SetFocus(area);
  auto end = static_cast<WPARAM>(plan().size());
  SendMessageW(area, EM_SETSEL, end, end);
  SendMessageW(area, EM_SCROLLCARET, 0, 0);
  for (int i = 62; i <= 70; ++i) appendFromWorker("L" + std::to_string(i) + "\r\n");
  ASSERT_TRUE(shownAsModel());
  end = static_cast<WPARAM>(plan().size());
  EXPECT_EQ(selection(area), std::make_pair(static_cast<DWORD>(end), static_cast<DWORD>(end)));
  POINT caret{};
  ASSERT_TRUE(GetCaretPos(&caret));
  RECT client;
  GetClientRect(area, &client);
  EXPECT_TRUE(PtInRect(&client, caret)) << caret.x << "," << caret.y;
}

TEST_F(MainWindowView, ABoxAWorkerFillsShowsItsBeginning) {
  std::string numbers;
  for (int n = 0; n < 1000; ++n) numbers += std::to_string(100 + n % 900) + " ";
  onWorker([&] { app.main().setText(mf::编辑框_结果, numbers); });
  ASSERT_TRUE(pumpUntil([&] { return shown(mf::编辑框_结果) == text::gbkToWide(numbers); }));
  EXPECT_EQ(firstVisibleLine(control(mf::编辑框_结果)), 0);
}

}  // namespace
}  // namespace zr::platform::win32
