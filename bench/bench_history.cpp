// The draw history at start-up: two years of draws (730 days of 120) as the
// history file, read and loaded the way the program does when it starts, and
// what the loaded history keeps in memory. Beside them, for comparison, the
// file read alone and the 30 days a backtest of 30 days asks for.
//
//   bench_history --benchmark_repetitions=5 --benchmark_report_aggregates_only=true
//
// The memory figures come from this program's own operator new and delete,
// which count the bytes of every block (as malloc_usable_size gives them:
// what the allocator really set aside). BM_LoadMemory reports, in MiB, the
// most held at once while loading and what stays held by the loaded history
// once the file's bytes and what was read from them are freed, and how many
// blocks the load asked for.
#include <benchmark/benchmark.h>
#include <malloc.h>

#include <atomic>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <new>
#include <string>
#include <vector>

#include "draws/history.h"
#include "platform/fake/memory_file_system.h"
#include "text/dates.h"
#include "text/gbk.h"

namespace {

std::atomic<std::int64_t> liveBytes{0};
std::atomic<std::int64_t> peakBytes{0};
std::atomic<std::int64_t> allocations{0};

void counted(void* block) {
  const auto size = static_cast<std::int64_t>(malloc_usable_size(block));
  allocations.fetch_add(1, std::memory_order_relaxed);
  const std::int64_t now = liveBytes.fetch_add(size, std::memory_order_relaxed) + size;
  std::int64_t peak = peakBytes.load(std::memory_order_relaxed);
  while (now > peak && !peakBytes.compare_exchange_weak(peak, now, std::memory_order_relaxed)) {
  }
}

void* allocate(std::size_t size) {
  void* block = std::malloc(size == 0 ? 1 : size);
  if (block == nullptr) throw std::bad_alloc();
  counted(block);
  return block;
}

void release(void* block) noexcept {
  if (block == nullptr) return;
  liveBytes.fetch_sub(static_cast<std::int64_t>(malloc_usable_size(block)), std::memory_order_relaxed);
  std::free(block);
}

}  // namespace

// The aligned forms are left to the library: nothing measured here asks for them.
void* operator new(std::size_t size) { return allocate(size); }
void* operator new[](std::size_t size) { return allocate(size); }
void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
  try {
    return allocate(size);
  } catch (const std::bad_alloc&) {
    return nullptr;
  }
}
void* operator new[](std::size_t size, const std::nothrow_t& tag) noexcept { return operator new(size, tag); }
void operator delete(void* block) noexcept { release(block); }
void operator delete[](void* block) noexcept { release(block); }
void operator delete(void* block, std::size_t) noexcept { release(block); }
void operator delete[](void* block, std::size_t) noexcept { release(block); }
void operator delete(void* block, const std::nothrow_t&) noexcept { release(block); }
void operator delete[](void* block, const std::nothrow_t&) noexcept { release(block); }

namespace zr::draws {
namespace {

constexpr int kDays = 730;
constexpr int kDrawsPerDay = 120;
const text::Date kFirstDay{2025, 1, 1};

std::string periodText(int period) {
  std::string text = std::to_string(period);
  return std::string(3 - text.size(), '0') + text;
}

// Two years of draws in the order the program appends them: most from the
// main site, a stretch of each day from the backup one, now and then one
// typed in by the player; numbers from a fixed pseudo-random sequence.
std::vector<HistoryDraw> twoYears() {
  const std::string mainSite = "kj.example.com";
  const std::string& backup = GBK("备用站");
  std::uint64_t state = 0x2545F4914F6CDD1DULL;
  std::vector<HistoryDraw> draws;
  draws.reserve(static_cast<std::size_t>(kDays) * kDrawsPerDay);
  for (int d = 0; d < kDays; ++d) {
    const std::string day = text::dayText(text::addDays(kFirstDay, d));
    for (int period = 1; period <= kDrawsPerDay; ++period) {
      state ^= state << 13;
      state ^= state >> 7;
      state ^= state << 17;
      std::string number = std::to_string(state % 100000);
      number.insert(0, 5 - number.size(), '0');
      const std::string& source = period % 40 == 7 ? typedSource() : (period > 60 && period <= 72 ? backup : mainSite);
      draws.push_back({day, periodText(period), std::move(number), source});
    }
  }
  return draws;
}

const std::string& fileBytes() {
  static const std::string bytes = historyCsv(twoYears());
  return bytes;
}

const std::string& historyPath() { return GBK("开奖历史.csv"); }

double mebibytes(std::int64_t bytes) { return static_cast<double>(bytes) / (1024.0 * 1024.0); }

void BM_Load(benchmark::State& state) {
  fake::MemoryFileSystem files;
  files.put(historyPath(), fileBytes());
  std::size_t held = 0;
  for (auto _ : state) {
    auto history = std::make_unique<History>(files, historyPath());
    if (!history->load()) {
      state.SkipWithError("the history file could not be read");
      return;
    }
    held = history->size();
    state.PauseTiming();  // its memory given back outside the time
    history.reset();
    state.ResumeTiming();
  }
  state.counters["draws"] = static_cast<double>(held);
  state.counters["file_MiB"] = mebibytes(static_cast<std::int64_t>(fileBytes().size()));
}
BENCHMARK(BM_Load)->Unit(benchmark::kMillisecond);

void BM_LoadMemory(benchmark::State& state) {
  fake::MemoryFileSystem files;
  files.put(historyPath(), fileBytes());
  std::int64_t peak = 0, live = 0, blocks = 0;
  for (auto _ : state) {
    const std::int64_t before = liveBytes.load();
    const std::int64_t blocksBefore = allocations.load();
    peakBytes.store(before);
    auto history = std::make_unique<History>(files, historyPath());
    history->load();
    live = liveBytes.load() - before;
    peak = peakBytes.load() - before;
    blocks = allocations.load() - blocksBefore;
    state.PauseTiming();
    history.reset();
    state.ResumeTiming();
  }
  state.counters["peak_MiB"] = mebibytes(peak);
  state.counters["live_MiB"] = mebibytes(live);
  state.counters["allocations"] = static_cast<double>(blocks);
}
BENCHMARK(BM_LoadMemory)->Unit(benchmark::kMillisecond);

void BM_ReadHistory(benchmark::State& state) {
  const std::string& bytes = fileBytes();
  std::size_t read = 0;
  for (auto _ : state) {
    const HistoryRead r = readHistory(bytes);
    read = r.draws.size();
    benchmark::DoNotOptimize(r.draws.data());
  }
  state.counters["draws"] = static_cast<double>(read);
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * bytes.size()));
}
BENCHMARK(BM_ReadHistory)->Unit(benchmark::kMillisecond);

// The last 30 days of the history, as a backtest of 30 days asks for them.
void BM_Between30Days(benchmark::State& state) {
  fake::MemoryFileSystem files;
  files.put(historyPath(), fileBytes());
  History history(files, historyPath());
  history.load();
  const std::string first = text::dayText(text::addDays(kFirstDay, kDays - 30));
  const std::string last = text::dayText(text::addDays(kFirstDay, kDays - 1));
  std::size_t got = 0;
  for (auto _ : state) {
    const std::vector<HistoryDraw> draws = history.between(first, last);
    got = draws.size();
    benchmark::DoNotOptimize(draws.data());
  }
  state.counters["draws"] = static_cast<double>(got);
}
BENCHMARK(BM_Between30Days)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace zr::draws

BENCHMARK_MAIN();
