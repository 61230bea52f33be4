/*
 * Runs the history backtest. run() splits periods times repeats into jobs, which an atomic counter
 * hands to the calling thread and its helpers. Each job runs runTrial: a one-thread search over
 * the draws before that row, with a SeedClock started at trialSeed, judged on the row's own draw.
 * Results land under a mutex at index period*repeats+repeat, so their order never depends on
 * thread timing. summarize folds the kept periods into rates and streaks, and summaryText and
 * planLinesText format them as GBK lines.
 */
#include "backtest/backtest.h"

#include <algorithm>
#include <memory>
#include <mutex>
#include <string_view>
#include <system_error>
#include <thread>

#include "conditions/settings.h"
#include "plan/plan.h"
#include "search/counters.h"
#include "search/evaluation.h"
#include "search/main_form.h"
#include "search/run_search.h"
#include "shell/messages.h"
#include "text/bytes.h"
#include "text/gbk.h"
#include "ui/forms.h"

namespace zr::backtest {
namespace {

// The clock of a trial: it starts at the trial's seed and moves on a
// millisecond at every reading. (With a tick that stood still, the offset's
// steps would soon all be alike and the seeds would fall 256 apart for
// good; the real tick moves on.)
class SeedClock final : public platform::Clock {
 public:
  explicit SeedClock(std::uint32_t tick) : tick_(tick) {}
  text::Date today() const override { return {}; }
  // Post-increment: the first reading is the seed itself, so seed 500 reads 500, then 501, 502 and
  // so on.
  std::uint32_t tickCount() const override { return tick_++; }

