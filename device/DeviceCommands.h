// The keyboard's command set: the command bytes both transports send, the
// 65-byte USB framing, and the reading of the keyboard's answers (USB input
// reports and PS/2 answer codes). Also the layout of the usage counters.
// Everything here works on fixed-size arrays: nothing allocates.
#pragma once

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <span>

#include "core/Codes.h"
#include "device/ps2/Ps2Platform.h"
#include "device/usb/HidPlatform.h"

namespace zolt {

// ---------------------------------------------------------------------------
// Commands. Every command starts with CommandPrefix; the second byte says
// which command it is.

constexpr Byte CommandPrefix = 0xE9;

namespace Opcode {
constexpr Byte WriteBlock = 0x51;    // E9 51 hi lo 20, 32 bytes, sum high, sum low
constexpr Byte ReadBlock = 0x52;     // E9 52 hi lo n
constexpr Byte ReadFirmware = 0x53;  // PS/2: E9 53 01 07 20; USB: E9 53
constexpr Byte ReadTcoPage = 0x57;   // E9 57 page (USB)
constexpr Byte ResetTco = 0x58;      // E9 58 code (USB)
constexpr Byte TransferMode = 0x59;  // E9 59 "0" or "1" (USB)
}  // namespace Opcode

// The keyboard reset, sent alone over PS/2 after the whole image was written;
// no answer is awaited.
constexpr Byte KeyboardResetByte = 0xFF;

// Block sizes: the image moves in 32-byte blocks, except that a read over USB
// asks for 64 bytes at a time.
constexpr std::size_t kBlockSize = 32;
constexpr std::size_t kUsbReadBlockSize = 64;
// The length byte of the block commands.
constexpr Byte kWriteBlockLength = 0x20;
constexpr Byte kPs2ReadBlockLength = 0x20;
constexpr Byte kUsbReadBlockLength = 0x40;

constexpr std::size_t kWriteBlockCommandSize = 39;
constexpr std::size_t kReadBlockCommandSize = 5;
constexpr std::size_t kPs2ReadFirmwareCommandSize = 5;
constexpr std::size_t kUsbReadFirmwareCommandSize = 2;
constexpr std::size_t kShortCommandSize = 3;  // counter page, counter reset, transfer mode
// The longest command of all (a write block).
constexpr std::size_t kMaxCommandSize = kWriteBlockCommandSize;

using WriteBlockCommand = std::array<Byte, kWriteBlockCommandSize>;
using ReadBlockCommand = std::array<Byte, kReadBlockCommandSize>;
using ShortCommand = std::array<Byte, kShortCommandSize>;

// The firmware-version request. Over PS/2 it takes the form of a read
// command whose address bytes are 01 07.
constexpr Byte kPs2FirmwareAddrHigh = 0x01;
constexpr Byte kPs2FirmwareAddrLow = 0x07;
// clang-format off
constexpr std::array<Byte, kPs2ReadFirmwareCommandSize> kPs2ReadFirmwareCommand = {
    CommandPrefix, Opcode::ReadFirmware, kPs2FirmwareAddrHigh, kPs2FirmwareAddrLow, kPs2ReadBlockLength};
constexpr std::array<Byte, kUsbReadFirmwareCommandSize> kUsbReadFirmwareCommand = {CommandPrefix,
                                                                                   Opcode::ReadFirmware};

// The transfer mode: "0" before an image transfer, a firmware-version read
// and a counter reset; "1" afterwards.
constexpr Byte kTransferModeBusy = 0x30;    // "0"
constexpr Byte kTransferModeNormal = 0x31;  // "1"

// Counter reset codes.
constexpr Byte ResetKeyLockCount = 0x81;
constexpr Byte ResetMsrTotalCount = 0x91;
constexpr Byte ResetMsrMisreadsCount = 0x93;
constexpr Byte ResetAllCounts = 0xC0;

constexpr Byte HighByte(std::uint16_t offset) { return static_cast<Byte>(offset >> 8); }
constexpr Byte LowByte(std::uint16_t offset) { return static_cast<Byte>(offset & 0xFF); }

// The 16-bit sum of a block's 32 bytes (at most 32 x 255, so it never wraps).
std::uint16_t BlockSum(std::span<const Byte, kBlockSize> data);

// E9 51 hi lo 20, the 32 bytes, their sum high and low.
WriteBlockCommand MakeWriteBlockCommand(std::uint16_t offset, std::span<const Byte, kBlockSize> data);
// E9 52 hi lo length: kPs2ReadBlockLength over PS/2, kUsbReadBlockLength over USB.
ReadBlockCommand MakeReadBlockCommand(std::uint16_t offset, Byte length);
// E9 57 page, page 1 to 7.
ShortCommand MakeReadTcoPageCommand(Byte page);
// E9 58 code, one of the reset codes.
ShortCommand MakeResetTcoCommand(Byte code);
// E9 59 "1" when normal is true, else E9 59 "0".
ShortCommand MakeTransferModeCommand(bool normal);

// ---------------------------------------------------------------------------
// USB framing. A report written is 65 bytes: byte 0 the report identifier 00,
// the command from byte 1, every other byte 00. An answer is one 65-byte
// input report: byte 0 the report-identifier position, bytes 1 to 64 the
// answer.

constexpr std::size_t kUsbAnswerDataSize = 64;
constexpr Byte kUsbWriteAccepted = 0x01;
constexpr Byte kUsbResetSuccess = 0x00;
constexpr Byte kUsbResetFailure = 0xFF;

// Puts the command into the report and clears every other byte.
void FrameUsbReport(HidReport& report, std::span<const Byte> command);
inline HidReport MakeUsbReport(std::span<const Byte> command) {
  HidReport r;
  FrameUsbReport(r, command);
  return r;
}
// clang-format on

// Bytes 1 to 64 of an answer: read data, the version text or a counter page.
inline std::span<const Byte, kUsbAnswerDataSize> UsbAnswerData(const HidReport& answer) {
  return std::span<const Byte, kUsbAnswerDataSize>(answer.data() + 1, kUsbAnswerDataSize);
}
// A write block was taken when byte 1 of its answer is 01.
inline bool UsbWriteAccepted(const HidReport& answer) { return answer[1] == kUsbWriteAccepted; }

enum class TcoResetResult { Success, Failure, Unknown };
// The result of a counter reset is byte 0 of its answer: 00 success, FF
// failure, anything else a failure of unknown kind.
TcoResetResult UsbResetResult(const HidReport& answer);

// ---------------------------------------------------------------------------
// PS/2 answers. Each answer code arrives as one key event: the code is the
// event's scan byte with bit 80 set when the key was released.

constexpr Byte AckByte = 0xCA;        // one per command byte received
constexpr Byte WriteOkByte = 0xCB;    // after a write block's 39 acknowledgements: written
constexpr Byte WriteFailByte = 0xCC;  // ... not written (any code but CB means that)
constexpr Byte ResendByte = 0xFE;     // ignored wherever it comes

// A read block's or the firmware request's answer: 5 acknowledgements, then
// 64 nibble codes, two per data byte, high nibble first.
constexpr std::size_t kPs2DataBytes = 32;
constexpr std::size_t kPs2DataCodes = 2 * kPs2DataBytes;
constexpr std::size_t kPs2ReadFirstDataIndex = kReadBlockCommandSize;
// Index of the last code of a complete answer, and of its last acknowledgement.
constexpr std::size_t kPs2ReadLastIndex = kReadBlockCommandSize + kPs2DataCodes - 1;  // 68
constexpr std::size_t kPs2WriteLastIndex = kWriteBlockCommandSize;                    // 39
constexpr std::size_t kPs2ReadLastAckIndex = kReadBlockCommandSize - 1;               // 4
constexpr std::size_t kPs2WriteLastAckIndex = kWriteBlockCommandSize - 1;             // 38

// The keyboard sends nibble n as D0 + n (the release codes of 50 to 5F), so a
// nibble code is never an acknowledgement, an end code or FE. Only the low hex
// digit of a code carries the nibble.
constexpr Byte kNibbleCodeBase = 0xD0;
constexpr Byte NibbleCode(Byte nibble) { return static_cast<Byte>(kNibbleCodeBase | (nibble & 0x0F)); }
template <typename Code>
constexpr Byte NibbleOf(Code code) {
  return static_cast<Byte>(static_cast<unsigned>(code) & 0x0F);
}

// The answer code of a key event, and the key event that carries a code.
constexpr Byte Ps2Code(const HookEvent& e) { return static_cast<Byte>(e.scan | (e.released ? 0x80 : 0x00)); }
constexpr HookEvent Ps2Event(Byte code) {
  return HookEvent{static_cast<std::uint8_t>(code & 0x7F), (code & 0x80) != 0};
}

// Writes the 2 x data.size() nibble codes of the data into codes (which must
// hold them), high nibble first.
void EncodeNibbleCodes(std::span<const Byte> data, std::span<Byte> codes);

// Data bytes from nibble codes: byte j = low digit of code 2j times 16 plus
// low digit of code 2j + 1, for as many bytes as both spans allow. Codes may
// be bytes or the hook's wider integers.
template <typename Code>
void DecodeNibbleCodes(std::span<const Code> codes, std::span<Byte> out) {
  const std::size_t n = std::min(out.size(), codes.size() / 2);
  for (std::size_t j = 0; j < n; ++j)
    out[j] = static_cast<Byte>(NibbleOf(codes[2 * j]) << 4 | NibbleOf(codes[2 * j + 1]));
}

// Whether a complete answer (codes 0 to the last index, FE codes already left
// out) is good: every acknowledgement CA and, for a write, the end code CB.
// An answer shorter than a complete one is not good.
template <typename Code>
bool Ps2AnswerGood(std::span<const Code> codes, bool read) {
  const std::size_t last = read ? kPs2ReadLastIndex : kPs2WriteLastIndex;
  const std::size_t lastAck = read ? kPs2ReadLastAckIndex : kPs2WriteLastAckIndex;
  if (codes.size() <= last) return false;
  for (std::size_t i = 0; i <= lastAck; ++i)
    if (static_cast<unsigned>(codes[i]) != AckByte) return false;
  return read || static_cast<unsigned>(codes[kPs2WriteLastIndex]) == WriteOkByte;
}

// ---------------------------------------------------------------------------
// Usage counters. The keyboard hands them out in 7 pages of 64 bytes; page p
// holds bytes (p - 1) x 64 to (p - 1) x 64 + 63 of the counter data. Every
// counter is 3 bytes, least significant first.

constexpr int kTcoPageCount = 7;
constexpr std::size_t kTcoPageSize = 64;
constexpr std::size_t kTcoPagedSize = kTcoPageCount * kTcoPageSize;  // 448
constexpr std::size_t kTcoCounterSize = 3;
constexpr std::uint32_t kTcoCounterMax = 0xFFFFFF;

constexpr int kTcoKeyCounters = 68;  // key counters 0 to 67
constexpr std::size_t TcoKeyCounterOffset(int k) { return kTcoCounterSize * static_cast<std::size_t>(k); }
constexpr std::size_t kTcoKeyLockTotal = 0x100;
constexpr std::size_t kTcoKeyLockResetable = 0x110;
constexpr std::size_t kTcoMsrTotal = 0x120;
constexpr std::size_t kTcoMsrResetable = 0x130;
constexpr std::size_t kTcoMsrMisread = 0x140;
constexpr std::size_t kTcoMsrMisreadResetable = 0x150;

// The counter at offset (byte 0 + 256 x byte 1 + 65,536 x byte 2); 0 when the
// data ends before the counter does.
std::uint32_t ReadTcoCounter(std::span<const Byte> data, std::size_t offset);
// Stores a counter (values above FFFFFF keep their low 24 bits); nothing when
// the data ends before the counter does.
void WriteTcoCounter(std::span<Byte> data, std::size_t offset, std::uint32_t value);

}  // namespace zolt
