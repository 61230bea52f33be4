// 方案: named conditions kept as files in the settings file's form, chosen
// from the system menu, remembered between starts; and every way a name or
// a file can be wrong, each refused with the boxes left as they were.
#include "conditions/schemes.h"

#include <gtest/gtest.h>

#include "conditions/scheme_files.h"
#include "conditions/settings.h"
#include "shell/messages.h"
#include "support/headless.h"
#include "text/gbk.h"

namespace zr::conditions {
namespace {

using ui::SearchMode;

// Covers the 方案 feature: nameProblem's rules for names, the byte form of a scheme file and how
// readSchemeBytes reads it, and, on a headless main form with Schemes installed, choosing schemes
// from 菜单_方案. It also drives the window opened by 菜单_管理方案 through save-as, rename, delete, import
// and export. Throughout, it checks the 当前方案 key remembered in the settings file's [选项] section
// and the star the status part shows while the boxes differ from the chosen file. Each failure
// case checks both the message and that the boxes and files kept what they had.
TEST(SchemeNames, ThoseThatCannotBeAFileNameAreRefused) {
  struct Case {
    std::string name;  // GBK
    bool good;
  };
  // Refused: the reserved characters, a tab, a trailing blank or dot, device names such as CON,
  // com1 and LPT9 in any case and even with an extension, and anything over 100 bytes. COM0 and
  // console are accepted as ordinary names.
  const Case cases[] = {
      {GBK("稳健"), true},
      {"bold 2", true},
      {"COM0", true},
      {"console", true},
      // A GBK character whose second byte is a backslash's is no backslash.
      {"\x81\x5C\xB0\xA1", true},
      {"", false},
      {"a/b", false},
      {"a\\b", false},
      {"a:b", false},
      {"a*", false},
      {"a?", false},
      {"\"a\"", false},
      {"<a>", false},
      {"a|b", false},
      {"a\tb", false},
      {GBK("稳健 "), false},
      {"a.", false},
      {"CON", false},
      {"nul.txt", false},
      {"com1", false},
      {"LPT9", false},
      {std::string(101, 'a'), false},
      {std::string(100, 'a'), true},
  };
  for (const Case& c : cases) EXPECT_EQ(!nameProblem(c.name).has_value(), c.good) << text::gbkToUtf8(c.name);
  // The empty name's problem is specifically schemeNameEmpty.
  EXPECT_EQ(nameProblem(""), msg::schemeNameEmpty());
}

TEST(SchemeFiles, AFileIsTheSettingsFilesFormAndReadsBackAlike) {
  ui::Conditions c;
  c.text(SearchMode::LastThree, mp::编辑框_取开奖期) = "12";
  c.text(SearchMode::LastTwo, mp::编辑框_注数_左) = "50.";
  c.text(pp::外号) = GBK("甲");
  const std::string bytes = schemeBytes(c);
  // What 保存设置 writes into a new settings file for the same boxes.
  shell::IniFile ini = shell::IniFile::parse("");
  conditions::writeSettings(ini, c);
  EXPECT_EQ(bytes, ini.serialize());
  // So a scheme opens with the [数据] section, and 取开奖期 is its first key.
  EXPECT_EQ(bytes.rfind(GBK("[数据]\r\n取开奖期=12\r\n"), 0), 0u);
  const SchemeRead back = readSchemeBytes(bytes, true);
  ASSERT_TRUE(std::holds_alternative<ui::Conditions>(back));
  EXPECT_EQ(std::get<ui::Conditions>(back), c);

  // With no bytes, the second argument decides the fault: false gives Missing, true gives
  // Unreadable.
  EXPECT_EQ(readSchemeBytes(std::nullopt, false), SchemeRead(SchemeFault::Missing));
  EXPECT_EQ(readSchemeBytes(std::nullopt, true), SchemeRead(SchemeFault::Unreadable));
  // Sections the scheme does not use, and unknown keys inside [数据], still count as no known key.
  EXPECT_EQ(readSchemeBytes(GBK("[网络]\r\n开奖网站=a\r\n[数据]\r\n未知=1\r\n"), true),
            SchemeRead(SchemeFault::NoKnownKey));
  // A single known key in [数据1] is enough for a scheme.
  EXPECT_TRUE(std::holds_alternative<ui::Conditions>(readSchemeBytes(GBK("[数据1]\r\n容对右=3\r\n"), true)));
}

class SchemesTest : public ::testing::Test {
 protected:
  void TearDown() override { h.stop(); }
  // Settings are given in UTF-8 with "\n" line ends and stored as GBK. Later checks can therefore
  // see whether the program keeps those line ends.
  void start(const std::string& settings = "") {
    if (!settings.empty()) h.files.put(GBK("D:\\保存配置ZRTK.ini"), text::utf8ToGbk(settings));
    schemes.install();
    h.main().open();
    ASSERT_TRUE(h.runUntilIdle());
  }
  void putScheme(const std::string& name, const ui::Conditions& c) {
    h.files.put(schemeFilePath(text::utf8ToGbk(name)), schemeBytes(c));
  }
  std::optional<std::string> scheme(const std::string& name) {
    return h.files.get(schemeFilePath(text::utf8ToGbk(name)));
  }
  // The menu's rows: each 方案 with a star for the checked one.
  std::vector<std::string> menu() {
    std::vector<std::string> out;
    for (const auto& row : h.main().rows(mf::菜单_方案))
      out.push_back(text::gbkToUtf8(row[0]) + (row[1] == "1" ? "*" : ""));
    return out;
  }
  std::string shown() { return text::gbkToUtf8(h.main().status(shell::kSchemePart)); }
  void choose(int row) {
    h.main().userSelectRow(mf::菜单_方案, row);
    ASSERT_TRUE(h.runUntilIdle());
  }
  std::shared_ptr<ui::FormModel> openWindow() {
    h.main().userClick(mf::菜单_管理方案);
    EXPECT_TRUE(h.runUntilIdle());
    return schemes.window();
  }
  void click(ui::FormModel& form, int ctl) {
    form.userClick(ctl);
    ASSERT_TRUE(h.runUntilIdle());
  }

