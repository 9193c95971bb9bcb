// What the fuzz targets that open files or talk to the keyboard check of the
// records they leave.
#pragma once

#include <cstddef>

#include "FuzzChecks.h"
#include "core/Records.h"
#include "layouts/Layouts.h"

namespace zolt::fuzz {

// The records as an open file or a read from the keyboard leaves them: one of
// the eight layouts, with its tables loaded, and output ways that the windows
// know.
inline void CheckReadRecords(const Configuration& cfg, const Layouts& layouts) {
  Check(cfg.CountryIndex >= 0 && cfg.CountryIndex < kCountryCount);
  Check(layouts.LoadedCountry() == cfg.CountryIndex);
  Check(cfg.MsrConfig.OutMakeBreak <= MsrBoth);
  Check(cfg.RfidConfig.OutMakeBreak == RfidBoth || cfg.RfidConfig.OutMakeBreak == RfidMake ||
        cfg.RfidConfig.OutMakeBreak == RfidBreak);
}

// The key parameters and tones.
inline bool SameKeyParameters(const Configuration& a, const Configuration& b) {
  return a.KeyDelay == b.KeyDelay && a.CharacterDelay == b.CharacterDelay && a.RepeatEnable == b.RepeatEnable &&
         a.CountryIndex == b.CountryIndex && a.ToneFreq == b.ToneFreq && a.ToneVol == b.ToneVol &&
         a.ToneDura == b.ToneDura && a.ToneFreqReader == b.ToneFreqReader && a.ToneVolReader == b.ToneVolReader &&
         a.LayerKeyPos == b.LayerKeyPos;
}

// What a configuration file and the keyboard's image carry: the keys, the key
// lock, the readers and the key parameters. The editing buffers, the device
// image itself and the window state are not compared.
inline bool SameSettings(const Configuration& a, const Configuration& b) {
  return a.Keys == b.Keys && a.KeyLockConfig == b.KeyLockConfig && a.MsrConfig == b.MsrConfig &&
         a.RfidConfig == b.RfidConfig && SameKeyParameters(a, b);
}

// The same without the definitions of the keys and the key-lock positions
// (their bytes, texts and scan codes).
inline bool SameSettingsButDefinitions(const Configuration& a, const Configuration& b) {
  for (std::size_t k = 0; k < a.Keys.size(); ++k)
    if (a.Keys[k].KeyNo != b.Keys[k].KeyNo) return false;
  const KeyLockSettings& x = a.KeyLockConfig;
  const KeyLockSettings& y = b.KeyLockConfig;
  return x.LockControl == y.LockControl && x.Preamble == y.Preamble && x.Postamble == y.Postamble &&
         a.MsrConfig == b.MsrConfig && a.RfidConfig == b.RfidConfig && SameKeyParameters(a, b);
}

}  // namespace zolt::fuzz
