// A stand-in keyboard on a manual clock, with helpers that speak to it as the
// program does.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "EventLoop.h"
#include "FakeSystem.h"
#include "StandInLine.h"
#include "core/UsbIds.h"
#include "device/DeviceCommands.h"
#include "device/transfer/PortWriter.h"
#include "emulator/Emulator.h"

namespace zolt::emulator::test {

constexpr int kWaitMs = 6000;

class EmulatorFixture : public ::testing::Test {
 protected:
  EmulatorFixture() { zolt::test::PaceStandInLine(clock, fw); }

  zolt::test::ManualClock clock;
  zolt::test::FakeDescriptorWatch watch;
  EmulatedKeyboard kb = MakeEmulatedKeyboard(clock, watch);
  KeyboardFirmware& fw = *kb.firmware;

  // ---- USB.
  std::unique_ptr<HidConnection> OpenKeyboard() {
    const auto found = kb.hid->Enumerate(UsbVendorId, UsbProductId);
    for (const auto& i : found)
      if (i.inputReportLength == 65) return Open(i.path);
    return nullptr;
  }
  std::unique_ptr<HidConnection> Open(const std::string& path) {
    int error = 0;
    auto connection = kb.hid->Open(path, error);
    EXPECT_EQ(connection == nullptr, error != 0) << path;
    return connection;
  }
  // Writes the command as a 65-byte report and awaits one answer.
  std::optional<HidReport> Exchange(HidConnection& c, std::span<const Byte> command) {
    EXPECT_TRUE(c.Write(MakeUsbReport(command)));
    HidReport answer{};
    if (c.Read(answer, kWaitMs) != HidReadResult::Ok) return std::nullopt;
    return answer;
  }

  // ---- PS/2.
  std::vector<Byte> caught;  // codes the hook handed over
  void OpenPs2() {
    std::string error;
    ASSERT_TRUE(kb.port->Open(error));
    ASSERT_TRUE(kb.hook->Install([this](const HookEvent& e) { caught.push_back(Ps2Code(e)); }, {}, error));
  }
  // Writes the bytes to port 60 hex one at a time with the port's pause after
  // each, lets the event loop run for a tick, pumps the hook as the tick does
  // and returns what it caught.
  std::vector<Byte> Send(std::span<const Byte> bytes) {
    caught.clear();
    for (Byte b : bytes) {
      kb.port->Write(kKeyboardDataPort, b);
      kb.hook->Pause(kPortPauseNtMs);
    }
    zolt::test::RunEventLoop(clock, 100, [this] { watch.Fire(); });
    kb.hook->Pump();
    return caught;
  }
};

inline std::vector<Byte> Without(std::vector<Byte> codes, Byte code) {
  std::erase(codes, code);
  return codes;
}

inline std::vector<Byte> Repeat(Byte b, std::size_t n) { return std::vector<Byte>(n, b); }

inline std::vector<Byte> Concat(std::initializer_list<std::vector<Byte>> parts) {
  std::vector<Byte> all;
  for (const auto& p : parts) all.insert(all.end(), p.begin(), p.end());
  return all;
}

}  // namespace zolt::emulator::test
