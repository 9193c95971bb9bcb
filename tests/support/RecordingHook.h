// The keyboard hook a device operation uses, passed through: while recording,
// it notes every keystroke the operation's handler is given and the clock's
// time then.
#pragma once

#include <string>
#include <vector>

#include "core/platform/Clock.h"
#include "device/ps2/Ps2Platform.h"

namespace zolt::test {

struct SeenKeystroke {
  Clock::TimePoint at;
  std::uint8_t scan = 0;
  bool released = false;
  bool dropped = false;
  bool operator==(const SeenKeystroke&) const = default;
};

class RecordingHook : public KeyboardHook {
 public:
  RecordingHook(KeyboardHook& hook, const Clock& clock) : hook_(hook), clock_(clock) {}

  // The handler stays here: what the hook holds is small enough to be copied
  // at every keystroke without allocating.
  bool Install(Handler handler, const std::function<void()>& pendingEvents, std::string& error) override {
    handler_ = std::move(handler);
    return hook_.Install(
        [this](const HookEvent& e) {
          if (recording) seen.push_back({clock_.Now(), e.scan, e.released, e.dropped});
          // The operation's handler stays here until the next Install, which
          // no handler makes: it is called in place.
          if (handler_) handler_(e);
        },
        pendingEvents, error);
  }
  void Uninstall() override { hook_.Uninstall(); }
  bool Installed() const override { return hook_.Installed(); }
  void Collect() override { hook_.Collect(); }
  void Pump() override { hook_.Pump(); }
  void Pause(int milliseconds) override { hook_.Pause(milliseconds); }

  bool recording = false;
  std::vector<SeenKeystroke> seen;

 private:
  KeyboardHook& hook_;
  const Clock& clock_;
  Handler handler_;
};

}  // namespace zolt::test
