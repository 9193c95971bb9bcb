// The eight layouts as test parameters, named for the test output.
#pragma once

#include <array>
#include <string>

#include <gtest/gtest.h>

#include "core/Codes.h"

namespace zolt::test {

inline constexpr std::array<int, kCountryCount> kAllLayouts = {
    CountryUS, CountryUK, CountryFrance, CountryGermany, CountrySpain, CountryItaly, CountrySweden, CountryJapan};

inline std::string LayoutName(const ::testing::TestParamInfo<int>& info) {
  static const char* const kNames[] = {"US", "UK", "France", "Germany", "Spain", "Italy", "Sweden", "Japan"};
  return kNames[info.param];
}

inline bool IsIsoLayout(int country) { return country >= CountryUK && country <= CountrySweden; }

}  // namespace zolt::test
