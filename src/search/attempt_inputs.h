#pragma once
// What each attempt of a search reads: the limits, the set-size bounds and
// the draw window. They are read again only when the request or the draws
// have changed since the last read, so an edit takes effect from the next
// candidate without every attempt reading some thirty controls.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "search/base_set.h"
#include "search/evaluation.h"
#include "search/request.h"
#include "search/window_decision.h"

namespace zr::search {

class AttemptInputs {
 public:
  explicit AttemptInputs(Mode mode);

  // Re-reads everything when the request's or the draws' revision differs
  // from the one read.
  void refresh(const RequestFeed& request, const DrawFeed& draws);
  // No limit group is in force: every candidate's verdict is NoLimits.
  bool noLimits() const;

  const Limits& limits() const { return limits_; }
  const PairLimit& sizeBounds() const { return size_; }
  std::size_t windowSize() const { return window_.size(); }
  // The misses and the hits that decide a candidate while it is drawn (see
  // requiredMarks).
  const Rejections& rejections() const { return rejections_; }
  // Set when the draws changed after the first read and no set can meet the
  // limits on the new window: the search would never end. (An edit of the
  // boxes that does the same leaves the search to fail until put right.)
  const std::optional<WindowDecision>& drawsRuledOut() const { return drawsRuledOut_; }

  // The verdict evaluateCandidate gives for the set's text. Draw texts of the
  // mode's width are judged by membership; any other draw text by a search in
  // the set's text, built once when the first such draw needs it.
  Verdict evaluate(const BaseSet& set);

 private:
  const ModeSettings& settings_;
  bool read_ = false;
  std::uint64_t revision_ = 0, drawsRevision_ = 0;
  Limits limits_;
  bool noLimits_ = false;
  PairLimit size_;
  std::vector<std::string> window_;
  std::vector<int> windowIndex_;  // universe index of each draw text, or -1
  Rejections rejections_;
  // Every draw text of the window is of the mode's width and the window holds
  // at most 64: the marks are judged as the bits of one word.
  bool bitMarks_ = false;
  std::optional<WindowDecision> drawsRuledOut_;
  std::vector<std::uint8_t> marks_;
  std::string setText_;
};

}  // namespace zr::search
