/*
 * Reads the local calendar date and time through the C library, and a millisecond tick from the
 * steady clock.
 */
#include <chrono>
#include <ctime>

#include "platform/posix/services.h"

namespace zr::platform::posix {

text::Date PosixClock::today() const {
  std::time_t now = std::time(nullptr);
  std::tm local{};
  // localtime_r fills a tm owned by the caller, so concurrent calls share no static buffer. tm
  // counts years from 1900 and months from 0.
  localtime_r(&now, &local);
  return {local.tm_year + 1900, local.tm_mon + 1, local.tm_mday};
}

LocalTime PosixClock::now() const {
  std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  return {{local.tm_year + 1900, local.tm_mon + 1, local.tm_mday}, local.tm_hour, local.tm_min, local.tm_sec};
}

std::uint32_t PosixClock::tickCount() const {
  auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now().time_since_epoch());
  // Truncation to 32 bits wraps every 2^32 ms, about 49.7 days.
  return static_cast<std::uint32_t>(ms.count());
}

}  // namespace zr::platform::posix
