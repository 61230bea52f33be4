#pragma once
// The search start behind 按钮_搜索 (also used by the draw monitor).
#include <array>
#include <memory>
#include <mutex>

#include "platform/services.h"
#include "search/main_form.h"
#include "search/random.h"
#include "search/run_search.h"
#include "shell/app.h"
#include "ui/form_model.h"
#include "ui/search_modes.h"

namespace zr::search {

// The searches of the main window, each kind on a worker of its own.
class Searches {
 public:
  // draws: what the searches judge against; threads: how many threads each
  // search makes attempts on.
  Searches(platform::Services& svc, ui::FormModel& form, const DrawFeed& draws, shell::Workers& workers,
           int threads = searchThreadsOfThisMachine())
      : svc_(svc), form_(form), draws_(draws), workers_(workers), threads_(threads) {}
  Searches(const Searches&) = delete;
  Searches& operator=(const Searches&) = delete;

  // Installs the search button's handler: it starts a search, or stops the
  // one of the selected mode while that runs (the button then reads
  // "停止搜索"). The mode's radio buttons keep that caption current.
  void install();

  // Starts the search of the selected mode on a worker and returns at once.
  // A running search that works on the same lists (one of the same mode; a
  // joint search shares the lists of both modes) is asked to stop, and the
  // new worker waits for it to end before it begins. A search that could
  // never finish is refused instead: the search part says why and nothing
  // else changes.
  void start();

  // Asks every running search to stop at its next attempt.
  void stopAll();

  // The latest search of each mode, as it stands.
  const LatestResults& latest() const { return latest_; }
  LatestResults& latest() { return latest_; }

 private:
  struct Job;
  void updateCaption();
  void endJob(const std::shared_ptr<Job>& job);
  void runJob(Job& job);
  void onSearchButton();

  platform::Services& svc_;
  ui::FormModel& form_;
  const DrawFeed& draws_;
  shell::Workers& workers_;
  LatestResults latest_;
  const int threads_;
  // Shared by every search, as the reseeds ask; on a cache line of its own,
  // since every attempt of every thread moves it on.
  alignas(64) SeedOffset seedOffset_{0};
  std::mutex mutex_;
  std::array<std::shared_ptr<Job>, ui::kSearchRadios.size()> running_;  // the current search of each kind
};

}  // namespace zr::search
