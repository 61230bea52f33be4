#pragma once
// The whole program without a desktop, started against the portal double on
// 2014-03-13 with 40 of the day's draws published: the fixture the program's
// end-to-end tests share.
#include <gtest/gtest.h>

#include <string>

#include "app/wiring/wiring.h"
#include "e2e/portal_double.h"
#include "support/headless.h"
#include "text/gbk.h"

namespace zr::testing {

inline const text::Date kProgramToday{2014, 3, 13};

struct ProgramTest : ::testing::Test {
  Headless h{HeadlessOptions{kProgramToday}};
  PortalDouble portal{h.http, kProgramToday, 40};
  app::Program program{h.app};
  void TearDown() override { h.stop(); }

  ui::FormModel& m() { return h.main(); }
  std::optional<std::string> settingsFile() { return h.files.get(GBK("D:\\保存配置ZRTK.ini")); }
  // Starts with the portal set (the first start without one is
  // first_start_test's), and more of the settings file after it (UTF-8; a
  // lone line feed is written as CR LF).
  void start(const std::string& more = "") {
    std::string extra;
    for (char c : text::utf8ToGbk(more)) {
      if (c == '\n' && (extra.empty() || extra.back() != '\r')) extra += '\r';
      extra += c;
    }
    h.files.put(GBK("D:\\保存配置ZRTK.ini"), GBK("[网络]\r\n开奖网站=kj.example.com\r\n") + extra);
    program.install();
    m().open();
    ASSERT_TRUE(h.runUntilIdle());
  }
  void click(int ctl) {
    m().userClick(ctl);
    ASSERT_TRUE(h.runUntilIdle());
  }
  void choose(int item) { click(item); }
  // The next poll finds the draw the portal publishes now.
  void newDraw() {
    portal.publish();
    ASSERT_TRUE(h.advance(30000));
  }
};

}  // namespace zr::testing
