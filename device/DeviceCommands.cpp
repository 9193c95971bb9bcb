/*
 * Builds the keyboard's command byte arrays, frames them into USB reports, reads the USB reset
 * answer, and converts between data bytes and nibble codes and between 3-byte counters and
 * integers. Each function is self-contained and works on fixed or caller-provided buffers.
 */
#include "device/DeviceCommands.h"

#include <algorithm>

namespace zolt {

std::uint16_t BlockSum(std::span<const Byte, kBlockSize> data) {
  unsigned sum = 0;
  for (Byte b : data) sum += b;
  return static_cast<std::uint16_t>(sum);
}

WriteBlockCommand MakeWriteBlockCommand(std::uint16_t offset, std::span<const Byte, kBlockSize> data) {
  WriteBlockCommand c{};
  c[0] = CommandPrefix;
  c[1] = Opcode::WriteBlock;
  c[2] = HighByte(offset);
  c[3] = LowByte(offset);
  c[4] = kWriteBlockLength;
  // The 32 data bytes fill bytes 5 to 36, so the sum follows at bytes 37 and 38. For example,
  // offset 0x0120 gives bytes 2 and 3 of 01 20.
  std::copy(data.begin(), data.end(), c.begin() + 5);
  const std::uint16_t sum = BlockSum(data);
  c[37] = HighByte(sum);
  c[38] = LowByte(sum);
  return c;
}

ReadBlockCommand MakeReadBlockCommand(std::uint16_t offset, Byte length) {
  return {CommandPrefix, Opcode::ReadBlock, HighByte(offset), LowByte(offset), length};
}

ShortCommand MakeReadTcoPageCommand(Byte page) { return {CommandPrefix, Opcode::ReadTcoPage, page}; }

ShortCommand MakeResetTcoCommand(Byte code) { return {CommandPrefix, Opcode::ResetTco, code}; }

ShortCommand MakeTransferModeCommand(bool normal) {
  return {CommandPrefix, Opcode::TransferMode, normal ? kTransferModeNormal : kTransferModeBusy};
}

void FrameUsbReport(HidReport& report, std::span<const Byte> command) {
  report.fill(0);
  // Byte 0 stays the report identifier 00, so at most report.size() - 1 command bytes fit, and
  // anything longer is cut.
  const std::size_t n = std::min(command.size(), report.size() - 1);
  std::copy_n(command.begin(), n, report.begin() + 1);
}

TcoResetResult UsbResetResult(const HidReport& answer) {
  if (answer[0] == kUsbResetSuccess) return TcoResetResult::Success;
  if (answer[0] == kUsbResetFailure) return TcoResetResult::Failure;
  return TcoResetResult::Unknown;
}

void EncodeNibbleCodes(std::span<const Byte> data, std::span<Byte> codes) {
  const std::size_t n = std::min(data.size(), codes.size() / 2);
  for (std::size_t j = 0; j < n; ++j) {
    // High nibble first: data byte 3A becomes the codes D3 then DA.
    codes[2 * j] = NibbleCode(static_cast<Byte>(data[j] >> 4));
    codes[2 * j + 1] = NibbleCode(data[j]);
  }
}

std::uint32_t ReadTcoCounter(std::span<const Byte> data, std::size_t offset) {
  // Checking offset > size first keeps the subtraction from wrapping, which offset + 3 could not
  // guarantee.
  if (offset > data.size() || data.size() - offset < kTcoCounterSize) return 0;
  // Least significant first: bytes 01 02 03 read as 0x030201.
  return static_cast<std::uint32_t>(data[offset]) | static_cast<std::uint32_t>(data[offset + 1]) << 8 |
         static_cast<std::uint32_t>(data[offset + 2]) << 16;
}

void WriteTcoCounter(std::span<Byte> data, std::size_t offset, std::uint32_t value) {
  if (offset > data.size() || data.size() - offset < kTcoCounterSize) return;
  data[offset] = static_cast<Byte>(value);
  data[offset + 1] = static_cast<Byte>(value >> 8);
  data[offset + 2] = static_cast<Byte>(value >> 16);
}

}  // namespace zolt
