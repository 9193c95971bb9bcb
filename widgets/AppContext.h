// The objects the windows share for the whole run. main creates them once;
// each test makes its own.
#pragma once

#include <functional>

#include "core/UsbSearch.h"

namespace zolt {

// Only references are held: a window that uses one includes its header.
struct Configuration;
struct WindowState;
class Layouts;
class Prompt;
class SystemFacts;
class Clock;
class Razav;

struct AppContext {
  Configuration& cfg;
  WindowState& ws;
  Layouts& layouts;
  Prompt& prompt;
  const SystemFacts& system;
  Clock& clock;
  Razav& razav;
  // Looks for the keyboard on USB and opens it.
  std::function<UsbSearchResult()> FindHidDevice = [] { return UsbSearchResult{}; };
  // Ends the program.
  std::function<void()> Quit;
};

}  // namespace zolt
