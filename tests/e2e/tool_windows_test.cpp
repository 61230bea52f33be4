// The windows opened from the main window's menus, with the whole program and
// no desktop: one of each at a time, and choosing an open one again brings it
// to the front instead of doing nothing.
#include <gtest/gtest.h>

#include <mutex>
#include <vector>

#include "app/wiring/wiring.h"
#include "e2e/portal_double.h"
#include "support/headless.h"
#include "text/gbk.h"

namespace zr {
namespace {

using testing::Headless;
using testing::HeadlessOptions;

// What reaches the view of a window: here, how often it was asked to come forward.
struct RaiseCounter : ui::ModelObserver {
  void modelChanged(int ctl, ui::Change what) override {
    std::lock_guard lock(mutex);
    if (ctl == ui::kForm && what == ui::Change::Raised) ++raised;
  }
  int count() {
    std::lock_guard lock(mutex);
    return raised;
  }
  std::mutex mutex;
  int raised = 0;
};

TEST(ToolWindows, ChosenAgainTheOpenOneComesToTheFront) {
  const text::Date today{2014, 3, 13};
  Headless h{HeadlessOptions{today}};
  testing::PortalDouble portal{h.http, today, 40};
  app::Program program{h.app};
  h.files.put(GBK("D:\\保存配置ZRTK.ini"), GBK("[网络]\r\n开奖网站=kj.example.com\r\n"));
  program.install();
  h.main().open();
  ASSERT_TRUE(h.runUntilIdle());

  struct Case {
    const char* name;
    int item;
    const ui::FormDef& def;
  };
  const Case cases[] = {
      {"开奖网站…", mf::菜单_开奖网站, ui::sourcesFormDef()}, {"历史回测…", mf::菜单_回测, ui::backtestFormDef()},
      {"使用说明", mf::菜单_使用说明, ui::guideFormDef()},    {"导入开奖…", mf::菜单_导入开奖, ui::importFormDef()},
      {"导出…", mf::菜单_导出, ui::exportFormDef()},
  };
  for (const Case& c : cases) {
    h.main().userClick(c.item);
    ASSERT_TRUE(h.runUntilIdle());
    const std::shared_ptr<ui::FormModel> window = h.windows.lastShown(c.def);
    ASSERT_TRUE(window) << c.name;
    ASSERT_TRUE(window->isOpen()) << c.name;
    const std::size_t shown = h.windows.shown().size();
    RaiseCounter view;
    window->setObserver(&view);

    h.main().userClick(c.item);
    ASSERT_TRUE(h.runUntilIdle());
    EXPECT_EQ(view.count(), 1) << c.name;
    EXPECT_EQ(h.windows.shown().size(), shown) << c.name;
    EXPECT_TRUE(window->isOpen()) << c.name;

    window->setObserver(nullptr);
    window->close();
    ASSERT_TRUE(h.runUntilIdle());
  }
  h.stop();
}

}  // namespace
}  // namespace zr
