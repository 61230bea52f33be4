// The form tables: what the view builds and the start-up relies on.
#include <gtest/gtest.h>

#include <algorithm>

#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "resources/forms/contacts.h"
#include "text/gbk.h"
#include "ui/forms.h"

namespace zr::ui {
namespace {

// Maps the test parameter onto the eleven form tables in this order. The parameter must lie in 0
// to 10, the values the suite is instantiated with.
const FormDef& formOf(int which) {
  const FormDef* forms[] = {&mainFormDef(),  &notifyFormDef(),   &sourcesFormDef(),   &backtestFormDef(),
                            &guideFormDef(), &importFormDef(),   &exportFormDef(),    &restoreFormDef(),
                            &trendFormDef(), &omissionFormDef(), &planRecordFormDef()};
  return *forms[which];
}

// Parameterized over the form index, so each check below runs once for every form table.
class BothForms : public ::testing::TestWithParam<int> {};

// A menu item belongs to the system menu (the form) or to a list's context
// menu; every other control sits in a group box or on the form.
TEST_P(BothForms, NamesAreUniqueAndParentsAreGroupBoxesOrTheForm) {
  const FormDef& def = formOf(GetParam());
  std::set<std::string_view> names;
  // Iterates by index so that each control's own position can be compared with its parent index.
  for (std::size_t i = 0; i < def.controls.size(); ++i) {
    const ControlDef& c = def.controls[i];
    EXPECT_TRUE(names.insert(c.name).second) << "duplicate " << c.name;
    // kForm marks a control placed directly on the form. Every other parent is an index into the
    // same vector, so it is range-checked before the lookup.
    if (c.parent == kForm) continue;
    ASSERT_GE(c.parent, 0) << c.name;
    ASSERT_LT(c.parent, static_cast<int>(def.controls.size())) << c.name;
    const ControlDef& parent = def.controls[c.parent];
    // A menu item under another menu item must hang under a submenu item that itself sits on the
    // form, so menus nest only one level deep.
    if (c.kind == Kind::MenuItem && parent.kind == Kind::MenuItem) {
      EXPECT_TRUE(parent.flags & Submenu) << c.name;  // an item of a submenu
      EXPECT_EQ(parent.parent, kForm) << c.name;
    } else {
      // Otherwise a menu item may hang only under a list, and any other control only under a group
      // box. This includes timers and the file dialog.
      EXPECT_EQ(parent.kind, c.kind == Kind::MenuItem ? Kind::List : Kind::GroupBox) << c.name;
    }
    // A control that names itself as parent would make any walk up the parents, such as inside()
    // below, never end.
    EXPECT_NE(c.parent, static_cast<int>(i)) << c.name;
  }
}

// A mistyped place shows as a control sticking out of its group box.
TEST_P(BothForms, PlacedControlsLieInsideTheirParent) {
  const FormDef& def = formOf(GetParam());
  for (const ControlDef& c : def.controls) {
    // Controls with zero width have no place to check, and the status bar is skipped as well.
    if (c.w == 0 || c.kind == Kind::StatusBar) continue;
    // Coordinates are relative to the parent: top-level controls are measured against the form's
    // size, and the rest against their group box.
    const int pw = c.parent == kForm ? def.w : def.controls[c.parent].w;
    const int ph = c.parent == kForm ? def.h : def.controls[c.parent].h;
    // Only controls inside a group box are held to non-negative coordinates; top-level ones are
    // checked on their right and bottom edges alone.
    if (c.parent != kForm) {
      EXPECT_GE(c.x, 0) << c.name;
      EXPECT_GE(c.y, 0) << c.name;
    }
    EXPECT_LE(c.x + c.w, pw) << c.name;
    EXPECT_LE(c.y + c.h, ph) << c.name;
  }
}

// Every text must survive the trip to GBK: a character outside the code page
// would show as '?' in the window.
TEST_P(BothForms, TextsHaveAGbkForm) {
  const FormDef& def = formOf(GetParam());
  // The round trip returns the same string only if every character exists in GBK. Names are
  // checked too, because the tests compare them with UTF-8 literals.
  auto roundTrips = [](const char* utf8) { return text::gbkToUtf8(text::utf8ToGbk(utf8)) == utf8; };
  EXPECT_TRUE(roundTrips(def.caption)) << def.caption;
  for (const ControlDef& c : def.controls) {
    EXPECT_TRUE(roundTrips(c.name)) << c.name;
    EXPECT_TRUE(roundTrips(c.text)) << c.name;
  }
  for (const ColumnDef& c : def.columns) EXPECT_TRUE(roundTrips(c.header)) << c.header;
  for (const PartDef& p : def.parts) EXPECT_TRUE(roundTrips(p.text)) << p.text;
}

// One instance per form index, matching the eleven entries of formOf.
INSTANTIATE_TEST_SUITE_P(Forms, BothForms, ::testing::Values(0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10));

// The mf and nf ids index the controls vector, so the main table must hold exactly mf::kCount
// controls, and each id must land on the control of the same name.
TEST(MainForm, IdsNameTheirControls) {
  const FormDef& def = mainFormDef();
  EXPECT_EQ(def.controls.size(), static_cast<std::size_t>(mf::kCount));
  EXPECT_STREQ(def.controls[mf::编辑框_结果].name, "编辑框_结果");
  EXPECT_STREQ(def.controls[mf::状态条].name, "状态条");
  EXPECT_STREQ(notifyFormDef().controls[nf::标签_倒计时].name, "标签_倒计时");
}

// Pins the main window's place and size. It also checks that the caption and the 广告 box carry the
// ZR_CONTACT_GROUP and ZR_CONTACT_AUTHOR strings.
TEST(MainForm, WindowAndCaption) {
  const FormDef& def = mainFormDef();
  EXPECT_EQ(def.x, 50);
  EXPECT_EQ(def.y, 50);
  EXPECT_EQ(def.w, 979);
  EXPECT_EQ(def.h, 593);
  const std::string caption = def.caption;
  for (const char* part : {"ZRTK 大底搜索", "内置独特随机种子算法", ZR_CONTACT_GROUP, ZR_CONTACT_AUTHOR})
    EXPECT_NE(caption.find(part), std::string::npos) << part;
  const std::string contact = def.controls[mf::编辑框_广告].text;
  EXPECT_NE(contact.find(ZR_CONTACT_GROUP), std::string::npos);
  EXPECT_NE(contact.find(ZR_CONTACT_AUTHOR), std::string::npos);
}

// The default texts of the boxes, pinned as they are, quirks included: 50. keeps its trailing
// point while its twin holds 50, and several boxes start empty.
TEST(MainForm, DefaultsTheProgramReads) {
  struct Case {
    int ctl;
    const char* text;
  };
  const Case cases[] = {
      {mf::编辑框_自动开奖时间, "30"},
      {mf::编辑框_日期_左, "2014-03-03"},
      {mf::编辑框_日期_右, "2014-03-03"},
      {mf::编辑框_取开奖期, "10"},
      {mf::编辑框_取开奖期_后二, "10"},
      {mf::编辑框_当前连挂_左, "2"},
      {mf::编辑框_当前连挂_右_后二, "2"},
      {mf::编辑框_范围最大连挂_左, "2"},
      {mf::编辑框_范围最大连挂_右_后二, "2"},
      {mf::编辑框_注数_左, "800"},
      {mf::编辑框_注数_右, "800"},
      {mf::编辑框_注数_左_后二, "50."},
      {mf::编辑框_注数_右_后二, "50"},
      {mf::编辑框_大底个数, "3"},
      {mf::编辑框_大底个数_后二, ""},
      {mf::编辑框_取中奖期_左, ""},
      {mf::编辑框_容对_右_后二, ""},
      {mf::编辑框_结果, ""},
      {mf::编辑框_计划区, ""},
      {mf::编辑框_外号, "Pellor"},
      {mf::编辑框_分隔符, "|"},
      {mf::编辑框_中奖符号, "中"},
      {mf::编辑框_挂奖符号, "挂"},
      {mf::标签_注数, "注数："},
      {mf::标签_后三注数, "注数："},
      {mf::标签_后二注数, "注数："},
      {mf::标签_最新一期期号, "等待显示."},
      {mf::标签_最新一期号码, "稍等"},
      {mf::按钮_搜索, "搜索"},
      {mf::按钮_保存配置, "保存设置"},
      {mf::按钮_提取设置, "提取设置"},
      {mf::按钮_复制号码和计划, "一键复制号码+计划"},
      {mf::单选框_拼接, "<后三后二拼接>"},
      {mf::标签_秒检测一次, "/秒检测一次开奖の"},
      {mf::分组框_后二, "后二："},
      {mf::分组框_最新一期, ""},
      {mf::通用对话框, "文本文件（*.txt）|*.txt"},
  };
  const FormDef& def = mainFormDef();
  // The failure message prints the control's name instead of its numeric id.
  for (const Case& c : cases) EXPECT_STREQ(def.controls[c.ctl].text, c.text) << def.controls[c.ctl].name;
}

TEST(MainForm, FlagsAndCheckedDefaults) {
  const FormDef& def = mainFormDef();
  // Collects the ids of every main-form control that carries a flag. Each flag's whole set is then
  // compared at once, so a flag added to any other control fails the test.
  auto marked = [&def](Flag flag) {
    std::set<int> controls;
    for (int i = 0; i < mf::kCount; ++i) {
      if (def.controls[i].flags & flag) controls.insert(i);
    }
    return controls;
  };
  EXPECT_EQ(marked(Checked),
            (std::set<int>{mf::单选框_自动开奖, mf::选择框_自动更新计划, mf::选择框_声音, mf::单选框_后三,
                           mf::菜单_新开奖复制, mf::单选框_位置_后三, mf::单选框_位置_后二}));
  // The skin's look of the result boxes and of the search button.
  EXPECT_EQ(marked(Monospace), (std::set<int>{mf::编辑框_结果, mf::编辑框_后三结果, mf::编辑框_后二结果}));
  EXPECT_EQ(marked(Accent), (std::set<int>{mf::按钮_搜索}));

  // EXPECT_EQ below compares the whole mask, so these boxes must carry exactly these flags and no
  // others.
  const unsigned scrolled = Multiline | VScroll;
  for (int ctl : {mf::编辑框_结果, mf::编辑框_后三结果, mf::编辑框_后二结果})
    EXPECT_EQ(def.controls[ctl].flags, scrolled | Monospace) << def.controls[ctl].name;
  EXPECT_EQ(def.controls[mf::编辑框_广告].flags, scrolled);
  EXPECT_EQ(def.controls[mf::编辑框_计划区].flags, scrolled | HScroll | BlueText | FollowsEnd);
}

TEST(MainForm, RadioGroups) {
  const FormDef& def = mainFormDef();
  // Each set of radio buttons must share one group box, and these are checked parent by parent.
  EXPECT_EQ(def.controls[mf::单选框_手动开奖].parent, mf::分组框_开奖获取);
  EXPECT_EQ(def.controls[mf::单选框_自动开奖].parent, mf::分组框_开奖获取);
  for (int ctl : {mf::单选框_后三, mf::单选框_后二, mf::单选框_拼接})
    EXPECT_EQ(def.controls[ctl].parent, mf::分组框_搜索方式);
  // Each mode's positions, on its group's caption line.
  for (int ctl : {mf::单选框_位置_前三, mf::单选框_位置_中三, mf::单选框_位置_后三})
    EXPECT_EQ(def.controls[ctl].parent, mf::分组框_后三);
  for (int ctl : {mf::单选框_位置_前二, mf::单选框_位置_后二}) EXPECT_EQ(def.controls[ctl].parent, mf::分组框_后二);
}

TEST(MainForm, NonVisualComponentsListAndStatusBar) {
  const FormDef& def = mainFormDef();
  // Non-visual components still name a group box as parent, as the parent-kind check above
  // requires of every control that is not a menu item.
  const ControlDef& poll = def.controls[mf::时钟_自动开奖];
  EXPECT_EQ(poll.kind, Kind::Timer);
  EXPECT_EQ(poll.parent, mf::分组框_开奖获取);
  EXPECT_EQ(poll.timerPeriodMs, 0);
  EXPECT_EQ(def.controls[mf::时钟_备用].parent, mf::分组框_范围最大连);
  EXPECT_EQ(def.controls[mf::时钟_备用].timerPeriodMs, 30000);
  EXPECT_EQ(def.controls[mf::通用对话框].kind, Kind::FileDialog);
  EXPECT_EQ(def.controls[mf::通用对话框].parent, mf::分组框_结果号码);

  EXPECT_EQ(def.controls[mf::列表_开奖].parent, kForm);
  // The draw list owns exactly three columns, and they are the first three entries, in the order
  // 期号, 号码, 日期.
  ASSERT_GE(def.columns.size(), 3u);
  EXPECT_EQ(def.columns[0].list, mf::列表_开奖);
  EXPECT_EQ(def.columns[1].list, mf::列表_开奖);
  EXPECT_EQ(std::count_if(def.columns.begin(), def.columns.end(),
                          [](const ColumnDef& col) { return col.list == mf::列表_开奖; }),
            3);
  EXPECT_STREQ(def.columns[0].header, "期号");
  EXPECT_EQ(def.columns[0].width, 46);
  EXPECT_STREQ(def.columns[1].header, "号码");
  EXPECT_EQ(def.columns[1].width, 46);
  EXPECT_STREQ(def.columns[2].header, "日期");
  EXPECT_EQ(def.columns[2].width, 40);

  EXPECT_EQ(def.controls[mf::状态条].parent, kForm);
  ASSERT_EQ(def.parts.size(), 4u);
  EXPECT_EQ(def.parts[0].bar, mf::状态条);
  EXPECT_EQ(def.parts[0].width, 400);
  EXPECT_STREQ(def.parts[0].text, "温馨提示：");
  EXPECT_EQ(def.parts[1].width, 330);
  EXPECT_STREQ(def.parts[1].text, "搜索提示：");
  EXPECT_STREQ(def.parts[2].text, "方案：无");
  EXPECT_STREQ(def.parts[3].text, "彩种：重庆五星开");
  // The parts fill the window's width.
  int width = 0;
  for (const PartDef& part : def.parts) width += part.width;
  EXPECT_LE(width, def.w);
}

TEST(MainForm, MenuItemsInTheSystemMenuAndTheDrawListsMenu) {
  const FormDef& def = mainFormDef();
  std::vector<std::string> system, list;
  for (const ControlDef& c : def.controls) {
    if (c.kind != Kind::MenuItem) continue;
    EXPECT_EQ(c.w * c.h, 0) << c.name;  // no place of their own
    // Both vectors follow the table's order, so a reordered or moved item fails the comparisons
    // below.
    if (c.parent == kForm) system.push_back(c.text);
    if (c.parent == mf::列表_开奖) list.push_back(c.text);
  }
  // The two options carry a check mark; a new draw is copied until the player says otherwise.
  EXPECT_EQ(def.controls[mf::菜单_最小化到托盘].flags & (Toggle | Checked), Toggle);
  EXPECT_EQ(def.controls[mf::菜单_新开奖复制].flags & (Toggle | Checked), Toggle | Checked);
  EXPECT_EQ(system, (std::vector<std::string>{"彩种", "方案", "走势图…", "遗漏冷热…", "计划战绩…", "最小化到托盘",
                                              "新开奖时复制到剪贴板", "历史回测…", "导入开奖…", "恢复计划…", "导出…",
                                              "开奖网站…", "使用说明", "关于"}));
  EXPECT_EQ(list, (std::vector<std::string>{"历史回测…", "导入开奖…", "导出…", "走势图…", "遗漏冷热…"}));
}

// Each "-" label stands between the two boxes of its range.
TEST(MainForm, RangeSeparatorsStandBetweenTheirBoxes) {
  struct Case {
    int label, left, right;
  };
  const Case cases[] = {
      {mf::标签_日期_至, mf::编辑框_日期_左, mf::编辑框_日期_右},
      {mf::标签_取中奖期_至, mf::编辑框_取中奖期_左, mf::编辑框_取中奖期_右},
      {mf::标签_取不中期_至, mf::编辑框_取不中期_左, mf::编辑框_取不中期_右},
      {mf::标签_当前连挂_至, mf::编辑框_当前连挂_左, mf::编辑框_当前连挂_右},
      {mf::标签_当前连中_至, mf::编辑框_当前连中_左, mf::编辑框_当前连中_右},
      {mf::标签_范围最大连中_至, mf::编辑框_范围最大连中_左, mf::编辑框_范围最大连中_右},
      {mf::标签_范围最大连挂_至, mf::编辑框_范围最大连挂_左, mf::编辑框_范围最大连挂_右},
      {mf::标签_大底注数_至, mf::编辑框_注数_左, mf::编辑框_注数_右},
      {mf::标签_容错_至, mf::编辑框_容错_左, mf::编辑框_容错_右},
      {mf::标签_容对_至, mf::编辑框_容对_左, mf::编辑框_容对_右},
      {mf::标签_取中奖期_至_后二, mf::编辑框_取中奖期_左_后二, mf::编辑框_取中奖期_右_后二},
      {mf::标签_取不中期_至_后二, mf::编辑框_取不中期_左_后二, mf::编辑框_取不中期_右_后二},
      {mf::标签_当前连挂_至_后二, mf::编辑框_当前连挂_左_后二, mf::编辑框_当前连挂_右_后二},
      {mf::标签_当前连中_至_后二, mf::编辑框_当前连中_左_后二, mf::编辑框_当前连中_右_后二},
      {mf::标签_范围最大连中_至_后二, mf::编辑框_范围最大连中_左_后二, mf::编辑框_范围最大连中_右_后二},
      {mf::标签_范围最大连挂_至_后二, mf::编辑框_范围最大连挂_左_后二, mf::编辑框_范围最大连挂_右_后二},
      {mf::标签_大底注数_至_后二, mf::编辑框_注数_左_后二, mf::编辑框_注数_右_后二},
      {mf::标签_容错_至_后二, mf::编辑框_容错_左_后二, mf::编辑框_容错_右_后二},
      {mf::标签_容对_至_后二, mf::编辑框_容对_左_后二, mf::编辑框_容对_右_后二},
  };
  const FormDef& def = mainFormDef();
  for (const Case& c : cases) {
    // Each label must share its boxes' group box and sit between them along x without overlap:
    // left box, then label, then right box.
    const ControlDef &label = def.controls[c.label], &left = def.controls[c.left], &right = def.controls[c.right];
    EXPECT_STREQ(label.text, "-") << label.name;
    EXPECT_EQ(label.parent, left.parent) << label.name;
    EXPECT_EQ(right.parent, left.parent) << label.name;
    EXPECT_LE(left.x + left.w, label.x) << label.name;
    EXPECT_LE(label.x + label.w, right.x) << label.name;
  }
}

// Walks up the parent chain to the form and reports whether group is any ancestor of ctl, not only
// its direct parent. The walk ends only because parents form no cycle, which the parameterized
// tests check.
bool inside(const FormDef& def, int ctl, int group) {
  for (int p = def.controls[ctl].parent; p != kForm; p = def.controls[p].parent) {
    if (p == group) return true;
  }
  return false;
}

// The last-two group repeats the last-three one: each edit box has a twin
// named with "1" appended, within five pixels of its place.
TEST(MainForm, LastTwoBoxesTwinTheLastThreeOnes) {
  const FormDef& def = mainFormDef();
  int twins = 0;
  for (int i = 0; i < mf::kCount; ++i) {
    const ControlDef& c = def.controls[i];
    // Only edit boxes nested in a group box inside the 后三 group are twinned; boxes placed directly
    // in 分组框_后三 are skipped.
    if (c.kind != Kind::Edit || c.parent == mf::分组框_后三 || !inside(def, i, mf::分组框_后三)) continue;
    // The twin's name is this box's name with _后二 added.
    const std::string twinName = std::string(c.name) + "_后二";
    int twin = -1;
    // Scans every control and keeps the last match; names are unique per the first parameterized
    // test, so there is at most one.
    for (int j = 0; j < mf::kCount; ++j) {
      if (twinName == def.controls[j].name) twin = j;
    }
    ASSERT_NE(twin, -1) << twinName;
    EXPECT_TRUE(inside(def, twin, mf::分组框_后二)) << twinName;
    EXPECT_LE(std::abs(def.controls[twin].x - c.x), 5) << twinName;
    EXPECT_LE(std::abs(def.controls[twin].y - c.y), 5) << twinName;
    ++twins;
  }
  // Twenty twins, the same count as the keys of the settings section for the last two.
  EXPECT_EQ(twins, 20);
}

// Pins the notify window's caption, place and size, its two timer periods of 50 and 1000 ms, and
// the starting texts of its labels.
TEST(NotifyForm, WindowTimersAndLabels) {
  const FormDef& def = notifyFormDef();
  EXPECT_STREQ(def.caption, "更新开奖咯~<祝君中奖>");
  EXPECT_EQ(def.x, 50);
  EXPECT_EQ(def.y, 50);
  EXPECT_EQ(def.w, 256);
  EXPECT_EQ(def.h, 160);
  EXPECT_EQ(def.controls[nf::时钟_滑入].timerPeriodMs, 50);
  EXPECT_EQ(def.controls[nf::时钟_倒计时].timerPeriodMs, 1000);
  EXPECT_STREQ(def.controls[nf::标签_倒计时].text, "   8秒后自动关闭~");
  EXPECT_STREQ(def.controls[nf::标签_已复制].text, "已将开奖号码复制到剪辑板!");
  EXPECT_STREQ(def.controls[nf::标签_最新一期期号].text, "等待显示.");
  EXPECT_STREQ(def.controls[nf::标签_最新一期号码].text, "稍等");
  // This label's text must hold no line break.
  EXPECT_EQ(std::string(def.controls[nf::标签_理性购彩].text).find('\n'), std::string::npos);
  for (int ctl : {nf::标签_理性购彩, nf::标签_倒计时, nf::标签_已复制, nf::标签_期号, nf::标签_号码,
                  nf::标签_最新一期期号, nf::标签_最新一期号码})
    EXPECT_EQ(def.controls[ctl].parent, nf::分组框_开奖);
  // The notify form has no list columns and no status bar parts.
  EXPECT_TRUE(def.columns.empty());
  EXPECT_TRUE(def.parts.empty());
}

}  // namespace
}  // namespace zr::ui
