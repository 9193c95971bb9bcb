// What the operator is told when the search for the keyboard on USB found
// nothing it could use.
#include <gtest/gtest.h>

#include <cerrno>
#include <string>

#include "core/UsbSearch.h"

namespace zolt {
namespace {

TEST(UsbNotUsableMessage, SaysWhetherTheKeyboardIsThereAndWhyItCannotBeUsed) {
  const std::string allow =
      "To allow it, install the udev rule (packaging/70-zolt.rules) as the README says, then plug the keyboard in "
      "again.\r\r";
  struct Case {
    UsbSearchResult search;
    std::string text;
  } cases[] = {
      {{}, "ZOLT USB Device Not Found\r\rPS2 Device Selected"},
      {{false, "/dev/hidraw3", EACCES},
       "ZOLT USB Device found at /dev/hidraw3\rIt cannot be opened: Permission denied\r\r" + allow +
           "PS2 Device Selected"},
      {{false, "/dev/hidraw0", EPERM},
       "ZOLT USB Device found at /dev/hidraw0\rIt cannot be opened: Operation not permitted\r\r" + allow +
           "PS2 Device Selected"},
      // The rule would not help: no word of it.
      {{false, "/dev/hidraw5", EBUSY},
       "ZOLT USB Device found at /dev/hidraw5\rIt cannot be opened: Device or resource busy\r\r"
       "PS2 Device Selected"},
  };
  for (const auto& c : cases) EXPECT_EQ(UsbNotUsableMessage(c.search), c.text) << c.search.refusedPath;
}

}  // namespace
}  // namespace zolt
