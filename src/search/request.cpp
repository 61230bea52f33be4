#include "search/request.h"

namespace zr::search {
namespace {

// A choice's value as the request keeps it: a position (the default for a
// value that is no option of the mode).
void readChoice(const ui::Conditions& conditions, Mode mode, mc::Id, ui::Position& position) {
  position = ui::positionOf(conditions, mode);
}

}  // namespace

ui::Position playedPosition(const ModeRequest& request, Mode mode) { return modePosition(request.position, mode); }

std::optional<int> jointPlace(const Request& request) {
  return ui::placeWithin(playedPosition(request.of(Mode::LastTwo), Mode::LastTwo),
                         playedPosition(request.of(Mode::LastThree), Mode::LastThree));
}

ModeRequest modeRequestOf(const ui::Conditions& conditions, Mode mode) {
  ModeRequest r;
  // Each box's reading goes where its row of the parameter table says, and
  // each choice's value.
#define ZR_MODE_FRAME(...)
#define ZR_MODE_CONTROL(...)
#define ZR_OPTION(...)
#define ZR_PARAM(name, parent, key, lastThree, lastTwo, x, y, w, h, request) \
  r.request = limitBoxOf(conditions.text(mode, mp::name));
#define ZR_CHOICE(id, key, request) readChoice(conditions, mode, mc::id, r.request);
#include "resources/forms/mode_limits.inc"
#undef ZR_CHOICE
#undef ZR_OPTION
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