 private:
  mutable std::uint32_t tick_;  // read by the trial's one thread only
};

// How many values the searched position can take: 100 for the last-two search, 1000 for the
// last-three and joint ones. It is the denominator of the random-guess rate.
int universeOf(ui::SearchKind search) { return search == ui::SearchKind::LastTwo ? 100 : 1000; }

// One search of the list cut before `row`, judged on that row's draw.
// Returns none when the search was stopped.
std::optional<Trial> runTrial(const Snapshot& snapshot, std::size_t row, std::uint32_t seed,
                              const std::atomic<bool>& stop) {
  SeedClock clock(seed);
  // Only rows before `row` are searched, so the judged draw is never seen; for row 10 the search
  // reads draws 0 to 9.
  const search::DrawTexts draws(snapshot.drawTexts(row));
  const ui::SearchKind kind = snapshot.search();
  const auto& [period, number] = snapshot.draws[row];
  // A window whose repeated draws no set can meet would keep the search
  // going for ever: the period is a miss without numbers.
  if (!search::windowsAllowASet(snapshot.request, draws)) {
    // An empty trial has size 0 and hit false, so summarize counts it as a miss with no numbers.
    Trial none;
    none.planLine = period + GBK("期:") + msg::backtestNoSetPossible();
    return none;
  }
  const search::FixedRequest request(snapshot.request);
  search::Listener unheard;
  // A listener nobody hears and a fresh zero offset keep the trial apart from the live window's
  // state, so its picks depend only on the seed.
  search::SeedOffset offset{0};
  search::SearchContext context{clock, request, draws, unheard, offset, stop, 1, nullptr};
  const search::Result result = search::runRequested(context, kind);
  // Only a stopped search ends here, and run() then stops this worker.
  if (result.end != search::SearchEnd::Finished) return std::nullopt;

  Trial trial;
  const search::Shown shown = search::shownOf(result, snapshot.request);
  const std::string& numbers = shown.numbers;
  trial.size = search::countResultNumbers(numbers);
  // The digits a trial is judged on: what the plan line judges.
  const std::string drawn = plan::drawnDigits(snapshot.plan, number);
  // A hit means the drawn digits occur in the result text; findText's -1 means they were not
  // found.
  trial.hit = text::findText(numbers, drawn) != -1;
  // The plan line as the main window would write it, the count as shown under
  // its result box.
  plan::PlanLineInputs inputs = snapshot.plan;
  inputs.count = search::resultCount(numbers);
  inputs.numbers = numbers;
  inputs.joined = shown.joined;
  trial.planLine = plan::planLine(inputs, period, number).value_or(std::string());
  // The line ends are stripped so planLinesText can add exactly one "\r\n" per trial.
  while (!trial.planLine.empty() && (trial.planLine.back() == '\n' || trial.planLine.back() == '\r'))
    trial.planLine.pop_back();
  trial.attempts = result.attempts();
  return trial;
}

}  // namespace

Snapshot Snapshot::of(const ui::FormModel& main, std::vector<std::pair<std::string, std::string>> draws) {
  Snapshot s;
  s.request = search::requestOf(main);
  s.plan = plan::planLineInputsOf(main);
  s.draws = std::move(draws);
  return s;
}

Snapshot Snapshot::fromSettings(std::string_view settingsBytes, ui::SearchKind search,
                                const std::vector<std::pair<std::string, std::string>>& draws, std::string* problem) {
  // The same adapters as the window's boxes go through, on the file's
  // conditions; the inversion box opens unticked.
  const ui::Conditions conditions = conditions::readSettings(settingsBytes, problem);
  Snapshot s;
  s.request = search::requestOf(conditions, search, false);
  s.plan = plan::planLineInputsOf(conditions, search);
  s.draws = draws;
  return s;
}

// Lines are counted including blank ones, so the error names the line as it sits in the file. For
// "A1 12345\r" the period is "A1" and the number "12345". A line without a blank, or with a number
// that is not exactly five ASCII digits after trimming, ends the read with none.
std::optional<std::vector<std::pair<std::string, std::string>>> readDrawsFile(std::string_view file,
                                                                              std::string& error) {
  std::vector<std::pair<std::string, std::string>> draws;
  std::size_t lineNumber = 0, at = 0;
  while (at < file.size()) {
    std::size_t end = file.find('\n', at);
    if (end == std::string_view::npos) end = file.size();
    std::string_view raw = file.substr(at, end - at);
    if (!raw.empty() && raw.back() == '\r') raw.remove_suffix(1);
    const std::string line = text::trim(raw);
    // When the last line has no '\n', end equals the file size and at steps one past it, which
    // ends the loop.
    at = end + 1;
    ++lineNumber;
    if (line.empty()) continue;
    const std::size_t blank = line.find_first_of(" \t");
    const std::string period = line.substr(0, blank);
    const std::string number = blank == std::string::npos ? std::string() : text::trim(line.substr(blank + 1));
    const bool fiveDigits =
        number.size() == 5 && std::all_of(number.begin(), number.end(), [](char c) { return c >= '0' && c <= '9'; });
    if (!fiveDigits) {
      error = "line " + std::to_string(lineNumber) + ": expected a period, a blank and a five-digit number";
      return std::nullopt;
    }
    draws.emplace_back(period, number);
  }
  return draws;
}

std::vector<std::string> Snapshot::drawTexts(std::size_t rows) const {
  std::vector<std::string> texts;
  // rows beyond the list are clamped to its size.
  for (std::size_t r = 0; r < rows && r < draws.size(); ++r) texts.push_back(draws[r].second);
  return texts;
}

long long windowLength(const Snapshot& snapshot) {
  auto windowOf = [&](ui::SearchMode mode) { return static_cast<long long>(snapshot.request.of(mode).window.number); };
  switch (snapshot.search()) {
    case ui::SearchKind::LastThree:
      return windowOf(ui::SearchMode::LastThree);
    case ui::SearchKind::LastTwo:
      return windowOf(ui::SearchMode::LastTwo);
    case ui::SearchKind::Joint:
      return std::max(windowOf(ui::SearchMode::LastThree), windowOf(ui::SearchMode::LastTwo));
    // With no search chosen the window is 0; refusal() rejects that case before any run.
    case ui::SearchKind::None:
      break;
  }
  return 0;
}

long long maxPeriods(const Snapshot& snapshot) {
  // For example, 100 draws with a window of 30 allow 70 periods. A negative window counts as 0,
  // and the result is never below 0.
  return std::max(0LL, static_cast<long long>(snapshot.draws.size()) - std::max(0LL, windowLength(snapshot)));
}

// Checks run in order and the first failure wins: no search, the search's own refusal, too few
// draws, then periods and repeats out of range.
std::optional<std::string> refusal(const Snapshot& snapshot, const Options& options) {
  const ui::SearchKind kind = snapshot.search();
  if (kind == ui::SearchKind::None) return msg::backtestNoSearchChosen();
  if (auto why = search::refusal(snapshot.request)) return why;
  const long long most = maxPeriods(snapshot);
  if (most <= 0) return msg::backtestTooFewDraws(static_cast<long long>(snapshot.draws.size()), windowLength(snapshot));
  if (options.periods <= 0 || options.periods > most) return msg::backtestPeriodsOutOfRange(most);
  if (options.repeats <= 0 || options.repeats > kMaxRepeats) return msg::backtestRepeatsOutOfRange(kMaxRepeats);
  return std::nullopt;
}

std::optional<long long> readField(std::string_view text) {
  const std::string t = text::trim(text);
  // At most 12 digits, so the value stays below 10^12 and cannot overflow. Signs and inner blanks
  // are refused.
  if (t.empty() || t.size() > 12) return std::nullopt;
  long long value = 0;
  for (char c : t) {
    if (c < '0' || c > '9') return std::nullopt;
    value = value * 10 + (c - '0');
  }
  return value;
}

std::uint32_t trialSeed(std::uint32_t base, long long period, long long repeat) {
  // Far apart for neighbouring periods and repeats, so that no two trials
  // start their seedings close together.
  return base + static_cast<std::uint32_t>(period) * 0x9E3779B9u + static_cast<std::uint32_t>(repeat) * 0x85EBCA6Bu;
}

Outcome run(const Snapshot& snapshot, const Options& options, const std::atomic<bool>& stop, int threads,
            platform::ProcessControl* priority, const std::function<void(long long)>& progress) {
  const auto periods = static_cast<std::size_t>(options.periods);
  const auto repeats = static_cast<std::size_t>(options.repeats);
  const std::size_t jobs = periods * repeats;
  // refusal() guarantees periods ≤ draws minus window, so firstRow is at least the window. With
  // 100 draws and 30 periods, rows 70 to 99 are tested.
  const std::size_t firstRow = snapshot.draws.size() - periods;

  std::vector<std::optional<Trial>> trials(jobs);
  std::vector<std::size_t> doneOfPeriod(periods, 0);
  long long periodsDone = 0;
  std::mutex mutex;
  std::atomic<std::size_t> next{0};

  auto work = [&] {
    if (priority) priority->lowerThreadPriority();
    for (;;) {
      if (stop.load(std::memory_order_relaxed)) return;
      // Each job index is handed out once. Jobs of one period are consecutive, oldest period
      // first: with 3 repeats, job 7 is period 2, repeat 1.
      const std::size_t job = next.fetch_add(1);
      if (job >= jobs) return;
      const std::size_t p = job / repeats, r = job % repeats;
      std::optional<Trial> trial = runTrial(
          snapshot, firstRow + p, trialSeed(options.seed, static_cast<long long>(p), static_cast<long long>(r)), stop);
      // A missing trial means stop was set. Other workers see the stop at their next loop or
      // inside their own search.
      if (!trial) return;
      // Done counts the periods finished before the first unfinished one:
      // what a stop would keep. Said under the lock, so that it only grows.
      std::lock_guard lock(mutex);
      trials[job] = std::move(trial);
      ++doneOfPeriod[p];
      const long long before = periodsDone;
      // This advances over the prefix of fully done periods. If periods 0 and 2 are complete but 1
      // is not, it stays at 1 until period 1 completes, then jumps to 3.
      while (periodsDone < static_cast<long long>(periods) &&
             doneOfPeriod[static_cast<std::size_t>(periodsDone)] == repeats)
        ++periodsDone;
      // The callback runs under the lock, so calls never overlap and each reports a larger count.
      if (periodsDone > before && progress) progress(periodsDone);
    }
  };

  std::vector<std::thread> helpers;
  // threads−1 helpers join the calling thread; a value of 1 or less means the caller works alone.
  // A helper that fails to start just leaves fewer threads.
  for (int t = 1; t < std::max(1, threads); ++t) {
    try {
      helpers.emplace_back(work);
    } catch (const std::system_error&) {
      break;  // fewer threads
    }
  }
  work();
  for (std::thread& helper : helpers) helper.join();

  Outcome outcome;
  for (std::size_t p = 0; p < periods; ++p) {
    // Only the prefix of complete periods is kept; the first incomplete period marks the outcome
    // stopped, and everything after it is dropped.
    if (doneOfPeriod[p] != repeats) {
      outcome.stopped = true;
      break;
    }
    PeriodOutcome period;
    period.period = snapshot.draws[firstRow + p].first;
    period.drawn = plan::drawnDigits(snapshot.plan, snapshot.draws[firstRow + p].second);
    for (std::size_t r = 0; r < repeats; ++r) period.trials.push_back(std::move(*trials[p * repeats + r]));
    outcome.periods.push_back(std::move(period));
  }
  // A stop set after every job finished still marks the outcome stopped.
  if (stop.load()) outcome.stopped = true;
  return outcome;
}

// Streaks run along one repeat's sequence of periods and restart at each repeat; the longest over
// all repeats is kept. Lowest and highest rates are each repeat's hits over every period. The
// random rate is total result numbers over trials times the universe: a mean size of 50 in the
// last-two search gives 50%.
Summary summarize(const Outcome& outcome, ui::SearchKind search) {
  Summary s;
  s.periods = static_cast<long long>(outcome.periods.size());
  // An empty outcome gives 0 repeats, so the loop is skipped and every rate stays 0.
  s.repeats = outcome.periods.empty() ? 0 : static_cast<long long>(outcome.periods.front().trials.size());
  long long sizes = 0;
  for (long long r = 0; r < s.repeats; ++r) {
    long long hits = 0, missRun = 0, hitRun = 0;
    for (const PeriodOutcome& p : outcome.periods) {
      const Trial& t = p.trials[static_cast<std::size_t>(r)];
      ++s.trials;
      sizes += static_cast<long long>(t.size);
      if (t.hit) {
        ++hits;
        ++hitRun;
        missRun = 0;
      } else {
        ++missRun;
        hitRun = 0;
      }
      s.longestHits = std::max(s.longestHits, hitRun);
      s.longestMisses = std::max(s.longestMisses, missRun);
    }
    s.hits += hits;
    const double rate = plan::hitRatePercent(hits, s.periods);
    s.lowestRate = r == 0 ? rate : std::min(s.lowestRate, rate);
    s.highestRate = r == 0 ? rate : std::max(s.highestRate, rate);
  }
  s.hitRate = plan::hitRatePercent(s.hits, s.trials);
  if (s.trials > 0) {
    s.meanSize = text::roundHalfAway(static_cast<double>(sizes) / static_cast<double>(s.trials), 1);
    s.randomRate = plan::hitRatePercent(sizes, s.trials * universeOf(search));
  }
  return s;
}

std::string summaryText(const Summary& s) {
  // With several searches a period, hits count searches, so the unit word changes from periods to
  // times.
  const std::string unit = s.repeats > 1 ? GBK("次") : GBK("期");
  std::string out = GBK("回测期数：") + text::formatInt(s.periods) + GBK("期");
  if (s.repeats > 1) out += GBK("  每期搜索：") + text::formatInt(s.repeats) + GBK("次");
  out +=
      "\r\n" + GBK("中奖：") + text::formatInt(s.hits) + unit + GBK("  命中率：") + text::formatNumber(s.hitRate) + "%";
  out += GBK("  (随机选同样注数：") + text::formatNumber(s.randomRate) + "%)";
  out += "\r\n" + GBK("最长连挂：") + text::formatInt(s.longestMisses) + GBK("期  最长连中：") +
         text::formatInt(s.longestHits) + GBK("期");
  out += "\r\n" + GBK("平均注数：") + text::formatNumber(s.meanSize) + GBK("注");
  if (s.repeats > 1) {
    out += "\r\n" + GBK("各次命中率：最低") + text::formatNumber(s.lowestRate) + GBK("%  最高") +
           text::formatNumber(s.highestRate) + "%";
  }
  out += "\r\n" + GBK("过往的命中率不能预测下一期开奖。");
  return out;
}

std::string planLinesText(const Outcome& outcome) {
  std::string out;
  // Lines follow the outcome's order: period by period, and within a period repeat by repeat.
  for (const PeriodOutcome& p : outcome.periods)
    for (const Trial& t : p.trials) out += t.planLine + "\r\n";
  return out;
}

}  // namespace zr::backtest
