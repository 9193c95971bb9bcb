#include "emulator/EmulatedLinks.h"

#include <cerrno>
#include <chrono>
#include <thread>

#include "core/UsbIds.h"

namespace zolt::emulator {

namespace {

// Waits for an answer that does not come: the whole time-out passes. A
// negative time-out (no limit) returns at once rather than block for ever.
HidReadResult NoAnswer(Clock& clock, int timeoutMs) {
  if (timeoutMs > 0) clock.Sleep(timeoutMs);
  return HidReadResult::TimedOut;
}

// Waits this long on the steady clock, to the microsecond: sleeps until a
// millisecond before the end (a sleep on a busy machine may end that late)
// and spins the rest.
void WaitPrecisely(std::chrono::steady_clock::duration wait) {
  constexpr auto kSpin = std::chrono::microseconds(1000);
  const auto deadline = std::chrono::steady_clock::now() + wait;
  if (wait > kSpin) std::this_thread::sleep_until(deadline - kSpin);
  while (std::chrono::steady_clock::now() < deadline) {}
}

// The keyboard's interface: every report goes to the firmware, every answer
// comes back through this connection's own queue.
class KeyboardConnection : public HidConnection {
 public:
  KeyboardConnection(std::shared_ptr<KeyboardFirmware> firmware, std::shared_ptr<int> live)
      : firmware_(std::move(firmware)), generation_(firmware_->Generation()), live_(std::move(live)) {
    firmware_->Attach(&queue_);
    ++*live_;
  }
  ~KeyboardConnection() override {
    firmware_->Detach(&queue_);
    --*live_;
  }

  bool Write(const HidReport& report) override { return Alive() && firmware_->UsbWrite(report); }

  HidReadResult Read(HidReport& report, int timeoutMs) override {
    if (!Alive()) return HidReadResult::Failed;
    Clock& clock = firmware_->GetClock();
    if (queue_.Empty()) return NoAnswer(clock, timeoutMs);
    // The answer is taken out before any wait: a test clock's pause runs the
    // event loop, where the keyboard may answer again and reuse its place.
    const KeyboardFirmware::PendingAnswer next = queue_.Front();
    const Clock::TimePoint now = clock.Now();
    // An answer ready at once is ready from the clock's first moment on.
    const bool waits = next.readyAt > now;
    const auto wait =
        waits ? std::chrono::ceil<std::chrono::milliseconds>(next.readyAt - now) : std::chrono::milliseconds(0);
    if (timeoutMs >= 0 && wait.count() > timeoutMs) return NoAnswer(clock, timeoutMs);
    queue_.Pop();
    if (waits) {
      if (firmware_->UsbAnswerWait() == KeyboardFirmware::AnswerWait::Deadline)
        WaitPrecisely(next.readyAt - now);
      else
        clock.Sleep(static_cast<int>(wait.count()));
    }
    report = next.report;
    return HidReadResult::Ok;
  }

 private:
  bool Alive() const { return firmware_->Connected() && firmware_->Generation() == generation_; }

  std::shared_ptr<KeyboardFirmware> firmware_;
  int generation_;
  std::shared_ptr<int> live_;
  KeyboardFirmware::AnswerQueue queue_;
};

// Another device's interface: takes reports and never answers.
class SilentConnection : public HidConnection {
 public:
  SilentConnection(Clock& clock, std::shared_ptr<int> live) : clock_(clock), live_(std::move(live)) { ++*live_; }
  ~SilentConnection() override { --*live_; }
  bool Write(const HidReport&) override { return true; }
  HidReadResult Read(HidReport&, int timeoutMs) override { return NoAnswer(clock_, timeoutMs); }

 private:
  Clock& clock_;
  std::shared_ptr<int> live_;
};

bool Matches(const HidInterfaceInfo& i, std::uint16_t vendorId, std::uint16_t productId) {
  return (vendorId == 0 || i.vendorId == vendorId) && (productId == 0 || i.productId == productId);
}

}  // namespace

EmulatedHidPlatform::EmulatedHidPlatform(std::shared_ptr<KeyboardFirmware> firmware) : firmware_(std::move(firmware)) {}

void EmulatedHidPlatform::AddInterface(const HidInterfaceInfo& info, int openError, bool beforeKeyboard) {
  extras_.push_back({info, openError, beforeKeyboard});
}

std::vector<HidInterfaceInfo> EmulatedHidPlatform::Enumerate(std::uint16_t vendorId, std::uint16_t productId) {
  std::vector<HidInterfaceInfo> found;
  for (const auto& e : extras_)
    if (e.before && Matches(e.info, vendorId, productId)) found.push_back(e.info);
  const HidInterfaceInfo keyboard{kKeyboardPath, UsbVendorId, UsbProductId, kKeyboardInputReportLength};
  if (firmware_->Connected() && Matches(keyboard, vendorId, productId)) found.push_back(keyboard);
  for (const auto& e : extras_)
    if (!e.before && Matches(e.info, vendorId, productId)) found.push_back(e.info);
  return found;
}

std::unique_ptr<HidConnection> EmulatedHidPlatform::Open(const std::string& path, int& error) {
  error = 0;
  if (path == kKeyboardPath && firmware_->Connected()) return std::make_unique<KeyboardConnection>(firmware_, live_);
  for (const auto& e : extras_)
    if (e.info.path == path) {
      error = e.openError;
      if (error != 0) return nullptr;
      return std::make_unique<SilentConnection>(firmware_->GetClock(), live_);
    }
  error = ENOENT;
  return nullptr;
}

EmulatedPortIo::EmulatedPortIo(std::shared_ptr<KeyboardFirmware> firmware) : firmware_(std::move(firmware)) {}

bool EmulatedPortIo::Open(std::string& error) {
  if (!refusal_.empty()) {
    error = refusal_;
    return false;
  }
  open_ = true;
  return true;
}

void EmulatedPortIo::Close() { open_ = false; }

void EmulatedPortIo::Write(std::uint16_t port, std::uint8_t value) { firmware_->PortWrite(port, value, open_); }

}  // namespace zolt::emulator
