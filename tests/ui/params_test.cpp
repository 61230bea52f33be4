// The parameter table against the form it places and names: every box a
// search mode's group reads has one row, every key one box, and the values
// made of the table go to and come from the boxes they name.
#include "ui/params.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

#include "platform/fake/test_ui_thread.h"
#include "text/gbk.h"
#include "ui/search_modes.h"

namespace zr::ui {
namespace {

bool inside(const FormDef& def, int ctl, int group) {
  for (int p = def.controls[static_cast<std::size_t>(ctl)].parent; p != kForm;
       p = def.controls[static_cast<std::size_t>(p)].parent) {
    if (p == group) return true;
  }
  return false;
}

TEST(Params, EveryLimitBoxOfAModesGroupHasOneRowAndEveryKeyOneBox) {
  const FormDef& def = mainFormDef();
  for (SearchMode mode : kBothModes) {
    const ModeSettings& m = settingsOf(mode);
    const int group = def.controls[static_cast<std::size_t>(m.resultBox)].parent;
    std::set<int> boxes;
    std::set<std::string> keys;
    for (const ModeParam& p : kModeParams) {
      const int box = p.boxes[static_cast<std::size_t>(mode)];
      EXPECT_TRUE(boxes.insert(box).second) << p.key;
      EXPECT_TRUE(keys.insert(p.key).second) << p.key;
      const ControlDef& c = def.controls[static_cast<std::size_t>(box)];
      EXPECT_EQ(c.kind, Kind::Edit) << c.name;
      EXPECT_TRUE(inside(def, box, group)) << c.name;
      EXPECT_STREQ(c.text, p.firstTexts[static_cast<std::size_t>(mode)]) << c.name;
    }
    // Every edit box of the group but the result box is a parameter.
    for (int ctl = 0; ctl < static_cast<int>(def.controls.size()); ++ctl) {
      if (def.controls[static_cast<std::size_t>(ctl)].kind != Kind::Edit || !inside(def, ctl, group)) continue;
      if (ctl == m.resultBox) continue;
      EXPECT_EQ(boxes.count(ctl), 1u) << def.controls[static_cast<std::size_t>(ctl)].name;
    }
  }
  // The last-two boxes are the last-three ones' names with _后二.
  for (const ModeParam& p : kModeParams) {
    const std::string three = def.controls[static_cast<std::size_t>(p.boxes[0])].name;
    EXPECT_EQ(std::string(def.controls[static_cast<std::size_t>(p.boxes[1])].name), three + "_后二");
  }
}

TEST(Params, ThePlanAndOptionRowsNameBoxesOfTheirKind) {
  const FormDef& def = mainFormDef();
  std::set<int> boxes;
  for (const PlanParam& p : kPlanParams) {
    const ControlDef& c = def.controls[static_cast<std::size_t>(p.box)];
    EXPECT_EQ(c.kind, Kind::Edit) << p.key;
    EXPECT_EQ(std::string(c.name), std::string("编辑框_") + p.key);
    EXPECT_TRUE(boxes.insert(p.box).second) << p.key;
  }
  std::set<std::string> keys;
  for (const OptionParam& o : kOptionParams) {
    EXPECT_TRUE(keys.insert(o.key).second) << o.key;
    switch (o.kind) {
      case OptionKind::Check: {
        const ControlDef& c = def.controls[static_cast<std::size_t>(o.box)];
        EXPECT_TRUE(c.kind == Kind::Check || (c.kind == Kind::MenuItem && (c.flags & Toggle))) << o.key;
        EXPECT_TRUE(boxes.insert(o.box).second) << o.key;
        break;
      }
      case OptionKind::Text:
        EXPECT_EQ(def.controls[static_cast<std::size_t>(o.box)].kind, Kind::Edit) << o.key;
        EXPECT_TRUE(boxes.insert(o.box).second) << o.key;
        break;
      case OptionKind::Choice: {
        // The radio buttons of one group, every one of them.
        int parent = -2, radios = 0;
        for (const OptionChoice& choice : o.choices) {
          if (!choice.value) continue;
          const ControlDef& c = def.controls[static_cast<std::size_t>(choice.radio)];
          EXPECT_EQ(c.kind, Kind::Radio) << o.key;
          if (parent == -2) parent = c.parent;
          EXPECT_EQ(c.parent, parent) << o.key;
          EXPECT_TRUE(boxes.insert(choice.radio).second) << o.key;
          ++radios;
        }
        int inGroup = 0;
        for (const ControlDef& c : def.controls) inGroup += c.kind == Kind::Radio && c.parent == parent;
        EXPECT_EQ(radios, inGroup) << o.key;
        break;
      }
    }
  }
}

TEST(Params, TheConditionsComeFromAndGoToTheBoxesTheTableNames) {
  fake::TestUiThread ui;
  FormModel form{mainFormDef(), ui};
  Conditions c;
  int n = 0;
  for (SearchMode mode : kBothModes) {
    for (int p = 0; p < mp::kCount; ++p) c.text(mode, mp::Id(p)) = std::to_string(++n);
  }
  for (int p = 0; p < pp::kCount; ++p) c.text(pp::Id(p)) = "p" + std::to_string(p);
  showConditions(form, c);
  EXPECT_EQ(form.text(mf::编辑框_当前连挂_右_后二), c.text(SearchMode::LastTwo, mp::编辑框_当前连挂_右));
  EXPECT_EQ(form.text(mf::编辑框_外号), c.text(pp::外号));
  EXPECT_NE(form.text(mf::编辑框_广告), c.text(pp::广告));  // the advert is never loaded
  EXPECT_TRUE(formShows(form, c));
  Conditions back = conditionsOf(form);
  back.text(pp::广告) = c.text(pp::广告);
  EXPECT_EQ(back, c);

  form.setText(mf::编辑框_容对_左, "9");
  EXPECT_FALSE(formShows(form, c));
}

// A choice (位置): its radio buttons sit in their mode's group, one of each
// mode's is the default, and the conditions' value goes to and comes from
// the button of that value.
TEST(Params, AChoiceIsTheCheckedButtonOfItsMode) {
  const FormDef& def = mainFormDef();
  for (SearchMode mode : kBothModes) {
    const int group = def.controls[static_cast<std::size_t>(settingsOf(mode).resultBox)].parent;
    int defaults = 0;
    for (const ChoiceOption& o : kChoiceOptions) {
      if (o.mode != mode) continue;
      const ControlDef& c = def.controls[static_cast<std::size_t>(o.radio)];
      EXPECT_EQ(c.kind, Kind::Radio) << c.name;
      EXPECT_EQ(c.parent, group) << c.name;
      EXPECT_STREQ(c.text, o.value) << c.name;
      EXPECT_EQ((c.flags & Checked) != 0, o.isDefault) << c.name;
      defaults += o.isDefault;
    }
    EXPECT_EQ(defaults, 1);
  }
  EXPECT_EQ(choiceOptions(SearchMode::LastThree, mc::位置),
            (std::vector<std::string>{text::utf8ToGbk("前三"), text::utf8ToGbk("中三"), text::utf8ToGbk("后三")}));
  EXPECT_EQ(choiceOptions(SearchMode::LastTwo, mc::位置),
            (std::vector<std::string>{text::utf8ToGbk("前二"), text::utf8ToGbk("后二")}));

  fake::TestUiThread ui;
  FormModel form{mainFormDef(), ui};
  // As the window opens: today's positions, which a value made afresh holds too.
  EXPECT_EQ(conditionsOf(form).choices, Conditions{}.choices);
  EXPECT_EQ(positionShown(form, SearchMode::LastThree), lastThree());
  EXPECT_EQ(positionOf(Conditions{}, SearchMode::LastTwo), lastTwo());

  Conditions c;
  c.choice(SearchMode::LastThree, mc::位置) = text::utf8ToGbk("中三");
  c.choice(SearchMode::LastTwo, mc::位置) = text::utf8ToGbk("前二");
  showConditions(form, c);
  EXPECT_TRUE(form.checked(mf::单选框_位置_中三));
  EXPECT_FALSE(form.checked(mf::单选框_位置_后三));
  EXPECT_TRUE(form.checked(mf::单选框_位置_前二));
  EXPECT_TRUE(formShows(form, c));
  EXPECT_EQ(conditionsOf(form).choices, c.choices);
  EXPECT_EQ(text::gbkToUtf8(positionName(positionShown(form, SearchMode::LastThree))), "中三");

  form.setChecked(mf::单选框_位置_前三, true);
  EXPECT_FALSE(formShows(form, c));  // the 方案's star comes with a position changed

  // A value that is no option of its mode shows the default.
  c.choice(SearchMode::LastTwo, mc::位置) = text::utf8ToGbk("中三");
  showConditions(form, c);
  EXPECT_TRUE(form.checked(mf::单选框_位置_后二));
  EXPECT_EQ(positionOf(c, SearchMode::LastTwo), lastTwo());
}

TEST(Params, TheOptionsShowTheirValuesAndLeaveTheRest) {
  fake::TestUiThread ui;
  FormModel form{mainFormDef(), ui};
  const OptionValues first = optionsOf(form);
  EXPECT_EQ(first[2], text::utf8ToGbk("自动开奖"));
  EXPECT_EQ(first[7], text::utf8ToGbk("后三"));

  OptionValues values;  // all empty: nothing changes
  showOptions(form, values);
  EXPECT_EQ(optionsOf(form), first);

  values[2] = text::utf8ToGbk("手动开奖");
  values[3] = "5";
  values[4] = "0";
  values[6] = "yes";  // not 0 or 1: left alone
  values[7] = text::utf8ToGbk("拼接");
  showOptions(form, values);
  EXPECT_TRUE(form.checked(mf::单选框_手动开奖));
  EXPECT_FALSE(form.checked(mf::单选框_自动开奖));
  EXPECT_EQ(form.text(mf::编辑框_自动开奖时间), "5");
  EXPECT_FALSE(form.checked(mf::选择框_自动更新计划));
  EXPECT_FALSE(form.checked(mf::选择框_自动反选));
  EXPECT_TRUE(form.checked(mf::单选框_拼接));
  EXPECT_EQ(optionsOf(form)[7], text::utf8ToGbk("拼接"));
}

}  // namespace
}  // namespace zr::ui
