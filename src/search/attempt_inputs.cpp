#include "search/attempt_inputs.h"

#include <algorithm>

#include "search/universe.h"
#include "search/window_decision.h"
#include "text/bytes.h"

namespace zr::search {

AttemptInputs::AttemptInputs(Mode mode) : settings_(settingsOf(mode)) {}

void AttemptInputs::refresh(const RequestFeed& request, const DrawFeed& draws) {
  const std::uint64_t revision = request.revision();
  const std::uint64_t drawsRevision = draws.revision();
  if (read_ && revision == revision_ && drawsRevision == drawsRevision_) return;
  const bool drawsChanged = read_ && drawsRevision != drawsRevision_;
  // The revisions are taken before the reads: a change made while they run
  // moves them on, and the next attempt reads again.
  read_ = true;
  revision_ = revision;
  drawsRevision_ = drawsRevision;
  const ModeRequest asked = request.modeRequest(settings_.mode);
  limits_ = asked.limits;
  noLimits_ = judge(limits_, Measures{}) == Verdict::NoLimits;
  size_ = asked.size;
  window_ = drawWindow(draws, asked.window, settings_.mode, asked.position);
  windowIndex_.clear();
  for (const std::string& draw : window_) windowIndex_.push_back(entryIndex(draw, settings_.width));
  marks_.assign(window_.size(), 0);
  const RequiredMarks required = requiredMarks(limits_, size_, window_, settings_.width, settings_.universe);
  rejections_ = Rejections(required.misses, required.hits, settings_.universe);
  bitMarks_ = window_.size() <= 64 &&
              std::all_of(windowIndex_.begin(), windowIndex_.end(), [](int index) { return index >= 0; });
  // New draws move the form's revision too (the list, the latest draw's
  // labels), at a moment of their own: a read for the request alone may
  // follow the one that found the draws ruled out before the search has
  // seen it. The window is decided again then, and the answer holds until
  // the limits allow a set.
  const bool decide = drawsChanged || drawsRuledOut_;
  drawsRuledOut_.reset();
  if (decide) {
    WindowDecision d = decideWindow(limits_, size_, window_, settings_.width, settings_.universe);
    if (d.answer == WindowAnswer::Impossible) drawsRuledOut_ = std::move(d);
  }
}

bool AttemptInputs::noLimits() const { return noLimits_; }

Verdict AttemptInputs::evaluate(const BaseSet& set) {
  if (bitMarks_) {
    std::uint64_t hits = 0;
    for (std::size_t i = 0; i < windowIndex_.size(); ++i) hits |= std::uint64_t{set.contains(windowIndex_[i])} << i;
    return judge(limits_, measureBits(hits, static_cast<int>(windowIndex_.size())));
  }
  bool textBuilt = false;
  for (std::size_t i = 0; i < window_.size(); ++i) {
    const int index = windowIndex_[i];
    if (index >= 0) {
      marks_[i] = set.contains(index);
      continue;
    }
    if (!textBuilt) {
      setText_.clear();
      set.appendText(setText_);
      textBuilt = true;
    }
    marks_[i] = text::findText(setText_, window_[i], 1, false) != -1;
  }
  return judge(limits_, measure(marks_.data(), marks_.size()));
}

}  // namespace zr::search
