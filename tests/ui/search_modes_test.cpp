// Which search the main form's radio buttons select.
#include "ui/search_modes.h"

#include <gtest/gtest.h>

#include "platform/fake/test_ui_thread.h"

namespace zr::ui {
namespace {

TEST(SearchModes, TheCheckedRadioButtonSelectsTheSearch) {
  fake::TestUiThread ui;
  FormModel form{mainFormDef(), ui};
  EXPECT_EQ(selectedSearch(form), SearchKind::LastThree);  // the form's default

  const struct {
    int radio;
    SearchKind kind;
    std::optional<SearchMode> mode;
  } cases[] = {
      {mf::单选框_后二, SearchKind::LastTwo, SearchMode::LastTwo},
      {mf::单选框_拼接, SearchKind::Joint, std::nullopt},
      {mf::单选框_后三, SearchKind::LastThree, SearchMode::LastThree},
  };
  for (const auto& c : cases) {
    form.setChecked(c.radio, true);
    EXPECT_EQ(selectedSearch(form), c.kind) << c.radio;
    EXPECT_EQ(modeOf(selectedSearch(form)), c.mode) << c.radio;
  }

  form.setChecked(mf::单选框_后三, false);
  EXPECT_EQ(selectedSearch(form), SearchKind::None);
  EXPECT_EQ(modeOf(SearchKind::None), std::nullopt);
}

}  // namespace
}  // namespace zr::ui
