// The stand-in keyboard's event device, as the system keeps it for the one
// program that reads it: a queue of 64 events behind a real descriptor (a
// pipe), with the system's rule for a full queue.
//
// Events become readable only up to the last end of report (SYN_REPORT). When
// the 64th unread event arrives, everything unread is dropped, and a
// SYN_DROPPED and that newest event remain, readable after the next end of
// report.
//
// Every answer code arrives as the AT keyboard driver reports it: a scan
// event (the code without bit 7) and the end of report for a code with bit 7
// (a release: CA, CB, CC, the nibble codes, FE), a scan event, the key's press
// and the end of report for a code without it. The release of a key that is
// down has its key event too.
//
// The device knows which of its keys are down (as the system's EVIOCGKEY
// tells), from every key event, whether anybody reads it or not. Unplugged, it
// behaves as the system's device of a keyboard that has gone: its descriptor
// stays ready to read and hung up, and every read fails with ENODEV.
#pragma once

#include <linux/input.h>

#include <mutex>
#include <set>
#include <string>
#include <vector>

#include "core/Codes.h"
#include "device/ps2/Ps2Platform.h"

namespace zolt::emulator {

class EmulatedEventDevice : public EventDeviceSource {
 public:
  static constexpr std::size_t kQueueEvents = 64;
  static constexpr const char* kDeviceName = "/dev/input/event-stand-in";

  EmulatedEventDevice() = default;
  ~EmulatedEventDevice() override;
  EmulatedEventDevice(const EmulatedEventDevice&) = delete;
  EmulatedEventDevice& operator=(const EmulatedEventDevice&) = delete;

  // Open fails with this reason from now on (empty: it succeeds again).
  void RefuseOpen(std::string reason);
  // Another program holds the device: Grab fails with EBUSY.
  void HoldElsewhere(bool held);
  bool IsOpen() const;
  bool IsGrabbed() const;

  // The keyboard is unplugged: the open device has gone, and nothing more
  // arrives until it is opened again.
  void Unplug();
  // Events arrive only while the device is open.
  void Push(const input_event& event);
  void PushCode(Byte code);
  // The operator presses or releases a key of the keyboard (a key whose
  // number is its scan code, below 59 hex).
  void PressKey(int key);
  void ReleaseKey(int key);
  // Reads of the device so far, answered or failed.
  int Reads() const;

  // Keeps the events read through Read in memory rather than in the pipe,
  // by the same rules: for a reader that asks Readiness in place of polling
  // the descriptor (the test clock and its event loop), at no system call
  // per event. Set before the device is opened.
  void KeepEventsInMemory(bool inMemory);
  // What poll(2) would say of the descriptor for reading: POLLIN, POLLHUP
  // once the keyboard is unplugged, POLLNVAL for a descriptor not its own.
  short Readiness(int fd) const;

  int Open(std::string& device, std::string& error) override;
  int Grab(int fd) override;
  void Release(int fd) override;
  void Close(int fd) override;
  int KeysDown(int fd) override;
  ssize_t Read(int fd, void* buffer, std::size_t bytes) override;

 private:
  void CloseLocked();
  void PushLocked(const input_event& event);

  mutable std::mutex mutex_;
  int readEnd_ = -1;
  int writeEnd_ = -1;
  std::vector<input_event> pending_;  // after the last end of report
  // At least as many events as are unread in the pipe (the reader only takes
  // away): the pipe is asked for its count only when this many and those
  // pending could fill the queue, not at every event.
  std::size_t unreadAtMost_ = 0;
  bool inMemory_ = false;
  // Kept in memory: readable from unreadFrom_ on, what is before it read.
  std::vector<input_event> unread_;
  std::size_t unreadFrom_ = 0;
  std::string refusal_;
  bool heldElsewhere_ = false;
  bool grabbed_ = false;
  bool unplugged_ = false;
  std::set<int> keysDown_;
  int reads_ = 0;
};

}  // namespace zolt::emulator
