// The form model: its events, their order across threads, radio groups,
// timers on the virtual clock and the draw list.
#include "ui/form_model.h"

#include <gtest/gtest.h>

#include <atomic>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "platform/fake/test_ui_thread.h"
#include "text/gbk.h"
#include "ui/forms.h"

namespace zr::ui {
namespace {

// Counts what reaches the UI thread.
class CountingUi : public UiThread {
 public:
  explicit CountingUi(UiThread& inner) : inner_(inner) {}
  void post(std::function<void()> task) override {
    ++posts;
    inner_.post(std::move(task));
  }
  bool onUiThread() const override { return inner_.onUiThread(); }
  void setTimer(const void* key, int periodMs, std::function<void()> tick) override {
    inner_.setTimer(key, periodMs, std::move(tick));
  }
  std::atomic<int> posts{0};

 private:
  UiThread& inner_;
};

struct Recorder : ModelObserver {
  void modelChanged(int ctl, Change what) override {
    std::lock_guard lock(mutex);
    seen.emplace_back(ctl, what);
  }
  int count(int ctl, Change what) {
    std::lock_guard lock(mutex);
    int n = 0;
    for (auto& [c, w] : seen) n += c == ctl && w == what;
    return n;
  }
  std::mutex mutex;
  std::vector<std::pair<int, Change>> seen;
};

class MainModel : public ::testing::Test {
 protected:
  MainModel() { model.setObserver(&observer); }
  ~MainModel() override { ui.shutdown(); }

  void idle() { ASSERT_TRUE(ui.runUntilIdle()); }

