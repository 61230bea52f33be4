// The base-set search: attempts per second of the literal procedure and of
// the program's own path on one workload (set size 800 of 1000, window 10,
// the default limits, a fixed draw list), the generator loop alone as the
// floor, what each attempt spends beside its draws, and how the UI thread
// answers while a search runs flat out.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <charconv>
#include <chrono>
#include <cstdio>
#include <future>
#include <thread>

#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>

#include "search/attempt_inputs.h"
#include "search/run_search.h"
#include "search/search.h"
#include "shell/messages.h"
#include "tests/search/literal_search.h"
#include "web/fake_transport.h"

namespace zr::search {
namespace {

// The desktop's services as far as the search uses them: a clock that stands
// still and a UI thread that runs posted work in order on a thread of its own.
class StillClock : public platform::Clock {
 public:
  text::Date today() const override { return {2014, 3, 13}; }
  std::uint32_t tickCount() const override { return 5000; }
};

class QueueUiThread : public ui::UiThread {
 public:
  QueueUiThread() : thread_([this] { loop(); }) {}
  ~QueueUiThread() override {
    {
      std::lock_guard lock(mutex_);
      stopping_ = true;
    }
    wake_.notify_one();
    thread_.join();
  }
  void post(std::function<void()> task) override {
    {
      std::lock_guard lock(mutex_);
      if (stopping_) return;
      queue_.push_back(std::move(task));
    }
    wake_.notify_one();
  }
  bool onUiThread() const override { return std::this_thread::get_id() == thread_.get_id(); }
  void setTimer(const void*, int, std::function<void()>) override {}

 private:
  void loop() {
    std::unique_lock lock(mutex_);
    for (;;) {
      wake_.wait(lock, [this] { return stopping_ || !queue_.empty(); });
      if (stopping_) return;
      auto task = std::move(queue_.front());
      queue_.pop_front();
      lock.unlock();
      task();
      lock.lock();
    }
  }
  std::mutex mutex_;
  std::condition_variable wake_;
  std::deque<std::function<void()>> queue_;
  bool stopping_ = false;
  std::thread thread_;
};

struct NoDesktop : platform::FileSystem,
                   platform::Clipboard,
                   platform::Sound,
                   platform::Dialogs,
                   platform::WindowSystem,
                   platform::ProcessControl {
  std::optional<std::string> readFile(const std::string&) override { return std::nullopt; }
  bool writeFileAtomic(const std::string&, std::string_view) override { return true; }
  bool setText(const std::string&) override { return true; }
  std::optional<std::string> text() override { return std::nullopt; }
  void playWav(std::span<const std::uint8_t>) override {}
  void messageBox(const std::string&, const std::string&, platform::MessageIcon) override {}
  bool askYesNo(const std::string&, const std::string&) override { return false; }
  std::optional<std::string> chooseFileToOpen(const std::string&, const std::string&) override { return {}; }
  std::optional<std::string> chooseFileToSave(const std::string&, const std::string&, const std::string&,
                                              const std::string&) override {
    return {};
  }
  void showForm(std::shared_ptr<ui::FormModel>, bool) override {}
  platform::ScreenSize screenSize() const override { return {1920, 1080}; }
  void exitNow(int) override {}
  void lowerThreadPriority() override {}
};

// The program without a desktop, the main form at its default texts and ten
// fixed draws in the list.
struct World {
  World() { draws.set({"042", "517", "930", "268", "804", "113", "679", "355", "721", "086"}); }
  ~World() {
    searches.stopAll();
    app.workers.waitIdle(10000);
  }

  QueueUiThread ui;
  StillClock clock;
  NoDesktop desktop;
  web::FakeTransport http;
  platform::Services services{clock, ui, desktop, desktop, desktop, desktop, desktop, desktop, http};
  shell::App app{services};
  alignas(64) SeedOffset offset{0};  // a cache line of its own, as the program's
  alignas(64) std::atomic<bool> stop{false};
  DrawTexts draws;
  Searches searches{services, app.main(), draws, app.workers};
  // The program's own request and listener, which tell the same latest
  // results as the search button's searches.
  FormRequests request{app.main()};
  FormListener listener{app.main(), searches.latest()};
  SearchContext context{clock, request, draws, listener, offset, stop, {}};
  literal::Context literalContext{clock, app.main(), draws, offset};

