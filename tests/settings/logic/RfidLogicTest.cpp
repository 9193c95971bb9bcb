/*
 * Checks moving RFID settings between RfidConfig and the RfidEdit working copy, and the mapping
 * from the stored output-way byte to a radio option. Loading copies the code affixes, OutScan and
 * OutMakeBreak unchanged. Saving writes the working copy back together with scan codes the caller
 * supplies. Dump leaves out the working copy, so comparing dumps shows that only RfidConfig was
 * written.
 */
#include <gtest/gtest.h>

#include "ConfigFixtures.h"
#include "settings/logic/RfidLogic.h"

namespace zolt {
namespace {

// Gives each test its own fully set configuration and layouts.
struct Full {
  Full() { test::FullConfiguration(c, layouts); }
  Configuration c;
  Layouts layouts;
};

TEST(RfidLogic, LoadClearsTheWorkingCopyAndTakesEveryFieldOfTheSettings) {
  Full f;
  // The load copies the value 7 as it is, even though no option stands for it.
  f.c.RfidConfig.OutMakeBreak = 7;  // a value no option stands for is held too
  const std::string before = test::Dump(f.c);
  f.c.RfidEdit.CodePreamble.fill(0x55);
  f.c.RfidEdit.CodePostamble.fill(0x66);
  f.c.RfidEdit.OutScan = false;
  LoadRfidEdit(f.c);
  EXPECT_EQ(f.c.RfidEdit.CodePreamble, f.c.RfidConfig.CodePreamble);
  EXPECT_EQ(f.c.RfidEdit.CodePostamble, f.c.RfidConfig.CodePostamble);
  EXPECT_TRUE(f.c.RfidEdit.OutScan);
  EXPECT_EQ(f.c.RfidEdit.OutMakeBreak, 7);
  EXPECT_EQ(test::Dump(f.c), before);

  // After a clear, the load yields zeroed affixes, OutScan false and OutMakeBreak RfidBoth.
  ClearRfid(f.c);
  LoadRfidEdit(f.c);
  EXPECT_EQ(f.c.RfidEdit.CodePreamble, (std::array<Byte, 16>{}));
  EXPECT_FALSE(f.c.RfidEdit.OutScan);
  EXPECT_EQ(f.c.RfidEdit.OutMakeBreak, RfidBoth);
}

// RFID's own numbering, not the reader's 0 make, 1 break, 2 both.
TEST(RfidLogic, EachOutputWayHasItsOptionAndOtherValuesNone) {
  // Only 0, 2 and 4 have an option; the other tested values, odd ones and those above 4, give
  // None.
  const std::pair<int, RfidWayOption> cases[] = {
      {0, RfidWayOption::Both}, {2, RfidWayOption::Make}, {4, RfidWayOption::Break},  {1, RfidWayOption::None},
      {3, RfidWayOption::None}, {6, RfidWayOption::None}, {255, RfidWayOption::None},
  };
  for (const auto& [value, option] : cases) EXPECT_EQ(RfidWayOptionFor(static_cast<Byte>(value)), option) << value;
}

TEST(RfidLogic, SaveStoresTheWorkingCopyAndTheScanCodesOnly) {
  Full f;
  Configuration expected = f.c;
  f.c.RfidEdit.CodePreamble = {0x41, 0x42, 0x0D};
  f.c.RfidEdit.CodePostamble = {0x1B};
  f.c.RfidEdit.OutScan = false;
  f.c.RfidEdit.OutMakeBreak = RfidMake;
  const RfidScanBytes pre{0x12, 0x05};
  RfidScanBytes post{};
  // Setting the last index proves that all 16 scan bytes are stored, not only the first ones.
  post[15] = 0xF0;
  auto& e = expected.RfidConfig;
  e.CodePreamble = f.c.RfidEdit.CodePreamble;
  e.CodePostamble = f.c.RfidEdit.CodePostamble;
  e.OutScan = false;
  e.OutMakeBreak = RfidMake;
  e.ScanPreamble = pre;
  e.ScanPostamble = post;
  // The scan codes are taken from the arguments, not from the working copy.
  SaveRfidSettings(f.c, pre, post);
  EXPECT_EQ(test::Dump(f.c), test::Dump(expected));
}

}  // namespace
}  // namespace zolt
