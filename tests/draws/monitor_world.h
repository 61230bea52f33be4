#pragma once
// The headless program with the draw monitor installed and the test portal
// behind the web: the main form open without start-up's own retrieval, the
// searches set to find nothing so that one started by a new draw ends at once.
#include <string>
#include <vector>

#include "draws/draw_list.h"
#include "draws/monitor.h"
#include "draws/notify.h"
#include "monitor_portal.h"
#include "support/headless.h"
#include "text/gbk.h"
#include "ui/forms.h"

namespace zr::testing {

struct Row {
  std::string period, number;
  friend bool operator==(const Row&, const Row&) = default;
};

inline std::ostream& operator<<(std::ostream& os, const Row& r) { return os << r.period << "/" << r.number; }

struct MonitorWorld {
  MonitorWorld() {
    draws::installDayRange(h.services.clock, h.main(), list);
    monitor.install();
    h.main().setText(mf::编辑框_大底个数, "0");
    h.main().setText(mf::编辑框_大底个数_后二, "0");
    h.main().open();
    h.runUntilIdle();
  }
  // Workers held at the portal's gate end before the portal goes.
  ~MonitorWorld() {
    EXPECT_FALSE(portal.gateTimedOut());
    portal.open();
    h.stop();
  }
  MonitorWorld(const MonitorWorld&) = delete;
  MonitorWorld& operator=(const MonitorWorld&) = delete;

  ui::FormModel& form() { return h.main(); }

  // The draw list as a retrieval of these draws at start-up leaves it. A
  // period "20140312-119" is a draw of 2014-03-12.
  void fillList(const std::vector<Row>& rows) {
    std::vector<draws::DayDraws> days;
    for (const Row& r : rows) {
      const std::string day = r.period.substr(0, 4) + "-" + r.period.substr(4, 2) + "-" + r.period.substr(6, 2);
      if (days.empty() || days.back().day != day) days.push_back({day, {}, {}, {}});
      days.back().periods.push_back(r.period);
      days.back().numbers.push_back(r.number);
    }
    list.show(h.main(), days);
    list.markBaseline();
  }
  std::vector<Row> listRows() {
    std::vector<Row> rows;
    for (int i = 0; i < form().rowCount(mf::列表_开奖); ++i)
      rows.push_back({form().cell(mf::列表_开奖, i, 0), form().cell(mf::列表_开奖, i, 1)});
    return rows;
  }
  void publish(const std::string& day, const std::vector<Row>& rows) {
    for (const Row& r : rows) portal.publish(day, r.period, r.number);
  }

  // Arms the poll timer as a click of automatic mode does.
  void automatic(const std::string& seconds) {
    form().setText(mf::编辑框_自动开奖时间, seconds);
    form().userClick(mf::单选框_自动开奖);
    h.ui.runUntilIdle();  // the click's handler only; a worker may be held on purpose
  }
  // One tick of a 30 s poll timer, with all it starts run to its end.
  bool pollOnce() {
    automatic("30");
    return h.advance(30000);
  }

  std::string notice() { return form().status(0); }
  shell::HandleSlot slot(shell::Job job) { return h.app.workers.slot(job); }
  int windowsShown() { return static_cast<int>(h.windows.shown().size()); }

  Headless h;
  MonitorPortal portal{h.http};
  draws::DrawList list;
  draws::Notifier notifier{h.services, h.main(), h.app.hooks};
  search::Searches searches{h.services, h.main(), list, h.app.workers};
  search::CurrentResult result;  // what the result box shows
  draws::NetworkSettingsFile network{h.files};
  draws::Monitor monitor{h.services, network, h.main(), h.app.workers, list, notifier, searches, result};
};

}  // namespace zr::testing
