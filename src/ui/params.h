#pragma once
// The main window's parameters, each declared once, and the values made of
// them. Three tables:
//   - the limit boxes and the choices of a search mode
//     (resources/forms/mode_limits.inc, one row a box or a choice and one a
//     choice's radio button, which also places them in both modes' groups on
//     the form): the key in the mode's section of the settings file, the
//     texts or the option at first;
//   - the plan settings, in the last-three mode's section;
//   - the options, remembered in the section 选项 as the player changes them.
// The settings file's read and write, a 方案's file, the form's show and
// take, the search request and the plan line's inputs are all made from
// these tables: a new box of a table needs no other line to be saved,
// loaded, shown and read.
#include <array>
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "ui/form_model.h"
#include "ui/forms.h"
#include "ui/positions.h"

namespace zr::ui {
enum class SearchMode { LastThree, LastTwo };
inline constexpr std::array<SearchMode, 2> kBothModes{SearchMode::LastThree, SearchMode::LastTwo};
}  // namespace zr::ui

// The limit boxes of a mode, named as the last-three mode's boxes are.
namespace zr::mp {
enum Id : int {
#define ZR_MODE_FRAME(...)
#define ZR_MODE_CONTROL(...)
#define ZR_CHOICE(...)
#define ZR_OPTION(...)
#define ZR_PARAM(name, ...) name,
#include "resources/forms/mode_limits.inc"
#undef ZR_PARAM
#undef ZR_OPTION
#undef ZR_CHOICE
#undef ZR_MODE_CONTROL
#undef ZR_MODE_FRAME
  kCount
};
}  // namespace zr::mp

// The choices of a mode (radio buttons), by the name of their row.
namespace zr::mc {
enum Id : int {
#define ZR_MODE_FRAME(...)
#define ZR_MODE_CONTROL(...)
#define ZR_PARAM(...)
#define ZR_OPTION(...)
#define ZR_CHOICE(choice, ...) choice,
#include "resources/forms/mode_limits.inc"
#undef ZR_CHOICE
#undef ZR_OPTION
#undef ZR_PARAM
#undef ZR_MODE_CONTROL
#undef ZR_MODE_FRAME
  kCount
};
}  // namespace zr::mc

// The plan settings: its key (UTF-8) is the name, its box 编辑框_<name>.
// Listed in the order the settings file keeps them, after the last-three
// limits; the advert is saved but never loaded back into its box.
#define ZR_PLAN_PARAMS(X) \
  X(外号, true)           \
  X(分隔符, true)         \
  X(中奖符号, true)       \
  X(挂奖符号, true)       \
  X(广告, false)

namespace zr::pp {
enum Id : int {
#define ZR_PLAN_ID(name, loaded) name,
  ZR_PLAN_PARAMS(ZR_PLAN_ID)
#undef ZR_PLAN_ID
      kCount
};
}  // namespace zr::pp

