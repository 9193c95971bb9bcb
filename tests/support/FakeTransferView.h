// The main window as a device operation sees it, for tests: it keeps what the
// operator would see, and its wait window is a seam: shown, it drives the
// transfer timer's ticks (100 ms of the test clock each, the event loop
// running between them) until the engine closes it, as the modal window's
// event loop would.
#pragma once

#include <chrono>
#include <functional>
#include <string>
#include <vector>

#include "EventLoop.h"
#include "FakeMainView.h"
#include "FakeSystem.h"
#include "core/Records.h"
#include "device/transfer/TransferView.h"
#include "layouts/Layouts.h"

namespace zolt::test {

class FakeTransferView : public MainViewDouble<TransferView> {
 public:
  FakeTransferView(Configuration& cfg, Layouts& layouts, ManualClock& clock)
      : MainViewDouble(cfg, layouts), clock_(clock) {}

  // TransferView
  void SetProgressVisible(bool visible) override { progressVisible = visible; }
  void SetProgress(int value) override {
    progress = value;
    ++progressUpdates;
  }
  void SetStatusVisible(bool visible) override { statusVisible = visible; }
  void SetStatusFontSize(int points) override { fontSize = points; }
  void AppendStatusText(const std::string& ansi) override {
    for (char c : ansi)
      if (c != '\0') status.push_back(c);
  }
  std::string StatusText() const override { return status; }
  void SetElapsedText(const std::string& text) override {
    elapsed = text;
    hookShown = false;
  }
  // Kept as numbers: the text is made only when a test reads it.
  void SetHookProgress(const HookProgress& progress) override {
    hookProgress = progress;
    hookShown = true;
    if (onHookProgress) onHookProgress();
  }
  // MainMenu.Label1 as the operator sees it.
  std::string Label1() const { return hookShown ? hookProgress.Text() : elapsed; }
  void ProcessPendingEvents() override {
    ++eventRounds;
    if (onEvents) onEvents();
  }
  void SetTransferTimerEnabled(bool enabled) override { transferTimer = enabled; }
  void SetWaitTimerEnabled(bool enabled) override { waitTimer = enabled; }
  void ShowWaitWindow() override {
    ++waitShown;
    waitOpen = true;
    waitTimer = true;
    if (!driveTicks || !tick) return;
    // The modal loop: ticks of the transfer timer until the window is closed.
    while (waitOpen && transferTimer && ticks < tickLimit) {
      RunEventLoop(clock_, 100, [this] {
        if (eventRound) eventRound();
      });
      ++ticks;
      tick();
    }
  }
  void CloseWaitWindow() override {
    waitOpen = false;
    ++waitClosed;
  }

  // The transfer timer's handler; ShowWaitWindow calls it while it drives.
  std::function<void()> tick;
  bool driveTicks = true;
  int tickLimit = 100000;
  // Called whenever pending events are processed.
  std::function<void()> onEvents;
  // Called whenever the hook shows its progress, at every answer code.
  std::function<void()> onHookProgress;
  // A round of the wait window's event loop between two ticks.
  std::function<void()> eventRound;

  bool progressVisible = false;
  int progress = 0;
  int progressUpdates = 0;
  bool statusVisible = true;
  int fontSize = 13;
  std::string elapsed;
  HookProgress hookProgress;
  bool hookShown = false;
  int eventRounds = 0;
  bool transferTimer = false;
  bool waitTimer = false;
  bool waitOpen = false;
  int waitShown = 0;
  int waitClosed = 0;
  int ticks = 0;

 private:
  ManualClock& clock_;
};

}  // namespace zolt::test
