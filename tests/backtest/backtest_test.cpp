// The backtest's core over a fixed draw list: the same seed gives the same
// record, each period's trial is the search a player would have run on the
// list as it stood, a stop keeps what was done, and what it refuses.
#include "backtest/backtest.h"

#include <gtest/gtest.h>

#include <atomic>
#include <string>

#include "conditions/settings.h"
#include "platform/fake/fake_clock.h"
#include "platform/fake/test_ui_thread.h"
#include "search/counters.h"
#include "search/main_form.h"
#include "search/run_search.h"
#include "shell/messages.h"
#include "text/bytes.h"
#include "text/gbk.h"
#include "ui/forms.h"

namespace zr::backtest {
namespace {

// Draws (period, the list's text) whose digits follow a fixed sequence.
std::vector<std::pair<std::string, std::string>> someDraws(int count) {
  // Builds the list from a fixed linear congruential sequence seeded at 12345, so every call with
  // the same count yields the same draws on every platform.
  std::vector<std::pair<std::string, std::string>> draws;
  std::uint32_t x = 12345;
  for (int i = 0; i < count; ++i) {
    // The unsigned multiply wraps modulo 2^32, which keeps the sequence the same however wide the
    // native integer is.
    x = x * 1103515245u + 12345u;
    // Adding 1000 and dropping the first character zero-pads to three digits: period i=0 gives
    // "1001" and then "001", and periods repeat after 120; the number takes bits 16 and up of x
    // modulo 1000, so 7 becomes "1007" and then "007".
    draws.emplace_back(std::to_string(1000 + i % 120 + 1).substr(1), std::to_string(1000 + (x >> 16) % 1000).substr(1));
  }
  return draws;
}

// A tick count that starts at a seed and moves on by one at every reading.
class SteppingClock final : public platform::Clock {
 public:
  // The search reads this tick count as its seed, so starting it at a trial's seed reproduces that
  // trial's draws by hand.
  explicit SteppingClock(std::uint32_t tick) : tick_(tick) {}
  text::Date today() const override { return {2026, 12, 12}; }
  // Returns the current tick and then advances it; tick_ is mutable because this override is
  // const.
  std::uint32_t tickCount() const override { return tick_++; }

 private:
  mutable std::uint32_t tick_;
};

// Each test gets a fresh main-window model and the same 60 draws; uiThread is declared before
// window because window is built with it.
class BacktestTest : public ::testing::Test {
 protected:
  // Clears every group's hit and miss boxes in every search mode before setting the loose limits
  // below.
  BacktestTest() {
    // At least 3 hits in the last 10 draws with 800 numbers, the run
    // groups unset: nearly every candidate passes; 容对 2-3 keeps the
    // numbers two of three sets hold.
    for (const ui::ModeSettings& mode : ui::kSearchModes) {
      for (const auto& group : mode.groups) {
        for (ui::BoxPair pair : {group.hits, group.misses}) {
          window.setText(pair.left, "");
          window.setText(pair.right, "");
        }
      }
    }
    window.setText(mf::编辑框_取中奖期_左, "3");
    window.setText(mf::编辑框_取中奖期_右, "10");
    window.setText(mf::编辑框_容对_左, "2");
    window.setText(mf::编辑框_容对_右, "3");
  }

  // Takes a new snapshot on each call, so window changes made before a call are what that run
  // uses.
  Outcome runOn(const Options& request, int threads = 2) {
    return run(Snapshot::of(window, rows), request, noStop, threads);
  }

  const std::vector<std::pair<std::string, std::string>> rows = someDraws(60);

