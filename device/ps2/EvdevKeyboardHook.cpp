#include "device/ps2/EvdevKeyboardHook.h"

#include <cerrno>
#include <chrono>
#include <cstring>

namespace zolt {

EvdevKeyboardHook::EvdevKeyboardHook(EventDeviceSource& source, Clock& clock, DescriptorWatch& watch)
    : source_(source), clock_(clock), watch_(watch) {}

EvdevKeyboardHook::~EvdevKeyboardHook() { Uninstall(); }

bool EvdevKeyboardHook::Install(Handler handler, const std::function<void()>& pendingEvents, std::string& error) {
  Uninstall();
  std::string device;
  const int fd = source_.Open(device, error);
  if (fd < 0) return false;
  if (!AwaitKeysUp(fd, pendingEvents)) {
    error = "Let go of every key of the keyboard on the PS2 port (" + device + "), then try again.";
    source_.Close(fd);
    return false;
  }
  if (const int e = source_.Grab(fd); e != 0) {
    error = "The keyboard on the PS2 port (" + device + ") " +
            (e == EBUSY ? std::string("is held by another program.")
                        : "cannot be held for this program (" + std::string(std::strerror(e)) + ").");
    source_.Close(fd);
    return false;
  }
  // Keystrokes from before the operation belong to no answer.
  Drop(fd);
  fd_ = fd;
  gone_ = false;
  handler_ = std::move(handler);
  decoder_ = EvdevScanDecoder{};
  queue_.clear();
  watch_.Watch(fd_, [this] { Pump(); });
  return true;
}

void EvdevKeyboardHook::Drop(int fd) {
  input_event events[64];
  for (;;) {
    const ssize_t n = source_.Read(fd, events, sizeof events);
    if (n > 0 || (n < 0 && errno == EINTR)) continue;
    return;
  }
}

bool EvdevKeyboardHook::AwaitKeysUp(int fd, const std::function<void()>& pendingEvents) {
  const Clock::TimePoint end = clock_.Now() + std::chrono::milliseconds(kKeyReleaseWaitMs);
  for (;;) {
    if (source_.KeysDown(fd) <= 0) return true;
    if (clock_.Now() >= end) return false;
    if (pendingEvents) pendingEvents();
    // The releases go to the desktop as well; here they are no answers.
    clock_.WaitReadable(fd, kKeyReleaseLookMs, [this, fd] { Drop(fd); });
  }
}

void EvdevKeyboardHook::Uninstall() {
  if (fd_ >= 0) {
    watch_.Stop();
    source_.Release(fd_);
    source_.Close(fd_);
    ++uninstalls_;
  }
  fd_ = -1;
  gone_ = false;
  handler_ = nullptr;
  queue_.clear();
}

void EvdevKeyboardHook::Collect() {
  input_event events[64];
  while (fd_ >= 0 && !gone_) {
    const ssize_t n = source_.Read(fd_, events, sizeof events);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0 && errno == EAGAIN) break;  // nothing more for now
    if (n <= 0) {
      // The device went away: nothing more will come, while its descriptor
      // stays ready with every read failing. It is neither watched nor read
      // again; the operation runs on to its time-out.
      gone_ = true;
      watch_.Stop();
      break;
    }
    const std::size_t count = static_cast<std::size_t>(n) / sizeof(input_event);
    for (std::size_t i = 0; i < count; ++i)
      if (auto key = decoder_.Feed(events[i])) queue_.push_back(*key);
    // Less than was asked for: nothing more was there.
    if (static_cast<std::size_t>(n) < sizeof events) break;
  }
}

void EvdevKeyboardHook::Pump() {
  if (pumping_ || fd_ < 0) return;
  pumping_ = true;
  Collect();
  const int uninstalls = uninstalls_;
  while (!queue_.empty() && uninstalls_ == uninstalls) {
    const HookEvent key = queue_.front();
    queue_.pop_front();
    const Handler handler = handler_;  // the handler may end the operation
    if (handler) handler(key);
  }
  pumping_ = false;
}

void EvdevKeyboardHook::Pause(int milliseconds) {
  if (fd_ < 0 || gone_) {
    clock_.Sleep(milliseconds);
    return;
  }
  clock_.WaitReadable(fd_, milliseconds, [this] { Collect(); });
}

}  // namespace zolt
