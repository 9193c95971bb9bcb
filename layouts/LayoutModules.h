// One module per national layout: each fills the on-screen key table and the
// key name table of its layout from constants. Only Layouts::LoadCountryTables
// calls them, LoadKeyLayout first.
#pragma once

#include <vector>

#include "layouts/Layouts.h"

namespace zolt {

#define ZOLT_LAYOUT_MODULE(Module, rows)                 \
  namespace Module {                                     \
  constexpr int kRows = rows; /* rows of KeyLayout */    \
  void LoadKeyLayout(std::vector<LayoutKey>& keyLayout); \
  void LoadScanNames(ScanNameTable& scanNames);          \
  }

ZOLT_LAYOUT_MODULE(ENKB, 100)  // US
ZOLT_LAYOUT_MODULE(UKKB, 101)  // UK
ZOLT_LAYOUT_MODULE(FRKB, 101)  // France
ZOLT_LAYOUT_MODULE(GMKB, 101)  // Germany
ZOLT_LAYOUT_MODULE(SPKB, 101)  // Spain
ZOLT_LAYOUT_MODULE(ITKB, 101)  // Italy
ZOLT_LAYOUT_MODULE(SWKB, 101)  // Sweden
ZOLT_LAYOUT_MODULE(JPKB, 104)  // Japan

#undef ZOLT_LAYOUT_MODULE

}  // namespace zolt
