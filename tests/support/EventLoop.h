// The event loop between the transfer timer's ticks, on the test clock: a
// millisecond at a time, the stand-in keyboard's answers arriving as the
// clock moves and the loop's watches firing after every step.
#pragma once

#include <poll.h>

#include <chrono>
#include <functional>

#include "FakeSystem.h"
#include "core/platform/DescriptorWatch.h"

namespace zolt::test {

// A watch that fires when the test loop asks it to.
class FakeDescriptorWatch : public DescriptorWatch {
 public:
  void Watch(int fd, std::function<void()> onReadable) override {
    fd_ = fd;
    onReadable_ = std::move(onReadable);
  }
  void Stop() override {
    fd_ = -1;
    onReadable_ = nullptr;
  }
  bool Watching() const { return fd_ >= 0; }
  // Runs the callback when the descriptor has something to read, or has come
  // to its end or an error, as the event loop's watch for reading does.
  void Fire() {
    if (fd_ < 0) return;
    pollfd watched{fd_, POLLIN, 0};
    if (::poll(&watched, 1, 0) <= 0 || (watched.revents & (POLLIN | POLLHUP | POLLERR)) == 0) return;
    const auto callback = onReadable_;  // it may stop the watch
    if (callback) callback();
  }

 private:
  int fd_ = -1;
  std::function<void()> onReadable_;
};

// Moves the clock on by this many milliseconds, one at a time, and runs a
// round of the loop after each.
inline void RunEventLoop(ManualClock& clock, int milliseconds, const std::function<void()>& round) {
  for (int i = 0; i < milliseconds; ++i) {
    clock.Advance(std::chrono::milliseconds(1));
    round();
  }
}

}  // namespace zolt::test
