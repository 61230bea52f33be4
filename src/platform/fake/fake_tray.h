#pragma once
// The notification-area double: records the tips, balloons and flashes the
// program asked for, and plays the main window's minimised state.
#include <mutex>
#include <string>
#include <vector>

#include "platform/services.h"

namespace zr::fake {

class FakeTray : public platform::Tray {
 public:
  struct Balloon {
    std::string title, text;
  };

  void setTip(const std::string& tip) override;
  void balloon(const std::string& title, const std::string& text) override;
  void remove() override;
  bool mainWindowMinimised() override;
  void flashMainWindow() override;
  void setMinimiseToTray(bool on) override;

  // As the player leaves the main window: minimised or not.
  void setMinimised(bool minimised);

  bool shown() const;                     // an icon is there: a tip was set since the last remove
  std::string tip() const;                // the last tip set, "" when none
  std::vector<Balloon> balloons() const;  // those asked for while an icon was there
  int flashes() const;
  bool minimiseToTray() const;

 private:
  mutable std::mutex mutex_;
  bool shown_ = false;
  bool minimised_ = false;
  bool toTray_ = false;
  int flashes_ = 0;
  std::string tip_;
  std::vector<Balloon> balloons_;
};

}  // namespace zr::fake
