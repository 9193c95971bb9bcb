/*
 * Checks the mapping from affix numbers to the preamble and postamble fields of the five MSR
 * groups. It also checks how loading and saving move affixes between MsrConfig and the MsrEdit
 * working copy. Loading copies the character affixes and zeroes the working copy's scan parts.
 * Saving stores the edited characters, the scan codes passed in and the output-type flag, and the
 * dumps show nothing else changes.
 */
#include <gtest/gtest.h>

#include "ConfigFixtures.h"
#include "settings/logic/MsrLogic.h"

namespace zolt {
namespace {

TEST(MsrAffix, TenAffixesArePreambleAndPostambleOfTheFiveGroups) {
  MsrSettings m;
  MsrAffixes* groups[] = {&m.MsrData, &m.Track1, &m.Track2, &m.Track3, &m.JisII};
  for (int k = 0; k < kMsrAffixCount; ++k) {
    MsrAffixes& g = *groups[k / 2];
    // Affix k lies in group k / 2, with even k the preamble and odd k the postamble. For example,
    // k = 7 falls in group 3, Track3, as its postamble.
    EXPECT_EQ(&MsrCodeAffix(m, k), k % 2 == 0 ? &g.CodePreamble : &g.CodePostamble) << k;
    EXPECT_EQ(&MsrScanAffix(m, k), k % 2 == 0 ? &g.ScanPreamble : &g.ScanPostamble) << k;
  }
  // The same lookup also works on an MsrWorkCopy.
  MsrWorkCopy w;
  EXPECT_EQ(&MsrCodeAffix(w, 7), &w.Track3.CodePostamble);
}

TEST(MsrAffix, LoadTakesTheCharactersAndClearsTheRestOfTheWorkingCopy) {
  Configuration c;
  Layouts layouts;
  test::FullConfiguration(c, layouts);
  const std::string before = test::Dump(c);
  for (int k = 0; k < kMsrAffixCount; ++k) {
    // Marker bytes are written first so the load must overwrite both parts; leftover bytes would
    // show up as failures.
    MsrScanAffix(c.MsrEdit, k).fill(0x77);
    MsrCodeAffix(c.MsrEdit, k).fill(0x66);
  }
  LoadMsrEdit(c);
  for (int k = 0; k < kMsrAffixCount; ++k) {
    EXPECT_EQ(MsrCodeAffix(c.MsrEdit, k), MsrCodeAffix(c.MsrConfig, k)) << k;
    EXPECT_EQ(MsrScanAffix(c.MsrEdit, k), MsrScanBytes{}) << k;
  }
  // Dump leaves out the working copy, so an unchanged dump proves the load altered nothing but
  // MsrEdit.
  EXPECT_EQ(test::Dump(c), before);
}

TEST(MsrAffix, SaveStoresOutputTypeCharactersAndScanCodesOnly) {
  Configuration c;
  Layouts layouts;
  test::FullConfiguration(c, layouts);
  Configuration expected = c;
  MsrScanAffixes scan{};
  for (int k = 0; k < kMsrAffixCount; ++k) {
    MsrCodeAffix(c.MsrEdit, k) = {Byte(0x41 + k), 0, Byte(0x42 + k)};
    MsrScanAffix(c.MsrEdit, k).fill(0x99);  // the working copy's scan parts are never stored
    scan[static_cast<std::size_t>(k)] = {Byte(k), 0x1C, 0, 0xF0};
    MsrCodeAffix(expected.MsrConfig, k) = MsrCodeAffix(c.MsrEdit, k);
    MsrScanAffix(expected.MsrConfig, k) = scan[static_cast<std::size_t>(k)];
  }
  // FullConfiguration set OutScan to true, so saving with false must clear it. The second call
  // shows the flag follows the argument.
  expected.MsrConfig.OutScan = false;
  SaveMsrAffixes(c, false, scan);
  EXPECT_EQ(test::Dump(c), test::Dump(expected));
  SaveMsrAffixes(c, true, scan);
  EXPECT_TRUE(c.MsrConfig.OutScan);
}

}  // namespace
}  // namespace zolt
