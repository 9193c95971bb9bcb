// The main window as the routines without windows see it: selecting a layout
// sets CountryIndex and loads its tables, as the layout list does.
#pragma once

#include <string>
#include <vector>

#include "core/MainView.h"
#include "core/Records.h"
#include "layouts/Layouts.h"

namespace zolt::test {

// The layout list and the status line of any view built on MainView.
template <class View>
class MainViewDouble : public View {
 public:
  MainViewDouble(Configuration& cfg, Layouts& layouts) : cfg_(cfg), layouts_(layouts) {}

  void SelectCountry(int index) override {
    if (index < 0 || index >= kCountryCount) index = CountryUS;
    selected.push_back(index);
    cfg_.CountryIndex = static_cast<std::int16_t>(index);
    layouts_.LoadCountryTables(index);
  }
  void SetStatusText(const std::string& text) override { status = text; }

  std::vector<int> selected;
  std::string status;

 private:
  Configuration& cfg_;
  Layouts& layouts_;
};

class FakeMainView : public MainViewDouble<MainView> {
 public:
  using MainViewDouble::MainViewDouble;
};

}  // namespace zolt::test
