// One run of the device operations with the stand-in keyboard behind both
// interfaces: the records as start-up leaves them (US layout), the transfer
// engine, and a main window whose wait window drives the transfer timer's
// ticks, the event loop firing the hook's watch between them; with what the
// keyboard received, counted by opcode.
#pragma once

#include <cstddef>
#include <vector>

#include "ConfigFixtures.h"
#include "EventLoop.h"
#include "FakePrompt.h"
#include "FakeSystem.h"
#include "FakeTransferView.h"
#include "RecordingHook.h"
#include "StandInLine.h"
#include "core/Records.h"
#include "core/UsbIds.h"
#include "device/DeviceCommands.h"
#include "device/transfer/TransferEngine.h"
#include "device/usb/UsbLink.h"
#include "emulator/Emulator.h"
#include "layouts/Layouts.h"

namespace zolt::test {

// The commands the keyboard received with this opcode, in order.
inline std::vector<emulator::ReceivedCommand> CommandsWith(const emulator::KeyboardFirmware& keyboard, Byte opcode) {
  std::vector<emulator::ReceivedCommand> out;
  for (const auto& c : keyboard.Commands())
    if (c.Opcode() == opcode) out.push_back(c);
  return out;
}

// The image offset a read or write command addresses.
inline int BlockOffset(const emulator::ReceivedCommand& c) { return c.bytes[2] * 256 + c.bytes[3]; }

struct EngineRig {
  // With useUsb the USB option is chosen and has searched the keyboard.
  explicit EngineRig(bool useUsb = false, bool win9x = false) {
    ws.UseUsb = useUsb;
    ws.IsWin9x = win9x;
    StartUp(cfg, layouts);
    view.tick = [this] { engine.TimerGetKey_Timer(); };
    view.eventRound = [this] { watch.Fire(); };
    PaceStandInLine(clock, keyboard());
    // The keyboard's events stay in memory, asked for as the descriptor would
    // be polled: the same events at the same moments, at no system call each.
    kb.events->KeepEventsInMemory(true);
    clock.readiness = [this](int fd) { return kb.events->Readiness(fd); };
    watch.readiness = clock.readiness;
    if (useUsb) link.FindHidDevice();
  }

  emulator::KeyboardFirmware& keyboard() { return *kb.firmware; }

  std::vector<emulator::ReceivedCommand> Commands(Byte opcode) { return CommandsWith(keyboard(), opcode); }
  std::size_t Count(Byte opcode) { return Commands(opcode).size(); }
  // The offsets of the commands with this opcode.
  std::vector<int> Offsets(Byte opcode) {
    std::vector<int> out;
    for (const auto& c : Commands(opcode)) out.push_back(BlockOffset(c));
    return out;
  }
  // The USB transfer-mode reports, whole.
  std::vector<std::vector<Byte>> ModeReports() {
    std::vector<std::vector<Byte>> out;
    for (const auto& c : Commands(Opcode::TransferMode)) out.push_back(c.Bytes());
    return out;
  }

  ManualClock clock;
  Configuration cfg;
  WindowState ws;
  Layouts layouts;
  FakePrompt prompt;
  FakeTransferView view{cfg, layouts, clock};
  FakeDescriptorWatch watch;
  emulator::EmulatedKeyboard kb = emulator::MakeEmulatedKeyboard(clock, watch);
  UsbLink link{*kb.hid, UsbVendorId, UsbProductId};
  RecordingHook hook{*kb.hook, clock};  // the engine's; records when told to
  TransferEngine engine{{cfg, ws, layouts, prompt, clock, view, *kb.port, hook, link}};
};

}  // namespace zolt::test
