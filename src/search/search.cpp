/*
 * Runs the main window's searches on workers, with one Job per kind kept in running_ under mutex_.
 * start() refuses a search that could never finish. Otherwise it asks every running job that
 * shares lists with the new one to stop, then gives the worker those jobs' futures to wait on
 * before runJob builds a SearchContext and runs the search. endJob clears the kind's slot,
 * refreshes the button caption and fulfils the job's promise, which lets any later worker waiting
 * on it begin. The search button stops the selected kind's running job, or starts a new one when
 * none runs.
 */
#include "search/search.h"

#include <future>
#include <optional>
#include <string>
#include <vector>

#include "search/run_search.h"
#include "shell/messages.h"

namespace zr::search {

using ui::SearchKind;

struct Searches::Job {
  SearchKind kind;
  std::uint64_t serial = 0;  // as LatestResults::started gave it
  std::atomic<bool> stop{false};
  std::promise<void> finished;
  // done is built from finished, so finished must stay declared above it; the shared future lets
  // several later workers wait on the same job.
  std::shared_future<void> done = finished.get_future().share();
};

namespace {

std::size_t indexOf(SearchKind kind) { return static_cast<std::size_t>(kind); }

// Searches of these kinds work on common lists: a joint search on both modes'.
bool sharesState(SearchKind a, SearchKind b) { return a == b || a == SearchKind::Joint || b == SearchKind::Joint; }

shell::Job jobOf(SearchKind kind) {
  switch (kind) {
    case SearchKind::LastThree:
      return shell::Job::LastThree;
    case SearchKind::LastTwo:
      return shell::Job::LastTwo;
    default:
      return shell::Job::Joint;
  }
}

std::optional<std::string> refusalOf(const ui::FormModel& form, SearchKind kind) {
  if (const auto mode = ui::modeOf(kind)) return refusal(form, *mode);
  return jointRefusal(form);
}

}  // namespace

// With the mutex held.
void Searches::updateCaption() {
  const SearchKind kind = ui::selectedSearch(form_);
  // A kind of None is ruled out before running_ is indexed.
  const bool running = kind != SearchKind::None && running_[indexOf(kind)];
  const std::string& caption = running ? msg::stopSearchCaption() : msg::searchCaption();
  if (form_.text(mf::按钮_搜索) != caption) form_.setText(mf::按钮_搜索, caption);
}

void Searches::endJob(const std::shared_ptr<Job>& job) {
  {
    std::lock_guard lock(mutex_);
    auto& current = running_[indexOf(job->kind)];
    // A later start() of the same kind may already have put its own job in this slot, so only this
    // job's own entry is cleared.
    if (current == job) current.reset();
    updateCaption();
  }
  // Set after the lock is released; this wakes the workers waiting on done in start()'s lambda.
  job->finished.set_value();
}

void Searches::runJob(Job& job) {
  const FormRequests request(form_);
  FormListener listener(form_, latest_);
  SearchContext context{svc_.clock, request, draws_, listener, seedOffset_, job.stop, threads_, &svc_.process};
  const Result result = runRequested(context, job.kind);
  latest_.ended(job.kind, job.serial, result.end);
}

void Searches::start() {
  auto job = std::make_shared<Job>();
  std::vector<std::shared_future<void>> before;
  {
    std::lock_guard lock(mutex_);
    job->kind = ui::selectedSearch(form_);
    if (job->kind == SearchKind::None) return;
    // A search that could never finish is refused before it stops a running
    // one or starts a worker: only the search part tells why.
    if (auto why = refusalOf(form_, job->kind)) {
      latest_.refused(job->kind);
      form_.setStatus(shell::kSearchPart, *why);
      return;
    }
    for (const auto& other : running_) {
      if (!other || !sharesState(other->kind, job->kind)) continue;
      other->stop = true;
      before.push_back(other->done);
    }
    running_[indexOf(job->kind)] = job;
    job->serial = latest_.started(job->kind);
    updateCaption();
  }
  const bool started = workers_.start(jobOf(job->kind), [this, job, before] {
    // The searches asked to stop end at their next attempt; this worker, not
    // the caller (often the UI thread), waits for them.
    for (const auto& done : before) done.wait();
    runJob(*job);
    endJob(job);
  });
  // When no worker takes the job, its lambda never runs, so it is ended here as Stopped. Without
  // endJob its slot would stay filled, and a later search waiting on its done would never begin.
  if (!started) {
    latest_.ended(job->kind, job->serial, SearchEnd::Stopped);
    endJob(job);
  }
}

void Searches::stopAll() {
  std::lock_guard lock(mutex_);
  for (const auto& job : running_)
    if (job) job->stop = true;
}

void Searches::onSearchButton() {
  {
    std::lock_guard lock(mutex_);
    const SearchKind kind = ui::selectedSearch(form_);
    if (kind != SearchKind::None) {
      if (const auto& job = running_[indexOf(kind)]) {
        job->stop = true;
        return;
      }
    }
  }
  // Called after the lock is released, since start() takes mutex_ itself and one thread cannot
  // lock a std::mutex twice.
  start();
}

void Searches::install() {
  form_.on(mf::按钮_搜索, ui::Event::Click, [this] { onSearchButton(); });
  for (int radio : ui::kSearchRadios) {
    form_.on(radio, ui::Event::Click, [this] {
      std::lock_guard lock(mutex_);
      updateCaption();
    });
  }
}

}  // namespace zr::search