  long long attempts() const { return searches.latest().attempts(Mode::LastThree); }
};

void rate(benchmark::State& state, const char* name, double count) {
  state.counters[name] = benchmark::Counter(count, benchmark::Counter::kIsRate);
}

void BM_LiteralAttempt(benchmark::State& state) {
  World w;
  std::string text;
  for (auto _ : state) benchmark::DoNotOptimize(literal::attempt(w.literalContext, Mode::LastThree, text));
  rate(state, "attempts/s", static_cast<double>(state.iterations()));
}
BENCHMARK(BM_LiteralAttempt)->Unit(benchmark::kMicrosecond);

// findOneBaseSet as the search runs it; one iteration finds one set.
void BM_ProgramAttempt(benchmark::State& state) {
  World w;
  AttemptTally tally(w.context, Mode::LastThree);
  BaseSetSearch search(w.context, Mode::LastThree, tally);
  std::vector<std::string> sets;
  for (auto _ : state) {
    benchmark::DoNotOptimize(search.findOne(sets));
    sets.clear();
  }
  rate(state, "attempts/s", static_cast<double>(w.attempts()));
  state.counters["attempts/set"] = static_cast<double>(w.attempts()) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_ProgramAttempt)->Unit(benchmark::kMicrosecond);

// The seeds in effect for the picks of successive attempts (the third seeding
// of each), as the search makes them.
std::vector<std::uint32_t> attemptSeeds(std::size_t count) {
  SeedOffset offset{0};
  Random random;
  std::vector<std::uint32_t> seeds;
  for (std::size_t i = 0; i < count; ++i) {
    for (int k = 0; k < 3; ++k) reseed(random, 5000, offset);
    seeds.push_back(random.state);
  }
  return seeds;
}

// Floors: the draws of 800 distinct picks of 1000 and nothing else (the
// member table cleared, then filled), each loop a call of its own as the
// program's picks are, and each checked against the program's picks first.
// Every draw is output mod 1000; a repeat is drawn again.

// The generator stepped through a reference while the table is written: as
// far as the compiler knows a byte store may change the state, so the state
// goes through memory at every draw.
[[gnu::noipa]] void drawThroughReference(Random& random, int size, std::uint8_t* member) {
  for (int n = 0; n < size;) {
    const int index = random.next() % 1000;
    n += member[index] ^ 1;
    member[index] = 1;
  }
}

// One draw at a time with the state in a register: one multiply-add chain.
[[gnu::noipa]] std::uint32_t drawRegisterChain(std::uint32_t s, int size, std::uint8_t* member) {
  for (int n = 0; n < size;) {
    s = s * 214013u + 2531011u;
    const unsigned index = ((s >> 16) & 0x7fffu) % 1000u;
    n += member[index] ^ 1;
    member[index] = 1;
  }
  return s;
}

// The chain split into blocks of K draws: each state of a block is one
// multiply-add from the state before the block, the picks applied in order.
// While K or more picks are missing only the repeats of a block are counted;
// the last picks are checked draw by draw.
template <int K>
[[gnu::noipa]] std::uint32_t drawChainSplit(std::uint32_t s, int size, std::uint8_t* member) {
  static constexpr auto ahead = [] {
    std::array<std::pair<std::uint32_t, std::uint32_t>, K> a{};
    std::uint32_t mul = 1, add = 0;
    for (auto& step : a) step = {mul *= 214013u, add = add * 214013u + 2531011u};
    return a;
  }();
  int n = 0;
  while (size - n >= K) {
    std::uint32_t st[K];
    for (int k = 0; k < K; ++k) st[k] = ahead[k].first * s + ahead[k].second;
    int repeats = 0;
    for (int k = 0; k < K; ++k) {
      const unsigned index = ((st[k] >> 16) & 0x7fffu) % 1000u;
      repeats += member[index];
      member[index] = 1;
    }
    n += K - repeats;
    s = st[K - 1];
  }
  while (n < size) {
    std::uint32_t st[K];
    for (int k = 0; k < K; ++k) st[k] = ahead[k].first * s + ahead[k].second;
    for (int k = 0; k < K; ++k) {
      const unsigned index = ((st[k] >> 16) & 0x7fffu) % 1000u;
      n += member[index] ^ 1;
      member[index] = 1;
      if (n == size) return st[k];
    }
    s = st[K - 1];
  }
  return s;
}

// Whether draw(state, 800, table) leaves the table and the state that the
// program's picks leave, over the first seeds.
template <class Draw>
bool samePicksAsProgram(const std::vector<std::uint32_t>& seeds, Draw draw) {
  for (std::size_t i = 0; i < 256; ++i) {
    Random program{seeds[i]};
    BaseSet expected, set;
    drawPicks(program, 1000, 3, 800, expected);
    set.member.fill(0);
    if (draw(seeds[i], set.member.data()) != program.state || set.member != expected.member) return false;
  }
  return true;
}

template <class Draw>
void floorLoop(benchmark::State& state, Draw draw) {
  const auto seeds = attemptSeeds(4096);
  if (!samePicksAsProgram(seeds, draw)) {
    state.SkipWithError("not the program's picks");
    return;
  }
  BaseSet set;
  std::size_t i = 0;
  for (auto _ : state) {
    set.member.fill(0);
    benchmark::DoNotOptimize(draw(seeds[i++ % seeds.size()], set.member.data()));
    benchmark::ClobberMemory();
  }
  rate(state, "attempts/s", static_cast<double>(state.iterations()));
}

void BM_FloorGeneratorLoop(benchmark::State& state) {
  floorLoop(state, [](std::uint32_t seed, std::uint8_t* member) {
    Random random{seed};
    drawThroughReference(random, 800, member);
    return random.state;
  });
}
BENCHMARK(BM_FloorGeneratorLoop)->Unit(benchmark::kMicrosecond);

void BM_FloorRegisterChain(benchmark::State& state) {
  floorLoop(state, [](std::uint32_t seed, std::uint8_t* member) { return drawRegisterChain(seed, 800, member); });
}
BENCHMARK(BM_FloorRegisterChain)->Unit(benchmark::kMicrosecond);

// Eight draws a block is the program's choice; four and sixteen for comparison.
template <int K>
void BM_FloorChainSplit(benchmark::State& state) {
  floorLoop(state, [](std::uint32_t seed, std::uint8_t* member) { return drawChainSplit<K>(seed, 800, member); });
}
BENCHMARK(BM_FloorChainSplit<8>)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_FloorChainSplit<4>)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_FloorChainSplit<16>)->Unit(benchmark::kMicrosecond);

