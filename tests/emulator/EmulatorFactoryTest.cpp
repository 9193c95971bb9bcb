// The keyboard fresh from the factory, and the factory the program calls.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <map>

#include "ConfigFixtures.h"
#include "EmulatorTestSupport.h"
#include "device/DeviceImage.h"

namespace zolt::emulator::test {
namespace {

using ::testing::ElementsAre;

// The factory image may hold only the numeric pad's definitions on both layers and the four fixed
// bytes below; any other non-zero byte fails the map comparison.
TEST(EmulatorFactory, MemoryHoldsTheStartUpConfigurationWithTheUsLayout) {
  const auto image = FactoryImage();
  // The numeric pad's fixed definitions on both layers.
  Configuration pad;
  ResetKeys(pad);
  std::map<std::size_t, Byte> expected = {{0x2000, 0x01}, {0x2002, 0x30}, {0x2003, 0x02}, {0x2480, 0x02}};
  for (int k : kNumericPadKeys)
    for (std::size_t j = 0; j < kKeyDefinitionSize; ++j) {
      // Key k's definition starts 32 bytes per key from zero, and layer two sits 0x1000 higher:
      // key 28 starts at 32 * 27 = 0x360, which the check of "7" below reads.
      const std::size_t at = 32 * static_cast<std::size_t>(k - 1) + j;
      // Zero bytes are left out of the expected map because the image scan below records only
      // non-zero bytes.
      if (pad.Keys[k].Code1[j] != 0) expected[at] = pad.Keys[k].Code1[j];
      if (pad.Keys[k].Code2[j] != 0) expected[0x1000 + at] = pad.Keys[k].Code2[j];
    }
  std::map<std::size_t, Byte> nonZero;
  for (std::size_t i = 0; i < image.size(); ++i)
    if (image[i] != 0) nonZero[i] = image[i];
  EXPECT_EQ(nonZero, expected);
  EXPECT_EQ(image[32 * 27], 0x3D);               // key 28, "7"
  EXPECT_EQ(image[0x1000 + 32 * 65 + 3], 0x45);  // key 66, "00", layer 2
}

TEST(EmulatorFactory, MemoryIsWhatTheProgramWritesForItsStartUpConfiguration) {
  Configuration cfg;
  Layouts layouts;
  zolt::test::StartUp(cfg, layouts);
  // Converting the program's own start-up settings must reproduce the factory bytes exactly.
  SettingsToImage(cfg);
  EXPECT_EQ(cfg.DeviceImage, FactoryImage());
}

TEST(EmulatorFactory, CountersShowSomethingInEveryBox) {
  const auto c = FactoryCounters();
  // Each key counter must be non-zero so that no box in the counter window shows zero.
  for (int k = 0; k < kTcoKeyCounters; ++k) EXPECT_NE(ReadTcoCounter(c, TcoKeyCounterOffset(k)), 0u) << k;
  EXPECT_EQ(ReadTcoCounter(c, kTcoKeyLockTotal), 1234u);
  EXPECT_EQ(ReadTcoCounter(c, kTcoKeyLockResetable), 56u);
  EXPECT_EQ(ReadTcoCounter(c, kTcoMsrTotal), 10000u);
  EXPECT_EQ(ReadTcoCounter(c, kTcoMsrResetable), 321u);
  EXPECT_EQ(ReadTcoCounter(c, kTcoMsrMisread), 17u);
  EXPECT_EQ(ReadTcoCounter(c, kTcoMsrMisreadResetable), 4u);
}

TEST(EmulatorFactory, OnlyZoltKeyboardEmulatorAsksForIt) {
  const struct {
    const char* value;
    bool requested;
  } cases[] = {{nullptr, false}, {"emulator", true}, {"", false}, {"Emulator", false}, {"emulator ", false}};
  for (const auto& c : cases) {
    if (c.value)
      setenv("ZOLT_KEYBOARD", c.value, 1);
    else
      unsetenv("ZOLT_KEYBOARD");
    EXPECT_EQ(EmulatedKeyboardRequested(), c.requested) << (c.value ? c.value : "(unset)");
  }
  // Unset afterwards so later tests do not inherit the last case's value.
  unsetenv("ZOLT_KEYBOARD");
}

using EmulatorLinks = EmulatorFixture;

TEST_F(EmulatorLinks, BothLinksReachTheSameKeyboard) {
  EXPECT_EQ(fw.FirmwareText(), "ZOLT KB-68 V1.07 STAND-IN");
  OpenPs2();
  std::array<Byte, kBlockSize> data;
  data.fill(0x5A);
  // Written over PS/2 and read back over USB, so both links must share one memory.
  ASSERT_EQ(Send(MakeWriteBlockCommand(0x2540, data)).back(), WriteOkByte);
  auto c = OpenKeyboard();
  ASSERT_NE(c, nullptr);
  const auto a = Exchange(*c, MakeReadBlockCommand(0x2540, kUsbReadBlockLength));
  ASSERT_TRUE(a);
  EXPECT_EQ((*a)[1], 0x5A);
  EXPECT_EQ((*a)[32], 0x5A);
  // Answer bytes 1 to 32 carry the written block; byte 33 lies past it, where the factory memory
  // is zero.
  EXPECT_EQ((*a)[33], 0x00);
  EXPECT_EQ(fw.Commands().size(), 2u);
  fw.ClearRecords();
  EXPECT_TRUE(fw.Commands().empty());
  EXPECT_TRUE(fw.PortWrites().empty());
  EXPECT_TRUE(fw.UsbReports().empty());
}

}  // namespace
}  // namespace zolt::emulator::test
