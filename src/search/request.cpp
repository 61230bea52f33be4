#include "search/request.h"

namespace zr::search {

ModeRequest modeRequestOf(const ui::Conditions& conditions, Mode mode) {
  ModeRequest r;
  // Each box's reading goes where its row of the parameter table says.
#define ZR_MODE_FRAME(...)
#define ZR_MODE_CONTROL(...)
#define ZR_PARAM(name, parent, key, lastThree, lastTwo, x, y, w, h, request) \
  r.request = limitBoxOf(conditions.text(mode, mp::name));
#include "resources/forms/mode_limits.inc"
#undef ZR_PARAM
#undef ZR_MODE_CONTROL
#undef ZR_MODE_FRAME
  return r;
}

Request requestOf(const ui::Conditions& conditions, SearchKind kind, bool invert) {
  Request r;
  r.kind = kind;
  for (Mode mode : ui::kBothModes) r.of(mode) = modeRequestOf(conditions, mode);
  r.invert = invert;
  return r;
}

}  // namespace zr::search
