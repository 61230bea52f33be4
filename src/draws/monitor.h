#pragma once
// The draw monitor: the draw mode's radio buttons, the manual update button,
// the poll timer, and the two workers that find a new draw on the results
// portal and load it.
#include <mutex>

#include "draws/draw_list.h"
#include "draws/notify.h"
#include "draws/retrieval.h"
#include "platform/services.h"
#include "search/counters.h"
#include "search/search.h"
#include "shell/app.h"
#include "ui/form_model.h"

namespace zr::draws {

class Monitor {
 public:
  // After a new draw the monitor announces it through notifier and, when
  // 选择框_自动更新计划 is ticked, plans it (on the current result) and starts a
  // search of searches.
  Monitor(platform::Services& svc, NetworkSettingsFile& network, ui::FormModel& form, shell::Workers& workers,
          DrawList& list, Notifier& notifier, search::Searches& searches, const search::CurrentResult& result)
      : svc_(svc),
        network_(network),
        form_(form),
        workers_(workers),
        list_(list),
        notifier_(notifier),
        searches_(searches),
        result_(result) {}
  Monitor(const Monitor&) = delete;
  Monitor& operator=(const Monitor&) = delete;

  // Installs the handlers of 按钮_手动更新, 单选框_自动开奖, 单选框_手动开奖 and
  // 时钟_自动开奖 on the main form.
  void install();

  // The monitor worker's routine: moves the date range to yesterday and
  // today, fetches those days and, when they hold a draw not yet announced,
  // starts refreshOnNewDraw.
  void checkForNewDraw();

  // The refresh worker's routine after a new draw: refills the draw list and
  // the latest-draw labels, then chimes, opens the notification window and,
  // when 选择框_自动更新计划 is ticked, composes the plan lines and starts the search.
  void refreshOnNewDraw();

 private:
  // Which of the monitor's workers run. A tick that finds either still
  // running is skipped, so a slow portal never piles up checks.
  struct Busy {
    bool checking = false;
    bool refreshing = false;
  };
  class BusyUntilReturn;

  void setBusy(bool Busy::*which, bool busy);
  void onTick();
  void onAutomaticMode();
  void onManualMode();
  void onManualUpdate();
  void startRefresh();

  platform::Services& svc_;
  NetworkSettingsFile& network_;
  ui::FormModel& form_;
  shell::Workers& workers_;
  DrawList& list_;
  Notifier& notifier_;
  search::Searches& searches_;
  const search::CurrentResult& result_;
  // The source asked first: the one that gave the last check its latest
  // day, so that a source that is down does not hold up every check; back to
  // the sources' own order when it fails and at the first check of a day.
  struct Preferred {
    int source = 0;
    text::Date since;
  };
  RetrievalOptions askingOptions();
  void rememberSource(int lastSource);

  std::mutex mutex_;
  Busy busy_;
  Preferred preferred_;
};

}  // namespace zr::draws
