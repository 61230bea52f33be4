#pragma once
// The draws the searches judge their candidates against: each draw's text
// as the draw list shows it (a number's last three digits), earliest first.
// The draw list is the one in the program; a fixed list serves the backtest
// and the tests.
#include <atomic>
#include <cstddef>
#include <cstdint>
#include <mutex>
#include <string>
#include <utility>
#include <vector>

namespace zr::search {

// Read by the searching threads while the owner may change it: every member
// is safe on any thread.
class DrawFeed {
 public:
  virtual ~DrawFeed() = default;
  // The latest n draws' texts, the latest first; fewer when fewer are held.
  virtual std::vector<std::string> latest(std::size_t n) const = 0;
  virtual std::size_t count() const = 0;
  // Moves on at every change, so that a search knows to read the draws again.
  virtual std::uint64_t revision() const = 0;
};

// A list of draw texts given whole.
class DrawTexts final : public DrawFeed {
 public:
  DrawTexts() = default;
  explicit DrawTexts(std::vector<std::string> texts) : texts_(std::move(texts)) {}

  void set(std::vector<std::string> texts) {
    std::lock_guard lock(mutex_);
    texts_ = std::move(texts);
    revision_.fetch_add(1);
  }
  std::vector<std::string> latest(std::size_t n) const override {
    std::lock_guard lock(mutex_);
    std::vector<std::string> out;
    for (std::size_t i = 0; i < n && i < texts_.size(); ++i) out.push_back(texts_[texts_.size() - 1 - i]);
    return out;
  }
  std::size_t count() const override {
    std::lock_guard lock(mutex_);
    return texts_.size();
  }
  // Read at every attempt: without the lock.
  std::uint64_t revision() const override { return revision_.load(); }

 private:
  mutable std::mutex mutex_;
  std::vector<std::string> texts_;
  std::atomic<std::uint64_t> revision_{0};
};

}  // namespace zr::search
