// One run of the program for window tests: its records and window state, the
// platform doubles, and the context the windows are made with. No keyboard is
// found on USB unless the test sets app.FindHidDevice.
#pragma once

#include "FakePrompt.h"
#include "FakeSystem.h"
#include "core/Records.h"
#include "core/WindowState.h"
#include "core/platform/Razav.h"
#include "layouts/Layouts.h"
#include "widgets/AppContext.h"

namespace zolt::test {

struct ProgramRig {
  Configuration cfg;
  WindowState ws;
  Layouts layouts;
  FakePrompt prompt;
  FakeSystemFacts system;  // English (United States)
  ManualClock clock;
  HostRazav razav;
  AppContext app{cfg, ws, layouts, prompt, system, clock, razav, {}, {}};
};

}  // namespace zolt::test
