// The main window's device operations over USB, end to end: what a failed
// exchange leaves behind for the operations after it.
#include <gtest/gtest.h>

#include <vector>

#include "../transfer/FakeTransferView.h"
#include "FakePrompt.h"
#include "FakeSystem.h"
#include "core/device/DeviceCommands.h"
#include "core/transfer/TransferEngine.h"
#include "core/usb/UsbIds.h"
#include "core/usb/UsbLink.h"
#include "emulator/Emulator.h"

namespace zolt {
namespace {

using Bytes = std::vector<Byte>;
using emulator::FaultKind;

constexpr std::size_t kWriteBlocks = 299;
const Bytes kModeZero = {0xE9, 0x59, 0x30};
const Bytes kModeOne = {0xE9, 0x59, 0x31};

struct UsbRig {
  UsbRig() {
    ws.UseUsb = true;
    layouts.LoadCountryTables(CountryUS);
    ResetKeys(cfg);
    ResetKeyLock(cfg);
    ClearMsr(cfg);
    ClearRfid(cfg);
    view.tick = [this] { engine.TimerGetKey_Timer(); };
    // What selecting the USB option does.
    EXPECT_TRUE(link.FindHidDevice());
  }

  emulator::KeyboardFirmware& keyboard() { return *kb.firmware; }
  std::size_t Count(Byte opcode) {
    std::size_t n = 0;
    for (const auto& c : keyboard().Commands()) n += c.Opcode() == opcode;
    return n;
  }
  std::vector<Bytes> ModeReports() {
    std::vector<Bytes> out;
    for (const auto& c : keyboard().Commands())
      if (c.Opcode() == Opcode::TransferMode) out.push_back(c.Bytes());
    return out;
  }
  // One operation from a clean record of what the keyboard received.
  void Program() {
    keyboard().ClearRecords();
    engine.CmdPAD_Click();
  }
  void Read() {
    keyboard().ClearRecords();
    engine.CmdRADS_Click();
  }

  test::ManualClock clock;
  Configuration cfg;
  WindowState ws;
  Layouts layouts;
  test::FakePrompt prompt;
  test::FakeTransferView view{cfg, layouts, clock};
  emulator::EmulatedKeyboard kb = emulator::MakeEmulatedKeyboard(clock);
  UsbLink link{*kb.hid, UsbVendorId, UsbProductId};
  UsbLinkTransfer usb{link};
  TransferEngine engine{{cfg, ws, layouts, prompt, clock, view, *kb.port, *kb.hook, usb}};
};

TEST(UsbOperations, NoAnswerToTheTenthBlockSilencesTheLinkUntilTheKeyboardIsFoundAgain) {
  UsbRig r;
  r.keyboard().AddFault({FaultKind::NoAnswer, 10, 1, Opcode::WriteBlock});
  r.Program();
  EXPECT_EQ(r.view.status, "Write Device False");
  EXPECT_EQ(r.Count(Opcode::WriteBlock), 10u);
  EXPECT_EQ(r.ModeReports(), std::vector<Bytes>{kModeZero});  // no closing "1"

  // The next operations send nothing at all and fail.
  r.Program();
  EXPECT_EQ(r.view.status, "Write Device False");
  r.Read();
  EXPECT_EQ(r.view.status, "Read Device False");
  EXPECT_TRUE(r.keyboard().Commands().empty());
  EXPECT_TRUE(r.prompt.messages.empty());

  // The USB option finds the keyboard again.
  ASSERT_TRUE(r.link.FindHidDevice());
  r.Program();
  EXPECT_EQ(r.view.status, "Write Device OK");
  EXPECT_EQ(r.Count(Opcode::WriteBlock), kWriteBlocks);
  EXPECT_EQ(r.ModeReports(), (std::vector<Bytes>{kModeZero, kModeOne}));
}

TEST(UsbOperations, AWrongAcknowledgementFailsEveryTransferUntilTheKeyboardIsFoundAgain) {
  UsbRig r;
  r.keyboard().AddFault({FaultKind::WrongAck, 123, 1, Opcode::WriteBlock});
  r.Program();
  EXPECT_EQ(r.view.status, "Write Device False");
  EXPECT_EQ(r.Count(Opcode::WriteBlock), kWriteBlocks);
  EXPECT_EQ(r.ModeReports(), (std::vector<Bytes>{kModeZero, kModeOne}));

  // Answered well throughout, and still reported as failed; a read is not
  // unpacked.
  r.Program();
  EXPECT_EQ(r.view.status, "Write Device False");
  EXPECT_EQ(r.Count(Opcode::WriteBlock), kWriteBlocks);
  r.cfg.Keys[5].Code1 = {0x2E};
  r.Read();
  EXPECT_EQ(r.view.status, "Read Device False");
  EXPECT_EQ(r.cfg.Keys[5].Code1[0], 0x2E);

  ASSERT_TRUE(r.link.FindHidDevice());
  r.Program();
  EXPECT_EQ(r.view.status, "Write Device OK");
}

}  // namespace
}  // namespace zolt
