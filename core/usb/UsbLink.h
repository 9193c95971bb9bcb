// The USB transport: finds the keyboard among the HID interfaces, holds the
// connection every USB exchange goes through, and moves the device image or
// the firmware request as 65-byte reports.
#pragma once

#include <cstdint>
#include <memory>

#include "core/Records.h"
#include "core/transfer/TransferState.h"
#include "core/transfer/TransferView.h"
#include "core/usb/HidPlatform.h"

namespace zolt {

class UsbLink {
 public:
  UsbLink(HidPlatform& platform, std::uint16_t vendorId, std::uint16_t productId);
  ~UsbLink();

  // Searches the keyboard and opens it; true when it was found. Closes what an
  // earlier search left open first.
  bool FindHidDevice();
  bool HidDeviceOpen() const { return deviceOpen_; }

  // The transfer-mode report, "1" when the flag is true, else "0"; no answer.
  void WriteModeReport(bool mode);

  // The whole firmware request or image transfer, chosen by ReadFirmwareMode
  // and ReadMode; sets PacketDone at its end.
  void TransferImageUsb(TransferState& state, DeviceImageBytes& image, TransferView& view);

  // One exchange for the windows that speak to the keyboard themselves (the
  // usage counters): write a report, and await its one answer. A failed or
  // timed-out wait counts as a failure (a time-out closes the connection).
  bool WriteReport(const HidReport& report);
  HidReadResult AwaitReport(HidReport& answer, TransferView& view);

 private:
  // The body is the transport's own (see UsbLink.cpp).
  HidPlatform& platform_;
  std::uint16_t vendorId_;
  std::uint16_t productId_;
  bool deviceOpen_ = false;
  std::unique_ptr<HidConnection> connection_;
};

}  // namespace zolt
