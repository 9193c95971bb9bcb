// Time and pauses, so that tests never sleep.
#pragma once

#include <chrono>
#include <functional>

namespace zolt {

class Clock {
 public:
  using TimePoint = std::chrono::steady_clock::time_point;
  virtual ~Clock() = default;
  virtual TimePoint Now() const = 0;
  virtual void Sleep(int milliseconds) = 0;
  // Pauses as Sleep does, watching a descriptor meanwhile: whenever it has
  // something to read, onReadable runs (and should read it) and the pause goes
  // on to its end. Once the descriptor has hung up it is no longer watched.
  virtual void WaitReadable(int fd, int milliseconds, const std::function<void()>& onReadable) = 0;
};

class SystemClock : public Clock {
 public:
  TimePoint Now() const override;
  void Sleep(int milliseconds) override;
  void WaitReadable(int fd, int milliseconds, const std::function<void()>& onReadable) override;
};

}  // namespace zolt
