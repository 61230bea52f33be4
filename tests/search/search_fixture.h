#pragma once
// The whole program without a desktop, with the search installed, a draw list
// and a record of what the search writes, in order.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "search/mode.h"
#include "search/run_search.h"
#include "search/search.h"
#include "support/headless.h"
#include "support/wait.h"
#include "text/gbk.h"

namespace zr::search {

// Records every status message and every text written to the result boxes
// and the search button, on the thread that writes them.
class WriteRecord : public ui::ModelObserver {
 public:
  explicit WriteRecord(ui::FormModel& form) : form_(form) {}

  struct Write {
    int ctl;  // a control, or -1 - part for a status part
    std::string text;
  };

  void modelChanged(int ctl, ui::Change what) override {
    int key;
    if (what == ui::Change::Status) {
      key = -1 - ctl;
    } else if (what == ui::Change::Text && (ctl == mf::编辑框_结果 || ctl == mf::编辑框_后三结果 ||
                                            ctl == mf::编辑框_后二结果 || ctl == mf::按钮_搜索)) {
      key = ctl;
    } else {
      return;
    }
    std::string text = what == ui::Change::Status ? form_.status(ctl) : form_.text(ctl);
    std::lock_guard lock(mutex_);
    writes_.push_back({key, std::move(text)});
  }

  std::vector<Write> writes() const {
    std::lock_guard lock(mutex_);
    return writes_;
  }
  // The texts written to one control (or status part: -1 - part), in order.
  std::vector<std::string> of(int key) const {
    std::vector<std::string> texts;
    for (const Write& w : writes())
      if (w.ctl == key) texts.push_back(w.text);
    return texts;
  }
  void clear() {
    std::lock_guard lock(mutex_);
    writes_.clear();
  }
  bool any(int key) const {
    std::lock_guard lock(mutex_);
    return std::any_of(writes_.begin(), writes_.end(), [key](const Write& w) { return w.ctl == key; });
  }

 private:
  ui::FormModel& form_;
  mutable std::mutex mutex_;
  std::vector<Write> writes_;
};

inline constexpr int kNoticeKey = -1, kSearchKey = -2;

class SearchFixture : public ::testing::Test {
 protected:
  // threads: how many threads each search makes attempts on. With one, the
  // attempts follow the literal procedure seed by seed.
  explicit SearchFixture(int threads = 1) : searches{h.services, h.main(), draws, h.app.workers, threads} {
    searches.install();
    h.main().setObserver(&record);
  }
  ~SearchFixture() override {
    searches.stopAll();
    h.runUntilIdle();
    h.main().setObserver(nullptr);
    h.stop();
  }

  ui::FormModel& form() { return h.main(); }

  // The draws' texts in time order, the newest last, in the feed and, as
  // the draw list would show them, in the list.
  static void fillDraws(ui::FormModel& form, DrawTexts& draws, const std::vector<std::string>& numbers) {
    draws.set(numbers);
    form.deleteAllRows(mf::列表_开奖);
    for (std::size_t i = 0; i < numbers.size(); ++i) {
      const int row = form.appendRow(mf::列表_开奖);
      form.setCell(mf::列表_开奖, row, 0, std::to_string(i + 1));
      form.setCell(mf::列表_开奖, row, 1, numbers[i]);
    }
  }
  static const std::vector<std::string>& tenDraws() {
    static const std::vector<std::string> draws = {"042", "517", "930", "268", "804",
                                                   "113", "679", "355", "721", "086"};
    return draws;
  }
  void setDraws(const std::vector<std::string>& numbers) { fillDraws(form(), draws, numbers); }
  void setTenDraws() { setDraws(tenDraws()); }

  void clearLimits(Mode mode) {
    for (const CheckGroupBoxes& g : settingsOf(mode).groups) {
      for (BoxPair p : {g.hits, g.misses}) {
        form().setText(p.left, "");
        form().setText(p.right, "");
      }
    }
  }
  void setPair(BoxPair pair, std::string left, std::string right) {
    form().setText(pair.left, std::move(left));
    form().setText(pair.right, std::move(right));
  }
  // Limits that a set could meet, so that the search is not refused, but
  // that no search will meet before it is stopped or edited: every draw of
  // the window (ten distinct ones) a hit of a set of ten numbers, about one
  // set in 10^13 of the two-digit universe and 10^23 of the three-digit one.
  // The newest draw a hit, which one set in a hundred meets.
  void setImpossible(Mode mode) {
    clearLimits(mode);
    const ModeSettings& s = settingsOf(mode);
    setPair(s.groups[0].hits, "10", "10");
    setPair(s.groups[1].misses, "0", "0");
    setPair(s.sizeBoxes, "10", "10");
  }

  void click(int ctl) { form().userClick(ctl); }
  // Clicks 按钮_搜索 and waits until the search has ended.
  void searchToEnd() {
    click(mf::按钮_搜索);
    h.runUntilIdle();
  }

  // Waits for a condition that a running worker brings about.
  bool waitFor(const std::function<bool()>& condition, int timeoutMs = 10000) {
    return testing::waitFor(condition, timeoutMs);
  }
  long long attempts(Mode mode) { return searches.latest().attempts(mode); }
  std::vector<std::string> found(Mode mode) { return searches.latest().sets(mode); }
  bool makingAttempts(Mode mode) { return attempts(mode) > 2 && form().text(mf::按钮_搜索) == GBK("停止搜索"); }
  // Waits until a search of the mode is making attempts.
  bool waitRunning(Mode mode) {
    return waitFor([&] { return makingAttempts(mode); });
  }

  // Clicks 按钮_搜索 and waits until the search it starts is making attempts
  // (the counter then is the new search's).
  bool startRunning(Mode mode) {
    record.clear();
    click(mf::按钮_搜索);
    return waitFor([&] { return record.any(kNoticeKey) && makingAttempts(mode); });
  }

  testing::Headless h{{{2014, 3, 13}, 5000}};
  DrawTexts draws;
  Searches searches;
  WriteRecord record{h.main()};
};

}  // namespace zr::search
