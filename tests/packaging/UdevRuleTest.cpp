// The udev rule that gives the operator the keyboard's hidraw nodes names the
// identifiers the program searches for.
#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>

#include "core/UsbIds.h"

namespace zolt {
namespace {

std::string LowerHex4(std::uint16_t v) {
  char text[5];
  std::snprintf(text, sizeof text, "%04x", v);
  return text;
}

TEST(UdevRule, GrantsTheSeatUserTheKeyboardsHidrawNodes) {
  std::ifstream in(ZOLT_UDEV_RULE_FILE);
  ASSERT_TRUE(in) << ZOLT_UDEV_RULE_FILE;
  std::string rule;
  for (std::string line; std::getline(in, line);)
    if (!line.empty() && line[0] != '#') rule += line + "\n";
  EXPECT_NE(rule.find("SUBSYSTEM==\"hidraw\""), std::string::npos) << rule;
  EXPECT_NE(rule.find("ATTRS{idVendor}==\"" + LowerHex4(UsbVendorId) + "\""), std::string::npos) << rule;
  EXPECT_NE(rule.find("ATTRS{idProduct}==\"" + LowerHex4(UsbProductId) + "\""), std::string::npos) << rule;
  EXPECT_NE(rule.find("TAG+=\"uaccess\""), std::string::npos) << rule;
}

}  // namespace
}  // namespace zolt