// The program's picks as an attempt draws them: the whole set, 800 of 1000.
void BM_Picks(benchmark::State& state) {
  const auto seeds = attemptSeeds(4096);
  Random random;
  BaseSet set;
  std::size_t i = 0;
  for (auto _ : state) {
    random.state = seeds[i++ % seeds.size()];
    drawPicks(random, 1000, 3, 800, set);
    benchmark::DoNotOptimize(set.member.data());
    benchmark::DoNotOptimize(random.state);
  }
  rate(state, "attempts/s", static_cast<double>(state.iterations()));
}
BENCHMARK(BM_Picks)->Unit(benchmark::kMicrosecond);

// The parts of an attempt beside its draws, each alone.
void BM_PartReseedThrice(benchmark::State& state) {
  World w;
  for (auto _ : state) {
    w.context.reseed();
    w.context.reseed();
    w.context.reseed();
    benchmark::DoNotOptimize(w.context.random.state);
  }
}
BENCHMARK(BM_PartReseedThrice)->Unit(benchmark::kNanosecond);

void BM_PartCountAndStatus(benchmark::State& state) {
  World w;
  AttemptTally tally(w.context, Mode::LastThree);
  int pending = 0;
  for (auto _ : state) tally.count(pending);
}
BENCHMARK(BM_PartCountAndStatus)->Unit(benchmark::kNanosecond);

