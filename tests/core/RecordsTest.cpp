/*
 * Tests for the configuration record routines. ResetKeys fills the numeric-pad keys of both layers
 * with a definition that depends on CountryIndex and clears the other keys, and SetDefaultKeypad
 * writes the pad again for the layout current at its call. ResetKeyLock and the Clear routines put
 * their sections back to start values, which differ from section to section. IsSingleDefinition
 * sorts a definition by its first two bytes. Bytes builds the expected definitions from their
 * leading bytes, with zeros after them.
 */
#include <gtest/gtest.h>

#include "core/Records.h"

namespace zolt {
namespace {

// Copies the listed bytes into the start of a zeroed definition; the list must not be longer than
// a definition.
KeyDefinition Bytes(std::initializer_list<Byte> head) {
  KeyDefinition d{};
  std::size_t i = 0;
  for (Byte b : head) d[i++] = b;
  return d;
}

// One row: the layout, the key number, the label expected in both name fields and the bytes
// expected in both code fields.
struct PadCase {
  std::int16_t country;
  int key;
  const char* label;
  KeyDefinition code;
};

class PadKeys : public ::testing::TestWithParam<PadCase> {};

TEST_P(PadKeys, ResetKeysGivesBothLayersTheFixedDefinition) {
  const auto& p = GetParam();
  Configuration c;
  c.CountryIndex = p.country;
  ResetKeys(c);
  const auto& k = c.Keys[p.key];
  EXPECT_EQ(k.Name1, p.label);
  EXPECT_EQ(k.Name2, p.label);
  EXPECT_EQ(k.Code1, p.code);
  EXPECT_EQ(k.Code2, p.code);
  EXPECT_EQ(k.KeyNo, p.key);
}

// US pad keys are single definitions (the code, then a zero prefix byte), and key 66 "00" is a
// string (two zero bytes, then 0x45 twice) in US and Japan. France wraps each code in 0x12 ...
// 0x99 and gives "." the code 0x41, not 0x49. The unknown layout 42 gets the US form.
INSTANTIATE_TEST_SUITE_P(Layouts, PadKeys,
                         ::testing::Values(PadCase{CountryUS, 28, "7", Bytes({0x3D})},
                                           PadCase{CountryUS, 65, ".", Bytes({0x49})},
                                           PadCase{CountryUS, 64, "0", Bytes({0x45})},
                                           PadCase{CountryUS, 66, "00", Bytes({0, 0, 0x45, 0x45})},
                                           PadCase{CountryJapan, 66, "00", Bytes({0, 0, 0x45, 0x45})},
                                           PadCase{CountryFrance, 28, "7", Bytes({0, 0, 0x12, 0x3D, 0x99})},
                                           PadCase{CountryFrance, 65, ".", Bytes({0, 0, 0x12, 0x41, 0x99})},
                                           PadCase{CountryFrance, 66, "00", Bytes({0, 0, 0x12, 0x45, 0x45, 0x99})},
                                           PadCase{42, 65, ".", Bytes({0x49})}));

// Entry 0 lies outside keys 1 to kKeyCount and keeps its contents, while KeyCodeBuffer is zeroed
// as well.
TEST(ResetKeys, ClearsEveryOtherKeyAndLeavesEntryZero) {
  Configuration c;
  c.Keys[0].Name1 = "untouched";
  c.Keys[0].Code1[5] = 7;
  c.Keys[1].Code1[0] = 0x1C;
  c.Keys[1].Name1 = "A";
  c.Keys[68].Code2[31] = 1;
  c.Keys[68].Name2 = "x";
  c.KeyCodeBuffer[3] = 9;
  ResetKeys(c);
  EXPECT_EQ(c.Keys[0].Name1, "untouched");
  EXPECT_EQ(c.Keys[0].Code1[5], 7);
  EXPECT_EQ(c.Keys[0].KeyNo, 0);
  EXPECT_EQ(c.KeyCodeBuffer, KeyDefinition{});
  for (int k = 1; k <= kKeyCount; ++k) {
    EXPECT_EQ(c.Keys[k].KeyNo, k);
    // These twelve are the numeric-pad keys, which get definitions and are checked by PadKeys
    // instead.
    if (k == 28 || k == 29 || k == 30 || k == 40 || k == 41 || k == 42 || k == 52 || k == 53 || k == 54 || k == 64 ||
        k == 65 || k == 66)
      continue;
    EXPECT_EQ(c.Keys[k].Code1, KeyDefinition{}) << k;
    EXPECT_EQ(c.Keys[k].Code2, KeyDefinition{}) << k;
    EXPECT_TRUE(c.Keys[k].Name1.empty() && c.Keys[k].Name2.empty()) << k;
  }
}

// Changing CountryIndex alone rewrites nothing; only SetDefaultKeypad reads it again, and it
// leaves KeyNo (here 99) as it finds it.
TEST(SetDefaultKeypad, TakesTheLayoutOfTheMomentAndLeavesKeyNo) {
  Configuration c;
  ResetKeys(c);
  c.CountryIndex = CountryFrance;
  EXPECT_EQ(c.Keys[28].Code1, Bytes({0x3D}));  // the previous form until the pad is set again
  c.Keys[28].KeyNo = 99;
  SetDefaultKeypad(c);
  EXPECT_EQ(c.Keys[28].Code1, Bytes({0, 0, 0x12, 0x3D, 0x99}));
  EXPECT_EQ(c.Keys[28].KeyNo, 99);
}

// LockControl comes back true, the affixes and each position's name, code and scan are cleared,
// and PositionNo is left as it was.
TEST(ResetKeyLock, ClearsEverythingButPositionNumbers) {
  Configuration c;
  auto& k = c.KeyLockConfig;
  k.LockControl = false;
  k.Preamble.fill(0x11);
  k.Postamble.fill(0x22);
  for (int p = 0; p < kLockPositionCount; ++p) {
    k.Positions[p].PositionNo = static_cast<std::int16_t>(p);
    k.Positions[p].Name = "x";
    k.Positions[p].Code.fill(1);
    k.Positions[p].Scan.fill(2);
  }
  ResetKeyLock(c);
  EXPECT_TRUE(k.LockControl);
  EXPECT_EQ(k.Preamble, (std::array<Byte, 32>{}));
  EXPECT_EQ(k.Postamble, (std::array<Byte, 32>{}));
  for (int p = 0; p < kLockPositionCount; ++p) {
    EXPECT_EQ(k.Positions[p].PositionNo, p);
    EXPECT_TRUE(k.Positions[p].Name.empty());
    EXPECT_EQ(k.Positions[p].Code, KeyDefinition{});
    EXPECT_EQ(k.Positions[p].Scan, (std::array<Byte, 32>{}));
  }
}

// The start values differ by section: MsrConfig's output way becomes MsrMake, RfidConfig's becomes
// RfidBoth, and RfidEdit's becomes 0.
TEST(ClearRoutines, GiveTheStartValues) {
  Configuration c;
  c.MsrConfig.OutLrc = c.MsrConfig.OutScan = c.MsrConfig.CdlEnable = true;
  c.MsrConfig.OutMakeBreak = MsrBoth;
  c.MsrConfig.JisII.CodePostamble[7] = 0x41;
  c.MsrEdit.Track3.ScanPreamble[9] = 0x1C;
  c.RfidConfig.OutMakeBreak = RfidMake;
  c.RfidConfig.OutScan = true;
  c.RfidConfig.ScanPostamble[15] = 5;
  c.RfidEdit.CodePreamble[0] = 'A';
  c.RfidEdit.OutMakeBreak = RfidBreak;
  c.RfidEdit.OutScan = true;
  c.DeviceImage[9567] = 0xFF;

  ClearMsr(c);
  ClearMsrEdit(c);
  ClearRfid(c);
  ClearRfidEdit(c);
  ClearDeviceImage(c);

  EXPECT_FALSE(c.MsrConfig.OutLrc || c.MsrConfig.OutScan || c.MsrConfig.CdlEnable);
  EXPECT_EQ(c.MsrConfig.OutMakeBreak, MsrMake);
  EXPECT_EQ(c.MsrConfig.JisII.CodePostamble[7], 0);
  EXPECT_EQ(c.MsrEdit.Track3.ScanPreamble[9], 0);
  EXPECT_EQ(c.RfidConfig.OutMakeBreak, RfidBoth);
  EXPECT_FALSE(c.RfidConfig.OutScan);
  EXPECT_EQ(c.RfidConfig.ScanPostamble[15], 0);
  EXPECT_EQ(c.RfidEdit.CodePreamble[0], 0);
  EXPECT_EQ(c.RfidEdit.OutMakeBreak, 0);
  EXPECT_FALSE(c.RfidEdit.OutScan);
  EXPECT_EQ(c.DeviceImage[9567], 0);
}

// A non-zero byte 0 or byte 1 makes a single definition, so PrefixNull in byte 1 counts even with
// byte 0 zero; two zero bytes mean a string or an empty definition.
TEST(KeyDefinition, SingleWhenEitherOfTheFirstTwoBytesIsSet) {
  EXPECT_TRUE(IsSingleDefinition(Bytes({0x1C})));
  EXPECT_TRUE(IsSingleDefinition(Bytes({0x00, PrefixNull})));
  EXPECT_FALSE(IsSingleDefinition(Bytes({0, 0, 0x1C})));
  EXPECT_FALSE(IsSingleDefinition(KeyDefinition{}));
}

}  // namespace
}  // namespace zolt
