// The stand-in keyboard as the program reaches it: the HID layer (one
// interface with the keyboard's identifiers and 65-byte input reports, plus
// any interfaces a test adds) and the PS/2 port (the keyboard controller's
// data port). The keyboard's PS/2 answers come through its event device
// (EmulatedEventDevice.h).
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "device/ps2/Ps2Platform.h"
#include "device/usb/HidPlatform.h"
#include "emulator/KeyboardFirmware.h"

namespace zolt::emulator {

class EmulatedHidPlatform : public HidPlatform {
 public:
  static constexpr const char* kKeyboardPath = "emulator:keyboard";
  static constexpr int kKeyboardInputReportLength = 65;

  explicit EmulatedHidPlatform(std::shared_ptr<KeyboardFirmware> firmware);

  // Another HID interface, listed before the keyboard's own (or after it).
  // openError 0: it opens, takes every report and never answers; otherwise
  // every open is refused with that errno value (EACCES: a node the user may
  // not open).
  void AddInterface(const HidInterfaceInfo& info, int openError, bool beforeKeyboard = true);

  // Vendor or product identifier 0 matches every interface.
  std::vector<HidInterfaceInfo> Enumerate(std::uint16_t vendorId, std::uint16_t productId) override;
  // A path that names no interface listed now is refused with ENOENT.
  std::unique_ptr<HidConnection> Open(const std::string& path, int& error) override;

  // Connections made by Open and not yet destroyed.
  int OpenConnections() const { return *live_; }

 private:
  struct Extra {
    HidInterfaceInfo info;
    int openError = 0;
    bool before = true;
  };
  std::shared_ptr<KeyboardFirmware> firmware_;
  std::vector<Extra> extras_;
  std::shared_ptr<int> live_ = std::make_shared<int>(0);
};

class EmulatedPortIo : public PortIo {
 public:
  explicit EmulatedPortIo(std::shared_ptr<KeyboardFirmware> firmware);
  // Open fails with this reason from now on (empty: it succeeds again).
  void RefuseOpen(std::string reason) { refusal_ = std::move(reason); }
  bool IsOpen() const { return open_; }

  bool Open(std::string& error) override;
  void Close() override;
  // Bytes written while the port is not open are recorded and lost, as the
  // host cannot reach the port then.
  void Write(std::uint16_t port, std::uint8_t value) override;

 private:
  std::shared_ptr<KeyboardFirmware> firmware_;
  std::string refusal_;
  bool open_ = false;
};

}  // namespace zolt::emulator
