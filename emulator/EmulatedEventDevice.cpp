#include "emulator/EmulatedEventDevice.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

#include "device/ps2/EvdevScanDecoder.h"

namespace zolt::emulator {
EmulatedEventDevice::~EmulatedEventDevice() {
  const std::scoped_lock lock(mutex_);
  CloseLocked();
}

void EmulatedEventDevice::RefuseOpen(std::string reason) {
  const std::scoped_lock lock(mutex_);
  refusal_ = std::move(reason);
}

void EmulatedEventDevice::HoldElsewhere(bool held) {
  const std::scoped_lock lock(mutex_);
  heldElsewhere_ = held;
}

bool EmulatedEventDevice::IsOpen() const {
  const std::scoped_lock lock(mutex_);
  return readEnd_ >= 0;
}

bool EmulatedEventDevice::IsGrabbed() const {
  const std::scoped_lock lock(mutex_);
  return grabbed_;
}

void EmulatedEventDevice::Unplug() {
  const std::scoped_lock lock(mutex_);
  // Unplugging a device that is not open does nothing, and unplugged_ stays false.
  if (writeEnd_ < 0) return;
  // The descriptor of a device that has gone stays ready to read.
  int readable = 0;
  ::ioctl(readEnd_, FIONREAD, &readable);
  const input_event gone = MakeInputEvent(EV_SYN, SYN_REPORT, 0);
  // When the pipe is empty, one event is written before the write end closes, so poll reports
  // POLLIN with POLLHUP. Read never takes that event: it answers ENODEV through unplugged_.
  if (readable == 0 && ::write(writeEnd_, &gone, sizeof gone) != static_cast<ssize_t>(sizeof gone)) {}
  ::close(writeEnd_);
  writeEnd_ = -1;
  pending_.clear();
  unplugged_ = true;
}

void EmulatedEventDevice::Push(const input_event& event) {
  const std::scoped_lock lock(mutex_);
  PushLocked(event);
}

void EmulatedEventDevice::PushLocked(const input_event& event) {
  // Key state is kept before the open check, so it follows every event even while closed; a value
  // of 2 (repeat) changes nothing.
  if (event.type == EV_KEY && event.value == 1) keysDown_.insert(event.code);
  if (event.type == EV_KEY && event.value == 0) keysDown_.erase(event.code);
  if (readEnd_ < 0 || writeEnd_ < 0) return;
  pending_.push_back(event);
  if (inMemory_) {
    // The new event is already in pending_. Example: 60 unread events plus 4 pending make 64, so
    // everything unread goes, leaving SYN_DROPPED and the newest event.
    if (unread_.size() - unreadFrom_ + pending_.size() >= kQueueEvents) {
      unread_.clear();
      unreadFrom_ = 0;
      pending_ = {MakeInputEvent(EV_SYN, SYN_DROPPED, 0), event};
    }
    if (event.type == EV_SYN && event.code == SYN_REPORT) {
      unread_.insert(unread_.end(), pending_.begin(), pending_.end());
      pending_.clear();
    }
    return;
  }
  // unreadAtMost_ only ever overstates, because the reader only removes events. FIONREAD corrects
  // it just when it could reach the limit.
  if (unreadAtMost_ + pending_.size() >= kQueueEvents) {
    int readable = 0;
    ::ioctl(readEnd_, FIONREAD, &readable);
    unreadAtMost_ = static_cast<std::size_t>(readable) / sizeof(input_event);
  }
  if (unreadAtMost_ + pending_.size() >= kQueueEvents) {
    // The queue is full: all unread events go, the newest stays behind the
    // mark.
    input_event drained[kQueueEvents];
    // The pipe is non-blocking, so this loop ends once it is empty instead of waiting.
    while (::read(readEnd_, drained, sizeof drained) > 0) {}
    unreadAtMost_ = 0;
    pending_ = {MakeInputEvent(EV_SYN, SYN_DROPPED, 0), event};
  }
  if (event.type == EV_SYN && event.code == SYN_REPORT) {
    const auto bytes = static_cast<ssize_t>(pending_.size() * sizeof(input_event));
    const ssize_t written = ::write(writeEnd_, pending_.data(), static_cast<std::size_t>(bytes));
    // The count grows by the whole batch before the write is checked, so it stays an upper bound.
    unreadAtMost_ += pending_.size();
    if (written != bytes) return;
    pending_.clear();
  }
}

void EmulatedEventDevice::PushCode(Byte code) {
  // Bit 7 marks a release. For example, 0x9E gives scan 0x1E as a release.
  const int scan = code & 0x7F;
  const bool release = (code & 0x80) != 0;
  const std::scoped_lock lock(mutex_);
  // Read before any push, because pushing the release would erase the key.
  const bool keyDown = keysDown_.contains(scan);
  PushLocked(MakeInputEvent(EV_MSC, MSC_SCAN, scan));
  // The keys of scan codes below 59 hex have the scan code as their number.
  // The system reports the release of a key only when it knows it as down.
  if (!release) PushLocked(MakeInputEvent(EV_KEY, scan, 1));
  if (release && keyDown) PushLocked(MakeInputEvent(EV_KEY, scan, 0));
  PushLocked(MakeInputEvent(EV_SYN, SYN_REPORT, 0));
}

// For example, key 0x1E is pushed as code 0x1E; ReleaseKey sends 0x9E.
void EmulatedEventDevice::PressKey(int key) { PushCode(static_cast<Byte>(key & 0x7F)); }

void EmulatedEventDevice::ReleaseKey(int key) { PushCode(static_cast<Byte>(key | 0x80)); }

int EmulatedEventDevice::Reads() const {
  const std::scoped_lock lock(mutex_);
  return reads_;
}

int EmulatedEventDevice::KeysDown(int fd) {
  const std::scoped_lock lock(mutex_);
  // Gives -1 for a descriptor that is not its own and after an unplug.
  if (fd < 0 || fd != readEnd_ || unplugged_) return -1;
  return static_cast<int>(keysDown_.size());
}

ssize_t EmulatedEventDevice::Read(int fd, void* buffer, std::size_t bytes) {
  ssize_t result = -1;
  int error = ENODEV;
  {
    const std::scoped_lock lock(mutex_);
    ++reads_;
    if (unplugged_ && fd == readEnd_) {
      // gone: ENODEV
    } else if (inMemory_ && fd == readEnd_) {
      // Only whole events are copied. A buffer smaller than one event gets -1 with EAGAIN, the
      // same as an empty non-blocking descriptor.
      const std::size_t count = std::min(bytes / sizeof(input_event), unread_.size() - unreadFrom_);
      std::copy_n(unread_.begin() + static_cast<std::ptrdiff_t>(unreadFrom_), count, static_cast<input_event*>(buffer));
      unreadFrom_ += count;
      if (unreadFrom_ == unread_.size()) {  // all read: the room is used again
        unread_.clear();
        unreadFrom_ = 0;
      }
      result = count > 0 ? static_cast<ssize_t>(count * sizeof(input_event)) : -1;
      error = EAGAIN;
    } else {
      result = ::read(fd, buffer, bytes);
      // errno is taken at once and set only after the lock is released, so the caller sees this
      // read's value.
      error = errno;
    }
  }
  errno = error;
  return result;
}

void EmulatedEventDevice::KeepEventsInMemory(bool inMemory) {
  const std::scoped_lock lock(mutex_);
  inMemory_ = inMemory;
}

short EmulatedEventDevice::Readiness(int fd) const {
  const std::scoped_lock lock(mutex_);
  if (fd < 0 || fd != readEnd_) return POLLNVAL;
  if (!inMemory_) {
    pollfd watched{fd, POLLIN, 0};
    // A timeout of 0 asks without blocking.
    return ::poll(&watched, 1, 0) > 0 ? watched.revents : 0;
  }
  if (unplugged_) return POLLIN | POLLHUP;
  return unread_.size() > unreadFrom_ ? POLLIN : 0;
}

int EmulatedEventDevice::Open(std::string& device, std::string& error) {
  const std::scoped_lock lock(mutex_);
  device = kDeviceName;
  // The refusal is checked before CloseLocked, so a refused Open leaves an open device as it is;
  // device is named even then.
  if (!refusal_.empty()) {
    error = refusal_;
    return -1;
  }
  // Reopening discards the old pipe, queue, grab and unplug state.
  CloseLocked();
  int ends[2];
  if (::pipe2(ends, O_NONBLOCK | O_CLOEXEC) != 0) {
    error = std::string("The stand-in keyboard's events cannot be made (") + std::strerror(errno) + ").";
    return -1;
  }
  readEnd_ = ends[0];
  writeEnd_ = ends[1];
  unplugged_ = false;
  return readEnd_;
}

int EmulatedEventDevice::Grab(int fd) {
  const std::scoped_lock lock(mutex_);
  // Returns an errno value, or 0 on success.
  if (fd < 0 || fd != readEnd_) return EBADF;
  if (heldElsewhere_) return EBUSY;
  grabbed_ = true;
  return 0;
}

void EmulatedEventDevice::Release(int fd) {
  const std::scoped_lock lock(mutex_);
  if (fd == readEnd_) grabbed_ = false;
}

void EmulatedEventDevice::Close(int fd) {
  const std::scoped_lock lock(mutex_);
  if (fd == readEnd_) CloseLocked();
}

// The caller holds mutex_. keysDown_ and reads_ are kept across a close.
void EmulatedEventDevice::CloseLocked() {
  if (readEnd_ >= 0) ::close(readEnd_);
  if (writeEnd_ >= 0) ::close(writeEnd_);
  readEnd_ = writeEnd_ = -1;
  pending_.clear();
  unread_.clear();
  unreadFrom_ = 0;
  unreadAtMost_ = 0;
  grabbed_ = false;
  unplugged_ = false;
}

}  // namespace zolt::emulator
