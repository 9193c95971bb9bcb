// The reader's ten preambles and postambles, as the advanced reader window
// edits them: affix k (0 to 9) is the preamble (even k) or the postamble
// (odd k) of MsrData, Track1, Track2, Track3 and JisII.
#pragma once

#include <array>
#include <cassert>

#include "core/Codes.h"

namespace zolt {

struct Configuration;

constexpr int kMsrAffixCount = 10;
using MsrCodeBytes = std::array<Byte, 8>;
using MsrScanBytes = std::array<Byte, 10>;
using MsrScanAffixes = std::array<MsrScanBytes, kMsrAffixCount>;

// The group of affix k, in MsrConfig or in MsrEdit.
template <class Groups>
auto& MsrAffixGroup(Groups& m, int k) {
  assert(k >= 0 && k < kMsrAffixCount);
  switch (k / 2) {
    case 0: return m.MsrData;
    case 1: return m.Track1;
    case 2: return m.Track2;
    case 3: return m.Track3;
    default: return m.JisII;
  }
}

// The character bytes of affix k.
template <class Groups>
auto& MsrCodeAffix(Groups& m, int k) {
  auto& g = MsrAffixGroup(m, k);
  return k % 2 == 0 ? g.CodePreamble : g.CodePostamble;
}

// The scan-code bytes of affix k.
template <class Groups>
auto& MsrScanAffix(Groups& m, int k) {
  auto& g = MsrAffixGroup(m, k);
  return k % 2 == 0 ? g.ScanPreamble : g.ScanPostamble;
}

// Opening the advanced window: the working copy is zeroed, then its character
// bytes are taken from MsrConfig (its scan parts stay zero).
void LoadMsrEdit(Configuration& c);

// "Save Settings": the output type, the character bytes of the working copy
// and the scan codes of the boxes, both sides whatever the output type.
void SaveMsrAffixes(Configuration& c, bool outScan, const MsrScanAffixes& scan);

}  // namespace zolt
