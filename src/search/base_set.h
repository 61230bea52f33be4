#pragma once
// Random base sets: size distinct numbers of a universe, drawn one at a time,
// a repeat drawn again. Which numbers a seed yields depends on that sequence
// of draws, so it is kept exactly; membership is a table lookup.
#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "search/random.h"

namespace zr::search {

inline constexpr int kMaxUniverse = 1000;

struct BaseSet {
  int universe = 0;  // M
  int width = 0;     // digits of a member: 3, or 2 for the two-digit universe
  int size = 0;
  std::array<std::uint8_t, kMaxUniverse> member{};  // by universe index

  bool contains(int index) const { return member[static_cast<std::size_t>(index)] != 0; }
  // The base-set text: the members in ascending order separated by single
  // blanks; the empty text for the empty set.
  std::string text() const;
  void appendText(std::string& out) const;
};

// What decides a candidate before it is drawn whole: universe indices of
// which none may be picked (misses) and indices that must all be picked
// (hits). A candidate that picks one of the misses, or whose picks still
// missing cannot cover the hits not yet picked, is rejected whatever else it
// holds.
class Rejections {
 public:
  Rejections() = default;
  // Indices outside the universe and repeats are left out.
  Rejections(std::span<const int> misses, std::span<const int> hits, int universe);
  // A copy marks its own table from the lists: a thread that copies another
  // thread's reads a few indices instead of a table of a whole universe.
  Rejections(const Rejections& other);
  Rejections& operator=(const Rejections& other);

  bool none() const { return misses_.empty() && hits_.empty(); }
  const std::vector<int>& misses() const { return misses_; }
  const std::vector<int>& hits() const { return hits_; }
  // By universe index: kMiss, kHit or 0.
  const std::uint8_t* flags() const { return flag_.data(); }
  static constexpr std::uint8_t kMiss = 1, kHit = 2;

  // Whether a set of this size is rejected before its first pick: it cannot
  // hold every hit, or it cannot leave out every miss.
  bool rejectsSize(std::int64_t size, int universe) const {
    return static_cast<std::int64_t>(hits_.size()) > size ||
           (size <= universe && size > universe - static_cast<std::int64_t>(misses_.size()));
  }

 private:
  // Marks the lists' indices in the table with the two values.
  void mark(std::uint8_t miss, std::uint8_t hit);

  std::vector<int> misses_, hits_;
  std::array<std::uint8_t, kMaxUniverse> flag_{};
};

// Makes set the result of drawing size distinct picks in [1, universe] with
// the generator as it stands (no seeding). A size of 0 or less gives the empty
// set; a size above the universe, which could never be completed, is not drawn
// (the search refuses such sizes before it draws) and gives the empty set.
//
// stopAt: universe indices of which none may be picked (a candidate holding
// one is rejected whatever else it holds). Once one of them is picked the
// draw may end early and returns false; the set is then incomplete and the
// generator's state not the whole draw's. True when the set was drawn whole.
bool drawPicks(Random& random, int universe, int width, std::int64_t size, BaseSet& set,
               std::span<const int> stopAt = {});
// The same with the misses and the hits of a Rejections: false as soon as the
// candidate is rejected by them (the set and the state are then not the whole
// draw's, and the size alone may decide it before any draw).
bool drawPicks(Random& random, int universe, int width, std::int64_t size, BaseSet& set, const Rejections& rejections);

// The generation step of an attempt: reseeds twice (the first seeding only
// moves the offset on), then draws the picks.
template <class Reseed>
void generateBaseSet(Random& random, Reseed&& reseedOnce, int universe, int width, std::int64_t size, BaseSet& set) {
  reseedOnce(random);
  reseedOnce(random);
  drawPicks(random, universe, width, size, set);
}

}  // namespace zr::search
