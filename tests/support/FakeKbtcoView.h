// The usage-counter window as its logic sees it: what it was told to show.
#pragma once

#include <array>
#include <cstddef>
#include <string>

#include "settings/logic/KbtcoLogic.h"

namespace zolt::test {

class FakeKbtcoView : public KbtcoView {
 public:
  void SetRepeatOption(bool yes) override { repeatYes = yes; }
  bool RepeatOptionYes() const override { return repeatYes; }
  void SetPageTimer(bool on) override { timer = on; }
  void ShowCounterText(int box, const std::string& text) override { boxes.at(static_cast<std::size_t>(box)) = text; }
  void Unload() override { ++unloads; }

  bool repeatYes = false;
  bool timer = false;
  std::array<std::string, kTcoBoxCount> boxes{};
  int unloads = 0;
};

}  // namespace zolt::test