  fake::TestUiThread ui;
  CountingUi counting{ui};
  FormModel model{mainFormDef(), counting};
  Recorder observer;
};

TEST_F(MainModel, StartsWithTheDefaultsInGbk) {
  EXPECT_EQ(model.text(mf::标签_注数), GBK("注数："));
  EXPECT_EQ(model.text(mf::编辑框_自动开奖时间), "30");
  EXPECT_EQ(model.text(kForm), text::utf8ToGbk(mainFormDef().caption));
  EXPECT_EQ(model.status(0), GBK("温馨提示："));
  EXPECT_EQ(model.status(1), GBK("搜索提示："));
  EXPECT_EQ(model.status(2), GBK("方案：无"));
  EXPECT_EQ(model.status(3), GBK("彩种：重庆五星开"));
  EXPECT_EQ(model.status(4), "");
  EXPECT_TRUE(model.checked(mf::单选框_自动开奖));
  EXPECT_FALSE(model.checked(mf::单选框_手动开奖));
  EXPECT_TRUE(model.checked(mf::单选框_后三));
  EXPECT_TRUE(model.enabled(mf::按钮_手动更新));
  EXPECT_EQ(model.timerPeriod(mf::时钟_备用), 30000);
  EXPECT_EQ(model.timerPeriod(mf::时钟_自动开奖), 0);
  EXPECT_EQ(model.position().x, 50);
  EXPECT_FALSE(model.isOpen());
}

TEST_F(MainModel, EverySetTextFiresTextChangedEvenWhenEqual) {
  std::atomic<int> fired{0};
  model.on(mf::编辑框_结果, Event::TextChanged, [&] { fired++; });
  const auto before = model.revision();
  model.setText(mf::编辑框_结果, "");
  model.setText(mf::编辑框_结果, "");
  model.setText(mf::编辑框_结果, "1 2 ");
  idle();
  EXPECT_EQ(fired, 3);
  EXPECT_EQ(model.revision(), before + 3);
  EXPECT_EQ(observer.count(mf::编辑框_结果, Change::Text), 3);
}

TEST_F(MainModel, OnlyChangesWithAHandlerReachTheUiThread) {
  model.on(mf::编辑框_后三结果, Event::TextChanged, [] {});
  model.setText(mf::编辑框_后二结果, "x");
  model.setStatus(0, "status");
  model.appendRow(mf::列表_开奖);
  model.setCell(mf::列表_开奖, 0, 0, "001");
  model.setChecked(mf::选择框_自动反选, true);
  model.setEnabled(mf::按钮_手动更新, false);
  EXPECT_EQ(counting.posts, 0);
  model.setText(mf::编辑框_后三结果, "y");
  EXPECT_EQ(counting.posts, 1);
  idle();
}

TEST_F(MainModel, HandlersRunOnTheUiThreadOneAtATime) {
  std::atomic<int> inside{0}, overlaps{0}, offThread{0}, runs{0};
  auto handler = [&] {
    if (inside++ != 0) overlaps++;
    if (!ui.onUiThread()) offThread++;
    runs++;
    inside--;
  };
  model.on(mf::编辑框_后三结果, Event::TextChanged, handler);
  model.on(mf::编辑框_后二结果, Event::TextChanged, handler);
  std::thread a([&] {
    for (int i = 0; i < 200; ++i) model.setText(mf::编辑框_后三结果, "a");
  });
  std::thread b([&] {
    for (int i = 0; i < 200; ++i) model.setText(mf::编辑框_后二结果, "b");
  });
  a.join();
  b.join();
  idle();
  EXPECT_EQ(runs, 400);
  EXPECT_EQ(overlaps, 0);
  EXPECT_EQ(offThread, 0);
}

// Handlers run in the order of the changes: each thread's own order is kept,
// a change that happened before another one (across threads) has its handler
// run first, and changes made by handlers on the UI thread join the same order.
TEST_F(MainModel, HandlersRunInTheOrderOfTheChanges) {
  constexpr int kRounds = 150;
  std::mutex logMutex;
  std::vector<int> log;
  auto record = [&](int ctl) {
    return [&, ctl] {
      std::lock_guard lock(logMutex);
      log.push_back(ctl);
    };
  };
  for (int ctl :
       {mf::编辑框_后三结果, mf::编辑框_后二结果, mf::编辑框_结果, mf::编辑框_取开奖期, mf::编辑框_取开奖期_后二})
    model.on(ctl, Event::TextChanged, record(ctl));
  // The UI thread answers each change of 编辑框_结果 with two changes of its own.
  model.on(mf::编辑框_结果, Event::TextChanged, [&] {
    model.setText(mf::编辑框_取开奖期, "u");
    model.setText(mf::编辑框_取开奖期_后二, "u");
  });

  // Thread b answers each change of 编辑框_后三结果 as soon as it reads it from the
  // model, so its change comes after the one it saw.
  std::atomic<int> answered{-1};
  std::thread a([&] {
    for (int k = 0; k < kRounds; ++k) {
      while (answered.load() < k - 1) std::this_thread::yield();
      model.setText(mf::编辑框_后三结果, std::to_string(k));
      model.setText(mf::编辑框_结果, std::to_string(k));
    }
  });
  std::thread b([&] {
    for (int k = 0; k < kRounds; ++k) {
      while (model.text(mf::编辑框_后三结果) != std::to_string(k)) std::this_thread::yield();
      model.setText(mf::编辑框_后二结果, std::to_string(k));
      answered.store(k);
    }
  });
  a.join();
  b.join();
  idle();

  auto project = [&](std::initializer_list<int> ctls) {
    std::vector<int> out;
    for (int c : log) {
      for (int want : ctls) {
        if (c == want) out.push_back(c);
      }
    }
    return out;
  };
  std::vector<int> alternating, uiPairs;
  for (int k = 0; k < kRounds; ++k) {
    alternating.insert(alternating.end(), {mf::编辑框_后三结果, mf::编辑框_结果});
    uiPairs.insert(uiPairs.end(), {mf::编辑框_取开奖期, mf::编辑框_取开奖期_后二});
  }
  EXPECT_EQ(project({mf::编辑框_后三结果, mf::编辑框_结果}), alternating);
  EXPECT_EQ(project({mf::编辑框_取开奖期, mf::编辑框_取开奖期_后二}), uiPairs);

  // The k-th change of 编辑框_后二结果 came after the k-th change of 编辑框_后三结果, and
  // each UI pair after the change of 编辑框_结果 that caused it.
  int seen2 = 0, seen3 = 0, seenResult = 0, seenUi = 0;
  for (int c : log) {
    if (c == mf::编辑框_后三结果) ++seen2;
    if (c == mf::编辑框_后二结果) {
      EXPECT_LT(seen3++, seen2);
    }
    if (c == mf::编辑框_结果) ++seenResult;
    if (c == mf::编辑框_取开奖期) {
      EXPECT_LT(seenUi++, seenResult);
    }
  }
  EXPECT_EQ(seen3, kRounds);
}

TEST_F(MainModel, RadioButtonsOfOneGroupBoxExcludeEachOther) {
  model.setChecked(mf::单选框_后二, true);
  EXPECT_TRUE(model.checked(mf::单选框_后二));
  EXPECT_FALSE(model.checked(mf::单选框_后三));
  EXPECT_FALSE(model.checked(mf::单选框_拼接));
  EXPECT_TRUE(model.checked(mf::单选框_自动开奖));  // another group
  EXPECT_EQ(observer.count(mf::单选框_后三, Change::Checked), 1);

  model.setChecked(mf::单选框_后二, false);
  EXPECT_FALSE(model.checked(mf::单选框_后二));
  EXPECT_FALSE(model.checked(mf::单选框_后三));
}

TEST_F(MainModel, UserClicksChangeStateFirstThenFireClick) {
  std::mutex m;
  std::vector<std::pair<int, bool>> clicks;  // control and its state seen by the handler
  for (int ctl : {mf::单选框_手动开奖, mf::选择框_声音, mf::按钮_搜索, mf::菜单_新开奖复制, mf::菜单_关于}) {
    model.on(ctl, Event::Click, [&, ctl] {
      std::lock_guard lock(m);
      clicks.emplace_back(ctl, model.checked(ctl));
    });
  }
  // A checked radio stays checked; a check box and a Toggle menu item toggle
  // back; a plain menu item has no state.
  for (int ctl : {mf::单选框_手动开奖, mf::选择框_声音, mf::按钮_搜索, mf::菜单_新开奖复制, mf::菜单_关于,
                  mf::单选框_手动开奖, mf::选择框_声音, mf::菜单_新开奖复制, mf::菜单_关于}) {
    model.userClick(ctl);
    idle();
  }
  const std::vector<std::pair<int, bool>> expected = {
      {mf::单选框_手动开奖, true},  {mf::选择框_声音, false},    {mf::按钮_搜索, false},
      {mf::菜单_新开奖复制, false}, {mf::菜单_关于, false},      {mf::单选框_手动开奖, true},
      {mf::选择框_声音, true},      {mf::菜单_新开奖复制, true}, {mf::菜单_关于, false}};
  EXPECT_EQ(clicks, expected);
  EXPECT_FALSE(model.checked(mf::单选框_自动开奖));
  // The cleared sibling is told to the view; the clicked control is not.
  EXPECT_EQ(observer.count(mf::单选框_自动开奖, Change::Checked), 1);
  EXPECT_EQ(observer.count(mf::单选框_手动开奖, Change::Checked), 0);
  EXPECT_EQ(observer.count(mf::选择框_声音, Change::Checked), 0);
}

TEST_F(MainModel, SetCheckedFiresNoClick) {
  std::atomic<int> clicks{0};
  model.on(mf::单选框_手动开奖, Event::Click, [&] { clicks++; });
  model.setChecked(mf::单选框_手动开奖, true);
  idle();
  EXPECT_EQ(clicks, 0);
  EXPECT_EQ(observer.count(mf::单选框_手动开奖, Change::Checked), 1);
}

TEST_F(MainModel, TypedTextFiresTextChangedWithoutEcho) {
  std::atomic<int> fired{0};
  model.on(mf::编辑框_计划区, Event::TextChanged, [&] { fired++; });
  const auto before = model.revision();
  model.userSetText(mf::编辑框_计划区, "typed");
  idle();
  EXPECT_EQ(model.text(mf::编辑框_计划区), "typed");
  EXPECT_EQ(fired, 1);
  EXPECT_GT(model.revision(), before);
  EXPECT_EQ(observer.count(mf::编辑框_计划区, Change::Text), 0);
}

// Typing merged with what a worker wrote since the box last showed the model.
TEST(FormModelMerge, KeepsTheWorkersAndTheUsersChanges) {
  const std::string k8141 = "\x81\x41", k8142 = "\x81\x42";
  struct Case {
    const char* what;
    std::string base, edited, current, want;
  } cases[] = {
      {"no worker change", "L1\r\n", "L1\r\nk", "L1\r\n", "L1\r\nk"},
      {"no user change", "L1\r\n", "L1\r\n", "L1\r\nL2\r\n", "L1\r\nL2\r\n"},
      {"typed at the end while a line was appended", "L1\r\n", "L1\r\nk", "L1\r\nL2\r\n", "L1\r\nL2\r\nk"},
      {"typed the appended line itself", "L1\r\n", "L1\r\nL2\r\n", "L1\r\nL2\r\n", "L1\r\nL2\r\nL2\r\n"},
      {"typed in the middle", "L1\r\nL2\r\n", "L1x\r\nL2\r\n", "L1\r\nL2\r\nL3\r\n", "L1x\r\nL2\r\nL3\r\n"},
      {"deleted at the end", "L1\r\nab", "L1\r\na", "L1\r\nabL2\r\n", "L1\r\naL2\r\n"},
      {"deleted the last line", "L1\r\nL2\r\n", "L1\r\n", "L1\r\nL2\r\nL3\r\n", "L1\r\nL3\r\n"},
      {"select-all delete", "L1\r\nL2\r\n", "", "L1\r\nL2\r\nL3\r\n", "L3\r\n"},
      {"select-all paste", "L1\r\n", "new\r\n", "L1\r\nL2\r\n", "new\r\nL2\r\n"},
      {"typed at the end while a line was put first", "b", "bk", "a\r\nb", "a\r\nbk"},
      // Overlapping changes: the worker's text stays.
      {"typed into a text the worker replaced", "123 456 ", "123 4x56 ", "789 ", "789 "},
      {"both replaced one stretch", "abc", "aXc", "aYc", "aYc"},
      {"deleted what the worker changed", "L1\r\nL2\r\n", "L1\r\n", "L1\r\nL9\r\n", "L1\r\nL9\r\n"},
      // Two-byte characters that share their first byte (中 D6 D0, 重 D6 D8)
      // are changed whole: a byte-wise prefix would end inside them.
      {"each deleted another character", GBK("重中"), GBK("重"), GBK("中"), ""},
      {"deleted a character the worker put text before", GBK("重"), "", GBK("中重"), GBK("中")},
      {"typed where the worker put a character", GBK("中"), "x" + GBK("中"), GBK("重中"), GBK("重") + "x" + GBK("中")},
      // A trail byte may be an ASCII letter: 81 42 and 81 41 are characters.
      {"each deleted another character, trail bytes letters", k8142 + k8141 + "A", k8142 + "A", k8141 + "A", "A"},
  };
  for (const Case& c : cases) EXPECT_EQ(mergeEdit(c.base, c.edited, c.current), c.want) << c.what;
}

using FormModelTyping = MainModel;

TEST_F(FormModelTyping, KeepsWhatAWorkerWroteAndShowsTheMerge) {
  std::atomic<int> fired{0};
  const int box = mf::编辑框_计划区;
  model.on(box, Event::TextChanged, [&] { fired++; });
  model.setText(box, "L1\r\n");
  const int echoes = observer.count(box, Change::Text);

  // Nothing changed since the box showed the text: the box's text, no echo.
  model.userEditText(box, "L1\r\n", "L1\r\nk");
  EXPECT_EQ(model.text(box), "L1\r\nk");
  EXPECT_EQ(observer.count(box, Change::Text), echoes);

  // A worker appends before the box shows it; the next key keeps both.
  model.editText(box, [](const std::string& t) { return std::optional<std::string>(t + "L2\r\n"); });
  model.userEditText(box, "L1\r\nk", "L1\r\nkj");
  EXPECT_EQ(model.text(box), "L1\r\nkL2\r\nj");
  EXPECT_EQ(observer.count(box, Change::Text), echoes + 2);  // the worker's change and the merge

  idle();
  EXPECT_EQ(fired, 4);
}

TEST_F(MainModel, FormLife) {
  std::vector<std::string> events;
  std::mutex m;
  auto log = [&](const char* what) {
    return [&, what] {
      std::lock_guard lock(m);
      events.push_back(what);
      EXPECT_TRUE(ui.onUiThread());
    };
  };
  model.on(kForm, Event::Created, log("created"));
  model.on(kForm, Event::Destroying, log("destroying"));
  model.open();
  model.open();
  EXPECT_TRUE(model.isOpen());
  model.move(1664, 880);
  EXPECT_EQ(model.position().x, 1664);
  EXPECT_EQ(model.position().y, 880);
  model.close();
  model.close();
  EXPECT_FALSE(model.isOpen());
  idle();
  EXPECT_EQ(events, (std::vector<std::string>{"created", "destroying"}));
  EXPECT_EQ(observer.count(kForm, Change::Opened), 1);
  EXPECT_EQ(observer.count(kForm, Change::Moved), 1);
  EXPECT_EQ(observer.count(kForm, Change::Closed), 1);
}

TEST_F(MainModel, DrawListRowsAndCells) {
  const int list = mf::列表_开奖;
  EXPECT_EQ(model.rowCount(list), 0);
  EXPECT_EQ(model.visibleRow(list), -1);
  EXPECT_EQ(model.appendRow(list), 0);
  EXPECT_EQ(model.appendRow(list), 1);
  model.setCell(list, 1, 0, "20140313-001");
  model.setCell(list, 1, 1, "345");
  model.setCell(list, 1, 3, "beyond the columns");
  model.setCell(list, 2, 0, "beyond the rows");
  model.setCell(list, -1, 0, "negative");
  EXPECT_EQ(model.rowCount(list), 2);
  EXPECT_EQ(model.cell(list, 1, 0), "20140313-001");
  EXPECT_EQ(model.cell(list, 1, 1), "345");
  EXPECT_EQ(model.cell(list, 0, 0), "");
  struct Out {
    int row, col;
  };
  for (Out o : {Out{1, 3}, Out{2, 0}, Out{-1, 0}, Out{0, -1}}) EXPECT_EQ(model.cell(list, o.row, o.col), "");
  EXPECT_EQ(model.rows(list), (std::vector<std::vector<std::string>>{{"", "", ""}, {"20140313-001", "345", ""}}));

  model.ensureVisible(list, 1);
  EXPECT_EQ(model.visibleRow(list), 1);
  model.ensureVisible(list, 5);
  EXPECT_EQ(model.visibleRow(list), 1);
  model.deleteAllRows(list);
  EXPECT_EQ(model.rowCount(list), 0);
  EXPECT_EQ(model.visibleRow(list), -1);
  EXPECT_EQ(model.cell(list, 1, 0), "");
  EXPECT_EQ(model.rowCount(mf::编辑框_后三结果), 0);
  EXPECT_EQ(observer.count(list, Change::Rows), 3);
  EXPECT_EQ(observer.count(list, Change::Cell), 2);
}

// Replacing every row at once: each row cut or padded to the list's three
// columns, one change for the view however many rows come, and the
// selection and the row in view gone as when the list is emptied.
TEST_F(MainModel, SetRowsReplacesEveryRowInOneChange) {
  using Rows = std::vector<std::vector<std::string>>;
  const int list = mf::列表_开奖;
  std::atomic<int> fired{0};
  model.on(list, Event::SelectionChanged, [&] { fired++; });
  Rows year;
  for (int i = 0; i < 43920; ++i) year.push_back({std::to_string(i % 120 + 1), std::to_string(i % 1000), "12-13"});

  const struct {
    const char* name;
    Rows given, held;
    int selected;  // the row selected before, -1 none
  } cases[] = {
      {"rows cut and padded to the columns",
       {{"001", "345"}, {"002"}, {"003", "678", "03-13", "beyond the columns"}, {}},
       {{"001", "345", ""}, {"002", "", ""}, {"003", "678", "03-13"}, {"", "", ""}},
       -1},
      {"a selected row goes with its rows", {{"004", "111", "03-13"}}, {{"004", "111", "03-13"}}, 1},
      {"a year of draws", year, year, -1},
      {"none: the list empties", {}, {}, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    model.setRows(list, {{"old", "1"}, {"old", "2"}});
    model.ensureVisible(list, 1);
    model.selectRow(list, c.selected);
    idle();
    const int rowsBefore = observer.count(list, Change::Rows);
    const int selectionBefore = observer.count(list, Change::Selection);
    const int firedBefore = fired;

    model.setRows(list, c.given);
    idle();
    EXPECT_EQ(model.rows(list), c.held);
    EXPECT_EQ(model.rowCount(list), static_cast<int>(c.held.size()));
    EXPECT_EQ(model.visibleRow(list), -1);
    EXPECT_EQ(model.selectedRow(list), -1);
    EXPECT_EQ(observer.count(list, Change::Rows), rowsBefore + 1);
    const int deselected = c.selected >= 0 ? 1 : 0;
    EXPECT_EQ(observer.count(list, Change::Selection), selectionBefore + deselected);
    EXPECT_EQ(fired, firedBefore + deselected);
  }

  // Only a list has rows.
  model.setRows(mf::编辑框_后三结果, {{"x", "y"}});
  EXPECT_EQ(model.rowCount(mf::编辑框_后三结果), 0);
  EXPECT_EQ(observer.count(mf::编辑框_后三结果, Change::Rows), 0);
}

// The selected row: set by the program (shown by the view) and by the user
// (no echo); both fire SelectionChanged, a row out of range selects none, and
// emptying the list clears it.
TEST_F(MainModel, ListSelection) {
  const int list = mf::列表_开奖;
  std::atomic<int> fired{0};
  model.on(list, Event::SelectionChanged, [&] { fired++; });
  for (int i = 0; i < 3; ++i) model.appendRow(list);
  EXPECT_EQ(model.selectedRow(list), -1);

  struct Step {
    bool byUser;
    int row, selected;
  };
  const Step steps[] = {{false, 1, 1},  {false, 1, 1}, {true, 2, 2}, {true, -1, -1},
                        {false, 3, -1}, {true, 7, -1}, {false, 0, 0}};
  int shown = 0, events = 0;
  for (const Step& step : steps) {
    step.byUser ? model.userSelectRow(list, step.row) : model.selectRow(list, step.row);
    EXPECT_EQ(model.selectedRow(list), step.selected) << step.row;
    shown += step.byUser ? 0 : 1;
    ++events;
  }
  idle();
  EXPECT_EQ(fired, events);
  EXPECT_EQ(observer.count(list, Change::Selection), shown);

  // Emptying the list deselects; with nothing selected it fires nothing.
  model.deleteAllRows(list);
  model.deleteAllRows(list);
  idle();
  EXPECT_EQ(model.selectedRow(list), -1);
  EXPECT_EQ(fired, events + 1);
  EXPECT_EQ(observer.count(list, Change::Selection), shown + 1);

  // Only a list has a selection.
  model.selectRow(mf::编辑框_后三结果, 0);
  model.userSelectRow(mf::编辑框_后三结果, 0);
  EXPECT_EQ(model.selectedRow(mf::编辑框_后三结果), -1);
  EXPECT_EQ(observer.count(mf::编辑框_后三结果, Change::Selection), 0);
}

TEST_F(MainModel, StatusPartsTellTheObserverTheirIndex) {
  model.setStatus(1, GBK("搜索提示：[全部任务搜索完毕!]"));
  model.setStatus(5, "ignored");
  EXPECT_EQ(model.status(1), GBK("搜索提示：[全部任务搜索完毕!]"));
  EXPECT_EQ(observer.count(1, Change::Status), 1);
  EXPECT_EQ(observer.count(5, Change::Status), 0);
}

TEST_F(MainModel, ModelIsSafeUnderConcurrentWritersAndReaders) {
  std::atomic<bool> stop{false};
  std::thread reader([&] {
    while (!stop) {
      (void)model.status(0);
      (void)model.text(mf::编辑框_结果);
      (void)model.cell(mf::列表_开奖, 0, 0);
    }
  });
  std::vector<std::thread> writers;
  for (int t = 0; t < 3; ++t) {
    writers.emplace_back([&, t] {
      for (int i = 0; i < 2000; ++i) {
        model.setStatus(t % 2, std::to_string(i));
        model.setText(mf::编辑框_结果, std::to_string(i));
        if (i % 100 == 0) model.setCell(mf::列表_开奖, model.appendRow(mf::列表_开奖), 0, "x");
      }
    });
  }
  for (auto& w : writers) w.join();
  stop = true;
  reader.join();
  EXPECT_EQ(model.rowCount(mf::列表_开奖), 60);
  EXPECT_EQ(model.text(mf::编辑框_结果).empty(), false);
}

TEST_F(MainModel, ChangesMadeTogetherAreReadAllOrNone) {
  // A writer sets two boxes to the same number, together; a reader on
  // another thread must never see them differ. The reader that reads the
  // boxes one by one would, and a change made together on the reader's own
  // thread, nested or not, must not wait for itself.
  std::atomic<bool> stop{false};
  std::atomic<int> mixed{0}, reads{0};
  std::thread reader([&] {
    while (!stop) {
      std::string left, right;
      model.readTogether([&] {
        left = model.text(mf::编辑框_注数_左);
        right = model.text(mf::编辑框_注数_右);
      });
      mixed += left != right;
      ++reads;
    }
  });
  for (int i = 0; i < 3000 || reads < 100; ++i) {
    model.changeTogether([&] {
      model.setText(mf::编辑框_注数_左, std::to_string(i));
      model.changeTogether([&] { model.readTogether([&] { (void)model.text(mf::编辑框_注数_左); }); });
      model.setText(mf::编辑框_注数_右, std::to_string(i));
    });
  }
  stop = true;
  reader.join();
  EXPECT_EQ(mixed, 0);
}

// Timers on the virtual clock.
class NotifyTimers : public ::testing::Test {
 protected:
  NotifyTimers() {
    for (int t : {nf::时钟_滑入, nf::时钟_倒计时}) {
      model.on(t, Event::TimerTick, [this, t] {
        std::lock_guard lock(mutex);
        ticks.emplace_back(ui.now(), t);
        if (!ui.onUiThread()) offThread = true;
      });
    }
  }
  ~NotifyTimers() override { ui.shutdown(); }

  int ticksOf(int timer) {
    std::lock_guard lock(mutex);
    int n = 0;
    for (auto& [at, t] : ticks) n += t == timer;
    return n;
  }

  fake::TestUiThread ui;
  FormModel model{notifyFormDef(), ui};
  std::mutex mutex;
  std::vector<std::pair<std::int64_t, int>> ticks;
  bool offThread = false;
};

TEST_F(NotifyTimers, TimersRunFromOpeningInTimeOrder) {
  ASSERT_TRUE(ui.advance(500));
  EXPECT_EQ(ticksOf(nf::时钟_滑入), 0) << "a closed form's timers do not run";
  model.open();
  ASSERT_TRUE(ui.advance(1000));
  EXPECT_EQ(ticksOf(nf::时钟_滑入), 20);
  EXPECT_EQ(ticksOf(nf::时钟_倒计时), 1);
  EXPECT_FALSE(offThread);
  std::lock_guard lock(mutex);
  for (std::size_t i = 1; i < ticks.size(); ++i) EXPECT_LE(ticks[i - 1].first, ticks[i].first);
  // Both fall due at 1500: the one armed first ticks first.
  ASSERT_GE(ticks.size(), 2u);
  EXPECT_EQ(ticks[ticks.size() - 2], (std::pair<std::int64_t, int>{1500, nf::时钟_滑入}));
  EXPECT_EQ(ticks.back(), (std::pair<std::int64_t, int>{1500, nf::时钟_倒计时}));
}

TEST_F(NotifyTimers, PeriodZeroStopsAndANewPeriodRestarts) {
  model.open();
  ASSERT_TRUE(ui.advance(100));
  model.setTimerPeriod(nf::时钟_滑入, 0);
  EXPECT_EQ(model.timerPeriod(nf::时钟_滑入), 0);
  ASSERT_TRUE(ui.advance(400));
  EXPECT_EQ(ticksOf(nf::时钟_滑入), 2);
  model.setTimerPeriod(nf::时钟_滑入, 200);
  ASSERT_TRUE(ui.advance(400));
  EXPECT_EQ(ticksOf(nf::时钟_滑入), 4);
}

// A tick handler may stop its own timer, as the slide-in does.
TEST_F(NotifyTimers, TickHandlerStopsItsTimer) {
  int steps = 0;
  model.on(nf::时钟_滑入, Event::TimerTick, [&] {
    if (++steps == 10) model.setTimerPeriod(nf::时钟_滑入, 0);
  });
  model.open();
  ASSERT_TRUE(ui.advance(2000));
  EXPECT_EQ(steps, 10);
}

TEST_F(NotifyTimers, CloseStopsEveryTimer) {
  model.open();
  ASSERT_TRUE(ui.advance(1000));
  model.close();
  EXPECT_EQ(ui.armedTimers(), 0);
  ASSERT_TRUE(ui.advance(5000));
  EXPECT_EQ(ticksOf(nf::时钟_滑入), 20);
  EXPECT_EQ(ticksOf(nf::时钟_倒计时), 1);
}

TEST(FormModelTimers, DestroyedModelLeavesNoTimer) {
  fake::TestUiThread ui;
  {
    FormModel model(notifyFormDef(), ui);
    model.open();
    EXPECT_EQ(ui.armedTimers(), 2);
  }
  EXPECT_EQ(ui.armedTimers(), 0);
  EXPECT_TRUE(ui.advance(1000));
}

}  // namespace
}  // namespace zr::ui
