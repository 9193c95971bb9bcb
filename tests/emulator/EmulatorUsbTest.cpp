// The stand-in keyboard over USB: enumeration, the answer to every command,
// the fault modes and the answer delay.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cerrno>
#include <numeric>

#include "EmulatorTestSupport.h"

namespace zolt::emulator::test {
namespace {

using ::testing::Each;
using ::testing::ElementsAre;
using ::testing::ElementsAreArray;
using ::testing::IsEmpty;

// Fills one block of kBlockSize bytes that count up from first. With the 32-byte blocks these
// tests use, Ramp(0x80) holds 0x80 through 0x9F, so its last byte is 0x9F.
std::array<Byte, kBlockSize> Ramp(Byte first) {
  std::array<Byte, kBlockSize> a;
  std::iota(a.begin(), a.end(), first);
  return a;
}

// Returns n answer bytes starting at data position from, counted after the report's byte 0. So
// Data(r, 0, 64) is r[1] through r[64], and (*a)[32] is Data index 31.
std::vector<Byte> Data(const HidReport& r, std::size_t from, std::size_t n) {
  return {r.begin() + 1 + from, r.begin() + 1 + from + n};
}

using EmulatorUsb = EmulatorFixture;

// Filtering by both IDs returns the boot and locked interfaces and then the keyboard. The mouse
// shows up only when both IDs are 0, so the unfiltered list holds 4 entries.
TEST_F(EmulatorUsb, EnumerationShowsTheKeyboardBetweenOtherInterfaces) {
  kb.hid->AddInterface({"other:boot", UsbVendorId, UsbProductId, 9}, 0);
  kb.hid->AddInterface({"other:locked", UsbVendorId, UsbProductId, 65}, EACCES);
  kb.hid->AddInterface({"other:mouse", 0x1234, 0x0001, 5}, 0, false);

  const auto found = kb.hid->Enumerate(UsbVendorId, UsbProductId);
  ASSERT_EQ(found.size(), 3u);
  EXPECT_EQ(found[0].inputReportLength, 9);
  EXPECT_EQ(found[1].path, "other:locked");
  EXPECT_EQ(found[2].path, EmulatedHidPlatform::kKeyboardPath);
  EXPECT_EQ(found[2].vendorId, UsbVendorId);
  EXPECT_EQ(found[2].productId, UsbProductId);
  EXPECT_EQ(found[2].inputReportLength, 65);
  EXPECT_EQ(kb.hid->Enumerate(0, 0).size(), 4u);
  EXPECT_THAT(kb.hid->Enumerate(UsbVendorId, 0x9999), IsEmpty());

  // A refused open says why, as the system would.
  for (const auto& [path, reason] : {std::pair{"other:locked", EACCES}, {"nowhere", ENOENT}}) {
    int error = 0;
    EXPECT_EQ(kb.hid->Open(path, error), nullptr);
    EXPECT_EQ(error, reason) << path;
  }
  // The other interface takes reports and never answers.
  auto boot = Open("other:boot");
  ASSERT_NE(boot, nullptr);
  // The write is taken but no answer ever comes. Exchange therefore sleeps the whole kWaitMs on
  // the manual clock, as one recorded sleep, and the firmware logs no command.
  EXPECT_FALSE(Exchange(*boot, kUsbReadFirmwareCommand));
  EXPECT_THAT(clock.sleeps, ElementsAre(kWaitMs));
  EXPECT_THAT(fw.Commands(), IsEmpty());
  // Each live HidConnection counts as one, and destroying the unique_ptr closes it.
  EXPECT_EQ(kb.hid->OpenConnections(), 1);
  boot.reset();
  EXPECT_EQ(kb.hid->OpenConnections(), 0);
}

TEST_F(EmulatorUsb, AnswersAScriptedSessionAsTheCommandsSay) {
  auto c = OpenKeyboard();
  ASSERT_NE(c, nullptr);
  // Seeds the first and last bytes of the block at 0x2540, so the read further down can show where
  // memory stops.
  fw.Memory()[0x2540] = 0x07;
  fw.Memory()[0x255F] = 0x5F;

  // Transfer mode "0": taken, never answered.
  ASSERT_TRUE(c->Write(MakeUsbReport(MakeTransferModeCommand(false))));
  // Written without Exchange because this command gets no answer; the firmware only records mode
  // '0'.
  EXPECT_EQ(fw.TransferMode(), '0');

  // A write block: taken (byte 1 = 01) and in the memory.
  auto a = Exchange(*c, MakeWriteBlockCommand(0x0020, Ramp(0x10)));
  ASSERT_TRUE(a);
  EXPECT_EQ((*a)[0], 0x00);
  EXPECT_EQ((*a)[1], 0x01);
  EXPECT_THAT(std::span(fw.Memory()).subspan(0x20, 32), ElementsAreArray(Ramp(0x10)));

  // Read blocks of 64 bytes; past the end of the memory the answer holds 00.
  a = Exchange(*c, MakeReadBlockCommand(0x0000, kUsbReadBlockLength));
  ASSERT_TRUE(a);
  EXPECT_THAT(Data(*a, 0, 64), ElementsAreArray(fw.Memory().begin(), fw.Memory().begin() + 64));
  a = Exchange(*c, MakeReadBlockCommand(0x2540, kUsbReadBlockLength));
  ASSERT_TRUE(a);
  EXPECT_EQ((*a)[1], 0x07);
  EXPECT_EQ((*a)[32], 0x5F);
  EXPECT_THAT(Data(*a, 32, 32), Each(0));
  // A shorter length gives that many bytes.
  a = Exchange(*c, MakeReadBlockCommand(0x0020, kPs2ReadBlockLength));
  ASSERT_TRUE(a);
  EXPECT_THAT(Data(*a, 0, 32), ElementsAreArray(Ramp(0x10)));
  EXPECT_THAT(Data(*a, 32, 32), Each(0));

  // The firmware text, one character per byte, then zeros.
  fw.SetFirmwareText(std::string("V2\0.0", 5));
  a = Exchange(*c, kUsbReadFirmwareCommand);
  ASSERT_TRUE(a);
  EXPECT_THAT(Data(*a, 0, 6), ElementsAre('V', '2', 0, '.', '0', 0));
  EXPECT_THAT(Data(*a, 6, 58), Each(0));

  // The seven counter pages.
  for (Byte p = 1; p <= kTcoPageCount; ++p) {
    a = Exchange(*c, MakeReadTcoPageCommand(p));
    ASSERT_TRUE(a);
    EXPECT_THAT(Data(*a, 0, 64),
                ElementsAreArray(fw.Counters().begin() + (p - 1) * 64, fw.Counters().begin() + p * 64));
  }

  ASSERT_TRUE(c->Write(MakeUsbReport(MakeTransferModeCommand(true))));
  EXPECT_EQ(fw.TransferMode(), '1');

  // Every answer was awaited and came at once; nothing is left over.
  EXPECT_THAT(clock.sleeps, IsEmpty());
  HidReport spare{};
  EXPECT_EQ(c->Read(spare, kWaitMs), HidReadResult::TimedOut);

  // What it received, command by command.
  ASSERT_EQ(fw.Commands().size(), 14u);
  EXPECT_THAT(fw.Commands()[0].Bytes(), ElementsAre(0xE9, 0x59, '0'));
  EXPECT_THAT(fw.Commands()[1].Bytes(), ElementsAreArray(MakeWriteBlockCommand(0x0020, Ramp(0x10))));
  EXPECT_THAT(fw.Commands()[2].Bytes(), ElementsAre(0xE9, 0x52, 0x00, 0x00, 0x40));
  EXPECT_THAT(fw.Commands()[5].Bytes(), ElementsAre(0xE9, 0x53));
  EXPECT_THAT(fw.Commands()[12].Bytes(), ElementsAre(0xE9, 0x57, 0x07));
  EXPECT_EQ(fw.Commands()[13].link, Link::Usb);
  // The raw 65-byte reports are kept, one per command, alongside the decoded commands.
  ASSERT_EQ(fw.UsbReports().size(), 14u);
  EXPECT_EQ(fw.UsbReports()[1], MakeUsbReport(MakeWriteBlockCommand(0x0020, Ramp(0x10))));
}

TEST_F(EmulatorUsb, RefusesWriteBlocksItCannotTrust) {
  auto c = OpenKeyboard();
  ASSERT_NE(c, nullptr);
  // A snapshot taken before any case runs, so the final comparison shows that no refused block
  // touched memory.
  const auto before = fw.Memory();
  struct Case {
    const char* what;
    std::size_t index;  // byte of the command to change
    Byte value;
    std::uint16_t offset;
  } cases[] = {
      {"sum low byte off by one", 38, 0, 0x0100},
      {"sum high byte wrong", 37, 0x00, 0x0100},
      {"length byte not 20", 4, 0x40, 0x0100},
      {"block runs past the memory", 0, 0xE9, 0x2550},
  };
  // Index 38 is bumped by one rather than overwritten, so the sum is off whatever it was. The last
  // case writes 0xE9 into byte 0, which leaves the command as built, so only its offset makes it
  // fail: 0x2550 plus 32 runs past 0x2560.
  for (const auto& k : cases) {
    auto cmd = MakeWriteBlockCommand(k.offset, Ramp(0x80));
    if (k.index == 38)
      cmd[38] = static_cast<Byte>(cmd[38] + 1);
    else
      cmd[k.index] = k.value;
    const auto a = Exchange(*c, cmd);
    ASSERT_TRUE(a) << k.what;
    // An accepted block answers 01 in byte 1, so any other value counts as refused.
    EXPECT_NE((*a)[1], 0x01) << k.what;
  }
  EXPECT_EQ(fw.Memory(), before);
  // The very last block fits.
  const auto a = Exchange(*c, MakeWriteBlockCommand(0x2540, Ramp(0x80)));
  ASSERT_TRUE(a);
  EXPECT_EQ((*a)[1], 0x01);
  // The block at 0x2540 ends exactly at 0x255F, the last byte memory accepts, and its last Ramp
  // byte is 0x9F.
  EXPECT_EQ(fw.Memory()[0x255F], 0x9F);
}

TEST_F(EmulatorUsb, CounterResetsAnswerInByteZeroAndClearTheirCounters) {
  struct Case {
    Byte code;
    Byte result;
    std::vector<std::size_t> cleared;
  } cases[] = {
      {ResetKeyLockCount, 0x00, {kTcoKeyLockResetable}},
      {ResetMsrTotalCount, 0x00, {kTcoMsrResetable}},
      {ResetMsrMisreadsCount, 0x00, {kTcoMsrMisreadResetable}},
      {ResetAllCounts,
       0x00,
       {kTcoKeyLockResetable, kTcoMsrResetable, kTcoMsrMisreadResetable, TcoKeyCounterOffset(0),
        TcoKeyCounterOffset(67)}},
      {0x80, 0xFF, {}},  // not a reset code
  };
  // Totals must never clear. Each single reset clears only its own resettable counter, and only
  // ResetAllCounts clears the per-key counters 0 and 67.
  const std::size_t watched[] = {kTcoKeyLockTotal,       kTcoKeyLockResetable,   kTcoMsrTotal,
                                 kTcoMsrResetable,       kTcoMsrMisread,         kTcoMsrMisreadResetable,
                                 TcoKeyCounterOffset(0), TcoKeyCounterOffset(67)};
  for (const auto& k : cases) {
    // Restores factory values before each case so that one case's clearing cannot make a later
    // case look cleared. A counter reading 0 is taken to mean cleared.
    fw.Counters() = FactoryCounters();
    // A fresh connection for each case; the previous one closes when it goes out of scope at the
    // end of the iteration.
    auto c = OpenKeyboard();
    const auto a = Exchange(*c, MakeResetTcoCommand(k.code));
    ASSERT_TRUE(a);
    EXPECT_EQ((*a)[0], k.result) << int(k.code);
    EXPECT_EQ(UsbResetResult(*a), k.result == 0 ? TcoResetResult::Success : TcoResetResult::Failure);
    for (std::size_t off : watched) {
      const bool cleared = std::find(k.cleared.begin(), k.cleared.end(), off) != k.cleared.end();
      EXPECT_EQ(fw.Counter(off) == 0, cleared) << "code " << int(k.code) << " offset " << off;
    }
  }
}

// Each nth counts only commands with the fault's opcode. The transfer-mode command written first
// is not counted, so the faults land on write blocks 10, 12, 13 and 14.
TEST_F(EmulatorUsb, FaultsHitTheNthCommandOfTheirKind) {
  fw.AddFault({.kind = FaultKind::NoAnswer, .nth = 10, .opcode = Opcode::WriteBlock});
  fw.AddFault({.kind = FaultKind::WrongAck, .nth = 12, .opcode = Opcode::WriteBlock});
  fw.AddFault({.kind = FaultKind::FailCode, .nth = 13, .opcode = Opcode::WriteBlock});
  fw.AddFault({.kind = FaultKind::WrongAck, .nth = 14, .opcode = Opcode::WriteBlock, .value = 0x02});
  auto c = OpenKeyboard();
  ASSERT_TRUE(c->Write(MakeUsbReport(MakeTransferModeCommand(false))));  // not a write block

  for (int n = 1; n <= 15; ++n) {
    // Each block goes to its own offset (block 10 at 288), so a refused block cannot be hidden by
    // an earlier write of the same bytes.
    const std::uint16_t offset = static_cast<std::uint16_t>(32 * (n - 1));
    const auto a = Exchange(*c, MakeWriteBlockCommand(offset, Ramp(0x40)));
    SCOPED_TRACE(n);
    const bool written = fw.Memory()[offset] == 0x40;
    switch (n) {
      case 10:
        EXPECT_FALSE(a);
        EXPECT_THAT(clock.sleeps, ElementsAre(kWaitMs));  // the whole wait passed
        EXPECT_FALSE(written);
        break;
      case 12:
      case 13:
        ASSERT_TRUE(a);
        EXPECT_EQ((*a)[1], 0x00);
        EXPECT_FALSE(written);
        break;
      case 14:
        ASSERT_TRUE(a);
        EXPECT_EQ((*a)[1], 0x02);
        EXPECT_FALSE(written);
        break;
      default:
        ASSERT_TRUE(a);
        EXPECT_EQ((*a)[1], 0x01);
        EXPECT_TRUE(written);
    }
  }
  EXPECT_THAT(fw.UnusedFaults(), IsEmpty());
  // 1 mode command plus 15 write blocks. Faulted and unanswered commands are still logged.
  EXPECT_EQ(fw.Commands().size(), 16u);

  // Reset answers: FF for the failure code, another value for a wrong one.
  fw.AddFault({.kind = FaultKind::FailCode, .opcode = Opcode::ResetTco});
  fw.AddFault({.kind = FaultKind::WrongAck, .nth = 2, .opcode = Opcode::ResetTco});
  auto a = Exchange(*c, MakeResetTcoCommand(ResetAllCounts));
  EXPECT_EQ(UsbResetResult(*a), TcoResetResult::Failure);
  a = Exchange(*c, MakeResetTcoCommand(ResetAllCounts));
  EXPECT_EQ(UsbResetResult(*a), TcoResetResult::Unknown);
  // The value 321 is still the factory counter: neither faulted reset changed it.
  EXPECT_EQ(fw.Counter(kTcoMsrResetable), 321u);  // neither was carried out
  a = Exchange(*c, MakeResetTcoCommand(ResetAllCounts));
  EXPECT_EQ(UsbResetResult(*a), TcoResetResult::Success);

  // A fault that was never reached is reported as unused.
  fw.AddFault({.kind = FaultKind::NoAnswer, .nth = 3, .opcode = Opcode::ReadBlock});
  Exchange(*c, MakeReadBlockCommand(0, kUsbReadBlockLength));
  ASSERT_EQ(fw.UnusedFaults().size(), 1u);
  EXPECT_EQ(fw.UnusedFaults()[0].nth, 3);
}

TEST_F(EmulatorUsb, DisconnectMakesTheKeyboardDisappearUntilReconnected) {
  // No opcode is given, so any command counts toward nth; the second command of any kind triggers
  // the disconnect.
  fw.AddFault({.kind = FaultKind::Disconnect, .nth = 2});
  auto c = OpenKeyboard();
  EXPECT_TRUE(Exchange(*c, kUsbReadFirmwareCommand));
  // The second command is lost with the keyboard.
  ASSERT_TRUE(c->Write(MakeUsbReport(kUsbReadFirmwareCommand)));
  HidReport r{};
  // After the disconnect, reads fail instead of timing out, writes are refused, and the keyboard
  // can be neither enumerated nor opened.
  EXPECT_EQ(c->Read(r, kWaitMs), HidReadResult::Failed);
  EXPECT_FALSE(c->Write(MakeUsbReport(kUsbReadFirmwareCommand)));
  EXPECT_THAT(kb.hid->Enumerate(UsbVendorId, UsbProductId), IsEmpty());
  EXPECT_EQ(Open(EmulatedHidPlatform::kKeyboardPath), nullptr);
  // The command lost with the keyboard is still logged.
  EXPECT_EQ(fw.Commands().size(), 2u);

  fw.Reconnect();
  // Reconnect helps only new connections: the handle opened before the disconnect keeps failing.
  EXPECT_FALSE(c->Write(MakeUsbReport(kUsbReadFirmwareCommand)));  // the old connection stays dead
  auto fresh = OpenKeyboard();
  ASSERT_NE(fresh, nullptr);
  EXPECT_TRUE(Exchange(*fresh, kUsbReadFirmwareCommand));
}

TEST_F(EmulatorUsb, AnswerDelayIsTakenOnTheClock) {
  auto c = OpenKeyboard();
  fw.SetUsbAnswerDelay(std::chrono::milliseconds(1));
  // Each answer is 1 ms late, and each Exchange sleeps exactly that 1 ms on the manual clock.
  for (int i = 0; i < 3; ++i) EXPECT_TRUE(Exchange(*c, kUsbReadFirmwareCommand));
  EXPECT_THAT(clock.sleeps, ElementsAre(1, 1, 1));

  // Time that passed before the read counts towards the delay.
  clock.sleeps.clear();
  fw.SetUsbAnswerDelay(std::chrono::milliseconds(5));
  ASSERT_TRUE(c->Write(MakeUsbReport(kUsbReadFirmwareCommand)));
  // The 3 ms advanced before the Read count toward the 5 ms delay, so the Read sleeps only the
  // remaining 2 ms.
  clock.Advance(std::chrono::milliseconds(3));
  HidReport r{};
  EXPECT_EQ(c->Read(r, kWaitMs), HidReadResult::Ok);
  EXPECT_THAT(clock.sleeps, ElementsAre(2));

  // An answer later than the wait times out, and is still there afterwards.
  clock.sleeps.clear();
  fw.SetUsbAnswerDelay(std::chrono::milliseconds(7000));
  ASSERT_TRUE(c->Write(MakeUsbReport(kUsbReadFirmwareCommand)));
  // A 7000 ms delay exceeds the 6000 ms wait. The first Read sleeps all 6000 and times out; the
  // second sleeps the remaining 1000 and gets the answer.
  EXPECT_EQ(c->Read(r, kWaitMs), HidReadResult::TimedOut);
  r = {};
  EXPECT_EQ(c->Read(r, kWaitMs), HidReadResult::Ok);
  EXPECT_THAT(clock.sleeps, ElementsAre(kWaitMs, 1000));
  // 'Z' is the first data byte of the firmware answer, which confirms it is that answer.
  EXPECT_EQ(r[1], 'Z');
}

TEST_F(EmulatorUsb, AnswerAtItsDeadlineIsNotHandedOverEarlierAndSleepsNotOnTheClock) {
  using std::chrono::microseconds;
  auto c = OpenKeyboard();
  // In Deadline mode the delay passes in real time rather than as manual-clock sleeps. That is why
  // elapsed steady_clock time is checked and clock.sleeps stays empty.
  fw.SetUsbAnswerWait(KeyboardFirmware::AnswerWait::Deadline);
  fw.SetUsbAnswerDelay(microseconds(1500));
  for (int i = 0; i < 3; ++i) {
    const auto sent = std::chrono::steady_clock::now();
    EXPECT_TRUE(Exchange(*c, kUsbReadFirmwareCommand));
    EXPECT_GE(std::chrono::steady_clock::now() - sent, microseconds(1500));
  }
  EXPECT_THAT(clock.sleeps, IsEmpty());

  // An answer later than the wait still times out on the clock.
  fw.SetUsbAnswerDelay(std::chrono::milliseconds(7000));
  ASSERT_TRUE(c->Write(MakeUsbReport(kUsbReadFirmwareCommand)));
  HidReport r{};
  // The timeout itself is still taken on the manual clock as one kWaitMs sleep.
  EXPECT_EQ(c->Read(r, kWaitMs), HidReadResult::TimedOut);
  EXPECT_THAT(clock.sleeps, ElementsAre(kWaitMs));
  // Its deadline passed on the clock: it is there at once.
  clock.Advance(std::chrono::milliseconds(1000));
  EXPECT_EQ(c->Read(r, kWaitMs), HidReadResult::Ok);
  EXPECT_EQ(r[1], 'Z');
  EXPECT_THAT(clock.sleeps, ElementsAre(kWaitMs));
}

// An answer goes to every open connection, not only the one that wrote. Both read the same report,
// and the writer's copy is still there after the reader took its own.
TEST_F(EmulatorUsb, EveryOpenConnectionReceivesEachAnswer) {
  auto writer = OpenKeyboard();
  auto reader = OpenKeyboard();
  EXPECT_EQ(kb.hid->OpenConnections(), 2);
  ASSERT_TRUE(writer->Write(MakeUsbReport(kUsbReadFirmwareCommand)));
  HidReport a{}, b{};
  EXPECT_EQ(reader->Read(a, kWaitMs), HidReadResult::Ok);
  EXPECT_EQ(writer->Read(b, kWaitMs), HidReadResult::Ok);
  EXPECT_EQ(a, b);
  reader.reset();
  EXPECT_EQ(kb.hid->OpenConnections(), 1);
  // The closed one is no longer fed.
  EXPECT_TRUE(Exchange(*writer, kUsbReadFirmwareCommand));
}

}  // namespace
}  // namespace zolt::emulator::test
