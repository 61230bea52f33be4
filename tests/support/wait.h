#pragma once
// Waiting in tests for what other threads change, without a fixed sleep:
// polls the condition until it holds or the time limit passes.
#include <chrono>
#include <thread>

namespace zr::testing {

// True as soon as done() holds; false once limitMs (real time) have passed.
template <class Done>
bool waitFor(Done done, int limitMs = 20000) {
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(limitMs);
  while (!done()) {
    if (std::chrono::steady_clock::now() > deadline) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  return true;
}

}  // namespace zr::testing
