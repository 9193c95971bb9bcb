// What the key-lock windows show, without a display.
#include <gtest/gtest.h>

#include "settings/logic/KeyLockLogic.h"

using namespace zolt;

TEST(KeyLockLogic, ByteToHexTextDropsTheLeadingZero) {
  const std::pair<Byte, const char*> cases[] = {{0x00, ""},   {0x05, "5"},  {0x0A, "A"},
                                                {0x10, "10"}, {0x1A, "1A"}, {0xFF, "FF"}};
  for (const auto& [b, text] : cases) EXPECT_EQ(ByteToHexText(b), text) << int(b);
}

TEST(KeyLockLogic, KeyDefinitionWindowOfEveryLayoutNumber) {
  for (int country = 0; country < 8; ++country) EXPECT_EQ(KeyDefinitionWindowFor(country), country);
  for (int other : {-1, 8, 9, 255}) EXPECT_EQ(KeyDefinitionWindowFor(other), CountryUS) << other;
}
