// What the routines without windows need of the main window.
#pragma once

#include <string>

namespace zolt {

class MainView {
 public:
  virtual ~MainView() = default;
  // Selects the entry of the layout list, as the operator would: CountryIndex
  // and the layout tables follow it.
  virtual void SelectCountry(int index) = 0;
  // The status line (TxtMessage).
  virtual void SetStatusText(const std::string& text) = 0;
};

}  // namespace zolt
