/*
 * A clock whose values the test sets. now() joins today_ with a time of day that only setTimeOfDay
 * moves. tickCount() is base_ plus the virtual time the linked TestUiThread has run since base_
 * was set, so timers and ticks move together.
 */
#include "platform/fake/fake_clock.h"

#include "platform/fake/test_ui_thread.h"

namespace zr::fake {

FakeClock::FakeClock(text::Date today, std::uint32_t tickCount) : today_(today), base_(tickCount) {}

text::Date FakeClock::today() const {
  std::lock_guard lock(mutex_);
  return today_;
}

std::uint32_t FakeClock::tickCount() const {
  std::lock_guard lock(mutex_);
  if (!ui_) return base_;
  // The cast wraps as a 32-bit tick count does: a base of 4294967290 plus 10 gives 4.
  return static_cast<std::uint32_t>(base_ + static_cast<std::uint64_t>(ui_->now() - linkedAtSet_));
}

platform::LocalTime FakeClock::now() const {
  std::lock_guard lock(mutex_);
  return {today_, hour_, minute_, second_};
}

void FakeClock::setTimeOfDay(int hour, int minute, int second) {
  std::lock_guard lock(mutex_);
  hour_ = hour;
  minute_ = minute;
  second_ = second;
}

void FakeClock::setToday(text::Date today) {
  std::lock_guard lock(mutex_);
  today_ = today;
}

void FakeClock::setTickCount(std::uint32_t ticks) {
  std::lock_guard lock(mutex_);
  base_ = ticks;
  // Re-anchored here, so tickCount() returns exactly ticks now.
  linkedAtSet_ = ui_ ? ui_->now() : 0;
}

void FakeClock::link(const TestUiThread* ui) {
  std::lock_guard lock(mutex_);
  // The count reached under the old thread becomes the base for the new one, so linking, relinking
  // or unlinking never makes tickCount() jump.
  const std::uint32_t current = ui_ ? static_cast<std::uint32_t>(base_ + (ui_->now() - linkedAtSet_)) : base_;
  ui_ = ui;
  base_ = current;
  linkedAtSet_ = ui_ ? ui_->now() : 0;
}

}  // namespace zr::fake