namespace zr::ui {

struct ModeParam {
  const char* key;                        // UTF-8, in the mode's section
  std::array<int, 2> boxes;               // by SearchMode
  std::array<const char*, 2> firstTexts;  // UTF-8: the box's text as the window opens, by SearchMode
};

inline constexpr std::array<ModeParam, mp::kCount> kModeParams{{
#define ZR_MODE_FRAME(...)
#define ZR_MODE_CONTROL(...)
#define ZR_CHOICE(...)
#define ZR_OPTION(...)
#define ZR_PARAM(name, parent, key, lastThree, lastTwo, ...) {key, {mf::name, mf::name##_后二}, {lastThree, lastTwo}},
#include "resources/forms/mode_limits.inc"
#undef ZR_PARAM
#undef ZR_OPTION
#undef ZR_CHOICE
#undef ZR_MODE_CONTROL
#undef ZR_MODE_FRAME
}};

struct ModeChoice {
  const char* key;  // UTF-8, in the mode's section
};

inline constexpr std::array<ModeChoice, mc::kCount> kModeChoices{{
#define ZR_MODE_FRAME(...)
#define ZR_MODE_CONTROL(...)
#define ZR_PARAM(...)
#define ZR_OPTION(...)
#define ZR_CHOICE(choice, key, request) {key},
#include "resources/forms/mode_limits.inc"
#undef ZR_CHOICE
#undef ZR_OPTION
#undef ZR_PARAM
#undef ZR_MODE_CONTROL
#undef ZR_MODE_FRAME
}};

// One radio button of a mode's choice.
struct ChoiceOption {
  mc::Id choice;
  SearchMode mode;
  const char* value;  // UTF-8: the value kept, which is the button's caption
  int radio;
  bool isDefault;
};

inline constexpr ChoiceOption kChoiceOptions[] = {
#define ZR_MODE_FRAME(...)
#define ZR_MODE_CONTROL(...)
#define ZR_PARAM(...)
#define ZR_CHOICE(...)
#define ZR_OPTION(choice, mode, name, value, isDefault, ...) {mc::choice, SearchMode::mode, value, mf::name, isDefault},
#include "resources/forms/mode_limits.inc"
#undef ZR_OPTION
#undef ZR_CHOICE
#undef ZR_PARAM
#undef ZR_MODE_CONTROL
#undef ZR_MODE_FRAME
};

// The value a mode's choice starts with (GBK).
std::string defaultChoice(SearchMode mode, mc::Id choice);
// Whether the value (GBK) is one of the mode's options of the choice.
bool isChoiceOption(SearchMode mode, mc::Id choice, std::string_view value);
// The options of the mode's choice (GBK), in the table's order.
std::vector<std::string> choiceOptions(SearchMode mode, mc::Id choice);

constexpr int boxOf(SearchMode mode, mp::Id param) {
  return kModeParams[static_cast<std::size_t>(param)].boxes[static_cast<std::size_t>(mode)];
}

struct PlanParam {
  const char* key;  // UTF-8
  int box;
  bool loaded;  // loaded back into its box by 提取设置 and a 方案
};

inline constexpr std::array<PlanParam, pp::kCount> kPlanParams{{
#define ZR_PLAN_ROW(name, loaded) {#name, mf::编辑框_##name, loaded},
    ZR_PLAN_PARAMS(ZR_PLAN_ROW)
#undef ZR_PLAN_ROW
}};

// How an option is shown: a check mark (a check box or a Toggle menu item,
// saved as 1 or 0), the text of a box, or the checked one of some radio
// buttons (saved as that one's value).
enum class OptionKind { Check, Text, Choice };

struct OptionChoice {
  const char* value;  // UTF-8
  int radio;
};

struct OptionParam {
  const char* key;  // UTF-8, in the section 选项
  OptionKind kind;
  int box;                              // Check and Text
  std::array<OptionChoice, 3> choices;  // Choice: the radio buttons, the unused ones with no value
};

// The options, in the order the section keeps them. A key that is missing
// or holds no value the option knows leaves what the form shows at first.
inline constexpr OptionParam kOptionParams[] = {
    {"最小化到托盘", OptionKind::Check, mf::菜单_最小化到托盘, {}},
    {"新开奖时复制到剪贴板", OptionKind::Check, mf::菜单_新开奖复制, {}},
    {"开奖方式", OptionKind::Choice, -1, {{{"自动开奖", mf::单选框_自动开奖}, {"手动开奖", mf::单选框_手动开奖}, {}}}},
    {"自动开奖时间", OptionKind::Text, mf::编辑框_自动开奖时间, {}},
    {"自动更新计划", OptionKind::Check, mf::选择框_自动更新计划, {}},
    {"声音", OptionKind::Check, mf::选择框_声音, {}},
    {"自动反选", OptionKind::Check, mf::选择框_自动反选, {}},
    {"搜索方式",
     OptionKind::Choice,
     -1,
     {{{"后三", mf::单选框_后三}, {"后二", mf::单选框_后二}, {"拼接", mf::单选框_拼接}}}},
};

// The player's conditions: what 保存设置 saves and a 方案 holds, both
// modes' limit boxes and the plan settings, as typed (GBK), blanks and all:
// a file keeps what was typed, and the search reads it as the boxes do.
using ModeChoices = std::array<std::array<std::string, mc::kCount>, 2>;  // by SearchMode
// Every choice of both modes at its default.
ModeChoices defaultChoices();

struct Conditions {
  std::array<std::array<std::string, mp::kCount>, 2> modes;  // by SearchMode
  std::array<std::string, pp::kCount> plan;
  // The value of each choice of each mode (GBK), always one of its options.
  ModeChoices choices = defaultChoices();

  const std::string& text(SearchMode mode, mp::Id param) const {
    return modes[static_cast<std::size_t>(mode)][static_cast<std::size_t>(param)];
  }
  std::string& text(SearchMode mode, mp::Id param) {
    return modes[static_cast<std::size_t>(mode)][static_cast<std::size_t>(param)];
  }
  const std::string& text(pp::Id param) const { return plan[static_cast<std::size_t>(param)]; }
  const std::string& choice(SearchMode mode, mc::Id c) const {
    return choices[static_cast<std::size_t>(mode)][static_cast<std::size_t>(c)];
  }
  std::string& choice(SearchMode mode, mc::Id c) {
    return choices[static_cast<std::size_t>(mode)][static_cast<std::size_t>(c)];
  }
  std::string& text(pp::Id param) { return plan[static_cast<std::size_t>(param)]; }

  bool operator==(const Conditions&) const = default;
};

// The position a mode plays, as the conditions choose it, and as the main
// window's buttons show it.
Position positionOf(const Conditions& conditions, SearchMode mode);
Position positionShown(const FormModel& form, SearchMode mode);

// The conditions as the main window's boxes hold them, the advert's too.
Conditions conditionsOf(const FormModel& form);
// Sets every box the conditions load: all but the advert's; the choices'
// buttons first, so that a box's handler sees them.
void showConditions(FormModel& form, const Conditions& conditions);
// Whether the boxes hold what the conditions load (the advert left out).
bool formShows(const FormModel& form, const Conditions& conditions);

// The options as the form shows them: each option's value (GBK), by its
// place in kOptionParams.
using OptionValues = std::array<std::string, std::size(kOptionParams)>;
OptionValues optionsOf(const FormModel& form);
// Shows the values that the options know; an empty or unknown value leaves
// its option as it is.
void showOptions(FormModel& form, const OptionValues& values);

}  // namespace zr::ui
