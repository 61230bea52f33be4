#include "ui/params.h"

#include "text/gbk.h"

namespace zr::ui {

Conditions conditionsOf(const FormModel& form) {
  Conditions c;
  for (SearchMode mode : kBothModes) {
    for (int p = 0; p < mp::kCount; ++p) c.text(mode, mp::Id(p)) = form.text(boxOf(mode, mp::Id(p)));
  }
  for (int p = 0; p < pp::kCount; ++p) c.text(pp::Id(p)) = form.text(kPlanParams[static_cast<std::size_t>(p)].box);
  return c;
}

void showConditions(FormModel& form, const Conditions& conditions) {
  for (SearchMode mode : kBothModes) {
    for (int p = 0; p < mp::kCount; ++p) form.setText(boxOf(mode, mp::Id(p)), conditions.text(mode, mp::Id(p)));
  }
  for (int p = 0; p < pp::kCount; ++p) {
    const PlanParam& param = kPlanParams[static_cast<std::size_t>(p)];
    if (param.loaded) form.setText(param.box, conditions.text(pp::Id(p)));
  }
}

bool formShows(const FormModel& form, const Conditions& conditions) {
  Conditions shown = conditionsOf(form);
  for (int p = 0; p < pp::kCount; ++p) {
    if (!kPlanParams[static_cast<std::size_t>(p)].loaded) shown.text(pp::Id(p)) = conditions.text(pp::Id(p));
  }
  return shown == conditions;
}

OptionValues optionsOf(const FormModel& form) {
  OptionValues values;
  for (std::size_t i = 0; i < std::size(kOptionParams); ++i) {
    const OptionParam& o = kOptionParams[i];
    switch (o.kind) {
      case OptionKind::Check:
        values[i] = form.checked(o.box) ? "1" : "0";
        break;
      case OptionKind::Text:
        values[i] = form.text(o.box);
        break;
      case OptionKind::Choice:
        for (const OptionChoice& choice : o.choices) {
          if (choice.value && form.checked(choice.radio)) values[i] = text::utf8ToGbk(choice.value);
        }
        break;
    }
  }
  return values;
}

void showOptions(FormModel& form, const OptionValues& values) {
  for (std::size_t i = 0; i < std::size(kOptionParams); ++i) {
    const OptionParam& o = kOptionParams[i];
    const std::string& value = values[i];
    switch (o.kind) {
      case OptionKind::Check:
        if (value == "0" || value == "1") form.setChecked(o.box, value == "1");
        break;
      case OptionKind::Text:
        if (!value.empty()) form.setText(o.box, value);
        break;
      case OptionKind::Choice:
        for (const OptionChoice& choice : o.choices) {
          if (choice.value && value == text::utf8ToGbk(choice.value)) form.setChecked(choice.radio, true);
        }
        break;
    }
  }
}

}  // namespace zr::ui