  fake::TestUiThread uiThread;
  ui::FormModel window{ui::mainFormDef(), uiThread};
  // Never set, so runs through runOn go to their end.
  std::atomic<bool> noStop{false};
};

TEST_F(BacktestTest, SameSeedSameRecordOnAnyNumberOfThreads) {
  // Going by the checks below: 12 periods, 2 trials (repeats) per period, seed 777.
  const Options request{12, 2, 777};
  // c runs on one thread; the record must not depend on how many threads share the trials.
  const Outcome a = runOn(request, 2), b = runOn(request, 2), c = runOn(request, 1);
  ASSERT_EQ(a.periods.size(), 12u);
  EXPECT_FALSE(a.stopped);
  const std::string lines = planLinesText(a);
  EXPECT_EQ(lines, planLinesText(b));
  EXPECT_EQ(lines, planLinesText(c));
  const std::string summary = summaryText(summarize(a, ui::SearchKind::LastThree));
  EXPECT_EQ(summary, summaryText(summarize(b, ui::SearchKind::LastThree)));
  // 24 = 12 periods × 2 repeats, one plan line per trial.
  EXPECT_EQ(text::countPieces(lines, "\r\n"), 24u);

  // Another seed draws other sets.
  EXPECT_NE(lines, planLinesText(runOn({12, 2, 778})));
}

TEST_F(BacktestTest, EachTrialIsTheSearchRunByHandOnTheListBeforeItsDraw) {
  const Options request{6, 2, 99};
  const Snapshot snapshot = Snapshot::of(window, rows);
  const Outcome outcome = run(snapshot, request, noStop, 2);
  ASSERT_EQ(outcome.periods.size(), 6u);
  for (long long p = 0; p < 6; ++p) {
    // The periods are the list's last six draws, so p runs over rows 54 to 59 of 60.
    const std::size_t row = rows.size() - 6 + static_cast<std::size_t>(p);
    const PeriodOutcome& period = outcome.periods[static_cast<std::size_t>(p)];
    EXPECT_EQ(period.period, rows[row].first);
    EXPECT_EQ(period.drawn, rows[row].second);
    for (long long r = 0; r < 2; ++r) {
      // By hand: the main window with the rows before the draw, the clock
      // at the trial's seed, a fresh offset, one thread.
      fake::TestUiThread handUi;
      ui::FormModel form(ui::mainFormDef(), handUi);
      // Copies the text of every control except timers from the fixture's window into a fresh
      // form.
      for (int c = 0; c < static_cast<int>(form.def().controls.size()); ++c) {
        if (form.def().controls[static_cast<std::size_t>(c)].kind == ui::Kind::Timer) continue;
        form.setText(c, window.text(c));
      }
      std::vector<std::string> before;
      // Only the draws that came before this period, as the list stood when a player would have
      // searched.
      for (std::size_t i = 0; i < row; ++i) before.push_back(rows[i].second);
      const search::DrawTexts draws(before);
      // The trial's seed comes from the run seed, the period index and the repeat index, so trials
      // differ from each other yet repeat run to run.
      SteppingClock clock(trialSeed(request.seed, p, r));
      const search::FormRequests asked(form);
      search::LatestResults latest;
      search::FormListener shown(form, latest);
      // A fresh offset starting at 0 for each hand search, so no state carries over from the
      // previous hand search.
      search::SeedOffset offset{0};
      search::SearchContext context{clock, asked, draws, shown, offset, noStop, 1, nullptr};
      ASSERT_EQ(search::runSearch(context, search::Mode::LastThree).end, search::SearchEnd::Finished);
      const std::string result = form.text(mf::编辑框_结果);
      const Trial& trial = period.trials[static_cast<std::size_t>(r)];
      // The trial's recorded size, hit and attempt count must equal what the hand search showed in
      // its result box and counters.
      EXPECT_EQ(trial.size, search::countResultNumbers(result)) << p << "/" << r;
      EXPECT_EQ(trial.hit, text::findText(result, rows[row].second) != -1) << p << "/" << r;
      EXPECT_EQ(trial.attempts, latest.attempts(search::Mode::LastThree));
      // The plan line says what the trial found.
      EXPECT_NE(text::findText(trial.planLine, trial.hit ? GBK(" 中 底/") : GBK(" 挂 底/")), -1) << trial.planLine;
      // rfind at position 0 returning 0 means the plan line starts with the period followed by its
      // marker.
      EXPECT_EQ(trial.planLine.rfind(rows[row].first + GBK("期:"), 0), 0u) << trial.planLine;
    }
  }
}

// The last-two limits are set first so both the joint and the last-two runs below have limits to
// search with.
TEST_F(BacktestTest, JointAndLastTwoSearchesAreJudgedAsTheirPlanLines) {
  window.setText(mf::编辑框_大底个数_后二, "2");
  window.setText(mf::编辑框_取中奖期_左_后二, "1");
  window.setText(mf::编辑框_取中奖期_右_后二, "10");
  window.setChecked(mf::单选框_拼接, true);
  const Outcome joint = runOn({5, 1, 5});
  ASSERT_EQ(joint.periods.size(), 5u);
  for (const PeriodOutcome& p : joint.periods) {
    // A joint run is judged on three digits.
    EXPECT_EQ(p.drawn.size(), 3u);
    EXPECT_NE(text::findText(p.trials[0].planLine, GBK("后二,后三拼接版")), -1) << p.trials[0].planLine;
  }
  // The checks below expect two-digit draws, so checking this radio is expected to replace the
  // joint choice.
  window.setChecked(mf::单选框_后二, true);
  const Outcome two = runOn({5, 1, 5});
  ASSERT_EQ(two.periods.size(), 5u);
  for (const PeriodOutcome& p : two.periods) {
    EXPECT_EQ(p.drawn.size(), 2u);
    EXPECT_NE(text::findText(p.trials[0].planLine, GBK("开") + p.drawn + " "), -1) << p.trials[0].planLine;
  }
}

// With the main window's default limits (exactly two misses last), a period
// whose newest and third-newest draws before it are the same has no set to
// find: the trial says so and the backtest goes on, instead of searching
// for ever.
TEST(BacktestImpossible, APeriodNoSetCanMeetIsAMissWithoutNumbers) {
  fake::TestUiThread ui;
  ui::FormModel defaults(ui::mainFormDef(), ui);
  std::vector<std::pair<std::string, std::string>> draws = someDraws(40);
  // Period 39 is judged on the draws before it, newest first 38, 37, 36, so making 38 equal 36
  // leaves that period with no set; period 38's window starts at 37 and is unaffected.
  draws[38].second = draws[36].second;  // the window of the last period: 38, 37, 36, ...
  std::atomic<bool> noStop{false};
  const Outcome outcome = run(Snapshot::of(defaults, draws), {2, 1, 5}, noStop, 2);
  ASSERT_EQ(outcome.periods.size(), 2u);
  const Trial& searched = outcome.periods[0].trials.at(0);
  EXPECT_GT(searched.attempts, 0);
  // The first period searched normally, so its plan line carries no impossibility message.
  EXPECT_EQ(searched.planLine.find(msg::backtestNoSetPossible()), std::string::npos);
  const Trial& none = outcome.periods[1].trials.at(0);
  EXPECT_EQ(none.attempts, 0);
  EXPECT_EQ(none.size, 0u);
  EXPECT_FALSE(none.hit);
  // The impossible period's plan line is only its period, the marker and the message.
  EXPECT_EQ(none.planLine, draws[39].first + GBK("期:") + msg::backtestNoSetPossible());
}

// With ten of the last ten draws required and exactly 700 numbers, each period takes long enough
// for the stop to land mid-run.
TEST_F(BacktestTest, StopKeepsThePeriodsDoneBeforeIt) {
  // Strict enough that a period takes a while: a stop lands mid-run.
  window.setText(mf::编辑框_取中奖期_左, "10");
  window.setText(mf::编辑框_注数_左, "700");
  window.setText(mf::编辑框_注数_右, "700");
  const Options request{30, 1, 3};
  const Snapshot snapshot = Snapshot::of(window, rows);
  std::atomic<bool> stop{false};
  // The progress callback gets the count of periods done and raises the stop flag once two are
  // finished.
  const Outcome stopped = run(snapshot, request, stop, 2, nullptr, [&](long long done) {
    if (done >= 2) stop = true;
  });
  EXPECT_TRUE(stopped.stopped);
  ASSERT_GE(stopped.periods.size(), 2u);
  // Fewer than all 30 periods shows the stop cut the run short.
  ASSERT_LT(stopped.periods.size(), 30u);

  // What was kept is the beginning of the whole run.
  std::atomic<bool> never{false};
  // A run with a flag nobody raises gives the full record to compare the stopped one against.
  const Outcome whole = run(snapshot, request, never, 2);
  ASSERT_EQ(whole.periods.size(), 30u);
  for (std::size_t p = 0; p < stopped.periods.size(); ++p) {
    // The kept periods are the first ones of the run, starting 30 draws from the list's end.
    EXPECT_EQ(stopped.periods[p].period, snapshot.draws[snapshot.draws.size() - 30 + p].first);
    EXPECT_EQ(stopped.periods[p].trials[0].planLine, whole.periods[p].trials[0].planLine);
  }
}

TEST_F(BacktestTest, RefusesWhatCannotRun) {
  struct Case {
    const char* what;
    std::function<void(ui::FormModel&)> set;
    Options request;
    std::string why;
  };
  // With 60 draws and the default window of 10, at most 60 − 10 = 50 periods have a full window,
  // so both 0 and 51 periods are refused with 50 as the bound.
  const Case cases[] = {
      {"no search chosen",
       [](ui::FormModel& f) {
         // Unchecks every search radio, leaving no search chosen.
         for (int r : ui::kSearchRadios) f.setChecked(r, false);
       },
       {},
       msg::backtestNoSearchChosen()},
      {"limits in conflict",
       [](ui::FormModel& f) { f.setText(mf::编辑框_取中奖期_右, ""); },
       {},
       msg::limitsConflict()},
      {"size above the universe",
       [](ui::FormModel& f) { f.setText(mf::编辑框_注数_右, "1001"); },
       {},
       msg::sizeAboveUniverse()},
      {"window longer than the list",
       [](ui::FormModel& f) { f.setText(mf::编辑框_取开奖期, "60"); },
       {},
       msg::backtestTooFewDraws(60, 60)},
      {"no periods", [](ui::FormModel&) {}, {0, 1, 1}, msg::backtestPeriodsOutOfRange(50)},
      {"more periods than have a window", [](ui::FormModel&) {}, {51, 1, 1}, msg::backtestPeriodsOutOfRange(50)},
      {"no repeats", [](ui::FormModel&) {}, {10, 0, 1}, msg::backtestRepeatsOutOfRange(kMaxRepeats)},
      {"too many repeats",
       [](ui::FormModel&) {},
       {10, kMaxRepeats + 1, 1},
       msg::backtestRepeatsOutOfRange(kMaxRepeats)},
  };
  // Each case starts from a fresh form copying the fixture's texts and check states, then applies
  // only its own change.
  for (const Case& c : cases) {
    fake::TestUiThread caseUi;
    ui::FormModel form(ui::mainFormDef(), caseUi);
    for (int ctl = 0; ctl < static_cast<int>(form.def().controls.size()); ++ctl) {
      if (form.def().controls[static_cast<std::size_t>(ctl)].kind != ui::Kind::Timer)
        form.setText(ctl, window.text(ctl));
    }
    // Check states are copied in a separate loop from the control texts above.
    for (int radio : ui::kSearchRadios) form.setChecked(radio, window.checked(radio));
    c.set(form);
    EXPECT_EQ(refusal(Snapshot::of(form, rows), c.request), std::optional<std::string>(c.why)) << c.what;
  }
  // The upper bounds themselves, 50 periods and kMaxRepeats repeats, are accepted.
  EXPECT_EQ(refusal(Snapshot::of(window, rows), {50, kMaxRepeats, 1}), std::nullopt);

  fake::TestUiThread emptyUi;
  ui::FormModel empty(ui::mainFormDef(), emptyUi);
  // A default form with no draws at all is refused as having 0 draws where the window needs 10.
  EXPECT_EQ(refusal(Snapshot::of(empty, {}), {}), std::optional<std::string>(msg::backtestTooFewDraws(0, 10)));
}

// A request as text: the search, the inversion and every limit box of both
// modes ("-" for an empty one).
std::string describe(const search::Request& r) {
  // Starts with the search kind as its number, then " invert" when set.
  std::string out = std::to_string(static_cast<int>(r.kind)) + (r.invert ? " invert" : "") + ":";
  // A filled box adds its number and an empty one adds "-", so an empty box and a box holding 0
  // describe differently.
  const auto box = [&out](search::LimitBox b) { out += b.filled ? " " + std::to_string(b.number) : " -"; };
  const auto pair = [&box](const search::PairLimit& p) {
    box(p.left);
    box(p.right);
  };
  // Every mode is described, whichever search is chosen, so a mismatch in an unused mode also
  // fails.
  for (const search::ModeRequest& m : r.modes) {
    box(m.window);
    for (const search::GroupLimits& g : m.limits.groups) {
      pair(g.hits);
      pair(g.misses);
    }
    pair(m.size);
    box(m.setCount);
    pair(m.missTolerance);
    pair(m.hitTolerance);
    out += " " + ui::positionName(m.position) + " |";
  }
  return out;
}

std::string describe(const plan::PlanLineInputs& in) {
  // Joins every plan-line input with "|" so two inputs compare as one string.
  return std::to_string(static_cast<int>(in.kind)) + "|" + in.count + "|" + in.numbers + "|" + in.joined + "|" +
         in.nickname + "|" + in.separator + "|" + in.setCount + "|" + in.missLeft + "|" + in.missRight + "|" +
         in.hitLeft + "|" + in.hitRight + "|" + ui::positionName(in.position) + "|" + ui::positionName(in.jointTwo);
}

TEST(BacktestFromSettings, AsksWhatTheMainWindowAsksWithTheFileLoaded) {
  std::string full = GBK("[数据]\r\n");
  std::string full1 = GBK("[数据1]\r\n");
  for (const ui::ModeSettings& mode : ui::kSearchModes) {
    // Numbering the last-three keys from 1 and the others from 40 gives each key its own value, so
    // a value read from the wrong key changes the description.
    int n = mode.mode == ui::SearchMode::LastThree ? 1 : 40;
    for (const ui::ModeKey& k : ui::settingsKeys(mode)) {
      (mode.mode == ui::SearchMode::LastThree ? full : full1) +=
          text::utf8ToGbk(k.key) + "=" + std::to_string(n++) + "\r\n";
    }
  }
  // The plan texts (nickname, separator, markers, advert) appear only in the full file's first
  // section.
  full += GBK("外号=甲\r\n分隔符=||\r\n中奖符号=中\r\n挂奖符号=挂\r\n广告=广告\r\n");
  const std::string files[] = {
      "",
      // The tool's own example: some keys, the others missing.
      GBK("[数据]\r\n取开奖期=10\r\n取中奖期左=3\r\n取中奖期右=10\r\n注数左=800\r\n注数右=800\r\n大底个数=3\r\n"
          "容对左=2\r\n容对右=3\r\n外号=Tester\r\n分隔符=|\r\n"),
      full + full1,
      // Texts that are not plain numbers, as a player may type them.
      GBK("[数据1]\r\n取开奖期= 12 \r\n取中奖期左=abc\r\n取中奖期右=-3\r\n注数左=99999999999\r\n注数右=1 2\r\n"
          "大底个数=３\r\n容错左=\"5\"\r\n容错右=\r\n[数据]\r\n外号= 乙 \r\n容对左=0\r\n当前连挂右=007\r\n"),
      // Positions chosen, and one that is no option (read as the default).
      full + GBK("位置=前三\r\n") + full1 + GBK("位置=前二\r\n"),
      GBK("[数据]\r\n位置=中三\r\n[数据1]\r\n位置=中二\r\n"),
  };
  const std::vector<std::pair<std::string, std::string>> draws = {{"001", "12345"}, {"002", "67890"}};
  for (const std::string& file : files) {
    fake::TestUiThread ui;
    ui::FormModel form(ui::mainFormDef(), ui);
    // The form loaded with a settings file is what the main window would show; fromSettings must
    // ask the same from the file alone.
    conditions::applySettings(form, file);
    for (ui::SearchKind kind :
         {ui::SearchKind::LastThree, ui::SearchKind::LastTwo, ui::SearchKind::Joint, ui::SearchKind::None}) {
      for (int radio : ui::kSearchRadios) form.setChecked(radio, false);
      // The radio is picked by the kind's value as an index; None leaves every search radio
      // unchecked.
      if (kind != ui::SearchKind::None) form.setChecked(ui::kSearchRadios[static_cast<std::size_t>(kind)], true);
      // No draws are needed here, since only the request and plan inputs are compared.
      const Snapshot byForm = Snapshot::of(form, {});
      const Snapshot bySettings = Snapshot::fromSettings(file, kind, draws);
      SCOPED_TRACE(text::gbkToUtf8(file) + " kind " + std::to_string(static_cast<int>(kind)));
      EXPECT_EQ(describe(bySettings.request), describe(byForm.request));
      EXPECT_EQ(describe(bySettings.plan), describe(byForm.plan));
      ASSERT_EQ(bySettings.draws.size(), 2u);
      // The numbers whole: each trial judges them at its mode's position.
      EXPECT_EQ(bySettings.draws[1], std::make_pair(std::string("002"), std::string("67890")));
    }
  }
}

// Each period is judged on the digits at the searched mode's position, as
// its plan line would be; a joint search of positions apart is refused.
TEST_F(BacktestTest, EachPeriodIsJudgedAtTheModesPosition) {
  std::vector<std::pair<std::string, std::string>> fives;
  // Reverses the three digits and appends "07": "123" becomes "32107", so front three is "321",
  // middle three "210", back three "107", front two "32" and back two always "07".
  for (const auto& [period, three] : rows) fives.emplace_back(period, std::string(three.rbegin(), three.rend()) + "07");
  struct Case {
    int search;
    std::vector<int> positions;
    // first and size pick the judged digits out of the five-digit number.
    std::size_t first, size;  // the digits judged in the number
    const char* jointLabel;   // UTF-8, the joint line's end
  } cases[] = {
      {mf::单选框_后三, {mf::单选框_位置_前三}, 0, 3, nullptr},
      {mf::单选框_后三, {mf::单选框_位置_中三}, 1, 3, nullptr},
      {mf::单选框_后三, {mf::单选框_位置_后三}, 2, 3, nullptr},
      {mf::单选框_后二, {mf::单选框_位置_前二}, 0, 2, nullptr},
      {mf::单选框_后二, {mf::单选框_位置_后二}, 3, 2, nullptr},
      {mf::单选框_拼接, {mf::单选框_位置_前三, mf::单选框_位置_前二}, 0, 3, "前二,前三拼接版"},
  };
  // Gives the last-two mode limits loose enough that its searches finish.
  window.setText(mf::编辑框_大底个数_后二, "3");
  window.setText(mf::编辑框_注数_左_后二, "80");
  window.setText(mf::编辑框_注数_右_后二, "80");
  window.setText(mf::编辑框_取中奖期_左_后二, "3");
  window.setText(mf::编辑框_取中奖期_右_后二, "10");
  window.setText(mf::编辑框_容对_左_后二, "2");
  window.setText(mf::编辑框_容对_右_后二, "3");
  for (const Case& c : cases) {
    window.setChecked(c.search, true);
    for (int radio : c.positions) window.setChecked(radio, true);
    const Snapshot snapshot = Snapshot::of(window, fives);
    const Options options{6, 1, 99};
    // An empty optional means no refusal.
    ASSERT_FALSE(refusal(snapshot, options)) << c.first;
    const Outcome outcome = run(snapshot, options, noStop, 2);
    ASSERT_EQ(outcome.periods.size(), 6u);
    for (std::size_t p = 0; p < outcome.periods.size(); ++p) {
      const PeriodOutcome& period = outcome.periods[p];
      const std::string number = fives[fives.size() - 6 + p].second;
      const std::string drawn = number.substr(c.first, c.size);
      EXPECT_EQ(period.drawn, drawn) << number;
      const std::string line = text::gbkToUtf8(period.trials[0].planLine);
      // The plan line shows the judged digits and the hit or miss marker that matches the trial.
      EXPECT_NE(line.find("开" + drawn + (period.trials[0].hit ? " 中 " : " 挂 ")), std::string::npos) << line;
      if (c.jointLabel) {
        EXPECT_TRUE(line.ends_with(c.jointLabel)) << line;
      }
    }
  }
  window.setChecked(mf::单选框_拼接, true);
  window.setChecked(mf::单选框_位置_中三, true);
  // A joint search of the middle three with the front two, the radios last checked, is refused
  // with this prompt.
  EXPECT_EQ(text::gbkToUtf8(refusal(Snapshot::of(window, fives), {6, 1, 99}).value_or("")),
            "搜索提示：中三不能与前二拼接,请选前三配前二或后三配后二!");
}

TEST(BacktestFieldTest, ReadsOnlyWholeNumbers) {
  // Surrounding spaces are allowed; signs, exponents, inner spaces and letters are not;
  // 9999999999999 fits in a long long yet must be rejected, so a bound below the type's range is
  // expected.
  const std::pair<const char*, std::optional<long long>> cases[] = {
      {"30", 30},
      {" 7 ", 7},
      {"0", 0},
      {"", std::nullopt},
      {"  ", std::nullopt},
      {"3a", std::nullopt},
      {"-1", std::nullopt},
      {"1e3", std::nullopt},
      {"1 2", std::nullopt},
      {"9999999999999", std::nullopt},
  };
  for (const auto& [typed, value] : cases) EXPECT_EQ(readField(typed), value) << typed;
}

TEST(BacktestSummaryTest, FiguresOfARecord) {
  // Two repeats over four periods: sizes and hits chosen by hand.
  auto trial = [](std::size_t size, bool hit) {
    Trial t;
    t.size = size;
    t.hit = hit;
    return t;
  };
  Outcome o;
  // Repeat 0 hits only period 0 (1 of 4) and repeat 1 hits periods 0, 1 and 3 (3 of 4): 4 hits in
  // 8 trials is 50%; the longest miss run is repeat 0's three; the longest hit run is repeat 1's
  // two.
  const bool hits[2][4] = {{true, false, false, false}, {true, true, false, true}};
  for (int p = 0; p < 4; ++p)
    o.periods.push_back({"00" + std::to_string(p), "123", {trial(800, hits[0][p]), trial(700, hits[1][p])}});
  const Summary s = summarize(o, ui::SearchKind::LastThree);
  EXPECT_EQ(s.periods, 4);
  EXPECT_EQ(s.repeats, 2);
  EXPECT_EQ(s.trials, 8);
  EXPECT_EQ(s.hits, 4);
  EXPECT_DOUBLE_EQ(s.hitRate, 50);
  EXPECT_EQ(s.longestMisses, 3);
  EXPECT_EQ(s.longestHits, 2);
  // (4 × 800 + 4 × 700) / 8 = 750, and 750 of the 1000 last-three numbers gives the 75% random
  // rate; the per-repeat rates are 25% and 75%.
  EXPECT_DOUBLE_EQ(s.meanSize, 750);
  EXPECT_DOUBLE_EQ(s.randomRate, 75);  // 750 of 1000
  EXPECT_DOUBLE_EQ(s.lowestRate, 25);
  EXPECT_DOUBLE_EQ(s.highestRate, 75);
  // The last-two universe has 100 numbers; a third rounds to one decimal.
  Outcome two;
  for (int p = 0; p < 3; ++p) two.periods.push_back({"001", "23", {trial(30, p == 0)}});
  const Summary t = summarize(two, ui::SearchKind::LastTwo);
  // 1 hit in 3 periods is 33.33…%, kept to one decimal; 30 of 100 numbers gives 30%.
  EXPECT_DOUBLE_EQ(t.hitRate, 33.3);
  EXPECT_DOUBLE_EQ(t.randomRate, 30);
  EXPECT_EQ(summaryText(t), GBK("回测期数：3期\r\n中奖：1期  命中率：33.3%  (随机选同样注数：30%)\r\n"
                                "最长连挂：2期  最长连中：1期\r\n平均注数：30注\r\n过往的命中率不能预测下一期开奖。"));
  EXPECT_NE(summaryText(s).find(GBK("各次命中率：最低25%  最高75%")), std::string::npos);
  // An empty record gives a 0% hit rate rather than dividing by zero trials.
  EXPECT_EQ(summarize(Outcome{}, ui::SearchKind::LastThree).hitRate, 0);
}

}  // namespace
}  // namespace zr::backtest
