#pragma once
// The two search modes as data about the main form: for each mode, the boxes
// its search reads and writes, its number universe, the radio button that
// selects it and the settings file's keys of its boxes; and which search the
// radio buttons select. The last-two mode works like the last-three mode with
// two-digit numbers and the boxes of the group "后二：" (the same names with
// "1" appended). Every part that reads a mode's boxes reads them from here.
#include <array>
#include <cstddef>
#include <optional>

#include "ui/form_model.h"
#include "ui/forms.h"

namespace zr::ui {

enum class SearchMode { LastThree, LastTwo };

// A range typed into a left (lower bound) and a right (upper bound) box.
struct BoxPair {
  int left, right;
};

// One "二选一：" group: pair A bounds the hits side, pair B the misses side.
struct CheckGroupBoxes {
  BoxPair hits, misses;
};

struct ModeSettings {
  SearchMode mode;
  int width;     // digits of a number
  int universe;  // numbers in the universe (10^width)
  int windowBox;
  // The count, current-run and longest-run groups, in that order.
  std::array<CheckGroupBoxes, 3> groups;
  int setCountBox;
  BoxPair sizeBoxes;
  BoxPair missTolerance;  // 容错
  BoxPair hitTolerance;   // 容对
  int resultBox;          // the mode's own result box
  int radio;
  const char* settingsSection;  // UTF-8: the settings file's section of the mode's boxes
};

// Indexed by SearchMode.
inline constexpr std::array<ModeSettings, 2> kSearchModes{{
    {SearchMode::LastThree,
     3,
     1000,
     mf::编辑框_取开奖期,
     {{{{mf::编辑框_取中奖期_左, mf::编辑框_取中奖期_右}, {mf::编辑框_取不中期_左, mf::编辑框_取不中期_右}},
       {{mf::编辑框_当前连中_左, mf::编辑框_当前连中_右}, {mf::编辑框_当前连挂_左, mf::编辑框_当前连挂_右}},
       {{mf::编辑框_范围最大连中_左, mf::编辑框_范围最大连中_右},
        {mf::编辑框_范围最大连挂_左, mf::编辑框_范围最大连挂_右}}}},
     mf::编辑框_大底个数,
     {mf::编辑框_注数_左, mf::编辑框_注数_右},
     {mf::编辑框_容错_左, mf::编辑框_容错_右},
     {mf::编辑框_容对_左, mf::编辑框_容对_右},
     mf::编辑框_后三结果,
     mf::单选框_后三,
     "数据"},
    {SearchMode::LastTwo,
     2,
     100,
     mf::编辑框_取开奖期_后二,
     {{{{mf::编辑框_取中奖期_左_后二, mf::编辑框_取中奖期_右_后二}, {mf::编辑框_取不中期_左_后二, mf::编辑框_取不中期_右_后二}},
       {{mf::编辑框_当前连中_左_后二, mf::编辑框_当前连中_右_后二}, {mf::编辑框_当前连挂_左_后二, mf::编辑框_当前连挂_右_后二}},
       {{mf::编辑框_范围最大连中_左_后二, mf::编辑框_范围最大连中_右_后二},
        {mf::编辑框_范围最大连挂_左_后二, mf::编辑框_范围最大连挂_右_后二}}}},
     mf::编辑框_大底个数_后二,
     {mf::编辑框_注数_左_后二, mf::编辑框_注数_右_后二},
     {mf::编辑框_容错_左_后二, mf::编辑框_容错_右_后二},
     {mf::编辑框_容对_左_后二, mf::编辑框_容对_右_后二},
     mf::编辑框_后二结果,
     mf::单选框_后二,
     "数据1"},
}};

constexpr const ModeSettings& settingsOf(SearchMode mode) { return kSearchModes[static_cast<std::size_t>(mode)]; }

static_assert(settingsOf(SearchMode::LastThree).mode == SearchMode::LastThree &&
              settingsOf(SearchMode::LastTwo).mode == SearchMode::LastTwo);

// A box of a mode and the key its text is saved under in the mode's section.
struct ModeKey {
  const char* key;  // UTF-8
  int box;
};

// The boxes a mode's search reads, each with its key, in the order the
// settings file holds them. Both modes' sections use the same keys.
constexpr std::array<ModeKey, 20> settingsKeys(const ModeSettings& m) {
  const auto& [count, currentRun, longestRun] = m.groups;
  return {{
      {"取开奖期", m.windowBox},
      {"取中奖期左", count.hits.left},
      {"取中奖期右", count.hits.right},
      {"取不中期左", count.misses.left},
      {"取不中期右", count.misses.right},
      {"当前连挂左", currentRun.misses.left},
      {"当前连挂右", currentRun.misses.right},
      {"当前连中左", currentRun.hits.left},
      {"当前连中右", currentRun.hits.right},
      {"范围最大连中左", longestRun.hits.left},
      {"范围最大连中右", longestRun.hits.right},
      {"范围最大连挂左", longestRun.misses.left},
      {"范围最大连挂右", longestRun.misses.right},
      {"注数左", m.sizeBoxes.left},
      {"注数右", m.sizeBoxes.right},
      {"大底个数", m.setCountBox},
      {"容错左", m.missTolerance.left},
      {"容错右", m.missTolerance.right},
      {"容对左", m.hitTolerance.left},
      {"容对右", m.hitTolerance.right},
  }};
}

// The search the radio buttons select: one mode's, the joint search of both
// modes, or none.
enum class SearchKind { LastThree, LastTwo, Joint, None };

// The radio buttons of the searches, in SearchKind order.
inline constexpr std::array<int, 3> kSearchRadios{settingsOf(SearchMode::LastThree).radio,
                                                  settingsOf(SearchMode::LastTwo).radio, mf::单选框_拼接};

// The search whose radio button is checked.
SearchKind selectedSearch(const FormModel& form);

// The mode of a mode's own search; none for the joint search and for none.
constexpr std::optional<SearchMode> modeOf(SearchKind kind) {
  switch (kind) {
    case SearchKind::LastThree:
      return SearchMode::LastThree;
    case SearchKind::LastTwo:
      return SearchMode::LastTwo;
    default:
      return std::nullopt;
  }
}

}  // namespace zr::ui
