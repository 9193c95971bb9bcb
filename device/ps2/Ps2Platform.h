// The PS/2 layer: command bytes to the keyboard controller's data port, and
// the keyboard's answers, which arrive as keystrokes, caught by a keyboard
// hook. The host implementations use port I/O and the AT keyboard's input
// events; the stand-in keyboard offers the same interfaces.
#pragma once

#include <sys/types.h>

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>

namespace zolt {

constexpr std::uint16_t kKeyboardDataPort = 0x60;

// How long the hook waits for the keys of the keyboard to come up before it
// takes the keyboard, and how often it looks meanwhile.
constexpr int kKeyReleaseWaitMs = 5000;
constexpr int kKeyReleaseLookMs = 20;

class PortIo {
 public:
  virtual ~PortIo() = default;
  // Makes the port reachable (the driver of the 9x family, the I/O permission
  // here). False with a reason (UTF-8 text) when it cannot.
  virtual bool Open(std::string& error) = 0;
  virtual void Close() = 0;
  virtual void Write(std::uint16_t port, std::uint8_t value) = 0;
};

// One keystroke as the hook sees it: the scan byte and whether the key was
// released. `dropped` marks instead that keystrokes were lost before this
// point (the system's queue of them overflowed): the answer under way is
// incomplete.
struct HookEvent {
  std::uint8_t scan = 0;
  bool released = false;
  bool dropped = false;
};

class KeyboardHook {
 public:
  using Handler = std::function<void(const HookEvent&)>;
  virtual ~KeyboardHook() = default;
  // Starts catching keystrokes. While a key of the keyboard is still down it
  // first waits for its release (for at most kKeyReleaseWaitMs), running
  // pendingEvents meanwhile, so that the rest of the desktop sees every
  // release. False with a reason (UTF-8 text) when it cannot.
  virtual bool Install(Handler handler, const std::function<void()>& pendingEvents, std::string& error) = 0;
  virtual void Uninstall() = 0;
  virtual bool Installed() const = 0;
  // Takes every keystroke that has arrived into the hook's own queue, handing
  // none to the handler.
  virtual void Collect() = 0;
  // Collects, then hands every queued keystroke to the handler, in order.
  // Called wherever the program processes pending events.
  virtual void Pump() = 0;
  // Pauses at least this long, collecting the keystrokes as they arrive
  // (handing none over); not installed, it only pauses.
  virtual void Pause(int milliseconds) = 0;
};

// The event device of the keyboard on the PS/2 port, as the hook reads it.
class EventDeviceSource {
 public:
  virtual ~EventDeviceSource() = default;
  // Opens the device for reading without blocking: its descriptor, with the
  // device's name in `device`; -1 with the reason (UTF-8 text) in `error`.
  virtual int Open(std::string& device, std::string& error) = 0;
  // Takes the device for this program alone: 0, or the error number (EBUSY:
  // another program holds it).
  virtual int Grab(int fd) = 0;
  virtual void Release(int fd) = 0;
  virtual void Close(int fd) = 0;
  // How many keys of the device are down now; -1 when the system cannot say.
  virtual int KeysDown(int fd) = 0;
  // Reads as read(2) does: bytes read, 0 at the end, or -1 with errno (EAGAIN:
  // nothing for now; ENODEV: the device has gone).
  virtual ssize_t Read(int fd, void* buffer, std::size_t bytes) = 0;
};

}  // namespace zolt
