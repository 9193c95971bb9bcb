// The USB transport: finds the keyboard among the HID interfaces, holds the
// connection every USB exchange goes through, and moves the device image or
// the firmware request as 65-byte reports.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "core/Codes.h"
#include "core/UsbSearch.h"
#include "core/platform/EventPump.h"
#include "device/transfer/TransferState.h"
#include "device/transfer/TransferView.h"
#include "device/usb/HidPlatform.h"

namespace zolt {

// How long an answer is awaited.
constexpr int kHidReadTimeoutMs = 6000;

// What an image or firmware transfer hands back to its caller.
struct UsbTransferResult {
  // A firmware request was answered: the answer's 64 data bytes, zero bytes
  // included, for the status line.
  bool firmwareAnswered = false;
  std::string firmwareText;
};

class UsbLink {
 public:
  UsbLink(HidPlatform& platform, std::uint16_t vendorId, std::uint16_t productId);
  ~UsbLink();
  UsbLink(const UsbLink&) = delete;
  UsbLink& operator=(const UsbLink&) = delete;

  // Searches the keyboard and opens it; true when it was found. Closes what an
  // earlier search left open first.
  bool FindHidDevice();
  // What the last search came to, with the keyboard's interface that it
  // listed but could not open when it found nothing.
  const UsbSearchResult& LastSearch() const { return lastSearch_; }
  // True once a search found the keyboard, until a wrong acknowledgement, a
  // failed wait in a transfer or a time-out; the engine reports a transfer's
  // outcome by it.
  bool HidDeviceOpen() const { return exchangesGood_; }
  // The connection to the keyboard is held: from a successful search until an
  // answer does not come in time.
  bool HandlesOpen() const { return connection_ != nullptr; }

  // The transfer-mode report, "1" when the flag is true, else "0"; no answer.
  // Nothing is written while the connection is closed.
  void WriteModeReport(bool mode);

  // The whole firmware request or image transfer, chosen by ReadFirmwareMode
  // and ReadMode; sets PacketDone at its end. The firmware's answer is handed
  // back; the progress shows the offset of every block.
  UsbTransferResult TransferImageUsb(TransferState& state, DeviceImageBytes& image, TransferProgress& progress);

  // One exchange for the windows that speak to the keyboard themselves (the
  // usage counters): write a report, and await its one answer. False or
  // Failed at once while the connection is closed. A time-out closes the
  // connection and makes HidDeviceOpen false; any other failed wait leaves
  // both as they are. Pending window events run first.
  bool WriteReport(const HidReport& report);
  HidReadResult AwaitReport(HidReport& answer, EventPump& events);

 private:
  // What an awaited answer is taken for.
  enum ReadHidMode { ReadWriteAck = 1, ReadImageData = 2, ReadFirmwareText = 3 };
  // Awaits one answer of a transfer and acts on it. False when no answer came
  // in time: the connection is closed then and the transfer must end.
  bool ReadHidReport(ReadHidMode mode, TransferState& state, DeviceImageBytes& image, EventPump& events,
                     UsbTransferResult& result);
  // Writes a report when the connection is open; after a time-out nothing is
  // written until a search succeeds again.
  void Send(const HidReport& report);

  HidPlatform& platform_;
  std::uint16_t vendorId_;
  std::uint16_t productId_;
  // Found, and no exchange has failed since (the HidDeviceOpen flag).
  bool exchangesGood_ = false;
  UsbSearchResult lastSearch_;
  std::unique_ptr<HidConnection> connection_;
};

}  // namespace zolt
