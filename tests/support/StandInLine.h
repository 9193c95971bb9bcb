// The stand-in keyboard's PS/2 line on the test clock: the codes due are
// handed over at every moment the clock moves to, and the clock's pauses and
// event-loop spans stop at every moment a code falls due, so that the reader
// has its chance between two codes.
#pragma once

#include "FakeSystem.h"
#include "emulator/KeyboardFirmware.h"

namespace zolt::test {

inline void PaceStandInLine(ManualClock& clock, emulator::KeyboardFirmware& keyboard) {
  clock.onAdvance = [&keyboard] { keyboard.DeliverDue(); };
  clock.AddDueSource([&keyboard] { return keyboard.NextPs2Due(); });
}

}  // namespace zolt::test
