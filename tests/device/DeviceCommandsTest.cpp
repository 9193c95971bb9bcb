/*
 * Tests the byte-level protocol with the keyboard. Commands start with 0xE9 and a command byte,
 * and block commands carry a big-endian address and a length. A USB command travels from byte 1 of
 * a HID report, and USB answers are read from the report bytes. PS/2 reads come back as nibble
 * codes that must not collide with the acknowledgement bytes. Usage counters are three
 * little-endian bytes.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <numeric>
#include <vector>

#include "device/DeviceCommands.h"

namespace zolt {
namespace {

using ::testing::ElementsAre;
using ::testing::ElementsAreArray;

// One block of kBlockSize bytes, all equal to b.
std::array<Byte, kBlockSize> Filled(Byte b) {
  std::array<Byte, kBlockSize> a;
  a.fill(b);
  return a;
}

// 32 bytes of 0xFF sum to 32 * 255 = 8160 = 0x1FE0, and the write command stores that sum high
// byte first after the data.
TEST(DeviceCommands, BlockSumIsSixteenBitsHighByteFirst) {
  EXPECT_EQ(BlockSum(Filled(0xFF)), 0x1FE0);
  EXPECT_EQ(BlockSum(Filled(0x00)), 0);
  std::array<Byte, kBlockSize> ramp;
  // std::iota gives E0, E1, ... FF, so the sum is 32 * 0xE0 + (0 + ... + 31) = 7168 + 496 = 7664.
  std::iota(ramp.begin(), ramp.end(), Byte{0xE0});  // E0 .. FF: 32 x E0 + 0 .. 31
  EXPECT_EQ(BlockSum(ramp), 32 * 0xE0 + 31 * 32 / 2);

  // Write layout: E9 51, address 0x25 0x40, length 0x20, 32 data bytes at 5 to 36, then the sum at
  // 37 and 38.
  const auto c = MakeWriteBlockCommand(0x2540, Filled(0xFF));
  EXPECT_THAT(std::span(c).first(5), ElementsAre(0xE9, 0x51, 0x25, 0x40, 0x20));
  EXPECT_THAT(std::span(c).subspan(5, 32), ::testing::Each(0xFF));
  EXPECT_EQ(c[37], 0x1F);
  EXPECT_EQ(c[38], 0xE0);
}

TEST(DeviceCommands, CommandBytes) {
  // The read length goes in the last byte: 0x20 for PS/2 and 0x40 for USB.
  EXPECT_THAT(MakeReadBlockCommand(0x0020, kPs2ReadBlockLength), ElementsAre(0xE9, 0x52, 0x00, 0x20, 0x20));
  EXPECT_THAT(MakeReadBlockCommand(0x2540, kUsbReadBlockLength), ElementsAre(0xE9, 0x52, 0x25, 0x40, 0x40));
  EXPECT_THAT(kPs2ReadFirmwareCommand, ElementsAre(0xE9, 0x53, 0x01, 0x07, 0x20));
  EXPECT_THAT(kUsbReadFirmwareCommand, ElementsAre(0xE9, 0x53));
  EXPECT_THAT(MakeReadTcoPageCommand(7), ElementsAre(0xE9, 0x57, 0x07));
  EXPECT_THAT(MakeResetTcoCommand(ResetAllCounts), ElementsAre(0xE9, 0x58, 0xC0));
  // The transfer mode is sent as the ASCII digit '0' or '1', not as the value 0 or 1.
  EXPECT_THAT(MakeTransferModeCommand(false), ElementsAre(0xE9, 0x59, '0'));
  EXPECT_THAT(MakeTransferModeCommand(true), ElementsAre(0xE9, 0x59, '1'));
}

// Byte 0 of the report stays zero and the command starts at byte 1; FrameUsbReport zeroes the
// rest, so nothing of the 0xAA fill survives.
TEST(DeviceCommands, UsbReportCarriesTheCommandFromByteOneAndZerosElsewhere) {
  HidReport r;
  r.fill(0xAA);  // a reused buffer: nothing of the old content may stay
  FrameUsbReport(r, MakeReadBlockCommand(0x0100, kUsbReadBlockLength));
  std::vector<Byte> expected(kHidReportSize, 0);
  expected[1] = 0xE9, expected[2] = 0x52, expected[3] = 0x01, expected[4] = 0x00, expected[5] = 0x40;
  EXPECT_THAT(r, ElementsAreArray(expected));

  // The 39-byte write command fills report bytes 1 to 39, putting its sum at 38 and 39, and byte
  // 40 is zero.
  const auto w = MakeUsbReport(MakeWriteBlockCommand(0, Filled(0xFF)));
  EXPECT_EQ(w[0], 0);
  EXPECT_EQ(w[1], 0xE9);
  EXPECT_EQ(w[38], 0x1F);
  EXPECT_EQ(w[39], 0xE0);
  EXPECT_EQ(w[40], 0);
}

// Only byte 1 decides whether a write was taken: 0x01 there means accepted, and an all-zero report
// means not.
TEST(DeviceCommands, UsbAnswers) {
  HidReport a{};
  EXPECT_FALSE(UsbWriteAccepted(a));
  a[1] = 0x01;
  EXPECT_TRUE(UsbWriteAccepted(a));
  a[0] = 0x01;  // byte 0 is no acknowledgement of a write
  EXPECT_TRUE(UsbWriteAccepted(a));

  // For a reset only byte 0 counts: 00 is success, FF is failure and any other value is unknown.
  const struct {
    Byte byte0;
    TcoResetResult result;
  } resets[] = {{0x00, TcoResetResult::Success},
                {0xFF, TcoResetResult::Failure},
                {0x01, TcoResetResult::Unknown},
                {0x7F, TcoResetResult::Unknown}};
  for (const auto& c : resets) {
    HidReport r{};
    r[0] = c.byte0;
    r[1] = 0x01;  // bytes 1 to 64 do not decide a reset
    EXPECT_EQ(UsbResetResult(r), c.result) << int(c.byte0);
  }

  HidReport d{};
  for (std::size_t i = 0; i < d.size(); ++i) d[i] = static_cast<Byte>(i);
  // The answer data is the 64 bytes after byte 0, so with d[i] = i it runs from 1 to 64.
  const auto data = UsbAnswerData(d);
  EXPECT_EQ(data.size(), 64u);
  EXPECT_EQ(data.front(), 1);
  EXPECT_EQ(data.back(), 64);
}

// Each of the 16 codes differs from the four answer bytes, decodes back to its nibble and survives
// a round trip through a PS/2 key event.
TEST(DeviceCommands, NibbleCodesNeverLookLikeOtherAnswerCodes) {
  for (Byte n = 0; n < 16; ++n) {
    const Byte c = NibbleCode(n);
    EXPECT_NE(c, AckByte);
    EXPECT_NE(c, WriteOkByte);
    EXPECT_NE(c, WriteFailByte);
    EXPECT_NE(c, ResendByte);
    EXPECT_EQ(NibbleOf(c), n);
    // The key event that carries it gives the same code back.
    EXPECT_EQ(Ps2Code(Ps2Event(c)), c);
  }
}

// Codes pair up high digit first, and only each code's low digit is used: 31 D2 gives 0x12, 0A FB
// gives 0xAB and CC 10 gives 0xC0.
TEST(DeviceCommands, DecodeTakesTheLowHexDigitOfEachCode) {
  // Any code carries its low digit, whatever the keyboard sends as the high one.
  const std::int32_t codes[] = {0x31, 0xD2, 0x0A, 0xFB, 0xCC, 0x10};
  std::array<Byte, 3> out{};
  DecodeNibbleCodes(std::span<const std::int32_t>(codes), std::span<Byte>(out));
  EXPECT_THAT(out, ElementsAre(0x12, 0xAB, 0xC0));

  // Round trip of every byte value through the keyboard's encoding.
  std::array<Byte, 256> data;
  std::iota(data.begin(), data.end(), Byte{0});
  std::array<Byte, 512> enc{};
  EncodeNibbleCodes(data, enc);
  // Byte 0x1F encodes as D1 DF: its high digit 1, then its low digit F, each carried in a code
  // with high digit D.
  EXPECT_EQ(enc[0x1F * 2], 0xD1);
  EXPECT_EQ(enc[0x1F * 2 + 1], 0xDF);
  std::array<Byte, 256> back{};
  DecodeNibbleCodes(std::span<const Byte>(enc), std::span<Byte>(back));
  EXPECT_EQ(back, data);

  // An odd last code or a short output never runs past the spans.
  std::array<Byte, 1> one{};
  // Three codes into a one-byte output decode only the first pair (the encoding of 0), so neither
  // span is overrun.
  DecodeNibbleCodes(std::span<const Byte>(enc.data(), 3), std::span<Byte>(one));
  EXPECT_EQ(one[0], 0x00);
}

TEST(DeviceCommands, Ps2AnswerEvaluation) {
  // A write answer is 40 codes, acknowledgements up to index 38 and the write result at 39; any
  // other first code or one code fewer fails.
  std::vector<std::int32_t> write(40, AckByte);
  write[39] = WriteOkByte;
  EXPECT_TRUE(Ps2AnswerGood<std::int32_t>(write, false));
  write[39] = WriteFailByte;
  EXPECT_FALSE(Ps2AnswerGood<std::int32_t>(write, false));
  write[39] = WriteOkByte;
  write[0] = 0xFA;
  EXPECT_FALSE(Ps2AnswerGood<std::int32_t>(write, false));
  write.pop_back();
  EXPECT_FALSE(Ps2AnswerGood<std::int32_t>(write, false));  // too short

  // A read answer is 69 codes, five acknowledgements then the nibble codes, and a WriteOk where
  // the fifth acknowledgement belongs fails it.
  std::vector<Byte> read(69, NibbleCode(0));
  std::fill_n(read.begin(), 5, AckByte);
  EXPECT_TRUE(Ps2AnswerGood<Byte>(read, true));
  read[4] = WriteOkByte;
  EXPECT_FALSE(Ps2AnswerGood<Byte>(read, true));
  EXPECT_EQ(kPs2ReadLastIndex, 68u);
  EXPECT_EQ(kPs2WriteLastIndex, 39u);
}

TEST(DeviceCommands, PressAndReleaseCodes) {
  // The flag set gives the code with bit 7 added (4A becomes CA); with the flag clear the code is
  // kept, even 0xFE.
  EXPECT_EQ(Ps2Code({0x4A, true}), 0xCA);
  EXPECT_EQ(Ps2Code({0x4A, false}), 0x4A);
  EXPECT_EQ(Ps2Code({0xFE, false}), 0xFE);
}

// 10000 = 0x002710 is stored as 10 27 00, least significant byte first.
TEST(DeviceCommands, CountersAreThreeBytesLeastSignificantFirst) {
  const struct {
    std::array<Byte, 3> bytes;
    std::uint32_t value;
  } cases[] = {{{0x10, 0x27, 0x00}, 10000},
               {{0x00, 0x80, 0x00}, 32768},
               {{0xFF, 0xFF, 0xFF}, 16777215},
               {{0x00, 0x00, 0x00}, 0}};
  for (const auto& c : cases) {
    std::array<Byte, kTcoPagedSize> data{};
    std::copy(c.bytes.begin(), c.bytes.end(), data.begin() + kTcoMsrTotal);
    EXPECT_EQ(ReadTcoCounter(data, kTcoMsrTotal), c.value);
    std::array<Byte, kTcoPagedSize> written{};
    WriteTcoCounter(written, kTcoMsrTotal, c.value);
    EXPECT_EQ(written, data);
  }
  // Key counters are three bytes apiece, so key 67 starts at 67 * 3 = 201.
  EXPECT_EQ(TcoKeyCounterOffset(67), 201u);
  std::array<Byte, 4> small{1, 2, 3, 4};
  // A counter whose three bytes would pass the end reads as 0, and a write there changes nothing.
  EXPECT_EQ(ReadTcoCounter(small, 2), 0u);  // runs past the end
  WriteTcoCounter(small, 3, 0xFFFFFF);
  EXPECT_THAT(small, ElementsAre(1, 2, 3, 4));
}

}  // namespace
}  // namespace zolt
