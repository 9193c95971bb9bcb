// The PS/2 layer on a Linux host: port I/O on the keyboard controller's data
// port, and the AT keyboard's input events as the keyboard hook.
#pragma once

#include <linux/input.h>

#include <cstdint>
#include <optional>
#include <string>

#include "device/ps2/Ps2Platform.h"

namespace zolt {

// Writes bytes to I/O port 60 hex with ioperm and outb. Needs root rights (the
// CAP_SYS_RAWIO capability) and an x86 processor; elsewhere Open fails with
// its reason and nothing is ever written.
class HostPortIo : public PortIo {
 public:
  ~HostPortIo() override;
  bool Open(std::string& error) override;
  void Close() override;
  // Only the data port that Open made reachable is written.
  void Write(std::uint16_t port, std::uint8_t value) override;

 private:
  bool open_ = false;
};

// Turns the input events of a keyboard into the hook's keystrokes. The AT
// keyboard driver reports every byte it receives as a scan event (MSC_SCAN,
// without its release bit), followed in the same report by the key's press or
// release. The input system drops the release of a key that it does not know
// as pressed, so a scan event that no key event follows before the end of
// its report is a release: the keyboard's answer codes CA, CB and CC arrive
// that way.
class EvdevScanDecoder {
 public:
  // Feeds one event; returns the keystroke it completes, if any.
  std::optional<HookEvent> Feed(const input_event& event);

 private:
  std::optional<std::uint8_t> pendingScan_;
};

// The keyboard hook over the event device of the keyboard on the PS/2 port
// (serio0 of the i8042 controller). Events are read without blocking at
// Pump().
class EvdevKeyboardHook : public KeyboardHook {
 public:
  // The folders where the input devices are listed and opened.
  explicit EvdevKeyboardHook(std::string sysInputFolder = "/sys/class/input",
                             std::string devInputFolder = "/dev/input");
  ~EvdevKeyboardHook() override;

  bool Install(Handler handler, std::string& error) override;
  void Uninstall() override;
  bool Installed() const override { return fd_ >= 0; }
  void Pump() override;

  // The event device of the keyboard on the PS/2 port, or the empty text.
  std::string FindAtKeyboard() const;

 private:
  std::string sysFolder_;
  std::string devFolder_;
  int fd_ = -1;
  Handler handler_;
  EvdevScanDecoder decoder_;
};

}  // namespace zolt
