// The PS/2 layer: command bytes to the keyboard controller's data port, and
// the keyboard's answers, which arrive as keystrokes, caught by a keyboard
// hook. The host implementations use port I/O and the AT keyboard's input
// events; the stand-in keyboard offers the same interfaces.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

namespace zolt {

constexpr std::uint16_t kKeyboardDataPort = 0x60;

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
// released.
struct HookEvent {
  std::uint8_t scan = 0;
  bool released = false;
};

class KeyboardHook {
 public:
  using Handler = std::function<void(const HookEvent&)>;
  virtual ~KeyboardHook() = default;
  // Starts catching keystrokes. False with a reason (UTF-8 text) when it cannot.
  virtual bool Install(Handler handler, std::string& error) = 0;
  virtual void Uninstall() = 0;
  virtual bool Installed() const = 0;
  // Hands every keystroke that has arrived since the last call to the handler,
  // in order. Called wherever the program processes pending events.
  virtual void Pump() = 0;
};

}  // namespace zolt
