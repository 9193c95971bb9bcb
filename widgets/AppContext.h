// The objects the windows share for the whole run. main creates them once;
// each test makes its own.
#pragma once

#include <functional>

#include "core/Records.h"
#include "core/UsbIds.h"
#include "core/platform/Clock.h"
#include "core/platform/Prompt.h"
#include "core/platform/Razav.h"
#include "core/platform/SystemFacts.h"
#include "layouts/Layouts.h"

namespace zolt {

struct AppContext {
  Configuration& cfg;
  WindowState& ws;
  Layouts& layouts;
  Prompt& prompt;
  const SystemFacts& system;
  Clock& clock;
  Razav& razav;
  // Looks for the keyboard on USB and opens it; false when it is not there.
  std::function<bool()> FindHidDevice = [] { return false; };
  // Ends the program.
  std::function<void()> Quit;
};

}  // namespace zolt
