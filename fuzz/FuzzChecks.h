// What the fuzz targets check. A failed check stops the run, so that the
// fuzzer keeps the input.
#pragma once

#include <cstdlib>

#include "core/Records.h"
#include "layouts/Layouts.h"

namespace zolt::fuzz {

inline void Check(bool condition) {
  if (!condition) std::abort();
}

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

}  // namespace zolt::fuzz
