// What the transfer engine needs of the USB link: the transfer-mode report,
// the whole image or firmware transfer within one tick, and whether every
// exchange since the keyboard was found went well. UsbLink is the one
// implementation; tests may put another in its place.
#pragma once

#include <string>

#include "core/Records.h"
#include "device/transfer/TransferState.h"
#include "device/transfer/TransferView.h"

namespace zolt {

// What an image or firmware transfer hands back to its caller.
struct UsbTransferResult {
  // A firmware request was answered: the answer's 64 data bytes, zero bytes
  // included, for the status line.
  bool firmwareAnswered = false;
  std::string firmwareText;
};

class UsbTransfer {
 public:
  virtual ~UsbTransfer() = default;
  // True once a search found the keyboard, until an exchange fails.
  virtual bool HidDeviceOpen() const = 0;
  // "1" when mode is true, "0" when false.
  virtual void WriteModeReport(bool mode) = 0;
  // Sets PacketDone at its end.
  virtual UsbTransferResult TransferImageUsb(TransferState& state, DeviceImageBytes& image,
                                             TransferProgress& progress) = 0;
};

}  // namespace zolt
