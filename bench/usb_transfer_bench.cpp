// A whole program and read-back over USB against the stand-in keyboard: 299
// write blocks and 150 read requests, each one report out and one answer in.
//
// Immediate: the keyboard answers at once and no time passes on its clock, so
// the time per report is the program's own work (plus the stand-in's, which
// makes it an upper bound).
// 1msDeadlines: every answer is handed over 1 ms after its report, to the
// microsecond of the real clock; the ratio sets the time taken against the sum
// of those delays, and own_per_reply is what is left per report: the
// program's own time (with the stand-in's).
// 1msSleeps: the same delays waited for with the system's sleep in whole
// milliseconds, as the program's own clock would; what it adds above 1.0 is
// mostly the system's oversleeping, kept beside the figure above to show it.
#include <benchmark/benchmark.h>

#include <chrono>
#include <string>

#include "DelayedAnswers.h"
#include "EventLoop.h"
#include "FakeSystem.h"
#include "core/UsbIds.h"
#include "core/platform/Clock.h"
#include "device/transfer/TransferState.h"
#include "device/transfer/TransferView.h"
#include "device/usb/UsbLink.h"
#include "emulator/Emulator.h"

namespace {

using namespace zolt;

constexpr int kReportsPerRound = 299 + 150;

// The main window with nothing to show.
class QuietView : public TransferView {
 public:
  void SelectCountry(int) override {}
  void SetStatusText(const std::string& text) override { status_ = text; }
  void SetProgressVisible(bool) override {}
  void SetProgress(int value) override { benchmark::DoNotOptimize(value); }
  void SetStatusVisible(bool) override {}
  void SetStatusFontSize(int) override {}
  void AppendStatusText(const std::string& ansi) override { status_ += ansi; }
  std::string StatusText() const override { return status_; }
  void SetElapsedText(const std::string&) override {}
  void ProcessPendingEvents() override {}

 private:
  std::string status_;
};

// One keyboard and the link to it, found as the USB option finds it.
struct UsbBench {
  explicit UsbBench(Clock& clock) : kb(emulator::MakeEmulatedKeyboard(clock, watch)) {
    kb.firmware->SetRecording(false);
    for (std::size_t i = 0; i < image.size(); ++i) image[i] = static_cast<Byte>(i * 31 + 7);
  }

  // Programs the image and reads it back; false when anything failed.
  bool Round() {
    TransferState write;
    write.ReadMode = false;
    link.TransferImageUsb(write, image, view);
    TransferState read;
    read.ReadMode = true;
    link.TransferImageUsb(read, readBack, view);
    return link.HidDeviceOpen() && readBack == image;
  }

  test::FakeDescriptorWatch watch;  // no PS/2 here
  emulator::EmulatedKeyboard kb;
  UsbLink link{*kb.hid, UsbVendorId, UsbProductId};
  QuietView view;
  DeviceImageBytes image{};
  DeviceImageBytes readBack{};
};

void PerReport(benchmark::State& state) {
  state.counters["per_report"] =
      benchmark::Counter(kReportsPerRound, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

void BM_UsbProgramAndReadBack_Immediate(benchmark::State& state) {
  test::ManualClock clock;
  UsbBench b(clock);
  if (!b.link.FindHidDevice()) {
    state.SkipWithError("stand-in keyboard not found");
    return;
  }
  for (auto _ : state) {
    if (!b.Round()) {
      state.SkipWithError("transfer failed");
      return;
    }
  }
  PerReport(state);
}
BENCHMARK(BM_UsbProgramAndReadBack_Immediate)->Unit(benchmark::kMillisecond);

// Programs and reads back with every answer 1 ms late, waited for as the
// keyboard is told; the counters set the time against the delays.
void DelayedRounds(benchmark::State& state, emulator::KeyboardFirmware::AnswerWait wait) {
  constexpr auto kDelay = std::chrono::milliseconds(1);
  SystemClock clock;
  UsbBench b(clock);
  b.kb.firmware->SetUsbAnswerDelay(kDelay);
  b.kb.firmware->SetUsbAnswerWait(wait);
  if (!b.link.FindHidDevice()) {
    state.SkipWithError("stand-in keyboard not found");
    return;
  }
  bench::TimeDelayedRounds(
      state, [&b] { return b.Round(); }, "transfer failed", kReportsPerRound, kDelay);
  PerReport(state);
}

void BM_UsbProgramAndReadBack_1msDeadlines(benchmark::State& state) {
  DelayedRounds(state, emulator::KeyboardFirmware::AnswerWait::Deadline);
}
BENCHMARK(BM_UsbProgramAndReadBack_1msDeadlines)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(5);

void BM_UsbProgramAndReadBack_1msSleeps(benchmark::State& state) {
  DelayedRounds(state, emulator::KeyboardFirmware::AnswerWait::Sleep);
}
BENCHMARK(BM_UsbProgramAndReadBack_1msSleeps)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(5);

}  // namespace
