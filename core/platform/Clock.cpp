/*
 * The real clock: steady time, plain sleeps, and a pause that watches a descriptor with ppoll
 * until a fixed deadline.
 */
#include "Clock.h"

#include <poll.h>

#include <cerrno>
#include <thread>

namespace zolt {

Clock::TimePoint SystemClock::Now() const { return std::chrono::steady_clock::now(); }

void SystemClock::Sleep(int milliseconds) {
  if (milliseconds > 0) std::this_thread::sleep_for(std::chrono::milliseconds(milliseconds));
}

void SystemClock::WaitReadable(int fd, int milliseconds, const std::function<void()>& onReadable) {
  // A fixed deadline lets each round shrink the timeout, so callbacks and interrupted polls do not
  // stretch the pause.
  const TimePoint end = Now() + std::chrono::milliseconds(milliseconds);
  for (;;) {
    const auto left = end - Now();
    if (left <= TimePoint::duration::zero()) return;
    // Splits the time left into whole seconds and nanoseconds for ppoll, so 1.5 s becomes {1,
    // 500000000}.
    const auto seconds = std::chrono::duration_cast<std::chrono::seconds>(left);
    const timespec timeout{
        static_cast<time_t>(seconds.count()),
        static_cast<long>(std::chrono::duration_cast<std::chrono::nanoseconds>(left - seconds).count())};
    pollfd watched{fd, POLLIN, 0};
    const int ready = ::ppoll(&watched, 1, &timeout, nullptr);
    // A poll error other than EINTR ends the watching, and the rest of the pause is then slept.
    if (ready < 0 && errno != EINTR) break;
    // A timeout or an interrupted poll goes back to the deadline check at the top of the loop.
    if (ready <= 0) continue;
    if ((watched.revents & POLLIN) != 0) onReadable();
    // A device that went away stays ready, with nothing more to come.
    if ((watched.revents & (POLLHUP | POLLERR | POLLNVAL)) != 0) break;
  }
  // The rest of the pause, without the descriptor.
  const auto left = end - Now();
  if (left > TimePoint::duration::zero()) std::this_thread::sleep_for(left);
}

}  // namespace zolt
