// Input report lengths from report descriptors written after the HID item
// rules: the length counts the report identifier byte, as the keyboard search
// compares it.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "host/ReportDescriptor.h"

namespace zolt {
namespace {

using Bytes = std::vector<std::uint8_t>;

// A vendor-defined interface with unnumbered 64-byte input and output reports.
const Bytes kVendor64 = {
    0x06, 0x00, 0xFF,  // Usage Page (vendor FF00)
    0x09, 0x01,        // Usage (1)
    0xA1, 0x01,        // Collection (Application)
    0x15, 0x00,        //   Logical Minimum (0)
    0x26, 0xFF, 0x00,  //   Logical Maximum (255)
    0x75, 0x08,        //   Report Size (8)
    0x95, 0x40,        //   Report Count (64)
    0x09, 0x01,        //   Usage (1)
    0x81, 0x02,        //   Input (Data, Variable, Absolute)
    0x95, 0x40,        //   Report Count (64)
    0x09, 0x01,        //   Usage (1)
    0x91, 0x02,        //   Output (Data, Variable, Absolute)
    0xC0,              // End Collection
};

// Numbered reports: input 1 of 8 bytes, input 2 of 32 bytes, a 63-byte output
// and a 64-byte feature report, which do not count.
// clang-format off
const Bytes kNumbered = {
    0x06, 0x00, 0xFF, 0x09, 0x01, 0xA1, 0x01,
    0x85, 0x01,                    // Report ID (1)
    0x75, 0x08, 0x95, 0x08,        //   8 x 8 bits
    0x09, 0x01, 0x81, 0x02,        //   Input
    0x85, 0x02,                    // Report ID (2)
    0x95, 0x20,                    //   32 x 8 bits
    0x09, 0x01, 0x81, 0x02,        //   Input
    0x95, 0x3F,                    //   63 x 8 bits
    0x09, 0x01, 0x91, 0x02,        //   Output
    0x85, 0x03,                    // Report ID (3)
    0x95, 0x40,                    //   64 x 8 bits
    0x09, 0x01, 0xB1, 0x02,        //   Feature
    0xC0,
};
// clang-format on

// The keyboard boot interface: modifier byte, reserved byte, six key codes in;
// five LED bits and padding out.
const Bytes kBootKeyboard = {
    0x05, 0x01,  // Usage Page (Generic Desktop)
    0x09, 0x06,  // Usage (Keyboard)
    0xA1, 0x01,  // Collection (Application)
    0x05, 0x07,  //   Usage Page (Key Codes)
    0x19, 0xE0,  //   Usage Minimum (224)
    0x29, 0xE7,  //   Usage Maximum (231)
    0x15, 0x00,  //   Logical Minimum (0)
    0x25, 0x01,  //   Logical Maximum (1)
    0x75, 0x01,  //   Report Size (1)
    0x95, 0x08,  //   Report Count (8)
    0x81, 0x02,  //   Input (Data, Variable, Absolute): modifiers
    0x95, 0x01,  //   Report Count (1)
    0x75, 0x08,  //   Report Size (8)
    0x81, 0x01,  //   Input (Constant): reserved
    0x95, 0x05,  //   Report Count (5)
    0x75, 0x01,  //   Report Size (1)
    0x05, 0x08,  //   Usage Page (LEDs)
    0x19, 0x01,  //   Usage Minimum (1)
    0x29, 0x05,  //   Usage Maximum (5)
    0x91, 0x02,  //   Output (Data, Variable, Absolute): LEDs
    0x95, 0x01,  //   Report Count (1)
    0x75, 0x03,  //   Report Size (3)
    0x91, 0x01,  //   Output (Constant): padding
    0x95, 0x06,  //   Report Count (6)
    0x75, 0x08,  //   Report Size (8)
    0x15, 0x00,  //   Logical Minimum (0)
    0x25, 0x65,  //   Logical Maximum (101)
    0x05, 0x07,  //   Usage Page (Key Codes)
    0x19, 0x00,  //   Usage Minimum (0)
    0x29, 0x65,  //   Usage Maximum (101)
    0x81, 0x00,  //   Input (Data, Array): key codes
    0xC0,        // End Collection
};

struct LengthCase {
  std::string name;
  Bytes descriptor;
  int inputReportLength;
  bool numbered;
};

class InputReportLength : public ::testing::TestWithParam<LengthCase> {};

TEST_P(InputReportLength, CountsTheLongestInputReportWithTheIdentifierByte) {
  const auto info = ParseReportDescriptor(GetParam().descriptor);
  ASSERT_TRUE(info.has_value());
  EXPECT_EQ(info->inputReportLength, GetParam().inputReportLength);
  EXPECT_EQ(info->numberedReports, GetParam().numbered);
}

INSTANTIATE_TEST_SUITE_P(
    Descriptors, InputReportLength,
    ::testing::Values(
        LengthCase{"Vendor64Unnumbered", kVendor64, 65, false},
        LengthCase{"NumberedLongestInputWins", kNumbered, 33, true},
        LengthCase{"BootKeyboard", kBootKeyboard, 9, false},
        // 3 bits round up to a whole byte.
        LengthCase{"PartialByte", {0x75, 0x01, 0x95, 0x03, 0x81, 0x02}, 2, false},
        // Push keeps the 64 x 8 bits; the 1 x 1 bit between Push and Pop is gone.
        LengthCase{"PushPop", {0x75, 0x08, 0x95, 0x40, 0xA4, 0x75, 0x01, 0x95, 0x01, 0xB4, 0x81, 0x02}, 65, false},
        // A four-byte item and a long item are stepped over whole.
        LengthCase{"FourByteAndLongItems",
                   {0x27, 0xFF, 0xFF, 0x00, 0x00, 0xFE, 0x02, 0x10, 0x81, 0x02, 0x75, 0x08, 0x97, 0x40, 0x00, 0x00,
                    0x00, 0x81, 0x02},
                   65,
                   false},
        // The report size and count stay from one report identifier to the next.
        LengthCase{"GlobalsCarryOverReportIds",
                   {0x75, 0x08, 0x95, 0x40, 0x85, 0x01, 0x81, 0x02, 0x85, 0x02, 0x81, 0x02, 0x81, 0x02},
                   129,
                   true},
        LengthCase{"NoInputReport", {0x75, 0x08, 0x95, 0x40, 0x91, 0x02}, 0, false}, LengthCase{"Empty", {}, 0, false}),
    [](const auto& info) { return info.param.name; });

TEST(ReportDescriptor, RejectsMalformedDescriptors) {
  const std::vector<Bytes> broken = {
      {0x75, 0x08, 0x26, 0xFF},        // the last item's data runs past the end
      {0xFE, 0x05, 0x10, 0x01},        // a long item's data runs past the end
      {0xFE, 0x05},                    // a long item without its tag
      {0x85, 0x00, 0x81, 0x02},        // report identifier 0 is reserved
      {0x75, 0x08, 0xB4, 0x81, 0x02},  // Pop without Push
  };
  for (const Bytes& d : broken) EXPECT_FALSE(ParseReportDescriptor(d).has_value()) << ::testing::PrintToString(d);
}

TEST(ReportDescriptor, HugeSizesDoNotOverflow) {
  // Report Size and Report Count of FFFFFFFF, twice: far beyond any report.
  const Bytes huge = {0x77, 0xFF, 0xFF, 0xFF, 0xFF, 0x97, 0xFF, 0xFF, 0xFF, 0xFF, 0x81, 0x02, 0x81, 0x02};
  EXPECT_FALSE(ParseReportDescriptor(huge).has_value());
}

}  // namespace
}  // namespace zolt
