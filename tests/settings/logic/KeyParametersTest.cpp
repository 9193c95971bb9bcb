/*
 * Checks how the key-parameter window turns stored delays into slider positions and back. Loading
 * pulls an out-of-range delay to the nearer end of its slider, and storing writes exactly what the
 * sliders show.
 */
#include <gtest/gtest.h>

#include "core/Records.h"
#include "settings/logic/KeyParameters.h"

namespace zolt {
namespace {

// The cases show the key slider runs from 1 to 10 and the character slider from 0 to 10. So key
// delay 0 shows 1, character delay -1 shows 0, and 99 or 11 shows 10.
TEST(KeyParameters, ValuesOutsideTheSlidersStandAtTheNearerEnd) {
  // clang-format off
  struct Case {
    std::int16_t keyDelay, characterDelay;
    int keySlider, characterSlider;
  } cases[] = {
      {3, 0, 3, 0},    {1, 10, 1, 10},    {0, -1, 1, 0},    {99, 11, 10, 10},
      {-32768, 32767, 1, 10},
  };
  // clang-format on
  for (const auto& c : cases) {
    Configuration cfg;
    cfg.KeyDelay = c.keyDelay;
    cfg.CharacterDelay = c.characterDelay;
    cfg.RepeatEnable = true;
    const KeyParameterChoice shown = LoadKeyParameters(cfg);
    EXPECT_EQ(shown.keyDelay, c.keySlider) << c.keyDelay;
    EXPECT_EQ(shown.characterDelay, c.characterSlider) << c.characterDelay;
    EXPECT_TRUE(shown.repeat);
  }
}

TEST(KeyParameters, SaveStoresWhatTheControlsShow) {
  Configuration cfg;
  cfg.KeyDelay = 99;
  cfg.CharacterDelay = -4;
  // A load followed by a store normalises the values: 99 is stored as 10 and -4 as 0, and the
  // unset repeat flag stays false.
  StoreKeyParameters(cfg, LoadKeyParameters(cfg));
  EXPECT_EQ(cfg.KeyDelay, 10);
  EXPECT_EQ(cfg.CharacterDelay, 0);
  EXPECT_FALSE(cfg.RepeatEnable);

  // The braces give the key delay, then the character delay, then repeat, as the expectations
  // below confirm.
  StoreKeyParameters(cfg, {7, 10, true});
  EXPECT_EQ(cfg.KeyDelay, 7);
  EXPECT_EQ(cfg.CharacterDelay, 10);
  EXPECT_TRUE(cfg.RepeatEnable);
}

}  // namespace
}  // namespace zolt
