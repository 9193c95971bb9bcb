#include "device/usb/UsbLink.h"

#include <algorithm>
#include <string>

#include "device/DeviceCommands.h"

namespace zolt {

namespace {

// The only input report length the keyboard's interface has: 64 data bytes
// and the report identifier byte.
constexpr int kKeyboardInputReportLength = static_cast<int>(kHidReportSize);

// A write block carries 32 image bytes, a read request asks for 64.
constexpr int kUsbWriteBlock = static_cast<int>(kBlockSize);
constexpr int kUsbReadBlock = static_cast<int>(kUsbReadBlockSize);

HidReport ReadBlockReport(int offset) {
  return MakeUsbReport(MakeReadBlockCommand(static_cast<std::uint16_t>(offset), kUsbReadBlockLength));
}

HidReport WriteBlockReport(int offset, const DeviceImageBytes& image) {
  const std::span<const Byte, kBlockSize> data(image.data() + offset, kBlockSize);
  return MakeUsbReport(MakeWriteBlockCommand(static_cast<std::uint16_t>(offset), data));
}

}  // namespace

UsbLink::UsbLink(HidPlatform& platform, std::uint16_t vendorId, std::uint16_t productId)
    : platform_(platform), vendorId_(vendorId), productId_(productId) {}

UsbLink::~UsbLink() = default;

bool UsbLink::FindHidDevice() {
  // What an earlier search opened is closed before anything new is opened.
  connection_.reset();
  exchangesGood_ = false;
  lastSearch_ = {};
  for (const HidInterfaceInfo& info : platform_.Enumerate(vendorId_, productId_)) {
    if (info.vendorId != vendorId_ || info.productId != productId_) continue;
    if (info.inputReportLength != kKeyboardInputReportLength) continue;
    // An interface that cannot be opened is passed over and remembered, so
    // that the operator learns why the keyboard is not used: the first one,
    // or the first refused for want of a permission, which the udev rule
    // mends, before one that is gone or busy.
    int error = 0;
    auto connection = platform_.Open(info.path, error);
    if (!connection) {
      if (lastSearch_.refusedPath.empty() ||
          (RefusedForPermission(error) && !RefusedForPermission(lastSearch_.refusedError)))
        lastSearch_ = {false, info.path, error};
      continue;
    }
    connection_ = std::move(connection);
    exchangesGood_ = true;
    lastSearch_ = {true, {}, 0};
    break;
  }
  return exchangesGood_;
}

void UsbLink::Send(const HidReport& report) {
  // Whether the device took the report shows in its answer, not here.
  if (connection_) connection_->Write(report);
}

void UsbLink::WriteModeReport(bool mode) { Send(MakeUsbReport(MakeTransferModeCommand(mode))); }

UsbTransferResult UsbLink::TransferImageUsb(TransferState& state, DeviceImageBytes& image, TransferProgress& progress) {
  UsbTransferResult result;
  progress.ProcessPendingEvents();
  state.TransferAddress = 0;
  if (!connection_) {
    // Closed by a time-out: nothing goes out until the keyboard is found again.
    state.PacketDone = true;
    return result;
  }

  if (state.ReadFirmwareMode) {
    Send(MakeUsbReport(kUsbReadFirmwareCommand));
    ReadHidReport(ReadFirmwareText, state, image, progress, result);
    state.PacketDone = true;
    return result;
  }

  const int block = state.ReadMode ? kUsbReadBlock : kUsbWriteBlock;
  int address = 0;
  for (; address < static_cast<int>(kDeviceImageSize); address += block) {
    state.TransferAddress = static_cast<std::int16_t>(address);
    progress.SetProgress(address);
    Send(state.ReadMode ? ReadBlockReport(address) : WriteBlockReport(address, image));
    if (!ReadHidReport(state.ReadMode ? ReadImageData : ReadWriteAck, state, image, progress, result)) break;
  }
  state.PacketDone = true;
  return result;
}

bool UsbLink::ReadHidReport(ReadHidMode mode, TransferState& state, DeviceImageBytes& image, EventPump& events,
                            UsbTransferResult& result) {
  HidReport answer{};
  const HidReadResult read = AwaitReport(answer, events);
  if (read == HidReadResult::TimedOut) {
    state.PacketDone = true;
    return false;
  }
  if (read == HidReadResult::Failed) {
    // The transfer goes on and is reported as failed at its end.
    exchangesGood_ = false;
    state.PacketDone = true;
    return true;
  }

  switch (mode) {
    case ReadWriteAck:
      if (!UsbWriteAccepted(answer)) exchangesGood_ = false;
      break;
    case ReadImageData: {
      // The last request asks for 64 bytes where only 32 remain; the rest of
      // its answer is dropped.
      const int address = state.TransferAddress;
      const int count = std::min<int>(kUsbReadBlock, static_cast<int>(kDeviceImageSize) - address);
      if (address >= 0 && count > 0) std::copy_n(UsbAnswerData(answer).begin(), count, image.begin() + address);
      break;
    }
    case ReadFirmwareText: {
      const auto data = UsbAnswerData(answer);
      result.firmwareAnswered = true;
      result.firmwareText.assign(data.begin(), data.end());
      break;
    }
  }
  return true;
}

bool UsbLink::WriteReport(const HidReport& report) {
  if (!connection_) return false;
  return connection_->Write(report);
}

HidReadResult UsbLink::AwaitReport(HidReport& answer, EventPump& events) {
  events.ProcessPendingEvents();
  answer.fill(0);
  // After a time-out the connection is gone: a wait on it fails at once.
  if (!connection_) return HidReadResult::Failed;
  const HidReadResult result = connection_->Read(answer, kHidReadTimeoutMs);
  if (result == HidReadResult::TimedOut) {
    connection_.reset();
    exchangesGood_ = false;
  }
  return result;
}

}  // namespace zolt
