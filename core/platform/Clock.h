// Time and pauses, so that tests never sleep.
#pragma once

#include <chrono>

namespace zolt {

class Clock {
 public:
  using TimePoint = std::chrono::steady_clock::time_point;
  virtual ~Clock() = default;
  virtual TimePoint Now() const = 0;
  virtual void Sleep(int milliseconds) = 0;
};

class SystemClock : public Clock {
 public:
  TimePoint Now() const override;
  void Sleep(int milliseconds) override;
};

}  // namespace zolt
