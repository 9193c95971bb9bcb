/*
 * Tests the conversions between configuration value text and bytes or numbers. Byte lists are hex
 * pairs read into a fixed array. Hex numbers are held in 16 bits. Decimal numbers either parse or
 * yield nothing. The writers turn values back into text. Each parameterised case runs one parse
 * and compares the whole result.
 */
#include <gtest/gtest.h>

#include <array>
#include <vector>

#include "files/ConfigFile.h"

namespace zolt {
namespace {

struct ByteListCase {
  const char* value;
  std::vector<Byte> bytes;  // the first bytes of a 4-byte array
};

class ByteList : public ::testing::TestWithParam<ByteListCase> {};

TEST_P(ByteList, ReadsPairsOfHexDigits) {
  std::array<Byte, 4> bytes;
  bytes.fill(0xEE);  // nothing of the old contents survives
  ParseByteList(GetParam().value, bytes);
  // The expected array starts as all zeros and the case's bytes are copied over its start, so a
  // case with fewer bytes expects zeros after them.
  std::array<Byte, 4> expected{};
  std::copy(GetParam().bytes.begin(), GetParam().bytes.end(), expected.begin());
  EXPECT_EQ(bytes, expected) << GetParam().value;
}

// Blanks go first, then pairs are read left to right. For example "3 D0 01 2" becomes "3D0012",
// read as 3D, 00, 12. In "G1 1G 12" the pair G1 has no leading hex digit and gives 00. A tab
// stays, so "\t1" gives 00. Signs count as non-digits, so "-1" and "+2" both give 00.
INSTANTIATE_TEST_SUITE_P(
    Cases, ByteList,
    ::testing::Values(ByteListCase{"3D 00 12 FF", {0x3D, 0x00, 0x12, 0xFF}}, ByteListCase{"", {}},  // missing: all 00
                      ByteListCase{"4b", {0x4B}},                       // lower case; short list
                      ByteListCase{"1", {0x01}},                        // a pair cut short
                      ByteListCase{"3 D0 01 2", {0x3D, 0x00, 0x12}},    // every blank removed first
                      ByteListCase{"G1 1G 12", {0x00, 0x01, 0x12}},     // read as far as hex digits go
                      ByteListCase{"01 02 03 04 05 06", {1, 2, 3, 4}},  // past the end: ignored
                      ByteListCase{"-1 +2", {0x00, 0x00}},
                      ByteListCase{"\t1C", {0x00, 0x0C}}));  // only blanks are removed

TEST(ByteList, WrittenAsUpperCasePairsSeparatedByOneBlank) {
  const std::array<Byte, 4> bytes{0x3D, 0x00, 0xab, 0x05};
  EXPECT_EQ(ByteListText(bytes), "3D 00 AB 05");
  // AppendHexByte adds two upper-case digits and one blank to the given text.
  EXPECT_EQ(AppendHexByte("12 ", 0x0A), "12 0A ");
  std::array<Byte, 32> key{};
  // 32 bytes make 32 pairs of two characters plus 31 separating blanks: 64 + 31 = 95.
  EXPECT_EQ(ByteListText(key).size(), 95u);
}

struct HexCase {
  const char* text;
  std::int16_t value;
};

class HexNumber : public ::testing::TestWithParam<HexCase> {};

TEST_P(HexNumber, ReadsEveryValueInto16Bits) { EXPECT_EQ(ParseHexNumber(GetParam().text), GetParam().value); }

// "b53" is 11·256 + 5·16 + 3 = 2899. Four digits fill 16 bits as two's complement, so "FFFF" is -1
// and "8000" is -32768. Leading zeros add nothing, so "000000A" is 10. A value needing more than
// 16 bits, even "10000", is clamped to 32767.
INSTANTIATE_TEST_SUITE_P(Cases, HexNumber,
                         ::testing::Values(HexCase{"A", 10}, HexCase{"b53", 2899}, HexCase{"", 0}, HexCase{"zz", 0},
                                           HexCase{"1G", 1}, HexCase{"7FFF", 32767}, HexCase{"FFFF", -1},
                                           HexCase{"8000", -32768}, HexCase{"000000A", 10},
                                           // more than 16 bits: the largest value
                                           HexCase{"FFFFF", 32767}, HexCase{"10000", 32767},
                                           HexCase{"FFFFFFFFFFFFFFFFFFFFFFFF", 32767}));

TEST(HexNumber, WrittenWithoutLeadingZerosAndReadBack) {
  // Negative values survive the round trip because the text holds all 16 bits: -1 is written
  // "FFFF" and read back as -1.
  for (std::int16_t v : {0, 10, 2899, 255, 32767, -1, -32768}) {
    EXPECT_EQ(ParseHexNumber(HexNumberText(v)), v) << HexNumberText(v);
  }
  EXPECT_EQ(HexNumberText(0), "0");
  EXPECT_EQ(HexNumberText(10), "A");
  EXPECT_EQ(HexNumberText(2899), "B53");
  EXPECT_EQ(HexNumberText(-1), "FFFF");
}

// The whole text must be digits with at most one leading sign, or the result is empty.
// Out-of-range values clamp to the 16-bit limits.
TEST(DecimalNumber, ReadsWholeNumbersOnly) {
  EXPECT_EQ(ParseDecimalNumber("01"), 1);
  EXPECT_EQ(ParseDecimalNumber("10"), 10);
  EXPECT_EQ(ParseDecimalNumber("-3"), -3);
  EXPECT_EQ(ParseDecimalNumber("+7"), 7);
  EXPECT_EQ(ParseDecimalNumber("99999999999"), 32767);
  EXPECT_EQ(ParseDecimalNumber("-99999999999"), -32768);
  for (const char* bad : {"", "-", "A", "1x", "1.5", "1 2"}) EXPECT_EQ(ParseDecimalNumber(bad), std::nullopt) << bad;

  // At least two digits, with the sign placed before the padding: -5 becomes "-05".
  EXPECT_EQ(TwoDigitDecimalText(1), "01");
  EXPECT_EQ(TwoDigitDecimalText(10), "10");
  EXPECT_EQ(TwoDigitDecimalText(123), "123");
  EXPECT_EQ(TwoDigitDecimalText(-5), "-05");
  EXPECT_EQ(TwoDigitDecimalText(-32768), "-32768");
}

}  // namespace
}  // namespace zolt
