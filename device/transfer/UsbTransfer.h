// What the transfer engine needs of the USB transport: the transfer-mode
// report, the whole image or firmware transfer within one tick, and whether
// the keyboard is (still) open. UsbLinkTransfer hands these to the USB
// transport itself.
#pragma once

#include "core/Records.h"
#include "device/transfer/TransferState.h"
#include "device/transfer/TransferView.h"
#include "device/usb/UsbLink.h"

namespace zolt {

class UsbTransfer {
 public:
  virtual ~UsbTransfer() = default;
  virtual bool HidDeviceOpen() const = 0;
  // "1" when mode is true, "0" when false.
  virtual void WriteModeReport(bool mode) = 0;
  // Sets PacketDone at its end.
  virtual void TransferImageUsb(TransferState& state, DeviceImageBytes& image, TransferView& view) = 0;
};

class UsbLinkTransfer : public UsbTransfer {
 public:
  explicit UsbLinkTransfer(UsbLink& link) : link_(link) {}
  bool HidDeviceOpen() const override { return link_.HidDeviceOpen(); }
  void WriteModeReport(bool mode) override { link_.WriteModeReport(mode); }
  void TransferImageUsb(TransferState& state, DeviceImageBytes& image, TransferView& view) override {
    link_.TransferImageUsb(state, image, view);
  }

 private:
  UsbLink& link_;
};

}  // namespace zolt
