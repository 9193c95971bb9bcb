/*
 * Copies the reader's code affixes between RfidConfig's counterpart MsrConfig and the working copy
 * MsrEdit. Loading fills MsrEdit; saving writes MsrEdit back with OutScan and the scan affixes.
 */
#include "MsrLogic.h"
#include "core/Records.h"

namespace zolt {

void LoadMsrEdit(Configuration& c) {
  // MsrEdit is cleared before the code affixes are copied in.
  ClearMsrEdit(c);
  for (int k = 0; k < kMsrAffixCount; ++k) MsrCodeAffix(c.MsrEdit, k) = MsrCodeAffix(c.MsrConfig, k);
}

void SaveMsrAffixes(Configuration& c, bool outScan, const MsrScanAffixes& scan) {
  c.MsrConfig.OutScan = outScan;
  for (int k = 0; k < kMsrAffixCount; ++k) {
    MsrCodeAffix(c.MsrConfig, k) = MsrCodeAffix(c.MsrEdit, k);
    MsrScanAffix(c.MsrConfig, k) = scan[static_cast<std::size_t>(k)];
  }
}

}  // namespace zolt
