// The udev rule that gives the operator the keyboard's hidraw nodes names the
// identifiers the program searches for, and the README shows the message that
// asks for it.
#include <gtest/gtest.h>

#include <cerrno>
#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>

#include "core/UsbIds.h"
#include "core/UsbSearch.h"

namespace zolt {
namespace {

// Formats an identifier the way the rule file writes it, as four lowercase hex digits with leading
// zeros. For example, 0x0a5c becomes "0a5c". A std::uint16_t never needs more than four digits, so
// the five-byte buffer always holds them plus the terminator.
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

TEST(UdevRule, ReadmeShowsTheMessageOfAKeyboardThatMayNotBeOpened) {
  std::ifstream in(ZOLT_README_FILE);
  ASSERT_TRUE(in) << ZOLT_README_FILE;
  std::stringstream text;
  text << in.rdbuf();
  const std::string readme = text.str();
  const auto begin = readme.find("\n## USB\n");
  ASSERT_NE(begin, std::string::npos);
  // The USB section runs from its heading to the next "## " heading. If there is none, find gives
  // npos, and substr clamps the oversized count to the end of the README.
  const std::string usb = readme.substr(begin, readme.find("\n## ", begin + 1) - begin);

  // The message for /dev/hidraw3 with EACCES is split at '\r'. The "\r\r" pairs leave empty
  // pieces, which are skipped. Each remaining line must appear in the USB section as an indented
  // code line.
  std::stringstream message(UsbNotUsableMessage({false, "/dev/hidraw3", EACCES}));
  for (std::string line; std::getline(message, line, '\r');) {
    if (line.empty()) continue;
    EXPECT_NE(usb.find("    " + line + "\n"), std::string::npos) << line;
  }
}

}  // namespace
}  // namespace zolt
