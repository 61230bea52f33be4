// The system menu's options in the settings file: read at start-up, written
// in a section of their own whenever one changes, the rest of the file kept.
#include <gtest/gtest.h>

#include <string>

#include "conditions/options.h"
#include "conditions/settings.h"
#include "platform/fake/test_ui_thread.h"
#include "support/headless.h"
#include "text/gbk.h"

namespace zr::conditions {
namespace {

// Checks how the two system-menu options, 最小化到托盘 and 新开奖时复制到剪贴板, are read from their own [选项]
// section of the settings file, written back after the file's other sections, and shown as ticked
// menu items. The pure tests call readOptions and writeOptions on bytes built by crlf. The fixture
// tests install the settings and options handlers on a headless main form, click the menu items
// and read the fake file system, including files that cannot be read or written.
std::string crlf(const std::string& utf8) {
  std::string out;
  // The text goes to GBK first, then each "\n" gets a "\r" before it; GBK second bytes are never
  // 0x0A, so only real line ends grow. For example, "a\nb" becomes "a\r\nb".
  for (char c : text::utf8ToGbk(utf8)) {
    if (c == '\n') out += '\r';
    out += c;
  }
  return out;
}

TEST(Options, ReadFromTheirSectionWithTheirDefaultsForTheRest) {
  struct Case {
    const char* file;  // UTF-8, "\n" line ends
    bool tray, copy;
  };
  const Case cases[] = {
      {"", false, true},
      {"[数据]\n取开奖期=7\n", false, true},
      {"[选项]\n最小化到托盘=1\n新开奖时复制到剪贴板=0\n", true, false},
      {"[选项]\n新开奖时复制到剪贴板=0\n", false, false},
      {"[选项]\n最小化到托盘=1\n", true, true},
      // Only "0" and "1" count; anything else leaves the default.
      {"[选项]\n最小化到托盘=yes\n新开奖时复制到剪贴板=\n", false, true},
      // The keys belong to their section alone.
      {"[数据]\n最小化到托盘=1\n新开奖时复制到剪贴板=0\n", false, true},
  };
  for (const Case& c : cases) {
    // A fresh UI thread and form for each case, so one case's ticks cannot carry into the next.
    fake::TestUiThread ui;
    ui::FormModel form(ui::mainFormDef(), ui);
    ui::showOptions(form, readOptions(crlf(c.file)));
    EXPECT_EQ(form.checked(mf::菜单_最小化到托盘), c.tray) << c.file;
    EXPECT_EQ(form.checked(mf::菜单_新开奖复制), c.copy) << c.file;
  }
}

// The two menu items' places in the options, and the options they are
// written with.
constexpr std::size_t kTray = 0, kCopy = 1;

// Each option is stored as "1" or "0" at its place; for example, (true, false) gives values[0] =
// "1" and values[1] = "0".
OptionValues menuValues(bool tray, bool copy) {
  OptionValues values;
  values[kTray] = tray ? "1" : "0";
  values[kCopy] = copy ? "1" : "0";
  return values;
}

TEST(Options, WrittenBehindTheFileAndReadBackAlike) {
  const std::string before = crlf("[数据]\n取开奖期=7\n; 注释\n[网络]\n开奖网站=kj.example.com\n");
  for (bool tray : {false, true}) {
    for (bool copy : {false, true}) {
      const std::string after = writeOptions(before, menuValues(tray, copy), optionsSavedWith(kCopy));
      // Whatever the values, the section lands after every existing line and holds both keys in
      // this order, even though only one option is named as changed.
      EXPECT_EQ(after, before + crlf("[选项]\n最小化到托盘=" + std::string(tray ? "1" : "0") +
                                     "\n新开奖时复制到剪贴板=" + (copy ? "1" : "0") + "\n"));
      const OptionValues back = readOptions(after);
      EXPECT_EQ(back[kTray], tray ? "1" : "0");
      EXPECT_EQ(back[kCopy], copy ? "1" : "0");
      // Written again, a file with the section keeps its bytes.
      EXPECT_EQ(writeOptions(after, menuValues(tray, copy), optionsSavedWith(kTray)), after);
    }
  }
}

class OptionsMenu : public ::testing::Test {
 protected:
  // Settings are installed before options. The form is then opened and the queue drained, so the
  // start-up read has happened before any check.
  void start() {
    installSettings(h.services, h.main());
    installOptions(h.services, h.main());
    h.main().open();
    h.runUntilIdle();
  }
  void choose(int item) {
    h.main().userClick(item);
    h.runUntilIdle();
  }
  std::optional<std::string> file() { return h.files.get(GBK("D:\\保存配置ZRTK.ini")); }
  void putFile(const std::string& bytes) { h.files.put(GBK("D:\\保存配置ZRTK.ini"), bytes); }

