// The USB transport against the stand-in keyboard: the search, the framing of
// every report, the block arithmetic and every way an exchange can fail.
#include <gtest/gtest.h>

#include <cerrno>
#include <string>
#include <vector>

#include "EngineRig.h"
#include "FakeSystem.h"
#include "FakeTransferView.h"
#include "core/UsbIds.h"
#include "device/DeviceCommands.h"
#include "device/usb/UsbLink.h"
#include "emulator/Emulator.h"

namespace zolt {
namespace {

using Bytes = std::vector<Byte>;
using emulator::Fault;
using emulator::FaultKind;
using test::BlockOffset;

constexpr int kWriteBlocks = 299;
constexpr int kReadRequests = 150;
constexpr int kLastBlock = 0x2540;

class UsbLinkTest : public ::testing::Test {
 protected:
  UsbLinkTest() { layouts.LoadCountryTables(CountryUS); }

  emulator::KeyboardFirmware& keyboard() { return *kb.firmware; }

  std::vector<emulator::ReceivedCommand> Commands(Byte opcode) { return test::CommandsWith(keyboard(), opcode); }

  void StartWrite() {
    state = {};
    state.ReadMode = false;
  }
  void StartRead() {
    state = {};
    state.ReadMode = true;
  }
  void StartFirmware() {
    state = {};
    state.ReadMode = true;
    state.ReadFirmwareMode = true;
  }
  void Transfer() { link.TransferImageUsb(state, image, view); }

