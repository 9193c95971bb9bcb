// Whole readings of the usage counters against the stand-in keyboard: seven
// page requests, each followed by its awaited reply, then the counters shown
// and the mode report "1" (15 page-timer ticks, called back to back).
//
// Immediate: the keyboard answers at once and no time passes on its clock, so
// the time per reading is the program's own work (plus the stand-in's).
// Delayed: every reply comes 1 ms after its request, on the real clock; the
// ratio sets the time taken against the sum of those delays (7 ms a reading),
// so that everything above 1.0 is our own overhead (and the system's sleep
// overshoot).
#include <benchmark/benchmark.h>

#include <array>
#include <chrono>
#include <optional>
#include <string>

#include "DelayedAnswers.h"
#include "EventLoop.h"
#include "FakeKbtcoView.h"
#include "FakePrompt.h"
#include "FakeSystem.h"
#include "core/Records.h"
#include "core/UsbIds.h"
#include "core/platform/Clock.h"
#include "device/usb/UsbLink.h"
#include "emulator/Emulator.h"
#include "settings/logic/KbtcoLogic.h"

namespace {

using namespace zolt;

constexpr int kTicksPerReading = 2 * kTcoPageCount + 1;

class QuietEvents : public EventPump {
 public:
  void ProcessPendingEvents() override {}
};

// One keyboard, the link to it found as the USB option finds it, and the
// window's logic on that link.
struct TcoBench {
  explicit TcoBench(Clock& clock) : clock_(clock), kb(emulator::MakeEmulatedKeyboard(clock, watch)) {
    kb.firmware->SetRecording(false);
  }

  // One whole reading; false when it did not end with every box shown.
  bool Reading() {
    logic.Form_Load();
    int ticks = 0;
    while (window.timer && ticks <= kTicksPerReading) {
      logic.TimerPage_Timer();
      ++ticks;
    }
    return ticks == kTicksPerReading && prompt.messages.empty() && link.HidDeviceOpen() &&
           window.boxes[kTcoBoxCount - 1] == "4";
  }

  Clock& clock_;
  test::FakeDescriptorWatch watch;  // no PS/2 here
  emulator::EmulatedKeyboard kb;
  UsbLink link{*kb.hid, UsbVendorId, UsbProductId};
  Configuration cfg;
  test::FakePrompt prompt;  // a message fails the reading
  QuietEvents events;
  test::FakeKbtcoView window;
  KbtcoLogic logic{{cfg, prompt, clock_, link, events}, window};
};

void PerReading(benchmark::State& state) {
  state.counters["per_reply"] =
      benchmark::Counter(kTcoPageCount, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

void BM_TcoReading_Immediate(benchmark::State& state) {
  test::ManualClock clock;
  TcoBench b(clock);
  if (!b.link.FindHidDevice()) {
    state.SkipWithError("stand-in keyboard not found");
    return;
  }
  for (auto _ : state) {
    if (!b.Reading()) {
      state.SkipWithError("reading failed");
      return;
    }
  }
  PerReading(state);
}
BENCHMARK(BM_TcoReading_Immediate)->Unit(benchmark::kMicrosecond);

void BM_TcoReading_1msAnswers(benchmark::State& state) {
  constexpr auto kDelay = std::chrono::milliseconds(1);
  SystemClock clock;
  TcoBench b(clock);
  b.kb.firmware->SetUsbAnswerDelay(kDelay);
  // Each answer comes at its deadline, so what is over the delays is the
  // program's.
  b.kb.firmware->SetUsbAnswerWait(emulator::KeyboardFirmware::AnswerWait::Deadline);
  if (!b.link.FindHidDevice()) {
    state.SkipWithError("stand-in keyboard not found");
    return;
  }
  bench::TimeDelayedRounds(
      state, [&b] { return b.Reading(); }, "reading failed", kTcoPageCount, kDelay);
  PerReading(state);
}
BENCHMARK(BM_TcoReading_1msAnswers)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(200);

}  // namespace
