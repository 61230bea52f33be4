/*
 * Tests the settings file behind 保存配置 and 提取设置. Each box of the main form is saved under its key
 * in [数据] or [数据1], following the kData and kData1 lists, and loaded back. The fixture installs
 * the counters and settings handlers on a headless main form with 20 draw rows, so a loaded 取开奖期
 * can be checked against the list. Tests cover the first save's order and dialog; loading with no
 * file, with an unreadable file and with junk; keeping unknown lines byte for byte; the advert
 * never being loaded; and the 位置 keys with their fallback and notice.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "conditions/settings.h"
#include "search/counters.h"
#include "support/headless.h"
#include "tests/support/settings_layout.h"
#include "text/gbk.h"

namespace zr::conditions {
namespace {

using Key = testing::SettingsKey;
// Each key pairs a name in the file with a box on the main form; the first save writes keys in
// list order.
const std::vector<Key>& kData = testing::kSettingsData;
const std::vector<Key>& kData1 = testing::kSettingsData1;

class SettingsTest : public ::testing::Test {
 protected:
  SettingsTest() {
    search::installCounters(h.main(), h.clipboard, result);
    installSettings(h.services, h.main());
    // With 20 rows in the draw list, loaded 取开奖期 values of 5 and 6 fit, while 30 in [数据] does not.
    for (int i = 0; i < 20; ++i) h.main().appendRow(mf::列表_开奖);
    h.main().open();
  }

  // A distinct value per box; 取开奖期 stays within the 20 rows.
  static std::string valueFor(int section, std::size_t i) {
    // Index 0 gets 5 + section, so 5 or 6. The rest get values like "1v4" for section 1, index 4,
    // so every box is told apart.
    return i == 0 ? std::to_string(5 + section) : std::to_string(section) + "v" + std::to_string(i);
  }
  void fillBoxes() {
    for (std::size_t i = 0; i < kData.size(); ++i) h.main().setText(kData[i].box, valueFor(0, i));
    for (std::size_t i = 0; i < kData1.size(); ++i) h.main().setText(kData1[i].box, valueFor(1, i));
  }
  void clearBoxes() {
    for (const Key& k : kData) h.main().setText(k.box, "");
    for (const Key& k : kData1) h.main().setText(k.box, "");
  }
  void click(int button) {
    h.main().userClick(button);
    h.runUntilIdle();
  }
  std::optional<std::string> file() { return h.files.get(GBK("D:\\保存配置ZRTK.ini")); }
  void putFile(const std::string& bytes) { h.files.put(GBK("D:\\保存配置ZRTK.ini"), bytes); }

  testing::Headless h;
  search::CurrentResult result;
};

TEST_F(SettingsTest, FirstSaveWritesBothSectionsInOrder) {
  fillBoxes();
  click(mf::按钮_保存配置);
  // Both sections are written in list order with CRLF line ends, one key=value per line.
  std::string want = GBK("[数据]") + "\r\n";
  for (std::size_t i = 0; i < kData.size(); ++i) want += text::utf8ToGbk(kData[i].name) + "=" + valueFor(0, i) + "\r\n";
  want += GBK("[数据1]") + "\r\n";
  for (std::size_t i = 0; i < kData1.size(); ++i)
    want += text::utf8ToGbk(kData1[i].name) + "=" + valueFor(1, i) + "\r\n";
  EXPECT_EQ(file(), want);
  ASSERT_EQ(h.dialogs.messages().size(), 1u);
  EXPECT_EQ(h.dialogs.messages()[0].text, GBK("保存数据成功!"));
  EXPECT_EQ(h.dialogs.messages()[0].title, "OK!");
  EXPECT_EQ(h.dialogs.messages()[0].icon, platform::MessageIcon::Information);
}

TEST_F(SettingsTest, LoadRestoresEveryBoxButTheAdvert) {
  fillBoxes();
  h.main().setText(mf::编辑框_外号, GBK("值=a b  c"));  // "=" and inner blanks stay
  click(mf::按钮_保存配置);
  clearBoxes();
  h.main().setText(mf::编辑框_广告, "changed after the save");
  click(mf::按钮_提取设置);
  // The loop stops before the last key of [数据], the advert, which loading leaves alone. 外号 is
  // checked on its own below.
  for (std::size_t i = 0; i + 1 < kData.size(); ++i) {
    if (kData[i].box == mf::编辑框_外号) continue;
    EXPECT_EQ(h.main().text(kData[i].box), valueFor(0, i)) << kData[i].name;
  }
  for (std::size_t i = 0; i < kData1.size(); ++i)
    EXPECT_EQ(h.main().text(kData1[i].box), valueFor(1, i)) << kData1[i].name;
  EXPECT_EQ(h.main().text(mf::编辑框_外号), GBK("值=a b  c"));
  EXPECT_EQ(h.main().text(mf::编辑框_广告), "changed after the save");
  EXPECT_EQ(h.dialogs.messages().size(), 1u);  // loading shows nothing
}

TEST_F(SettingsTest, LoadWithoutAFileEmptiesTheBoxesSilently) {
  const std::string advert = h.main().text(mf::编辑框_广告);
  const std::string nickname = h.main().text(mf::编辑框_外号);
  // The fixture's form starts with a non-empty 外号, so emptying it can be seen.
  ASSERT_FALSE(nickname.empty());
  h.main().setText(mf::编辑框_日期_左, "2014-03-12");
  click(mf::按钮_提取设置);
  for (std::size_t i = 0; i + 1 < kData.size(); ++i) EXPECT_EQ(h.main().text(kData[i].box), "") << kData[i].name;
  for (const Key& k : kData1) EXPECT_EQ(h.main().text(k.box), "") << k.name;
  EXPECT_EQ(h.main().text(mf::编辑框_广告), advert);
  // Only the keyed boxes are emptied; the date box keeps what was typed.
  EXPECT_EQ(h.main().text(mf::编辑框_日期_左), "2014-03-12");
  EXPECT_TRUE(h.dialogs.messages().empty());
  EXPECT_FALSE(file());
}

TEST_F(SettingsTest, LoadOverAFileThatCannotBeReadKeepsEveryBox) {
  fillBoxes();
  click(mf::按钮_保存配置);
  clearBoxes();
  h.main().setText(mf::编辑框_大底个数, "typed");
  h.main().setText(mf::编辑框_大底个数_后二, "typed too");
  std::vector<std::string> before;
  for (const Key& k : kData) before.push_back(h.main().text(k.box));
  for (const Key& k : kData1) before.push_back(h.main().text(k.box));

  h.files.setReadable(false);  // another program holds the file
  click(mf::按钮_提取设置);
  // before holds every box in kData then kData1 order, so one running index walks both loops.
  std::size_t i = 0;
  for (const Key& k : kData) EXPECT_EQ(h.main().text(k.box), before[i++]) << k.name;
  for (const Key& k : kData1) EXPECT_EQ(h.main().text(k.box), before[i++]) << k.name;
  EXPECT_EQ(h.main().status(shell::kNoticePart), GBK("温馨提示：配置文件读取失败,请检查D盘!"));
  EXPECT_EQ(h.dialogs.messages().size(), 1u);  // only the save's

  h.files.setReadable(true);  // once free, the load works
  click(mf::按钮_提取设置);
  for (std::size_t j = 0; j + 1 < kData.size(); ++j) EXPECT_EQ(h.main().text(kData[j].box), valueFor(0, j));
  for (std::size_t j = 0; j < kData1.size(); ++j) EXPECT_EQ(h.main().text(kData1[j].box), valueFor(1, j));
}

TEST_F(SettingsTest, LoadedDrawWindowLargerThanTheListIsRefused) {
  putFile(GBK("[数据]\r\n取开奖期=30\r\n[数据1]\r\n取开奖期=30\r\n"));
  click(mf::按钮_提取设置);
  // 30 exceeds the 20 rows, so [数据]'s 取开奖期 is left empty and the notice names the count. [数据1]'s
  // 30 is loaded as it stands.
  EXPECT_EQ(h.main().text(mf::编辑框_取开奖期), "");
  EXPECT_EQ(h.main().text(mf::编辑框_取开奖期_后二), "30");
  EXPECT_EQ(h.main().status(shell::kNoticePart),
            GBK("温馨提示：开奖期数不够,请获取更多开奖![目前共：") + "20" + GBK("期奖号]"));
}

TEST_F(SettingsTest, SaveKeepsWhatItDoesNotKnow) {
  const std::string before = GBK("; 注释\r\n[网络]\r\n开奖网站=example.org\r\n\r\n[数据]\r\n其他=1\r\n外号=old\r\n");
  putFile(before);
  h.main().setText(mf::编辑框_外号, "new");
  click(mf::按钮_保存配置);
  const std::string saved = *file();
  // The comment, [网络] and the unknown key 其他 keep their bytes, only 外号's value changes, and [数据1]
  // is added after.
  EXPECT_EQ(saved.rfind(GBK("; 注释\r\n[网络]\r\n开奖网站=example.org\r\n\r\n[数据]\r\n其他=1\r\n外号=new\r\n"), 0), 0u)
      << text::gbkToUtf8(saved);
  EXPECT_NE(saved.find(GBK("[数据1]")), std::string::npos);
}

TEST_F(SettingsTest, MultiLineAdvertIsSavedOnOneLine) {
  h.main().setText(mf::编辑框_广告, GBK("第一行\r\n第二行"));
  click(mf::按钮_保存配置);
  // The CRLF inside the advert becomes one blank, so the value stays on one line just before
  // [数据1].
  EXPECT_NE(file()->find(GBK("广告=第一行 第二行\r\n[数据1]\r\n")), std::string::npos);
}

TEST_F(SettingsTest, FailedSaveSaysSo) {
  putFile("[x]\r\nkept=1\r\n");
  h.files.setWritable(false);
  click(mf::按钮_保存配置);
  ASSERT_EQ(h.dialogs.messages().size(), 1u);
  EXPECT_EQ(h.dialogs.messages()[0].text, GBK("保存数据失败!"));
  EXPECT_EQ(h.dialogs.messages()[0].icon, platform::MessageIcon::Error);
  // The failed save leaves the old file as it was.
  EXPECT_EQ(file(), "[x]\r\nkept=1\r\n");
}

TEST_F(SettingsTest, JunkFileLoadsWhatItCan) {
  std::string junk;
  // About 50,000 arbitrary bytes come first, then a "\n"-only section with blanks around key and
  // value, then 200,000 z's. The key is still found and its value trimmed to "4", while [数据]'s
  // 大底个数 is emptied.
  for (int i = 0; i < 50000; ++i) junk += static_cast<char>((i * 131) & 0xFF);
  junk += GBK("\n[数据1]\n大底个数 = 4 \n") + std::string(200000, 'z');
  putFile(junk);
  click(mf::按钮_提取设置);
  EXPECT_EQ(h.main().text(mf::编辑框_大底个数_后二), "4");
  EXPECT_EQ(h.main().text(mf::编辑框_大底个数), "");
}

}  // namespace
}  // namespace zr::conditions

namespace zr::conditions {
namespace {

// A file as the program saves it, with a distinct value a key.
std::string savedFile() {
  // For example, the key at index 3 of [数据1] reads b3, so a value written under the wrong key
  // would show.
  std::string file = GBK("[数据]") + "\r\n";
  for (std::size_t i = 0; i < kData.size(); ++i)
    file += text::utf8ToGbk(kData[i].name) + "=a" + std::to_string(i) + "\r\n";
  file += GBK("[数据1]") + "\r\n";
  for (std::size_t i = 0; i < kData1.size(); ++i)
    file += text::utf8ToGbk(kData1[i].name) + "=b" + std::to_string(i) + "\r\n";
  return file;
}

TEST(SettingsFile, ReadAndWrittenBackEveryByteStays) {
  std::string saved = savedFile();
  // Replacing exactly the four bytes "=a20" puts a value with an inner blank under index 20, and
  // "=a21" becomes an empty value.
  saved.replace(saved.find("=a20"), 4, GBK("=甲 乙"));  // 外号
  saved.replace(saved.find("=a21"), 4, "=");            // 分隔符
  // data1 is where [数据1] starts, so the next case can place foreign lines between the two
  // sections.
  const std::size_t data1 = saved.find(GBK("[数据1]"));
  std::string reversed = GBK("[数据]") + "\r\n";
  // Counts i down from the last index to 0, writing the [数据] keys backwards with c values.
  for (std::size_t i = kData.size(); i-- > 0;)
    reversed += text::utf8ToGbk(kData[i].name) + "=c" + std::to_string(i) + "\r\n";
  const std::string cases[] = {
      saved,
      // What the program does not know, around and between its keys; line
      // ends of both kinds, blanks inside a value, an empty value, no line
      // end at the end.
      GBK("; 注释\r\n[网络]\r\n开奖网站=example.org\r\n代理=直连\r\n\r\n") + saved.substr(0, data1) +
          GBK("其他=1\n\n[别的]\nx = 1\r\n") + saved.substr(data1) + GBK("[尾]\r\n末=a b"),
      // The sections the other way round, the keys backwards.
      saved.substr(data1) + reversed,
  };
  for (const std::string& bytes : cases) {
    shell::IniFile ini = shell::IniFile::parse(bytes);
    const Settings settings = readSettings(ini);
    // Reading the settings and writing the same value back into the same IniFile must give back
    // the input bytes, whatever the order, line ends or foreign lines.
    writeSettings(ini, settings);
    EXPECT_EQ(ini.serialize(), bytes) << text::gbkToUtf8(bytes);
  }
}

class SettingsValueTest : public SettingsTest {};

TEST_F(SettingsValueTest, TheFormsBoxesMakeTheValueAndTheValueTheLoadedBoxes) {
  fillBoxes();
  // conditionsOf builds the value from the filled boxes, and each part below must equal the box it
  // came from.
  const Settings settings = ui::conditionsOf(h.main());
  // Each part of the value holds its own box.
  using ui::SearchMode;
  const struct {
    const std::string& typed;
    int box;
  } parts[] = {
      {settings.text(SearchMode::LastThree, mp::编辑框_取开奖期), mf::编辑框_取开奖期},
      {settings.text(SearchMode::LastThree, mp::编辑框_取中奖期_左), mf::编辑框_取中奖期_左},
      {settings.text(SearchMode::LastThree, mp::编辑框_当前连挂_右), mf::编辑框_当前连挂_右},
      {settings.text(SearchMode::LastThree, mp::编辑框_范围最大连中_右), mf::编辑框_范围最大连中_右},
      {settings.text(SearchMode::LastThree, mp::编辑框_注数_左), mf::编辑框_注数_左},
      {settings.text(SearchMode::LastThree, mp::编辑框_大底个数), mf::编辑框_大底个数},
      {settings.text(SearchMode::LastThree, mp::编辑框_容错_右), mf::编辑框_容错_右},
      {settings.text(SearchMode::LastTwo, mp::编辑框_取不中期_左), mf::编辑框_取不中期_左_后二},
      {settings.text(SearchMode::LastTwo, mp::编辑框_范围最大连挂_左), mf::编辑框_范围最大连挂_左_后二},
      {settings.text(SearchMode::LastTwo, mp::编辑框_注数_右), mf::编辑框_注数_右_后二},
      {settings.text(SearchMode::LastTwo, mp::编辑框_容对_左), mf::编辑框_容对_左_后二},
      {settings.text(pp::外号), mf::编辑框_外号},
      {settings.text(pp::分隔符), mf::编辑框_分隔符},
      {settings.text(pp::中奖符号), mf::编辑框_中奖符号},
      {settings.text(pp::挂奖符号), mf::编辑框_挂奖符号},
      {settings.text(pp::广告), mf::编辑框_广告},
  };
  for (const auto& part : parts) EXPECT_EQ(part.typed, h.main().text(part.box)) << part.box;

  clearBoxes();
  // showConditions puts the value back into the cleared boxes.
  ui::showConditions(h.main(), settings);
  for (std::size_t i = 0; i + 1 < kData.size(); ++i)
    EXPECT_EQ(h.main().text(kData[i].box), valueFor(0, i)) << kData[i].name;
  for (std::size_t i = 0; i < kData1.size(); ++i)
    EXPECT_EQ(h.main().text(kData1[i].box), valueFor(1, i)) << kData1[i].name;
  EXPECT_EQ(h.main().text(mf::编辑框_广告), "");  // the advert is never loaded
}

// 位置: written only once it is not the default, read back as the buttons
// show it, and a file without it reads as before.
TEST_F(SettingsTest, APositionIsSavedOnceChosenAndLoadedBack) {
  // With the radio buttons at their defaults, the save writes no 位置 key.
  click(mf::按钮_保存配置);
  const std::string untouched = *file();
  EXPECT_EQ(untouched.find(GBK("位置")), std::string::npos);

  click(mf::单选框_位置_前三);
  click(mf::单选框_位置_前二);
  click(mf::按钮_保存配置);
  const std::string chosen = *file();
  const std::size_t data1 = chosen.find(GBK("[数据1]"));
  ASSERT_NE(data1, std::string::npos);
  // Each mode's key closes its own section; nothing else moved.
  EXPECT_EQ(chosen.substr(0, data1), untouched.substr(0, untouched.find(GBK("[数据1]"))) + GBK("位置=前三\r\n"));
  EXPECT_TRUE(chosen.ends_with(GBK("位置=前二\r\n")));

  click(mf::单选框_位置_后三);
  click(mf::单选框_位置_后二);
  // The radios are moved away first, so the checks see what the load set.
  click(mf::按钮_提取设置);
  EXPECT_TRUE(h.main().checked(mf::单选框_位置_前三));
  EXPECT_FALSE(h.main().checked(mf::单选框_位置_后三));
  EXPECT_TRUE(h.main().checked(mf::单选框_位置_前二));

  // Back at the default, a key the file holds keeps its place with the new value.
  click(mf::单选框_位置_后三);
  // The existing 位置 line is rewritten in place as 后三 rather than removed, and [数据1]'s 前二 stays.
  click(mf::按钮_保存配置);
  EXPECT_NE(file()->find(GBK("位置=后三\r\n")), std::string::npos);
  EXPECT_NE(file()->find(GBK("位置=前二\r\n")), std::string::npos);
}

TEST_F(SettingsTest, APositionThatIsNoOptionOfItsModeKeepsTheDefaultAndIsNamed) {
  // Each case writes 位置 into [数据] and [数据1] as given and lists the buttons that must end checked
  // and the fragments the notice must contain. An invalid value falls back to 后三 or 后二 and is
  // named along with the mode's options. For example, 中三 is kept for LastThree but refused in
  // [数据1], where 前二、后二 are named. An empty value is named as “”, and a missing key gives the
  // default without any notice.
  struct Case {
    const char *three, *two;  // the values of 位置 in 数据 and 数据1 (null: no key)
    int threeChecked, twoChecked;
    std::vector<const char*> named;  // what the notice names
  } cases[] = {
      {"前四", nullptr, mf::单选框_位置_后三, mf::单选框_位置_后二, {"前四", "前三、中三、后三"}},
      {"中三", "中三", mf::单选框_位置_中三, mf::单选框_位置_后二, {"中三", "前二、后二"}},  // no 中二
      {"前二", "后三", mf::单选框_位置_后三, mf::单选框_位置_后二, {"前二", "后三"}},
      {"", nullptr, mf::单选框_位置_后三, mf::单选框_位置_后二, {"“”"}},
      {nullptr, "前二", mf::单选框_位置_后三, mf::单选框_位置_前二, {}},
  };
  for (const Case& c : cases) {
    // Each case starts at 前三 and 前二, so both a fallback and a missing key show as a change to the
    // default.
    click(mf::单选框_位置_前三);
    click(mf::单选框_位置_前二);
    std::string bytes = GBK("[数据]\r\n取开奖期=7\r\n");
    if (c.three) bytes += GBK("位置=") + text::utf8ToGbk(c.three) + "\r\n";
    bytes += GBK("[数据1]\r\n取开奖期=8\r\n");
    if (c.two) bytes += GBK("位置=") + text::utf8ToGbk(c.two) + "\r\n";
    putFile(bytes);
    // The status is cleared so the notice read below comes only from this load.
    h.main().setStatus(shell::kNoticePart, "");
    click(mf::按钮_提取设置);
    const std::string label = std::string(c.three ? c.three : "-") + "/" + (c.two ? c.two : "-");
    // Nothing else is lost.
    EXPECT_EQ(h.main().text(mf::编辑框_取开奖期), "7") << label;
    EXPECT_EQ(h.main().text(mf::编辑框_取开奖期_后二), "8") << label;
    EXPECT_TRUE(h.main().checked(c.threeChecked)) << label;
    EXPECT_TRUE(h.main().checked(c.twoChecked)) << label;
    const std::string notice = text::gbkToUtf8(h.main().status(shell::kNoticePart));
    if (c.named.empty()) {
      EXPECT_EQ(notice, "") << label;
    }
    for (const char* part : c.named) EXPECT_NE(notice.find(part), std::string::npos) << label << ": " << notice;
  }
}

}  // namespace
}  // namespace zr::conditions
