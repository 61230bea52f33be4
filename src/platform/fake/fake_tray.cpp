/*
 * One mutex guards all the recorded state, so the test can read it from any thread. shown_ is set
 * by setTip() and cleared by remove(), and it decides whether balloon() keeps a balloon.
 */
#include "platform/fake/fake_tray.h"

namespace zr::fake {

void FakeTray::setTip(const std::string& tip) {
  std::lock_guard lock(mutex_);
  shown_ = true;
  tip_ = tip;
}

void FakeTray::balloon(const std::string& title, const std::string& text) {
  std::lock_guard lock(mutex_);
  // A balloon asked for while no icon is there is dropped.
  if (shown_) balloons_.push_back({title, text});
}

void FakeTray::remove() {
  std::lock_guard lock(mutex_);
  shown_ = false;
}

// This is the state the test last set with setMinimised().
bool FakeTray::mainWindowMinimised() {
  std::lock_guard lock(mutex_);
  return minimised_;
}

void FakeTray::flashMainWindow() {
  std::lock_guard lock(mutex_);
  ++flashes_;
}

// Only recorded; minimised_ stays as it is.
void FakeTray::setMinimiseToTray(bool on) {
  std::lock_guard lock(mutex_);
  toTray_ = on;
}

void FakeTray::setMinimised(bool minimised) {
  std::lock_guard lock(mutex_);
  minimised_ = minimised;
}

bool FakeTray::shown() const {
  std::lock_guard lock(mutex_);
  return shown_;
}

std::string FakeTray::tip() const {
  std::lock_guard lock(mutex_);
  return tip_;
}

std::vector<FakeTray::Balloon> FakeTray::balloons() const {
  std::lock_guard lock(mutex_);
  return balloons_;
}

int FakeTray::flashes() const {
  std::lock_guard lock(mutex_);
  return flashes_;
}

bool FakeTray::minimiseToTray() const {
  std::lock_guard lock(mutex_);
  return toTray_;
}

}  // namespace zr::fake