void BM_PartReadInputsUnchanged(benchmark::State& state) {
  World w;
  AttemptInputs inputs(Mode::LastThree);
  for (auto _ : state) {
    inputs.refresh(w.request, w.draws);
    benchmark::DoNotOptimize(inputs.windowSize());
  }
}
BENCHMARK(BM_PartReadInputsUnchanged)->Unit(benchmark::kNanosecond);

// What reading every box and the window again would cost at each attempt.
void BM_PartReadInputsChanged(benchmark::State& state) {
  World w;
  AttemptInputs inputs(Mode::LastThree);
  for (auto _ : state) {
    w.app.main().setStatus(shell::kSearchPart, "x");
    inputs.refresh(w.request, w.draws);
    benchmark::DoNotOptimize(inputs.windowSize());
  }
}
BENCHMARK(BM_PartReadInputsChanged)->Unit(benchmark::kNanosecond);

void BM_PartEvaluate(benchmark::State& state) {
  World w;
  AttemptInputs inputs(Mode::LastThree);
  inputs.refresh(w.request, w.draws);
  Random random{77};
  BaseSet set;
  drawPicks(random, 1000, 3, 800, set);
  for (auto _ : state) benchmark::DoNotOptimize(inputs.evaluate(set));
}
BENCHMARK(BM_PartEvaluate)->Unit(benchmark::kNanosecond);

// Built only for an accepted candidate: shown for comparison.
void BM_PartSetText(benchmark::State& state) {
  Random random{77};
  BaseSet set;
  drawPicks(random, 1000, 3, 800, set);
  for (auto _ : state) benchmark::DoNotOptimize(set.text());
}
BENCHMARK(BM_PartSetText)->Unit(benchmark::kNanosecond);

// A whole last-three search at the default texts (3 sets, no tolerance pair),
// and with 容对 1 to 3, which adds the tolerance step.
void BM_WholeSearch(benchmark::State& state) {
  World w;
  if (state.range(0)) {
    w.app.main().setText(mf::编辑框_容对_左, "1");
    w.app.main().setText(mf::编辑框_容对_右, "3");
  }
  for (auto _ : state) benchmark::DoNotOptimize(runSearch(w.context, Mode::LastThree));
}
BENCHMARK(BM_WholeSearch)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

// While a search that can never accept runs flat out on its worker, how long
// work posted to the UI thread waits; and whether the status bar keeps up.
void BM_UiLatencyWhileSearching(benchmark::State& state) {
  World w;
  w.searches.install();
  w.app.main().setText(mf::编辑框_取中奖期_左, "10");  // every draw of the window a hit, while
  w.app.main().setText(mf::编辑框_取中奖期_右, "10");  // the defaults ask for misses: no set can pass
  w.searches.start();
  while (w.attempts() == 0) {
    if (w.app.workers.running() == 0) {
      state.SkipWithError("the search was refused or ended");
      return;
    }
    std::this_thread::yield();
  }
  const long long startAttempts = w.attempts();
  double worstMs = 0, totalMs = 0;
  long long staleStatus = 0;
  for (auto _ : state) {
    const auto posted = std::chrono::steady_clock::now();
    std::promise<std::chrono::steady_clock::time_point> ran;
    auto done = ran.get_future();
    w.ui.post([&ran] { ran.set_value(std::chrono::steady_clock::now()); });
    const double ms = std::chrono::duration<double, std::milli>(done.get() - posted).count();
    worstMs = std::max(worstMs, ms);
    totalMs += ms;
    // The notice part names the attempt the search has reached (or just passed).
    const std::string notice = w.app.main().status(shell::kNoticePart);
    const std::string& prefix = GBK("温馨提示：当前搜索第：");
    long long shown = 0;
    std::from_chars(notice.data() + prefix.size(), notice.data() + notice.size(), shown);
    if (w.attempts() - shown > 1) ++staleStatus;
  }
  const long long searched = w.attempts() - startAttempts;
  w.searches.stopAll();
  w.app.workers.waitIdle(10000);
  state.counters["worst_ms"] = worstMs;
  state.counters["mean_ms"] = totalMs / static_cast<double>(state.iterations());
  state.counters["stale_status"] = static_cast<double>(staleStatus);
  rate(state, "search_attempts/s", static_cast<double>(searched));
}
BENCHMARK(BM_UiLatencyWhileSearching)->Iterations(3000)->UseRealTime()->Unit(benchmark::kMicrosecond);

