// The USB transport: finds the keyboard among the HID interfaces, holds the
// connection every USB exchange goes through, and moves the device image or
// the firmware request as 65-byte reports.
#pragma once

#include <cstdint>
#include <memory>

#include "core/Records.h"
#include "device/transfer/TransferState.h"
#include "device/transfer/TransferView.h"
#include "device/usb/HidPlatform.h"

namespace zolt {

// How long an answer is awaited.
constexpr int kHidReadTimeoutMs = 6000;

class UsbLink {
 public:
  UsbLink(HidPlatform& platform, std::uint16_t vendorId, std::uint16_t productId);
  ~UsbLink();
  UsbLink(const UsbLink&) = delete;
  UsbLink& operator=(const UsbLink&) = delete;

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
  // What an awaited answer is taken for.
  enum ReadHidMode { ReadWriteAck = 1, ReadImageData = 2, ReadFirmwareText = 3 };
  // Awaits one answer of a transfer and acts on it. False when no answer came
  // in time: the connection is closed then and the transfer must end.
  bool ReadHidReport(ReadHidMode mode, TransferState& state, DeviceImageBytes& image, TransferView& view);
  // Writes a report when the connection is open; after a time-out nothing is
  // written until a search succeeds again.
  void Send(const HidReport& report);

  HidPlatform& platform_;
  std::uint16_t vendorId_;
  std::uint16_t productId_;
  bool deviceOpen_ = false;
  std::unique_ptr<HidConnection> connection_;
};

}  // namespace zolt
