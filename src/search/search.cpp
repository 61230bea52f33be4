#include "search/search.h"

#include <array>
#include <future>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "search/run_search.h"
#include "shell/messages.h"

namespace zr::search {

namespace {

using ui::SearchKind;

// The searches, each with its own worker.
constexpr std::size_t kKinds = ui::kSearchRadios.size();

std::size_t indexOf(SearchKind kind) { return static_cast<std::size_t>(kind); }

// Searches of these kinds work on common lists: a joint search on both modes'.
bool sharesState(SearchKind a, SearchKind b) { return a == b || a == SearchKind::Joint || b == SearchKind::Joint; }

struct Job {
  SearchKind kind;
  std::atomic<bool> stop{false};
  std::promise<void> finished;
  std::shared_future<void> done = finished.get_future().share();
};

struct Runtime {
  SeedOffset seedOffset{0};
  std::mutex mutex;
  std::array<std::shared_ptr<Job>, kKinds> running;  // the current search of each kind
};

shell::HandleSlot& slotOf(shell::SharedState& state, SearchKind kind) {
  switch (kind) {
    case SearchKind::LastThree:
      return state.lastThreeWorkerHandle;
    case SearchKind::LastTwo:
      return state.lastTwoWorkerHandle;
    default:
      return state.jointWorkerHandle;
  }
}

std::optional<std::string> refusalOf(const ui::FormModel& form, SearchKind kind) {
  if (const auto mode = ui::modeOf(kind)) return refusal(form, *mode);
  return jointRefusal(form);
}

// With the runtime's mutex held.
void updateCaption(shell::App& app, Runtime& rt) {
  const SearchKind kind = ui::selectedSearch(app.main());
  const bool running = kind != SearchKind::None && rt.running[indexOf(kind)];
  const std::string& caption = running ? msg::stopSearchCaption() : msg::searchCaption();
  if (app.main().text(mf::按钮_搜索) != caption) app.main().setText(mf::按钮_搜索, caption);
}

void endJob(shell::App& app, const std::shared_ptr<Job>& job) {
  Runtime& rt = app.ext<Runtime>();
  {
    std::lock_guard lock(rt.mutex);
    auto& current = rt.running[indexOf(job->kind)];
    if (current == job) current.reset();
    updateCaption(app, rt);
  }
  job->finished.set_value();
}

void runJob(shell::App& app, Job& job) {
  SearchContext context{app, app.ext<Runtime>().seedOffset, job.stop, {}};
  if (const auto mode = ui::modeOf(job.kind)) {
    runSearch(context, *mode);
  } else {
    runJointSearch(context);
  }
}

}  // namespace

void startSearch(shell::App& app) {
  Runtime& rt = app.ext<Runtime>();
  auto job = std::make_shared<Job>();
  std::vector<std::shared_future<void>> before;
  {
    std::lock_guard lock(rt.mutex);
    job->kind = ui::selectedSearch(app.main());
    if (job->kind == SearchKind::None) return;
    // A search that could never finish is refused before it stops a running
    // one or starts a worker: only the search part tells why.
    if (auto why = refusalOf(app.main(), job->kind)) {
      shell::setStatus(app, shell::kSearchPart, *why);
      return;
    }
    for (const auto& other : rt.running) {
      if (!other || !sharesState(other->kind, job->kind)) continue;
      other->stop = true;
      before.push_back(other->done);
    }
    rt.running[indexOf(job->kind)] = job;
    updateCaption(app, rt);
  }
  shell::HandleSlot& slot = slotOf(app.state, job->kind);
  const bool started = shell::startWorker(app, slot, [&app, &slot, job, before] {
    // The searches asked to stop end at their next attempt; this worker, not
    // the caller (often the UI thread), waits for them.
    for (const auto& done : before) done.wait();
    runJob(app, *job);
    endJob(app, job);
    shell::finishWorker(app, slot);
  });
  if (!started) endJob(app, job);
}

void stopSearches(shell::App& app) {
  Runtime& rt = app.ext<Runtime>();
  std::lock_guard lock(rt.mutex);
  for (const auto& job : rt.running)
    if (job) job->stop = true;
}

void installSearch(shell::App& app) {
  ui::FormModel& form = app.main();
  form.on(mf::按钮_搜索, ui::Event::Click, [&app] {
    Runtime& rt = app.ext<Runtime>();
    {
      std::lock_guard lock(rt.mutex);
      const SearchKind kind = ui::selectedSearch(app.main());
      if (kind != SearchKind::None) {
        if (const auto& job = rt.running[indexOf(kind)]) {
          job->stop = true;
          return;
        }
      }
    }
    startSearch(app);
  });
  for (int radio : ui::kSearchRadios) {
    form.on(radio, ui::Event::Click, [&app] {
      Runtime& rt = app.ext<Runtime>();
      std::lock_guard lock(rt.mutex);
      updateCaption(app, rt);
    });
  }
}

}  // namespace zr::search
