// The counter window's page timer worked by hand in tests.
#pragma once

#include <QTimer>

#include "settings/KBTCO.h"

namespace zolt::test {

// Runs the page timer's ticks by hand for as long as it is on.
inline void RunTicks(KBTCO& w) {
  for (int i = 0; w.TimerPage().isActive() && i < 1000; ++i) w.logic().TimerPage_Timer();
}

}  // namespace zolt::test
