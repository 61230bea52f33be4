// The first start: without a portal set, the notice part says where to set
// it once the start-up retrieval has said its piece; with one set, the
// retrieval's notice stays.
#include <gtest/gtest.h>

#include "app/wiring/wiring.h"
#include "support/headless.h"
#include "text/gbk.h"

namespace zr {
namespace {

using testing::Headless;

const std::string kSettings = GBK("D:\\保存配置ZRTK.ini");

TEST(PortalNotice, FirstStartSaysWhereToSetThePortal) {
  const std::string hint = GBK("温馨提示：请在窗口菜单的“开奖网站…”中设置开奖网站");
  struct Case {
    const char* settings;  // UTF-8; null: no file
    bool hinted;
  };
  const Case cases[] = {
      {nullptr, true},
      {"[数据]\r\n取开奖期=5\r\n", true},
      {"[网络]\r\n开奖网站=\r\n", true},
      {"[网络]\r\n开奖网站=kj.example.com\r\n", false},
  };
  for (const Case& c : cases) {
    Headless h;
    if (c.settings) h.files.put(kSettings, text::utf8ToGbk(c.settings));
    app::Program program{h.app};
    program.install();
    h.main().open();
    ASSERT_TRUE(h.runUntilIdle());
    if (c.hinted) {
      EXPECT_EQ(h.main().status(shell::kNoticePart), hint) << (c.settings ? c.settings : "(none)");
    } else {
      EXPECT_EQ(h.main().status(shell::kNoticePart), GBK("温馨提示：未获取到开奖,请检查网络或日期!"));
    }
    h.stop();
  }
}

}  // namespace
}  // namespace zr
