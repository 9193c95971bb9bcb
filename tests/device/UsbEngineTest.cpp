// The main window's device operations over USB, end to end: what a failed
// exchange leaves behind for the operations after it.
#include <gtest/gtest.h>

#include <vector>

#include "EngineRig.h"
#include "device/DeviceCommands.h"
#include "device/transfer/TransferEngine.h"
#include "device/usb/UsbLink.h"
#include "emulator/Emulator.h"

namespace zolt {
namespace {

using Bytes = std::vector<Byte>;
using emulator::FaultKind;

constexpr std::size_t kWriteBlocks = 299;
const Bytes kModeZero = {0xE9, 0x59, 0x30};
const Bytes kModeOne = {0xE9, 0x59, 0x31};

// The USB option chosen; every operation starts from a clean record of what
// the keyboard received.
struct UsbRig : test::EngineRig {
  UsbRig() : EngineRig(true) { EXPECT_TRUE(link.HidDeviceOpen()); }

  void Program() {
    keyboard().ClearRecords();
    engine.CmdPAD_Click();
  }
  void Read() {
    keyboard().ClearRecords();
    engine.CmdRADS_Click();
  }
};

struct FirmwareCase {
  std::string text;   // what the keyboard answers, zero bytes included
  std::string shown;  // the status box afterwards
};

TEST(UsbOperations, FirmwareTextReplacesTheStatusWithoutZeroBytes) {
  const FirmwareCase cases[] = {
      {std::string("V1.2"), "V1.2"},
      {std::string("AB\0CD", 5), "ABCD"},
      {std::string(64, 'x'), std::string(64, 'x')},
      {std::string("\xC4Z", 2), "\xC4Z"},  // an ANSI character passes as its byte
  };
  UsbRig r;
  for (const auto& c : cases) {
    r.keyboard().SetFirmwareText(c.text);
    r.keyboard().ClearRecords();
    r.view.status = "Write Device OK";
    r.engine.CmdRead_Firmware_Click();
    EXPECT_EQ(r.view.status, c.shown);
    EXPECT_EQ(r.Count(Opcode::ReadFirmware), 1u);
    EXPECT_EQ(r.view.progress, 0);
    EXPECT_FALSE(r.engine.Running());
  }
}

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