  static ui::Conditions withWindow(const std::string& window) {
    ui::Conditions c;
    c.text(SearchMode::LastThree, mp::编辑框_取开奖期) = window;
    c.text(SearchMode::LastThree, mp::编辑框_注数_左) = "700";
    c.text(pp::外号) = GBK("甲");
    return c;
  }

  testing::Headless h;
  // Built after h, whose services, main form and hooks it takes.
  Schemes schemes{h.services, h.main(), h.app.hooks};
};

TEST_F(SchemesTest, TheRememberedOneIsShownAsTheWindowOpens) {
  putScheme("稳健", withWindow("15"));
  putScheme("激进", withWindow("30"));
  start("[选项]\n当前方案=稳健\n");
  EXPECT_EQ(h.main().text(mf::编辑框_取开奖期), "15");
  EXPECT_EQ(h.main().text(mf::编辑框_注数_左), "700");
  EXPECT_EQ(h.main().text(mf::编辑框_外号), GBK("甲"));
  // Rows come sorted, 激进 before 稳健, and only the remembered one has the star.
  EXPECT_EQ(menu(), (std::vector<std::string>{"激进", "稳健*"}));
  EXPECT_EQ(shown(), "方案：稳健");
  EXPECT_TRUE(h.main().enabled(mf::菜单_保存方案));
  EXPECT_EQ(schemes.startNotice(), "");
  EXPECT_EQ(h.files.writeCount(), 0);  // starting writes nothing
}

TEST_F(SchemesTest, WithoutTheKeyOrItsFileTheWindowOpensAsToday) {
  start();
  EXPECT_EQ(h.main().text(mf::编辑框_取开奖期), "10");
  EXPECT_EQ(shown(), "方案：无");
  EXPECT_FALSE(h.main().enabled(mf::菜单_保存方案));

  // A second harness is needed because the fixture's Schemes is already tied to h. Its settings
  // file remembers 稳健, but no such scheme file exists.
  testing::Headless other;
  Schemes gone{other.services, other.main(), other.app.hooks};
  other.files.put(GBK("D:\\保存配置ZRTK.ini"), GBK("[选项]\r\n当前方案=稳健\r\n"));
  gone.install();
  other.main().open();
  ASSERT_TRUE(other.runUntilIdle());
  EXPECT_EQ(other.main().text(mf::编辑框_取开奖期), "10");
  // The form opens with its defaults, the missing file is named in startNotice, and the settings
  // file is not touched.
  EXPECT_EQ(gone.startNotice(), msg::schemeMissing(GBK("稳健")));
  EXPECT_EQ(other.files.writeCount(), 0);
  // TearDown stops only h, so this harness is stopped here.
  other.stop();
}

TEST_F(SchemesTest, SavedUnderANameChosenFromTheMenuAndRememberedWithAStarWhileTheBoxesDiffer) {
  start();
  auto window = openWindow();
  ASSERT_TRUE(window);
  window->setText(scf::编辑框_名称, GBK("稳健"));
  click(*window, scf::按钮_保存为);
  EXPECT_EQ(window->text(scf::标签_结果), msg::schemeSaved(GBK("稳健")));
  // The scheme file holds exactly what the main form's boxes give.
  EXPECT_EQ(scheme("稳健"), schemeBytes(ui::conditionsOf(h.main())));
  EXPECT_EQ(shown(), "方案：稳健");
  // The choice is remembered in the settings file's [选项] section.
  EXPECT_NE(h.files.get(GBK("D:\\保存配置ZRTK.ini"))->find(GBK("[选项]\r\n当前方案=稳健\r\n")), std::string::npos);

  // A typed change to one box brings the star.
  h.main().userSetText(mf::编辑框_取开奖期, "20");
  ASSERT_TRUE(h.runUntilIdle());
  EXPECT_EQ(shown(), "方案：稳健*");
  window->setText(scf::编辑框_名称, GBK("激进"));
  click(*window, scf::按钮_保存为);
  // Saving under 激进 moves the star to it, and the menu stays sorted.
  EXPECT_EQ(menu(), (std::vector<std::string>{"激进*", "稳健"}));

  // Back to the first: its boxes, no star; 保存方案 writes the boxes back.
  choose(1);
  // Row 1 is 稳健 in the sorted menu. Its 取开奖期 is back to "10", the value the form had when 稳健 was
  // saved.
  EXPECT_EQ(h.main().text(mf::编辑框_取开奖期), "10");
  EXPECT_EQ(shown(), "方案：稳健");
  EXPECT_EQ(h.main().status(shell::kNoticePart), msg::schemeLoaded(GBK("稳健")));
  h.main().userSetText(mf::编辑框_容对_右_后二, "3");
  ASSERT_TRUE(h.runUntilIdle());
  EXPECT_EQ(shown(), "方案：稳健*");
  h.main().userClick(mf::菜单_保存方案);
  ASSERT_TRUE(h.runUntilIdle());
  EXPECT_EQ(shown(), "方案：稳健");
  // The rewritten file now has the [数据1] section with the typed 容对右.
  EXPECT_NE(scheme("稳健")->find(GBK("[数据1]")), std::string::npos);
  EXPECT_NE(scheme("稳健")->find(GBK("容对右=3\r\n")), std::string::npos);
}

// A 方案 carries each mode's 位置: chosen from the menu, the buttons show
// it and a click on another brings the star; one its file holds wrong is
// named and the mode takes its default, the other conditions loaded.
TEST_F(SchemesTest, APositionComesWithTheSchemeAndAWrongOneIsNamed) {
  ui::Conditions front = withWindow("15");
  front.choice(SearchMode::LastThree, mc::位置) = GBK("前三");
  front.choice(SearchMode::LastTwo, mc::位置) = GBK("前二");
  putScheme("a前位", front);
  // Written by hand: 位置=前四 is no option of LastThree, while 取开奖期=20 is valid.
  h.files.put(schemeFilePath(GBK("b写错")), GBK("[数据]\r\n取开奖期=20\r\n位置=前四\r\n"));
  start();
  // The a and b prefixes fix the menu order.
  ASSERT_EQ(menu(), (std::vector<std::string>{"a前位", "b写错"}));
  choose(0);
  EXPECT_TRUE(h.main().checked(mf::单选框_位置_前三));
  EXPECT_TRUE(h.main().checked(mf::单选框_位置_前二));
  EXPECT_EQ(shown(), "方案：a前位");
  // Picking another position counts as a change, just like a typed box.
  h.main().userClick(mf::单选框_位置_中三);
  ASSERT_TRUE(h.runUntilIdle());
  EXPECT_EQ(shown(), "方案：a前位*");

  choose(1);
  EXPECT_EQ(h.main().text(mf::编辑框_取开奖期), "20");
  // The wrong 位置 falls back to 后三, and LastTwo, which has no key, gets 后二, while 取开奖期 still loads.
  EXPECT_TRUE(h.main().checked(mf::单选框_位置_后三));
  EXPECT_TRUE(h.main().checked(mf::单选框_位置_后二));
  EXPECT_EQ(text::gbkToUtf8(h.main().status(shell::kNoticePart)),
            "温馨提示：位置“前四”不可用（可选前三、中三、后三），已按后三搜索。");
}

TEST_F(SchemesTest, AnExistingOneIsWrittenOverOnlyWhenThePlayerSaysSo) {
  putScheme("稳健", withWindow("15"));
  start();
  auto window = openWindow();
  window->setText(scf::编辑框_名称, GBK("稳健"));
  // The answer is set before the click that asks. 否 leaves the existing file's bytes as they were.
  h.dialogs.answerQuestion(false);
  click(*window, scf::按钮_保存为);
  EXPECT_EQ(scheme("稳健"), schemeBytes(withWindow("15")));
  ASSERT_FALSE(h.dialogs.messages().empty());
  EXPECT_EQ(h.dialogs.messages().back().text, msg::schemeOverwriteQuestion(GBK("稳健")));
  // With 是 the file is replaced by the current boxes.
  h.dialogs.answerQuestion(true);
  click(*window, scf::按钮_保存为);
  EXPECT_EQ(scheme("稳健"), schemeBytes(ui::conditionsOf(h.main())));
}

TEST_F(SchemesTest, BadNamesAndBadFilesAreRefusedAndTheBoxesKeepWhatTheyHad) {
  // A file with only [网络] has no known key.
  h.files.put(schemeFilePath(GBK("空的")), GBK("[网络]\r\n开奖网站=a\r\n"));
  putScheme("锁住", withWindow("15"));
  start();
  h.main().userSetText(mf::编辑框_取开奖期, "11");
  ASSERT_TRUE(h.runUntilIdle());
  const ui::Conditions before = ui::conditionsOf(h.main());

  auto window = openWindow();
  for (const char* name : {"", "a/b", "CON"}) {
    window->setText(scf::编辑框_名称, text::utf8ToGbk(name));
    click(*window, scf::按钮_保存为);
    // Each bad name shows nameProblem's own message in the result label.
    EXPECT_EQ(window->text(scf::标签_结果), *nameProblem(text::utf8ToGbk(name))) << name;
  }

  // A file without a condition, one that cannot be read, one that is gone.
  ASSERT_EQ(menu(), (std::vector<std::string>{"空的", "锁住"}));
  choose(0);
  EXPECT_EQ(h.main().status(shell::kNoticePart), msg::schemeNoKnownKey(schemeFilePath(GBK("空的"))));
  h.files.setReadable(false);
  choose(1);
  // Row 1 is 锁住; with reads failing, its path is named as unreadable.
  EXPECT_EQ(h.main().status(shell::kNoticePart), msg::schemeUnreadable(schemeFilePath(GBK("锁住"))));
  h.files.setReadable(true);
  h.files.remove(schemeFilePath(GBK("锁住")));
  // The menu still lists 锁住 until this choice finds its file gone; it is then named missing and
  // its row removed.
  choose(1);
  EXPECT_EQ(h.main().status(shell::kNoticePart), msg::schemeMissing(GBK("锁住")));
  EXPECT_EQ(menu(), (std::vector<std::string>{"空的"}));
  // None of the failed choices changed a box, and no scheme is current.
  EXPECT_EQ(ui::conditionsOf(h.main()), before);
  EXPECT_EQ(shown(), "方案：无");
}

TEST_F(SchemesTest, AFullDiskLeavesTheOldFileWhole) {
  putScheme("稳健", withWindow("15"));
  start("[选项]\n当前方案=稳健\n");
  h.main().userSetText(mf::编辑框_取开奖期, "20");
  ASSERT_TRUE(h.runUntilIdle());
  h.files.setWritable(false);
  h.main().userClick(mf::菜单_保存方案);
  ASSERT_TRUE(h.runUntilIdle());
  EXPECT_EQ(h.main().status(shell::kNoticePart), msg::schemeNotSaved(GBK("稳健")));
  // The save fails, the old scheme file keeps its bytes, and the star stays because the boxes
  // still differ from the file.
  EXPECT_EQ(scheme("稳健"), schemeBytes(withWindow("15")));
  EXPECT_EQ(shown(), "方案：稳健*");
}

TEST_F(SchemesTest, RenamedDeletedImportedAndExported) {
  putScheme("稳健", withWindow("15"));
  start("[选项]\n当前方案=稳健\n");
  auto window = openWindow();

  // Renaming the current one renames what is remembered.
  window->userSelectRow(scf::列表_方案, 0);
  ASSERT_TRUE(h.runUntilIdle());
  // Selecting a row copies its name into the name box.
  EXPECT_EQ(window->text(scf::编辑框_名称), GBK("稳健"));
  window->setText(scf::编辑框_名称, GBK("早盘"));
  click(*window, scf::按钮_重命名);
  EXPECT_EQ(window->text(scf::标签_结果), msg::schemeRenamed(GBK("稳健"), GBK("早盘")));
  // The old file is gone, the new one has the same bytes, and the settings file now remembers the
  // new name.
  EXPECT_FALSE(scheme("稳健"));
  EXPECT_EQ(scheme("早盘"), schemeBytes(withWindow("15")));
  EXPECT_EQ(shown(), "方案：早盘");
  EXPECT_NE(h.files.get(GBK("D:\\保存配置ZRTK.ini"))->find(GBK("当前方案=早盘")), std::string::npos);

  // Exported as it is; imported under the file's name, in the 方案's own
  // form (the file's other sections left out).
  window->userSelectRow(scf::列表_方案, 0);
  ASSERT_TRUE(h.runUntilIdle());
  // The file dialog's answer is set before the click that opens it.
  h.dialogs.answerFileDialog(GBK("E:\\给朋友\\早盘.ini"));
  click(*window, scf::按钮_导出);
  EXPECT_EQ(h.files.get(GBK("E:\\给朋友\\早盘.ini")), scheme("早盘"));
  // This file has a [网络] section beside [数据]. The scheme keeps only its own sections and takes the
  // file's name.
  h.files.put(GBK("E:\\收到\\晚盘.ini"), GBK("[网络]\r\n代理=x:1\r\n[数据]\r\n取开奖期=30\r\n"));
  h.dialogs.answerFileDialog(GBK("E:\\收到\\晚盘.ini"));
  click(*window, scf::按钮_导入);
  EXPECT_EQ(window->text(scf::标签_结果), msg::schemeImported(GBK("晚盘")));
  EXPECT_EQ(scheme("晚盘")->find(GBK("[网络]")), std::string::npos);
  EXPECT_EQ(menu(), (std::vector<std::string>{"晚盘", "早盘*"}));  // in GBK's order
  h.files.put(GBK("E:\\收到\\坏.ini"), GBK("[网络]\r\n代理=x:1\r\n"));
  h.dialogs.answerFileDialog(GBK("E:\\收到\\坏.ini"));
  click(*window, scf::按钮_导入);
  // A file with only [网络] is refused, and the message names its path.
  EXPECT_EQ(window->text(scf::标签_结果), msg::schemeNoKnownKey(GBK("E:\\收到\\坏.ini")));

  // Deleting asks first; the current one deleted, none is current.
  window->userSelectRow(scf::列表_方案, 1);
  ASSERT_TRUE(h.runUntilIdle());
  click(*window, scf::按钮_删除);  // 否
  EXPECT_TRUE(scheme("早盘"));
  h.dialogs.answerQuestion(true);
  click(*window, scf::按钮_删除);
  // Deleting the current scheme leaves none current and empties the remembered key.
  EXPECT_FALSE(scheme("早盘"));
  EXPECT_EQ(shown(), "方案：无");
  EXPECT_EQ(menu(), (std::vector<std::string>{"晚盘"}));
  EXPECT_NE(h.files.get(GBK("D:\\保存配置ZRTK.ini"))->find(GBK("当前方案=\n")),
            std::string::npos);  // the file's own line ends
}

}  // namespace
}  // namespace zr::conditions