  testing::Headless h;
};

TEST_F(OptionsMenu, TheItemsShowTheFilesOptionsAtStart) {
  putFile(crlf("[选项]\n最小化到托盘=1\n新开奖时复制到剪贴板=0\n"));
  start();
  EXPECT_TRUE(h.main().checked(mf::菜单_最小化到托盘));
  EXPECT_FALSE(h.main().checked(mf::菜单_新开奖复制));
  EXPECT_EQ(h.files.writeCount(), 0);  // reading writes nothing
}

TEST_F(OptionsMenu, WithoutAFileTheCopyIsOnAndNothingIsWritten) {
  start();
  EXPECT_FALSE(h.main().checked(mf::菜单_最小化到托盘));
  EXPECT_TRUE(h.main().checked(mf::菜单_新开奖复制));
  // With no file, tray is off and copy is on, and these defaults are not written out.
  EXPECT_FALSE(file());
}

TEST_F(OptionsMenu, AChoiceTicksTheItemAndIsSavedAtOnceBesideTheOtherSettings) {
  const std::string settings = crlf("[数据]\n取开奖期=7\n");
  putFile(settings);
  start();
  choose(mf::菜单_新开奖复制);
  EXPECT_FALSE(h.main().checked(mf::菜单_新开奖复制));
  // The click unticks copy and writes at once. Both keys are written, including the untouched tray
  // as 0.
  EXPECT_EQ(file(), settings + crlf("[选项]\n最小化到托盘=0\n新开奖时复制到剪贴板=0\n"));
  choose(mf::菜单_最小化到托盘);
  choose(mf::菜单_新开奖复制);
  EXPECT_EQ(file(), settings + crlf("[选项]\n最小化到托盘=1\n新开奖时复制到剪贴板=1\n"));

  // 保存设置 keeps the section; 提取设置 leaves the items alone.
  h.main().userClick(mf::按钮_保存配置);
  h.runUntilIdle();
  EXPECT_NE(file()->find(crlf("[选项]\n最小化到托盘=1\n新开奖时复制到剪贴板=1\n")), std::string::npos);
  putFile(crlf("[选项]\n最小化到托盘=0\n"));
  h.main().userClick(mf::按钮_提取设置);
  h.runUntilIdle();
  // The file now says tray is 0, yet loading the settings leaves the ticked item alone.
  EXPECT_TRUE(h.main().checked(mf::菜单_最小化到托盘));
}

TEST_F(OptionsMenu, AFileThatCannotBeReadIsNotReplaced) {
  const std::string settings = crlf("[网络]\n开奖网站=kj.example.com\n");
  putFile(settings);
  start();
  h.files.setReadable(false);
  choose(mf::菜单_最小化到托盘);
  // The item still flips on screen, but the unreadable file keeps its bytes and the notice part
  // says the save failed.
  EXPECT_TRUE(h.main().checked(mf::菜单_最小化到托盘));
  EXPECT_EQ(h.files.get(GBK("D:\\保存配置ZRTK.ini")), settings);
  EXPECT_EQ(h.main().status(shell::kNoticePart), GBK("温馨提示：选项保存失败,下次启动时仍是原来的选项!"));
}

TEST_F(OptionsMenu, AFailedWriteIsSaid) {
  start();
  h.files.setWritable(false);
  choose(mf::菜单_新开奖复制);
  EXPECT_FALSE(file());
  EXPECT_EQ(h.main().status(shell::kNoticePart), GBK("温馨提示：选项保存失败,下次启动时仍是原来的选项!"));
}

}  // namespace
}  // namespace zr::conditions
