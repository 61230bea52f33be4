#pragma once
// The two search modes as data about the main form: for each mode, its
// number universe, the roles of the limit boxes its search reads (each box
// declared in the parameter table, ui/params.h), its result box, the radio
// button that selects it and its section of the settings file; and which
// search the radio buttons select. The last-two mode works like the
// last-three mode with two-digit numbers and the boxes of the group "后二："
// (the same names with "_后二" appended).
#include <array>
#include <cstddef>
#include <optional>

#include "ui/form_model.h"
#include "ui/forms.h"
#include "ui/params.h"

namespace zr::ui {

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

namespace detail {
constexpr BoxPair pairOf(SearchMode m, mp::Id left, mp::Id right) { return {boxOf(m, left), boxOf(m, right)}; }

constexpr ModeSettings modeSettings(SearchMode m, int width, int universe, int resultBox, int radio,
                                    const char* section) {
  return {m,
          width,
          universe,
          boxOf(m, mp::编辑框_取开奖期),
          {{{pairOf(m, mp::编辑框_取中奖期_左, mp::编辑框_取中奖期_右),
             pairOf(m, mp::编辑框_取不中期_左, mp::编辑框_取不中期_右)},
            {pairOf(m, mp::编辑框_当前连中_左, mp::编辑框_当前连中_右),
             pairOf(m, mp::编辑框_当前连挂_左, mp::编辑框_当前连挂_右)},
            {pairOf(m, mp::编辑框_范围最大连中_左, mp::编辑框_范围最大连中_右),
             pairOf(m, mp::编辑框_范围最大连挂_左, mp::编辑框_范围最大连挂_右)}}},
          boxOf(m, mp::编辑框_大底个数),
          pairOf(m, mp::编辑框_注数_左, mp::编辑框_注数_右),
          pairOf(m, mp::编辑框_容错_左, mp::编辑框_容错_右),
          pairOf(m, mp::编辑框_容对_左, mp::编辑框_容对_右),
          resultBox,
          radio,
          section};
}
}  // namespace detail

// Indexed by SearchMode.
inline constexpr std::array<ModeSettings, 2> kSearchModes{{
    detail::modeSettings(SearchMode::LastThree, 3, 1000, mf::编辑框_后三结果, mf::单选框_后三, "数据"),
    detail::modeSettings(SearchMode::LastTwo, 2, 100, mf::编辑框_后二结果, mf::单选框_后二, "数据1"),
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
constexpr std::array<ModeKey, mp::kCount> settingsKeys(const ModeSettings& m) {
  std::array<ModeKey, mp::kCount> keys{};
  for (std::size_t p = 0; p < keys.size(); ++p) keys[p] = {kModeParams[p].key, boxOf(m.mode, mp::Id(p))};
  return keys;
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
