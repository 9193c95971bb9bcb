/*
 * Checks the tone window's boxes. ToneTextPasses accepts only plain decimal digits whose value is
 * within the box's range, and an empty box. ToneLoadText shows each stored global as signed
 * decimal. StoreTones writes five texts to the globals in kToneBoxes order, storing 0 for any text
 * that is empty or fails the check. Each kToneBoxes entry holds the box's range and a pointer to
 * its Configuration member.
 */
#include <gtest/gtest.h>

#include "core/Records.h"
#include "settings/logic/ToneSettings.h"

namespace zolt {
namespace {

TEST(ToneSettings, RangeCheckOfEachBox) {
  // Forty digits exceed any integer width, so the check has to reject them instead of overflowing
  // into a value that passes.
  const std::string forty(40, '9');
  // clang-format off
  struct Case {
    std::string text;
    ParamRange range;
    bool passes;
  } cases[] = {
      {"", ToneFreqRange, true},          {"0", ToneFreqRange, true},
      {"300", ToneFreqRange, true},       {"2899", ToneFreqRange, true},
      {"2900", ToneFreqRange, false},     {"3000", ToneFreqRange, false},
      {"99999", ToneFreqRange, false},    {forty, ToneFreqRange, false},
      {"0000000000002899", ToneFreqRange, true},
      {"0000000000", ToneFreqRange, true},
      {"4294967296", ToneFreqRange, false},  // wraps to 0 in 32 bits
      {"15", ToneVolRange, true},         {"16", ToneVolRange, false},
      {"223", ToneDuraRange, true},       {"999", ToneDuraRange, false},
      {"-5", ToneFreqRange, false},       {"-0", ToneFreqRange, false},
      {"12a", ToneFreqRange, false},      {" 5", ToneFreqRange, false},
      {"+5", ToneFreqRange, false},       {"1.5", ToneFreqRange, false},
  };
  // clang-format on
  for (const auto& c : cases) EXPECT_EQ(ToneTextPasses(c.text, c.range), c.passes) << c.text << " max " << c.range.Max;
}

TEST(ToneSettings, LoadShowsEveryGlobalInItsBox) {
  Configuration cfg;
  cfg.ToneFreq = 2899;
  cfg.ToneVol = 15;
  cfg.ToneDura = 223;
  cfg.ToneFreqReader = 0;
  cfg.ToneVolReader = -3;
  std::vector<std::string> shown;
  // The texts come out in kToneBoxes order: frequency, volume, duration, reader frequency, reader
  // volume.
  for (const auto& box : kToneBoxes) shown.push_back(ToneLoadText(cfg, box));
  EXPECT_EQ(shown, (std::vector<std::string>{"2899", "15", "223", "0", "-3"}));
  // A negative global is over the limit like a too large one.
  EXPECT_FALSE(ToneTextPasses(shown[4], kToneBoxes[4].range));
}

TEST(ToneSettings, StoreTakesEveryBoxEmptyAsZero) {
  Configuration cfg;
  StoreTones(cfg, {"2899", "15", "223", "1230", "7"});
  EXPECT_EQ(cfg.ToneFreq, 2899);
  EXPECT_EQ(cfg.ToneVol, 15);
  EXPECT_EQ(cfg.ToneDura, 223);
  EXPECT_EQ(cfg.ToneFreqReader, 1230);
  EXPECT_EQ(cfg.ToneVolReader, 7);

  StoreTones(cfg, {"", "", "", "", ""});
  // box.value is a pointer to a member, so cfg.*box.value reads that box's global.
  for (const auto& box : kToneBoxes) EXPECT_EQ(cfg.*box.value, 0) << box.name;

  // A text the window would have emptied is stored as the empty box.
  StoreTones(cfg, {"3000", "-1", "70000", "12a", "16"});
  // Each text fails its box's check: 3000 is over the frequency maximum, -1 is signed, 70000 is
  // too long a duration, 12a has a letter, and 16 is over the reader volume's maximum of 15.
  for (const auto& box : kToneBoxes) EXPECT_EQ(cfg.*box.value, 0) << box.name;
}

}  // namespace
}  // namespace zolt