  test::ManualClock clock;
  Configuration cfg;
  Layouts layouts;
  test::FakeTransferView view{cfg, layouts, clock};
  test::FakeDescriptorWatch watch;
  emulator::EmulatedKeyboard kb = emulator::MakeEmulatedKeyboard(clock, watch);
  UsbLink link{*kb.hid, UsbVendorId, UsbProductId};
  TransferState state;
  DeviceImageBytes image{};
};

HidInterfaceInfo Interface(const std::string& path, int inputReportLength) {
  return {path, UsbVendorId, UsbProductId, inputReportLength};
}

// ---------------------------------------------------------------------------
// The search

TEST_F(UsbLinkTest, SearchTakesTheFirstInterfaceWithSixtyFiveByteReports) {
  // The boot keyboard interface comes first; an interface that takes reports
  // but never answers after the keyboard.
  kb.hid->AddInterface(Interface("boot", 9), 0, true);
  kb.hid->AddInterface(Interface("other", 65), 0, false);
  ASSERT_TRUE(link.FindHidDevice());
  EXPECT_TRUE(link.HidDeviceOpen());
  EXPECT_EQ(kb.hid->OpenConnections(), 1);
  // The reports reach the keyboard, not the interfaces around it.
  link.WriteModeReport(false);
  ASSERT_EQ(keyboard().Commands().size(), 1u);
  EXPECT_EQ(keyboard().Commands()[0].Bytes(), (Bytes{0xE9, 0x59, 0x30}));
}

TEST_F(UsbLinkTest, SearchPassesOverAnInterfaceThatCannotBeOpened) {
  kb.hid->AddInterface(Interface("locked", 65), EACCES, true);
  ASSERT_TRUE(link.FindHidDevice());
  link.WriteModeReport(true);
  EXPECT_EQ(keyboard().Commands().size(), 1u);
}

TEST_F(UsbLinkTest, SearchThatOpensNothingTellsWhichInterfaceRefusedAndWhy) {
  // Only an interface with the keyboard's reports counts; of those, the
  // first that refused.
  kb.hid->AddInterface(Interface("/dev/hidraw1", 9), EACCES, true);
  kb.hid->AddInterface(Interface("/dev/hidraw3", 65), EACCES, true);
  kb.hid->AddInterface(Interface("/dev/hidraw4", 65), EBUSY, true);
  keyboard().Disconnect();
  EXPECT_FALSE(link.FindHidDevice());
  EXPECT_FALSE(link.LastSearch().found);
  EXPECT_EQ(link.LastSearch().refusedPath, "/dev/hidraw3");
  EXPECT_EQ(link.LastSearch().refusedError, EACCES);
  EXPECT_EQ(kb.hid->OpenConnections(), 0);
  // With an interface that opens behind them, the keyboard is found and
  // nothing is reported as refused.
  keyboard().Reconnect();
  ASSERT_TRUE(link.FindHidDevice());
  EXPECT_EQ(link.LastSearch().refusedPath, "");
  EXPECT_EQ(kb.hid->OpenConnections(), 1);
}

// Of several interfaces that cannot be opened, the one told is the first
// refused for want of a permission (the udev rule mends that), before one
// that is gone or refused for another reason; else the first.
TEST(UsbSearch, TellsTheRefusalThatThePermissionMends) {
  struct Refusal {
    const char* path;
    int error;
  };
  struct Case {
    const char* what;
    std::vector<Refusal> listed;
    Refusal told;
  } cases[] = {
      {"gone, then refused", {{"/dev/hidraw1", ENOENT}, {"/dev/hidraw2", EACCES}}, {"/dev/hidraw2", EACCES}},
      {"refused, then gone", {{"/dev/hidraw1", EACCES}, {"/dev/hidraw2", ENOENT}}, {"/dev/hidraw1", EACCES}},
      {"gone, then not permitted", {{"/dev/hidraw1", ENOENT}, {"/dev/hidraw2", EPERM}}, {"/dev/hidraw2", EPERM}},
      {"busy, gone, then refused",
       {{"/dev/hidraw1", EBUSY}, {"/dev/hidraw2", ENOENT}, {"/dev/hidraw3", EACCES}},
       {"/dev/hidraw3", EACCES}},
      {"both gone", {{"/dev/hidraw1", ENOENT}, {"/dev/hidraw2", ENOENT}}, {"/dev/hidraw1", ENOENT}},
      {"refused, then not permitted", {{"/dev/hidraw1", EACCES}, {"/dev/hidraw2", EPERM}}, {"/dev/hidraw1", EACCES}},
  };
  for (const auto& c : cases) {
    test::ManualClock clock;
    test::FakeDescriptorWatch watch;
    emulator::EmulatedKeyboard kb = emulator::MakeEmulatedKeyboard(clock, watch);
    kb.firmware->Disconnect();
    for (const Refusal& r : c.listed) kb.hid->AddInterface(Interface(r.path, 65), r.error);
    UsbLink link{*kb.hid, UsbVendorId, UsbProductId};
    EXPECT_FALSE(link.FindHidDevice()) << c.what;
    EXPECT_EQ(link.LastSearch().refusedPath, c.told.path) << c.what;
    EXPECT_EQ(link.LastSearch().refusedError, c.told.error) << c.what;
  }
}

TEST_F(UsbLinkTest, SearchFailsWhenNoInterfaceHasSixtyFiveByteReports) {
  kb.hid->AddInterface(Interface("boot", 9), 0, true);
  keyboard().Disconnect();
  EXPECT_FALSE(link.FindHidDevice());
  EXPECT_FALSE(link.HidDeviceOpen());
  EXPECT_EQ(link.LastSearch().refusedPath, "");
  EXPECT_EQ(kb.hid->OpenConnections(), 0);
}

TEST_F(UsbLinkTest, RepeatedSearchesLeaveOneConnection) {
  for (int i = 0; i < 3; ++i) ASSERT_TRUE(link.FindHidDevice());
  EXPECT_EQ(kb.hid->OpenConnections(), 1);
  // A search that finds nothing closes what the earlier one opened.
  keyboard().Disconnect();
  EXPECT_FALSE(link.FindHidDevice());
  EXPECT_EQ(kb.hid->OpenConnections(), 0);
}

// ---------------------------------------------------------------------------
// Reports

TEST_F(UsbLinkTest, ModeReportIsWrittenWithoutAwaitingAnAnswer) {
  ASSERT_TRUE(link.FindHidDevice());
  link.WriteModeReport(false);
  link.WriteModeReport(true);
  HidReport zero{};
  zero[1] = 0xE9;
  zero[2] = 0x59;
  zero[3] = 0x30;
  HidReport one = zero;
  one[3] = 0x31;
  EXPECT_EQ(keyboard().UsbReports(), (std::vector<HidReport>{zero, one}));
  // No wait was taken and nothing was counted as a failure.
  EXPECT_TRUE(clock.sleeps.empty());
  EXPECT_TRUE(link.HidDeviceOpen());
  EXPECT_EQ(keyboard().TransferMode(), kTransferModeNormal);
}

TEST_F(UsbLinkTest, WriteSendsTheImageIn299BlocksEachAwaitingItsAnswer) {
  ASSERT_TRUE(link.FindHidDevice());
  for (std::size_t i = 0; i < image.size(); ++i) image[i] = static_cast<Byte>(i * 7 + 3);
  std::fill_n(image.begin() + 0x0100, 32, Byte{0xFF});
  // Each answer takes 1 ms: a wait per block, one after the other, shows that
  // every block's answer was awaited before the next block went out.
  keyboard().SetUsbAnswerDelay(std::chrono::milliseconds(1));
  StartWrite();
  Transfer();

  const auto blocks = Commands(Opcode::WriteBlock);
  ASSERT_EQ(blocks.size(), std::size_t(kWriteBlocks));
  EXPECT_EQ(keyboard().Commands().size(), blocks.size());
  for (int i = 0; i < kWriteBlocks; ++i) {
    EXPECT_EQ(BlockOffset(blocks[i]), i * 32);
    EXPECT_EQ(blocks[i].bytes[4], 0x20);
  }
  EXPECT_EQ(BlockOffset(blocks.back()), kLastBlock);
  // 32 bytes of FF sum to 1FE0.
  const auto& ff = blocks[8];
  EXPECT_EQ(BlockOffset(ff), 0x0100);
  EXPECT_EQ(ff.bytes[37], 0x1F);
  EXPECT_EQ(ff.bytes[38], 0xE0);
  // Nothing beyond byte 39 of a report.
  for (const HidReport& r : keyboard().UsbReports()) {
    EXPECT_EQ(r[0], 0);
    EXPECT_TRUE(std::all_of(r.begin() + 40, r.end(), [](Byte b) { return b == 0; }));
  }

  EXPECT_EQ(clock.sleeps, std::vector<int>(kWriteBlocks, 1));
  EXPECT_EQ(keyboard().Memory(), image);
  EXPECT_TRUE(link.HidDeviceOpen());
  EXPECT_TRUE(state.PacketDone);
  EXPECT_EQ(view.progress, kLastBlock);
  EXPECT_EQ(view.progressUpdates, kWriteBlocks);
  // Pending events at the start and before every answer.
  EXPECT_EQ(view.eventRounds, 1 + kWriteBlocks);
}

TEST_F(UsbLinkTest, ReadAsksFor64BytesAndKeepsOnlyWhatFitsTheImage) {
  ASSERT_TRUE(link.FindHidDevice());
  for (std::size_t i = 0; i < keyboard().Memory().size(); ++i) keyboard().Memory()[i] = static_cast<Byte>(i * 13 + 1);
  keyboard().Memory()[0x2540] = 0x04;  // the RFID output way
  StartRead();
  Transfer();

  const auto requests = Commands(Opcode::ReadBlock);
  ASSERT_EQ(requests.size(), std::size_t(kReadRequests));
  for (int i = 0; i < kReadRequests; ++i) {
    EXPECT_EQ(BlockOffset(requests[i]), i * 64);
    EXPECT_EQ(requests[i].bytes[4], 0x40);
  }
  EXPECT_EQ(BlockOffset(requests.back()), kLastBlock);
  EXPECT_EQ(image, keyboard().Memory());
  EXPECT_EQ(image[0x2540], 0x04);
  EXPECT_TRUE(link.HidDeviceOpen());
  EXPECT_TRUE(state.PacketDone);
  EXPECT_EQ(view.progress, kLastBlock);
}

TEST_F(UsbLinkTest, FirmwareAnswerIsHandedBackWhole) {
  ASSERT_TRUE(link.FindHidDevice());
  keyboard().SetFirmwareText(std::string("AB\0CD", 5));
  view.status = "Write Device OK";
  StartFirmware();
  const UsbTransferResult result = link.TransferImageUsb(state, image, view);
  ASSERT_TRUE(result.firmwareAnswered);
  EXPECT_EQ(result.firmwareText, std::string("AB\0CD", 5) + std::string(64 - 5, '\0'));
  EXPECT_EQ(view.status, "Write Device OK");  // the caller shows it
  ASSERT_EQ(keyboard().Commands().size(), 1u);
  EXPECT_EQ(keyboard().Commands()[0].Bytes(), (Bytes{0xE9, 0x53}));
  EXPECT_TRUE(state.PacketDone);
}

// ---------------------------------------------------------------------------
// Failures

TEST_F(UsbLinkTest, NoAnswerEndsTheTransferAndNothingIsSentUntilTheNextSearch) {
  ASSERT_TRUE(link.FindHidDevice());
  keyboard().AddFault({FaultKind::NoAnswer, 10, 1, Opcode::WriteBlock});
  StartWrite();
  Transfer();
  // Blocks 1 to 10 went out; the 10th waited its 6,000 ms.
  const auto blocks = Commands(Opcode::WriteBlock);
  ASSERT_EQ(blocks.size(), 10u);
  EXPECT_EQ(BlockOffset(blocks.back()), 9 * 32);
  EXPECT_EQ(clock.sleeps, std::vector<int>{kHidReadTimeoutMs});
  // It ended there: the progress bar went no further.
  EXPECT_EQ(view.progress, 9 * 32);
  EXPECT_EQ(view.progressUpdates, 10);
  EXPECT_FALSE(link.HidDeviceOpen());
  EXPECT_TRUE(state.PacketDone);
  EXPECT_EQ(kb.hid->OpenConnections(), 0);

  // The closed link sends nothing and waits for nothing.
  keyboard().ClearRecords();
  link.WriteModeReport(true);
  StartWrite();
  Transfer();
  EXPECT_TRUE(state.PacketDone);
  EXPECT_FALSE(link.WriteReport(MakeUsbReport(MakeReadTcoPageCommand(1))));
  HidReport answer;
  EXPECT_EQ(link.AwaitReport(answer, view), HidReadResult::Failed);
  EXPECT_TRUE(keyboard().Commands().empty());
  EXPECT_EQ(clock.sleeps.size(), 1u);

  // Found again, it works as before.
  ASSERT_TRUE(link.FindHidDevice());
  StartWrite();
  Transfer();
  EXPECT_EQ(Commands(Opcode::WriteBlock).size(), std::size_t(kWriteBlocks));
  EXPECT_TRUE(link.HidDeviceOpen());
}

TEST_F(UsbLinkTest, NoAnswerToAReadOrFirmwareRequestClosesTheLinkToo) {
  for (const bool firmware : {false, true}) {
    ASSERT_TRUE(link.FindHidDevice());
    keyboard().ClearFaults();
    keyboard().ClearRecords();
    keyboard().AddFault({FaultKind::NoAnswer, 1, 1, std::nullopt});
    view.status = "before";
    firmware ? StartFirmware() : StartRead();
    Transfer();
    EXPECT_EQ(keyboard().Commands().size(), 1u);
    EXPECT_FALSE(link.HidDeviceOpen());
    EXPECT_EQ(kb.hid->OpenConnections(), 0);
    EXPECT_EQ(view.status, "before");
  }
}

TEST_F(UsbLinkTest, WrongAcknowledgementGoesOnAndStaysUntilTheNextSearch) {
  ASSERT_TRUE(link.FindHidDevice());
  keyboard().AddFault({FaultKind::WrongAck, 150, 1, Opcode::WriteBlock});
  StartWrite();
  Transfer();
  EXPECT_EQ(Commands(Opcode::WriteBlock).size(), std::size_t(kWriteBlocks));
  EXPECT_FALSE(link.HidDeviceOpen());
  EXPECT_TRUE(clock.sleeps.empty());

  // The next transfer goes out whole and is answered well, and still fails.
  keyboard().ClearRecords();
  StartWrite();
  Transfer();
  EXPECT_EQ(Commands(Opcode::WriteBlock).size(), std::size_t(kWriteBlocks));
  EXPECT_FALSE(link.HidDeviceOpen());

  ASSERT_TRUE(link.FindHidDevice());
  StartWrite();
  Transfer();
  EXPECT_TRUE(link.HidDeviceOpen());
}

TEST_F(UsbLinkTest, FailedWaitsGoOnWithoutWaitingAndKeepTheConnection) {
  ASSERT_TRUE(link.FindHidDevice());
  // Unplugged as the 5th block arrives: every later wait fails at once.
  keyboard().AddFault({FaultKind::Disconnect, 5, 1, Opcode::WriteBlock});
  StartWrite();
  Transfer();
  EXPECT_EQ(Commands(Opcode::WriteBlock).size(), 5u);
  EXPECT_EQ(state.TransferAddress, kLastBlock);
  EXPECT_EQ(view.progress, kLastBlock);
  EXPECT_FALSE(link.HidDeviceOpen());
  EXPECT_TRUE(state.PacketDone);
  EXPECT_TRUE(clock.sleeps.empty());
  EXPECT_EQ(kb.hid->OpenConnections(), 1);
}

// ---------------------------------------------------------------------------
// The exchanges of the usage-counter window

TEST_F(UsbLinkTest, CounterExchangesShareTheConnection) {
  ASSERT_TRUE(link.FindHidDevice());
  HidReport answer;
  ASSERT_TRUE(link.WriteReport(MakeUsbReport(MakeReadTcoPageCommand(1))));
  ASSERT_EQ(link.AwaitReport(answer, view), HidReadResult::Ok);
  EXPECT_TRUE(std::equal(answer.begin() + 1, answer.end(), keyboard().Counters().begin()));

  // A reply time-out closes the connection.
  keyboard().AddFault({FaultKind::NoAnswer, 1, 1, Opcode::ReadTcoPage});
  ASSERT_TRUE(link.WriteReport(MakeUsbReport(MakeReadTcoPageCommand(2))));
  EXPECT_EQ(link.AwaitReport(answer, view), HidReadResult::TimedOut);
  EXPECT_FALSE(link.HidDeviceOpen());
  EXPECT_FALSE(link.HandlesOpen());
  EXPECT_EQ(kb.hid->OpenConnections(), 0);
  EXPECT_FALSE(link.WriteReport(MakeUsbReport(MakeReadTcoPageCommand(2))));

  // A wait that fails otherwise leaves it open, and the flag as it was.
  ASSERT_TRUE(link.FindHidDevice());
  keyboard().Disconnect();
  EXPECT_EQ(link.AwaitReport(answer, view), HidReadResult::Failed);
  EXPECT_TRUE(link.HidDeviceOpen());
  EXPECT_TRUE(link.HandlesOpen());
  EXPECT_EQ(kb.hid->OpenConnections(), 1);
}

}  // namespace
}  // namespace zolt
