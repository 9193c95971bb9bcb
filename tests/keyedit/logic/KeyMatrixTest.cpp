// The key matrix window's captions, preview texts and button places.
#include <gtest/gtest.h>

#include "ConfigFixtures.h"
#include "keyedit/logic/KeyMatrix.h"

using namespace zolt;

namespace {

// Each row of the table shows one caption rule. When the index equals layerKeyPos, the caption is
// "Layer" whatever the contents. Otherwise key 66 shows "00" whatever its contents. Otherwise
// string contents show "String". Otherwise non-string contents show as they are, except that keys
// 28, 29 and 65 lose a "KP": "KP7" gives "7" on 28 but stays "KP7" on 12 and 27.
TEST(KeyMatrix, CaptionRules) {
  // clang-format off
  struct Case {
    int index;
    const char* contents;
    bool isString;
    // Index of the layer key; 0 in most cases, so that no key matches it.
    int layerKeyPos;
    const char* caption;
  } cases[] = {
      {15, "a", false, 15, "Layer"},     {15, "", true, 15, "Layer"},     {66, "00", false, 66, "Layer"},
      {66, "x", true, 0, "00"},          {66, "KP0", false, 15, "00"},    {12, "a s ", true, 0, "String"},
      {28, "KP7", true, 0, "String"},    {28, "KP7", false, 0, "7"},      {65, "KP.", false, 0, "."},
      {29, "KKPP", false, 0, "KP"},      {12, "KP7", false, 0, "KP7"},    {27, "KP7", false, 0, "KP7"},
      {12, "", false, 0, ""},            {12, "Windows(R)", false, 0, "Windows(R)"},
  };
  // clang-format on
  for (const Case& c : cases)
    EXPECT_EQ(KeyCaption(c.index, c.contents, c.isString, c.layerKeyPos), c.caption) << c.index << " " << c.contents;
}

// Layer 1 reads Name1/Code1 and layer 2 reads Name2/Code2. A string definition gives the caption
// "String", while the preview still shows its name text.
TEST(KeyMatrix, CaptionsAndPreviewByLayer) {
  Configuration cfg;
  Layouts layouts;
  test::StartUp(cfg, layouts, CountryFrance);
  cfg.Keys[12].Name1 = "a";
  cfg.Keys[12].Code1 = test::Definition({0x1C, 0x00});
  cfg.Keys[12].Name2 = "a s ";
  cfg.Keys[12].Code2 = test::Definition({0, 0, 0x1C, 0x1B});
  EXPECT_EQ(KeyCaptionInLayer(cfg, 12, 1), "a");
  EXPECT_EQ(KeyCaptionInLayer(cfg, 12, 2), "String");
  EXPECT_EQ(KeyPreviewText(cfg, 12, 1), "a");
  EXPECT_EQ(KeyPreviewText(cfg, 12, 2), "a s ");
  // The French pad's fixed definitions are strings.
  for (const int pad : kNumericPadKeys) EXPECT_EQ(KeyCaptionInLayer(cfg, pad, 1), pad == 66 ? "00" : "String");
  // The key number is padded to two digits, so 5 becomes "05"; the layer caption below has no
  // space after the colon.
  EXPECT_EQ(CurrentKeyNumberCaption(cfg, 5), "Current Key number : 05");
  EXPECT_EQ(CurrentKeyNumberCaption(cfg, 68), "Current Key number : 68");
  EXPECT_EQ(CurrentLayerCaption(2), "Current Layer :2");
}

// The first two rows hold keys 1–10 and 11–20, each 960 twips apart, so key 10 sits at 240 + 9×960
// = 8880. The 615-wide cases (28, 30, 40, 66) are pad keys, placed on their own grid from Left
// 120.
TEST(KeyMatrix, ButtonPlacesInTwips) {
  // clang-format off
  struct Case {
    int key;
    TwipsRect r;
  } cases[] = {
      {1, {240, 360, 855, 615}},     {10, {8880, 360, 855, 615}},   {11, {240, 1080, 855, 615}},
      {20, {8880, 1080, 855, 615}},  {21, {240, 2160, 855, 615}},   {27, {6000, 2160, 855, 615}},
      {31, {9720, 2160, 855, 615}},  {32, {10680, 2160, 855, 615}}, {33, {240, 2880, 855, 615}},
      {68, {10680, 4320, 855, 615}}, {57, {240, 4320, 855, 615}},   {28, {120, 360, 615, 615}},
      {30, {1560, 360, 615, 615}},   {40, {120, 1080, 615, 615}},   {66, {1560, 2520, 615, 615}},
  };
  // clang-format on
  for (const Case& c : cases) {
    const TwipsRect r = KeyMatrixButtonTwips(c.key);
    EXPECT_EQ(r.Left, c.r.Left) << c.key;
    EXPECT_EQ(r.Top, c.r.Top) << c.key;
    EXPECT_EQ(r.Width, c.r.Width) << c.key;
    EXPECT_EQ(r.Height, c.r.Height) << c.key;
  }
  // Counts the pad keys over every key number; twelve are expected.
  int pad = 0;
  for (int k = 1; k <= kKeyCount; ++k) pad += IsPadKey(k);
  EXPECT_EQ(pad, 12);
  // Only pad keys have a design caption; key 12 gives an empty one.
  EXPECT_STREQ(PadKeyDesignCaption(65), ".");
  EXPECT_STREQ(PadKeyDesignCaption(66), "00");
  EXPECT_STREQ(PadKeyDesignCaption(12), "");
}

}  // namespace
