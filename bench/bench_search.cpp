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
#include <ctime>
#include <future>
#include <random>
#include <thread>

#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>

#include "search/attempt_inputs.h"
#include "search/run_search.h"
#include "search/search.h"
#include "search/universe.h"
#include "search/window_decision.h"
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
  SaveAnswer askSave(const std::string&, const std::string&) override { return SaveAnswer::Cancel; }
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
  SearchContext context{clock, request, draws, listener, offset, stop};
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

// Whether draw(state, table) leaves the table and the state that the
// program's picks of `size` leave, over the first seeds.
template <class Draw>
bool samePicksAsProgram(const std::vector<std::uint32_t>& seeds, Draw draw, int size = 800) {
  for (std::size_t i = 0; i < 256; ++i) {
    Random program{seeds[i]};
    BaseSet expected, set;
    drawPicks(program, 1000, 3, size, expected);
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

// The same floor for the sizes of the named workloads below (700 and 600).
void BM_FloorRegisterChainOfSize(benchmark::State& state) {
  const int size = static_cast<int>(state.range(0));
  const auto seeds = attemptSeeds(4096);
  const auto draw = [size](std::uint32_t seed, std::uint8_t* member) { return drawRegisterChain(seed, size, member); };
  if (!samePicksAsProgram(seeds, draw, size)) {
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
BENCHMARK(BM_FloorRegisterChainOfSize)->Arg(700)->Arg(600)->Unit(benchmark::kMicrosecond);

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
  Random random;
  for (auto _ : state) {
    for (int k = 0; k < 3; ++k) reseed(random, w.clock.tickCount(), w.offset);
    benchmark::DoNotOptimize(random.state);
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

// What reading every box and the window again would cost at each attempt:
// the form changed each time (a status text would not do, it leaves the
// form's revision alone). What each thread of a search pays as it begins.
void BM_PartReadInputsChanged(benchmark::State& state) {
  World w;
  AttemptInputs inputs(Mode::LastThree);
  for (auto _ : state) {
    w.app.main().setText(mf::编辑框_结果, "");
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

// While a search that (in practice) never accepts runs flat out on its
// worker, how long work posted to the UI thread waits; and whether the status
// bar keeps up.
void BM_UiLatencyWhileSearching(benchmark::State& state) {
  World w;
  w.searches.install();
  // The newest two draws misses and the eight before them hits of a set of
  // ten numbers: about one set in 10^16, though a set could.
  w.app.main().setText(mf::编辑框_取中奖期_左, "8");
  w.app.main().setText(mf::编辑框_取中奖期_右, "8");
  w.app.main().setText(mf::编辑框_范围最大连挂_左, "");
  w.app.main().setText(mf::编辑框_范围最大连挂_右, "");
  w.app.main().setText(mf::编辑框_注数_左, "10");
  w.app.main().setText(mf::编辑框_注数_右, "10");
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

// The two named workloads of the last-three mode over twenty fixed draws:
//   MissFilter: 取开奖期 20, 当前连挂 3–3, 范围最大连挂 3–3, 700 numbers;
//   AllHits:    取开奖期 20, 取不中期 0–0, 600 numbers (about one set in
//               27,000 candidates).
enum NamedWorkload { kMissFilter, kAllHits };

std::vector<std::string> twentyDraws() {
  Random random{20261213};
  std::vector<std::string> draws;
  while (draws.size() < 20) {
    std::string number = universeEntry(random.next() % 1000, 3);
    if (std::find(draws.begin(), draws.end(), number) == draws.end()) draws.push_back(number);
  }
  return draws;
}

void setNamedWorkload(World& w, NamedWorkload workload) {
  ui::FormModel& form = w.app.main();
  w.draws.set(twentyDraws());
  const ModeSettings& s = settingsOf(Mode::LastThree);
  for (const CheckGroupBoxes& g : s.groups) {
    for (BoxPair p : {g.hits, g.misses}) {
      form.setText(p.left, "");
      form.setText(p.right, "");
    }
  }
  form.setText(s.windowBox, "20");
  const char* size = workload == kMissFilter ? "700" : "600";
  form.setText(s.sizeBoxes.left, size);
  form.setText(s.sizeBoxes.right, size);
  if (workload == kMissFilter) {
    for (BoxPair p : {s.groups[1].misses, s.groups[2].misses}) {
      form.setText(p.left, "3");
      form.setText(p.right, "3");
    }
  } else {
    form.setText(s.groups[0].misses.left, "0");
    form.setText(s.groups[0].misses.right, "0");
  }
}

double processSeconds() {
  timespec t{};
  clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
  return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

double threadSeconds() {
  timespec t{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
  return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

// The picks of a named workload's candidates alone, each told what decides it
// (the misses and the hits its limits need), against the register floor of
// drawing the set in full: the two take turns every 64 seeds, so that the
// machine's moods fall on both alike. The draws without the rest of an
// attempt: what the candidates decided early cost at most.
void BM_PicksDecided(benchmark::State& state) {
  const auto workload = static_cast<NamedWorkload>(state.range(0));
  const int size = workload == kMissFilter ? 700 : 600;
  std::vector<int> window;
  for (const std::string& draw : twentyDraws()) window.push_back(entryIndex(draw, 3));
  const std::vector<int> misses = workload == kMissFilter ? std::vector<int>(window.begin(), window.begin() + 3)
                                                          : std::vector<int>{};
  const std::vector<int> hits =
      workload == kMissFilter ? std::vector<int>{window[3]} : std::vector<int>(window.begin(), window.end());
  const Rejections rejections(misses, hits, 1000);
  const auto seeds = attemptSeeds(4096);
  BaseSet set, floorSet;
  Random random;
  double floorSeconds = 0, decidedSeconds = 0;
  long long drawn = 0, accepted = 0;
  std::size_t i = 0;
  for (auto _ : state) {
    const double t0 = threadSeconds();
    for (int k = 0; k < 64; ++k) {
      floorSet.member.fill(0);
      benchmark::DoNotOptimize(drawRegisterChain(seeds[(i + static_cast<std::size_t>(k)) % seeds.size()], size,
                                                 floorSet.member.data()));
      benchmark::ClobberMemory();
    }
    const double t1 = threadSeconds();
    for (int k = 0; k < 64; ++k) {
      random.state = seeds[(i + static_cast<std::size_t>(k)) % seeds.size()];
      accepted += drawPicks(random, 1000, 3, size, set, rejections) ? 1 : 0;
      benchmark::DoNotOptimize(set.member.data());
      benchmark::ClobberMemory();
    }
    floorSeconds += t1 - t0;
    decidedSeconds += threadSeconds() - t1;
    drawn += 64;
    i += 64;
  }
  state.counters["x_floor"] = floorSeconds / decidedSeconds;
  state.counters["drawn_whole"] = static_cast<double>(accepted) / static_cast<double>(drawn);
  state.SetLabel(workload == kMissFilter ? "MissFilter" : "AllHits");
}
BENCHMARK(BM_PicksDecided)->Arg(kMissFilter)->Arg(kAllHits)->Iterations(3000)->Unit(benchmark::kMicrosecond);

// A workload's attempts per second on one thread and on one a core, against
// the register floor of drawing its sets in full, in one run: the floor's
// draws, the one-thread search and the all-core search take turns, so that
// the machine's moods fall on all three alike.
//
// Second argument 1: the search alone, its attempts told to no one (as the
// backtest and zr_search run it); 0: each attempt said in the main window's
// status bar, as the search button's search does on one thread.
void BM_NamedWorkload(benchmark::State& state) {
  const auto workload = static_cast<NamedWorkload>(state.range(0));
  const int size = workload == kMissFilter ? 700 : 600;
  const int cores = searchThreadsOfThisMachine();
  World w;
  setNamedWorkload(w, workload);
  Listener unheard;
  SearchContext quiet{w.clock, w.request, w.draws, unheard, w.offset, w.stop};
  SearchContext& context = state.range(1) ? quiet : w.context;
  const auto seeds = attemptSeeds(4096);
  // The floor and the one-thread search by the CPU time of this thread (the
  // machine may be shared: its other loads then leave the ratio alone); the
  // search on every core by the time on the wall, which only a machine with
  // its cores free can tell.
  using Clock = std::chrono::steady_clock;
  const long long asked = workload == kMissFilter ? 8 : 1;
  double floorSeconds = 0, oneSeconds = 0, oneWallSeconds = 0, allSeconds = 0, allCpuSeconds = 0;
  long long floorDraws = 0, oneAttempts = 0, allAttempts = 0;
  BaseSet set;
  std::size_t seed = 0;
  std::vector<double> paired;  // each iteration's one-thread time an attempt over its all-core time, on the wall
  for (auto _ : state) {
    const double t0 = threadSeconds();
    for (int k = 0; k < 2000; ++k) {
      set.member.fill(0);
      benchmark::DoNotOptimize(drawRegisterChain(seeds[seed++ % seeds.size()], size, set.member.data()));
      benchmark::ClobberMemory();
    }
    floorDraws += 2000;
    floorSeconds += threadSeconds() - t0;
    double oneWall = 0;
    for (int threads : {1, cores}) {
      context.threads = threads;
      ModeResult found;
      const double t1 = threadSeconds();
      const double p1 = processSeconds();
      const auto t2 = Clock::now();
      benchmark::DoNotOptimize(findBaseSets(context, Mode::LastThree, asked, found));
      const double wall = std::chrono::duration<double>(Clock::now() - t2).count();
      if (threads == 1) {
        oneSeconds += threadSeconds() - t1;
        oneWallSeconds += wall;
        oneAttempts += found.attempts;
        oneWall = wall / static_cast<double>(found.attempts);
      } else {
        paired.push_back(oneWall / (wall / static_cast<double>(found.attempts)));
        allSeconds += wall;
        allCpuSeconds += processSeconds() - p1;
        allAttempts += found.attempts;
      }
    }
  }
  const double floorRate = static_cast<double>(floorDraws) / floorSeconds;
  const double oneRate = static_cast<double>(oneAttempts) / oneSeconds;
  const double allRate = static_cast<double>(allAttempts) / allSeconds;
  state.counters["floor/s"] = floorRate;
  state.counters["one_thread/s"] = oneRate;
  state.counters["all_cores/s"] = allRate;
  state.counters["one_x_floor"] = oneRate / floorRate;
  state.counters["cores_x_one"] = allRate / oneRate;
  // Both on the wall: on a machine that others share, what the threads gain
  // on the one thread under the same load.
  state.counters["cores_x_one_wall"] = allRate / (static_cast<double>(oneAttempts) / oneWallSeconds);
  // The same, iteration by iteration, the median: the two searches of an
  // iteration follow each other within a fraction of a millisecond, so that
  // the moments a shared machine slows one of its cores fall on few pairs.
  std::nth_element(paired.begin(), paired.begin() + static_cast<std::ptrdiff_t>(paired.size() / 2), paired.end());
  state.counters["cores_x_one_paired"] = paired[paired.size() / 2];
  // What the threads make of the processor time they get, against one
  // thread (1: no time lost to each other): the gain on free cores is the
  // cores times this. Shared by autogroups, a busy machine gives the process
  // its share whatever its threads, and the wall then tells little.
  state.counters["cores_cpu_x_one"] = static_cast<double>(allAttempts) / allCpuSeconds / oneRate;
  state.counters["cores"] = cores;
  state.SetLabel(std::string(workload == kMissFilter ? "MissFilter" : "AllHits") +
                 (state.range(1) ? ", told to no one" : ", said in the status bar"));
}
BENCHMARK(BM_NamedWorkload)
    ->ArgsProduct({{kMissFilter}, {1, 0}})
    ->Iterations(100)
    ->UseRealTime()
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_NamedWorkload)
    ->ArgsProduct({{kAllHits}, {1, 0}})
    ->Iterations(40)
    ->UseRealTime()
    ->Unit(benchmark::kMillisecond);

// Deciding whether a window leaves a set a chance: 10,000 random windows of
// 10 to 120 draws in the mode, under limits drawn from the main window's
// defaults, the named workloads and random count and run groups; the median
// and the slowest window, each timed alone.
Limits limitsOf(int kind, std::mt19937& rng, int n) {
  const auto uniform = [&rng](int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng); };
  const auto pair = [](int lo, int hi) { return PairLimit{{true, lo}, {true, hi}}; };
  Limits l;
  switch (kind) {
    case 0:  // the defaults
      l.groups[1].misses = pair(2, 2);
      l.groups[2].misses = pair(2, 2);
      break;
    case 1:  // MissFilter
      l.groups[1].misses = pair(3, 3);
      l.groups[2].misses = pair(3, 3);
      break;
    case 2:  // AllHits
      l.groups[0].misses = pair(0, 0);
      break;
    default:  // a random group of each kind, either side
      for (std::size_t g = 0; g < 3; ++g) {
        const int lo = uniform(0, n / 2), hi = uniform(lo, n);
        (uniform(0, 1) ? l.groups[g].hits : l.groups[g].misses) = pair(lo, hi);
      }
  }
  return l;
}

void BM_DecideWindow(benchmark::State& state) {
  const bool lastTwo = state.range(0) == 1;
  const int width = lastTwo ? 2 : 3, universe = lastTwo ? 100 : 1000;
  std::mt19937 rng(20261213);
  struct Case {
    Limits limits;
    PairLimit size;
    std::vector<std::string> window;
  };
  std::vector<Case> cases;
  for (int i = 0; i < 10000; ++i) {
    const int n = std::uniform_int_distribution<int>(10, 120)(rng);
    Case c;
    for (int k = 0; k < n; ++k)
      c.window.push_back(universeEntry(std::uniform_int_distribution<int>(0, 999)(rng) % universe, width));
    c.limits = limitsOf(i % 5, rng, n);
    const int size = lastTwo ? 50 : (i % 5 == 2 ? 600 : 700);
    c.size = {{true, size}, {true, size}};
    cases.push_back(std::move(c));
  }
  std::vector<double> micros(cases.size());
  long long impossible = 0, undecided = 0;
  for (auto _ : state) {
    impossible = undecided = 0;
    for (std::size_t i = 0; i < cases.size(); ++i) {
      const auto t0 = std::chrono::steady_clock::now();
      const WindowDecision d = decideWindow(cases[i].limits, cases[i].size, cases[i].window, width, universe);
      micros[i] = std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - t0).count();
      impossible += d.answer == WindowAnswer::Impossible;
      undecided += d.answer == WindowAnswer::Undecided;
    }
  }
  std::vector<double> sorted = micros;
  std::sort(sorted.begin(), sorted.end());
  state.counters["median_us"] = sorted[sorted.size() / 2];
  state.counters["p99_us"] = sorted[sorted.size() * 99 / 100];
  state.counters["max_us"] = sorted.back();
  state.counters["impossible"] = static_cast<double>(impossible);
  state.counters["undecided"] = static_cast<double>(undecided);
  state.SetLabel(lastTwo ? "last two" : "last three");
}
BENCHMARK(BM_DecideWindow)->Arg(0)->Arg(1)->Iterations(1)->Unit(benchmark::kMillisecond);

// The slowest windows found: families built to make the decision work
// (texts that stand in pairs far apart under a count no subset reaches, runs
// that every repeat constrains, sizes that bind), and among thousands of
// random members of each the one that took the most steps, timed again.
void BM_DecideWindowAdversarial(benchmark::State& state) {
  std::mt19937 rng(7);
  const auto uniform = [&rng](int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng); };
  const auto pair = [](int lo, int hi) { return PairLimit{{true, lo}, {true, hi}}; };
  struct Case {
    Limits limits;
    PairLimit size;
    std::vector<std::string> window;
    int width, universe;
  };
  Case worst;
  long long worstSteps = -1;
  for (int trial = 0; trial < 3000; ++trial) {
    Case c;
    const bool lastTwo = trial % 2 == 1;
    c.width = lastTwo ? 2 : 3;
    c.universe = lastTwo ? 100 : 1000;
    const int n = uniform(60, 120), pool = uniform(n / 4, n / 2 + 1);
    std::vector<std::string> texts;
    texts.reserve(static_cast<std::size_t>(pool));
    c.window.reserve(static_cast<std::size_t>(n));
    for (int k = 0; k < pool; ++k) texts.push_back(universeEntry(k * 7 % c.universe, c.width));
    switch (trial % 3) {
      case 0:  // each text twice, far apart
        for (int k = 0; k < n; ++k) c.window.push_back(texts[static_cast<std::size_t>(k % pool)]);
        break;
      case 1:  // a few texts over and over
        for (int k = 0; k < n; ++k)
          c.window.push_back(texts[static_cast<std::size_t>(uniform(0, std::min(pool, 12) - 1))]);
        break;
      default:
        for (int k = 0; k < n; ++k) c.window.push_back(texts[static_cast<std::size_t>(uniform(0, pool - 1))]);
    }
    const int lo = uniform(0, n), hi = uniform(lo, std::min(n, lo + 3));
    (uniform(0, 1) ? c.limits.groups[0].hits : c.limits.groups[0].misses) = pair(lo, hi);
    const int runLo = uniform(0, 6);
    (uniform(0, 1) ? c.limits.groups[2].hits : c.limits.groups[2].misses) = pair(runLo, runLo + uniform(0, 3));
    if (uniform(0, 1)) c.limits.groups[1].misses = pair(uniform(0, 3), uniform(3, 5));
    const int s = uniform(0, c.universe);
    c.size = pair(s, std::min(c.universe, s + uniform(0, 20)));
    const WindowDecision d = decideWindow(c.limits, c.size, c.window, c.width, c.universe);
    if (d.steps > worstSteps) {
      worstSteps = d.steps;
      worst = c;
    }
  }
  WindowDecision d;
  double worstMs = 0;
  for (auto _ : state) {
    const auto t0 = std::chrono::steady_clock::now();
    d = decideWindow(worst.limits, worst.size, worst.window, worst.width, worst.universe);
    worstMs =
        std::max(worstMs, std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count());
  }
  state.counters["steps"] = static_cast<double>(d.steps);
  state.counters["draws"] = static_cast<double>(worst.window.size());
  state.counters["worst_ms"] = worstMs;
  state.counters["decided"] = d.answer != WindowAnswer::Undecided;
}
BENCHMARK(BM_DecideWindowAdversarial)->Iterations(5)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace zr::search

BENCHMARK_MAIN();
