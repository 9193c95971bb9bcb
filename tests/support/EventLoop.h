// The event loop between the transfer timer's ticks, on the test clock: the
// stand-in keyboard's answers arrive as the clock moves, and the loop's
// watches fire at every moment the clock stops at (ManualClock::MoveOn: each
// moment something is due, and the span's end).
#pragma once

#include <poll.h>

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
  // Tells what poll(2) would of the descriptor, in its place, as the clock's
  // does. Unset, the descriptor is polled.
  std::function<short(int fd)> readiness;
  // Runs the callback when the descriptor has something to read, or has come
  // to its end or an error, as the event loop's watch for reading does.
  void Fire() {
    if (fd_ < 0) return;
    if ((Readiness() & (POLLIN | POLLHUP | POLLERR)) == 0) return;
    const auto callback = onReadable_;  // it may stop the watch
    if (callback) callback();
  }

 private:
  short Readiness() const { return readiness ? readiness(fd_) : PolledReadiness(fd_); }

  int fd_ = -1;
  std::function<void()> onReadable_;
};

// Moves the clock on by this many milliseconds and runs a round of the loop
// at every moment reached, as a loop woken at each millisecond would find it.
inline void RunEventLoop(ManualClock& clock, int milliseconds, const std::function<void()>& round) {
  clock.MoveOn(milliseconds, round);
}

}  // namespace zolt::test
