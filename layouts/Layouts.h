// The keyboard layouts: the on-screen key table and the key name table of the
// chosen layout, the switch between layouts and the key-definition text
// renderer.
#pragma once

#include <string>
#include <vector>

#include "core/Records.h"

namespace zolt {

// One on-screen key of the chosen layout.
struct LayoutKey {
  std::string UpperCaption;
  std::string LowerCaption;
  std::string PrefixHex;
  std::string ScanHex;
  bool SingleCaption = false;
};

class Layouts {
 public:
  // Rebuilds the tables for the layout; any value outside 0 to 7 loads US.
  void LoadCountryTables(int countryIndex);
  int LoadedCountry() const { return loadedCountry_; }

  const std::vector<LayoutKey>& KeyLayout() const { return keyLayout_; }

  // Rebuilds the text of a stored definition (kinds 1 to 7).
  void ShowKeyDefinition(Configuration& cfg, int index, int kind);

 private:
  int loadedCountry_ = -1;
  std::vector<LayoutKey> keyLayout_;
};

}  // namespace zolt
