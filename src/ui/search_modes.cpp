/*
 * Reports the first checked radio button in kSearchRadios, by index, as its SearchKind.
 */
#include "ui/search_modes.h"

namespace zr::ui {

SearchKind selectedSearch(const FormModel& form) {
  for (std::size_t k = 0; k < kSearchRadios.size(); ++k)
    if (form.checked(kSearchRadios[k])) return static_cast<SearchKind>(k);
  return SearchKind::None;
}

}  // namespace zr::ui
