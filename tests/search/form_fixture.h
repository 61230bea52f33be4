#pragma once
// A main form model on a test UI thread, with helpers that fill the draw list
// and the limit boxes of a mode.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/fake/test_ui_thread.h"
#include "search/draw_feed.h"
#include "search/mode.h"
#include "ui/form_model.h"

namespace zr::search {

class FormFixture : public ::testing::Test {
 protected:
  fake::TestUiThread ui;
  ui::FormModel form{ui::mainFormDef(), ui};
  DrawTexts draws;

  // The draws' texts in time order, the newest last.
  void setDraws(const std::vector<std::string>& numbers) { draws.set(numbers); }

  // Empties the six pairs of the mode's three check groups.
  void clearLimits(Mode mode) {
    for (const CheckGroupBoxes& g : settingsOf(mode).groups) {
      for (BoxPair p : {g.hits, g.misses}) {
        form.setText(p.left, "");
        form.setText(p.right, "");
      }
    }
  }

  void setPair(BoxPair pair, std::string left, std::string right) {
    form.setText(pair.left, std::move(left));
    form.setText(pair.right, std::move(right));
  }
};

}  // namespace zr::search