// Workloads of whole searches on the last-three mode.
//   strict:   30 hits in the last 30 draws with 700 numbers, K = 3: about one
//             candidate in 44,000 is accepted.
//   moderate: 28 to 30 hits in the last 30 draws with 700 numbers, K = 3:
//             about one in 480.
//   default:  the main window's default texts (800 numbers, window 10), K = 3.
enum Workload { kStrict, kModerate, kDefault };

void setWorkload(World& w, Workload workload) {
  ui::FormModel& form = w.app.main();
  if (workload == kDefault) return;
  Random random{20140313};
  std::vector<std::string> draws;
  for (int i = 0; i < 30; ++i) {
    char number[4];
    std::snprintf(number, sizeof number, "%03d", random.next() % 1000);
    draws.emplace_back(number);
  }
  w.draws.set(std::move(draws));
  const ModeSettings& s = settingsOf(Mode::LastThree);
  for (const CheckGroupBoxes& g : s.groups) {
    for (BoxPair p : {g.hits, g.misses}) {
      form.setText(p.left, "");
      form.setText(p.right, "");
    }
  }
  form.setText(s.windowBox, "30");
  form.setText(s.groups[0].hits.left, workload == kStrict ? "30" : "28");
  form.setText(s.groups[0].hits.right, "30");
  form.setText(s.sizeBoxes.left, "700");
  form.setText(s.sizeBoxes.right, "700");
  form.setText(s.setCountBox, "3");
}

// The base-set searches of a search on 1 … n threads: attempts per second of
// all threads together (strict workload, one set an iteration).
void BM_ProgramThreads(benchmark::State& state) {
  World w;
  setWorkload(w, kStrict);
  w.context.threads = static_cast<int>(state.range(0));
  long long total = 0;
  for (auto _ : state) {
    ModeResult found;
    benchmark::DoNotOptimize(findBaseSets(w.context, Mode::LastThree, 1, found));
    total += found.attempts;  // this search's attempts
  }
  rate(state, "attempts/s", static_cast<double>(total));
}
BENCHMARK(BM_ProgramThreads)->DenseRange(1, 2)->UseRealTime()->Unit(benchmark::kMillisecond);

// From the click to the result box: a whole search started as the search
// button starts it, on one thread and on one a core.
void BM_TimeToResult(benchmark::State& state) {
  World w;
  const auto workload = static_cast<Workload>(state.range(0));
  setWorkload(w, workload);
  const int threads = state.range(1) ? searchThreadsOfThisMachine() : 1;
  Searches searches(w.services, w.app.main(), w.draws, w.app.workers, threads);
  long long total = 0;
  for (auto _ : state) {
    w.app.main().setText(mf::编辑框_结果, "");
    searches.start();
    if (!w.app.workers.waitIdle(600000)) state.SkipWithError("the search did not end");
    total += w.attempts();
  }
  if (w.app.main().status(shell::kSearchPart) != msg::searchFinished()) state.SkipWithError("no result");
  state.counters["threads"] = threads;
  rate(state, "attempts/s", static_cast<double>(total));
  state.SetLabel(workload == kStrict ? "strict" : workload == kModerate ? "moderate" : "default");
}
BENCHMARK(BM_TimeToResult)
    ->ArgsProduct({{kStrict, kDefault}, {0, 1}})
    ->Iterations(8)
    ->UseRealTime()
    ->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace zr::search

BENCHMARK_MAIN();
