// The system menu's 关于 item of the main window.
#include <gtest/gtest.h>

#include <regex>
#include <string>

#include "shell/about.h"
#include "support/headless.h"
#include "text/gbk.h"

namespace zr::shell {
namespace {

TEST(About, ShowsTheNameTheVersionAndTheCommitOfTheBuild) {
  // The build's own version and commit: x.y.z from the project, a short
  // hash (or "unknown" outside git).
  const std::string version = programVersion();
  const std::string commit = programCommit();
  EXPECT_TRUE(std::regex_match(version, std::regex(R"(\d+\.\d+\.\d+)"))) << version;
  EXPECT_TRUE(std::regex_match(commit, std::regex(R"([0-9a-f]{7,40}|unknown)"))) << commit;

  testing::Headless h;
  installAbout(h.dialogs, h.main());
  h.main().open();
  h.main().userClick(mf::菜单_关于);
  ASSERT_TRUE(h.runUntilIdle());
  const auto boxes = h.dialogs.messages();
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_EQ(boxes[0].title, GBK("关于"));
  EXPECT_EQ(boxes[0].text, GBK("ZRTK 大底搜索\n版本：") + version + GBK("\n提交：") + commit);
}

}  // namespace
}  // namespace zr::shell
