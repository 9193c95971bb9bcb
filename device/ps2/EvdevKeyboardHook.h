// The keyboard hook over an event device: the keyboard on the PS/2 port, or
// the stand-in keyboard's model of one.
//
// The system keeps only a short queue of events for every reader of an event
// device and drops everything unread when it fills, while a single answer of
// the keyboard is longer than that. So the device is read as soon as events
// arrive, into the hook's own queue: the event loop watches the descriptor,
// and the pauses after the port bytes wait on it. The queued keystrokes reach
// the handler only at Pump, where the program processes pending events, never
// in the middle of a packet being sent. For the operation the device is held
// by this program alone, so that the answers type nothing into another window;
// it is taken only once no key of it is down, since a release that only this
// program sees leaves the key down for the rest of the desktop.
#pragma once

#include <deque>
#include <string>

#include "core/platform/Clock.h"
#include "core/platform/DescriptorWatch.h"
#include "device/ps2/EvdevScanDecoder.h"
#include "device/ps2/Ps2Platform.h"

namespace zolt {

class EvdevKeyboardHook : public KeyboardHook {
 public:
  EvdevKeyboardHook(EventDeviceSource& source, Clock& clock, DescriptorWatch& watch);
  ~EvdevKeyboardHook() override;
  EvdevKeyboardHook(const EvdevKeyboardHook&) = delete;
  EvdevKeyboardHook& operator=(const EvdevKeyboardHook&) = delete;

  // Opens the device, waits for its keys to come up, holds it, drops what was
  // waiting in it and starts watching it. Fails when the device cannot be
  // opened, a key stays down or another program holds it.
  bool Install(Handler handler, const std::function<void()>& pendingEvents, std::string& error) override;
  // Stops watching, lets the device go and closes it; the queue is emptied.
  void Uninstall() override;
  bool Installed() const override { return fd_ >= 0; }
  void Collect() override;
  // Stops when the handler uninstalls the hook.
  void Pump() override;
  void Pause(int milliseconds) override;

 private:
  // Reads what has arrived and drops it.
  void Drop(int fd);
  // Waits until no key of the device is down, running pendingEvents; false
  // when one is still down at the end of the wait.
  bool AwaitKeysUp(int fd, const std::function<void()>& pendingEvents);

  EventDeviceSource& source_;
  Clock& clock_;
  DescriptorWatch& watch_;
  int fd_ = -1;
  // The device has gone (unplugged, its driver unbound): nothing more is read.
  bool gone_ = false;
  Handler handler_;
  EvdevScanDecoder decoder_;
  std::deque<HookEvent> queue_;
  int uninstalls_ = 0;
  bool pumping_ = false;
};

}  // namespace zolt
