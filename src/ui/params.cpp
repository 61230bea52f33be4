/*
 * Moves the main window's conditions and options between the form and their value types, driven by
 * the tables of params.h. Choice values are stored and compared in GBK, so gbkValue converts each
 * table value once and caches it. conditionsOf reads the form and showConditions writes it back.
 * formShows compares through conditionsOf, putting back the plan texts that are never loaded so
 * they cannot count as a difference. optionsOf and showOptions do the same for kOptionParams, and
 * showOptions skips values it does not recognise.
 */
#include "ui/params.h"

#include <vector>

#include "text/gbk.h"

namespace zr::ui {
namespace {

// The option's value in GBK, converted once for the whole table: the
// conditions are read at every search and every change of the form.
const std::string& gbkValue(const ChoiceOption& o) {
  // Built on the first call, in kChoiceOptions order, and never deleted, so returned references
  // stay valid to the end of the program. A function-local static is initialised once, even with
  // concurrent first callers.
  static const auto* const values = [] {
    auto* v = new std::vector<std::string>;
    for (const ChoiceOption& option : kChoiceOptions) v->push_back(text::utf8ToGbk(option.value));
    return v;
  }();
  // The index is o's offset in kChoiceOptions, so o must be an element of that array itself, not a
  // copy of one.
  return (*values)[static_cast<std::size_t>(&o - kChoiceOptions)];
}

}  // namespace

std::string defaultChoice(SearchMode mode, mc::Id choice) {
  for (const ChoiceOption& o : kChoiceOptions) {
    // The first default row wins; a choice with no default row for the mode gives an empty string.
    if (o.choice == choice && o.mode == mode && o.isDefault) return gbkValue(o);
  }
  return {};
}

bool isChoiceOption(SearchMode mode, mc::Id choice, std::string_view value) {
  for (const ChoiceOption& o : kChoiceOptions) {
    if (o.choice == choice && o.mode == mode && gbkValue(o) == value) return true;
  }
  return false;
}

std::vector<std::string> choiceOptions(SearchMode mode, mc::Id choice) {
  std::vector<std::string> values;
  for (const ChoiceOption& o : kChoiceOptions) {
    if (o.choice == choice && o.mode == mode) values.push_back(gbkValue(o));
  }
  return values;
}

ModeChoices defaultChoices() {
  ModeChoices choices;
  for (SearchMode mode : kBothModes) {
    for (int c = 0; c < mc::kCount; ++c)
      choices[static_cast<std::size_t>(mode)][static_cast<std::size_t>(c)] = defaultChoice(mode, mc::Id(c));
  }
  return choices;
}

Position positionOf(const Conditions& conditions, SearchMode mode) {
  const std::string& value = conditions.choice(mode, mc::位置);
  // A stored value that is not one of the options falls back to the default. If even the default
  // names no position, the result is Position{} with size 0.
  const auto p = positionNamed(isChoiceOption(mode, mc::位置, value) ? value : defaultChoice(mode, mc::位置));
  return p.value_or(Position{});
}

Position positionShown(const FormModel& form, SearchMode mode) {
  for (const ChoiceOption& o : kChoiceOptions) {
    // The first checked button of the mode's position choice wins. Each caption of that choice
    // must be a name positionNamed knows, since the result is dereferenced.
    if (o.choice == mc::位置 && o.mode == mode && form.checked(o.radio))
      return *positionNamed(gbkValue(o));
  }
  return *positionNamed(defaultChoice(mode, mc::位置));
}

Conditions conditionsOf(const FormModel& form) {
  Conditions c;
  for (SearchMode mode : kBothModes) {
    for (int p = 0; p < mp::kCount; ++p) c.text(mode, mp::Id(p)) = form.text(boxOf(mode, mp::Id(p)));
  }
  // A choice's value is its checked button's (the default when none is).
  for (const ChoiceOption& o : kChoiceOptions) {
    // When several buttons of one choice are checked, the later table row overwrites the earlier
    // one.
    if (form.checked(o.radio)) c.choice(o.mode, o.choice) = gbkValue(o);
  }
  for (int p = 0; p < pp::kCount; ++p) c.text(pp::Id(p)) = form.text(kPlanParams[static_cast<std::size_t>(p)].box);
  return c;
}

void showConditions(FormModel& form, const Conditions& conditions) {
  // All at once for a running search: it reads either the conditions before
  // or these, never a mix of the two.
  form.changeTogether([&] {
    // The button of each choice's value (a value none of them has checks the
    // default), before the boxes: a box's change tells its handlers, which
    // then see the choices shown.
    for (const ChoiceOption& o : kChoiceOptions) {
      const std::string& value = conditions.choice(o.mode, o.choice);
      const bool known = isChoiceOption(o.mode, o.choice, value);
      // A known value checks only its own button. An unknown one, say a hand-edited file's, checks
      // the isDefault button, the same fallback that positionOf uses.
      if (known ? gbkValue(o) == value : o.isDefault) form.setChecked(o.radio, true);
    }
    for (SearchMode mode : kBothModes) {
      for (int p = 0; p < mp::kCount; ++p) form.setText(boxOf(mode, mp::Id(p)), conditions.text(mode, mp::Id(p)));
    }
    for (int p = 0; p < pp::kCount; ++p) {
      const PlanParam& param = kPlanParams[static_cast<std::size_t>(p)];
      // An unloaded parameter (the advert) keeps whatever its box already holds.
      if (param.loaded) form.setText(param.box, conditions.text(pp::Id(p)));
    }
  });
}

bool formShows(const FormModel& form, const Conditions& conditions) {
  Conditions shown = conditionsOf(form);
  for (int p = 0; p < pp::kCount; ++p) {
    // Copies the unloaded plan texts from conditions, so the advert box never makes the comparison
    // fail.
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
          // With no button checked the value stays empty, which showOptions later ignores.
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
        // Any other text, an empty one included, leaves the check mark as it is.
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
