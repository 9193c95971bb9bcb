#include "Layouts.h"

namespace zolt {

void Layouts::LoadCountryTables(int countryIndex) {
  loadedCountry_ = (countryIndex >= 0 && countryIndex < kCountryCount) ? countryIndex : CountryUS;
  keyLayout_.clear();
}

void Layouts::ShowKeyDefinition(Configuration&, int, int) {}

}  // namespace zolt
