#pragma once
// A settable clock: the day, the time of day (noon at first) and the tick
// count. Linked to a TestUiThread, its tick count moves on with the virtual
// clock that drives the timers.
#include <atomic>
#include <cstdint>
#include <mutex>

#include "platform/services.h"

namespace zr::fake {

class TestUiThread;

class FakeClock : public platform::Clock {
 public:
  explicit FakeClock(text::Date today = {2014, 3, 13}, std::uint32_t tickCount = 0);

  text::Date today() const override;
  std::uint32_t tickCount() const override;
  platform::LocalTime now() const override;  // today at the time of day set

  void setToday(text::Date today);
  // The time of day now() says from now on; it does not move by itself.
  void setTimeOfDay(int hour, int minute, int second);
  // From now on tickCount() starts at ticks (and keeps following a linked UI thread).
  void setTickCount(std::uint32_t ticks);
  void link(const TestUiThread* ui);

 private:
  mutable std::mutex mutex_;
  text::Date today_;
  int hour_ = 12, minute_ = 0, second_ = 0;
  std::uint32_t base_;
  std::int64_t linkedAtSet_ = 0;  // the UI thread's virtual time when base_ was set
  const TestUiThread* ui_ = nullptr;
};

}  // namespace zr::fake
