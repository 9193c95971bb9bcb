// The stand-in keyboard over PS/2: command bytes to port 60 hex, answers as
// key events through its event device, the reset, the hook's lifetime and the
// fault modes.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <numeric>
#include <thread>

#include "EmulatorTestSupport.h"

namespace zolt::emulator::test {
namespace {

using ::testing::Contains;
using ::testing::Each;
using ::testing::ElementsAre;
using ::testing::ElementsAreArray;
using ::testing::IsEmpty;

std::array<Byte, kBlockSize> Filled(Byte b) {
  std::array<Byte, kBlockSize> a;
  a.fill(b);
  return a;
}

std::array<Byte, kBlockSize> Decoded(const std::vector<Byte>& answer) {
  std::array<Byte, kBlockSize> out{};
  DecodeNibbleCodes(std::span<const Byte>(answer).subspan(kPs2ReadFirstDataIndex), std::span<Byte>(out));
  return out;
}

const std::vector<Byte> kWriteOk = Concat({Repeat(AckByte, 39), {WriteOkByte}});
const std::vector<Byte> kWriteFail = Concat({Repeat(AckByte, 39), {WriteFailByte}});

class EmulatorPs2 : public EmulatorFixture {
 protected:
  void SetUp() override { OpenPs2(); }
};

TEST_F(EmulatorPs2, WriteBlockIsAcknowledgedByteByByteThenEndsWithCbOrCc) {
  auto cmd = MakeWriteBlockCommand(0x0100, Filled(0xFF));  // FF inside a command is data
  EXPECT_THAT(Send(cmd), ElementsAreArray(kWriteOk));
  EXPECT_THAT(std::span(fw.Memory()).subspan(0x100, 32), Each(0xFF));
  EXPECT_EQ(fw.ResetCount(), 0);

  cmd = MakeWriteBlockCommand(0x0200, Filled(0x11));
  cmd[38] ^= 0x01;  // wrong sum
  EXPECT_THAT(Send(cmd), ElementsAreArray(kWriteFail));
  EXPECT_EQ(fw.Memory()[0x200], 0x00);
  EXPECT_TRUE(Ps2AnswerGood<Byte>(kWriteOk, false));

  ASSERT_EQ(fw.Commands().size(), 2u);
  EXPECT_EQ(fw.Commands()[0].link, Link::Ps2);
  EXPECT_THAT(fw.Commands()[0].Bytes(), ElementsAreArray(MakeWriteBlockCommand(0x0100, Filled(0xFF))));
  EXPECT_EQ(fw.PortWrites().size(), 78u);
  EXPECT_EQ(fw.PortWrites()[0], (PortWriteRecord{0x60, 0xE9, true}));
}

TEST_F(EmulatorPs2, ReadAndFirmwareAnswerFiveAcknowledgementsAnd64NibbleCodes) {
  for (std::size_t i = 0; i < 32; ++i) fw.Memory()[0x2540 + i] = static_cast<Byte>(0xA0 + 3 * i);
  const auto answer = Send(MakeReadBlockCommand(0x2540, kPs2ReadBlockLength));
  ASSERT_EQ(answer.size(), 69u);
  EXPECT_THAT(std::span(answer).first(5), Each(AckByte));
  for (Byte c : std::span(answer).subspan(5)) EXPECT_EQ(c & 0xF0, 0xD0);
  EXPECT_THAT(Decoded(answer), ElementsAreArray(fw.Memory().begin() + 0x2540, fw.Memory().end()));
  EXPECT_TRUE(Ps2AnswerGood<Byte>(answer, true));

  fw.SetFirmwareText("PS2 FW 1.0");
  const auto fwAnswer = Send(kPs2ReadFirmwareCommand);
  ASSERT_EQ(fwAnswer.size(), 69u);
  std::array<Byte, 32> expected{'P', 'S', '2', ' ', 'F', 'W', ' ', '1', '.', '0'};
  EXPECT_EQ(Decoded(fwAnswer), expected);
  EXPECT_THAT(fw.Commands().back().Bytes(), ElementsAre(0xE9, 0x53, 0x01, 0x07, 0x20));
}

TEST_F(EmulatorPs2, FfAloneResetsTheKeyboardWithoutAnAnswer) {
  kb.port->Write(kKeyboardDataPort, KeyboardResetByte);
  EXPECT_THAT(Send({}), IsEmpty());
  EXPECT_EQ(fw.ResetCount(), 1);
  EXPECT_THAT(fw.Commands().back().Bytes(), ElementsAre(0xFF));
  // The memory survives and the next command is understood.
  EXPECT_EQ(fw.Memory(), FactoryImage());
  EXPECT_EQ(Send(kPs2ReadFirmwareCommand).size(), 69u);
}

TEST_F(EmulatorPs2, UnusedCommandsAndStrayBytesGetOnlyAcknowledgements) {
  EXPECT_THAT(Send(MakeReadTcoPageCommand(1)), ElementsAre(AckByte, AckByte, AckByte));
  EXPECT_THAT(Send(MakeTransferModeCommand(false)), ElementsAre(AckByte, AckByte, AckByte));
  EXPECT_EQ(fw.TransferMode(), '1');
  const Byte stray[] = {0x42};
  EXPECT_THAT(Send(stray), ElementsAre(AckByte));
  const Byte unknown[] = {0xE9, 0x70};
  EXPECT_THAT(Send(unknown), ElementsAre(AckByte, AckByte));
  // And the parser is back at the start of a command.
  EXPECT_THAT(Send(MakeWriteBlockCommand(0, Filled(1))), ElementsAreArray(kWriteOk));
}

TEST_F(EmulatorPs2, PortAndHookLifetimes) {
  // Answers that arrive while the hook is not installed never reach the
  // program.
  kb.port->Write(kKeyboardDataPort, 0x41);
  kb.hook->Uninstall();
  EXPECT_FALSE(kb.hook->Installed());
  EXPECT_FALSE(kb.events->IsOpen());
  clock.Advance(std::chrono::milliseconds(5));
  OpenPs2();
  EXPECT_THAT(Send({}), IsEmpty());
  EXPECT_THAT(fw.Ps2Codes(), ElementsAre(AckByte));  // it was sent

  // A byte written while the port is closed never reaches the keyboard.
  kb.port->Close();
  EXPECT_THAT(Send(kPs2ReadFirmwareCommand), IsEmpty());
  EXPECT_FALSE(fw.PortWrites().back().portOpen);
  std::string error;
  ASSERT_TRUE(kb.port->Open(error));
  // Only port 60 hex reaches it.
  kb.port->Write(0x64, 0xE9);
  EXPECT_THAT(Send({}), IsEmpty());

  kb.port->RefuseOpen("no access to port 60");
  EXPECT_FALSE(kb.port->Open(error));
  EXPECT_EQ(error, "no access to port 60");
  kb.hook->Uninstall();
  kb.events->RefuseOpen("no keyboard device");
  EXPECT_FALSE(kb.hook->Install([](const HookEvent&) {}, {}, error));
  EXPECT_EQ(error, "no keyboard device");
}

TEST_F(EmulatorPs2, UninstallingInsideTheHandlerStopsTheDelivery) {
  int calls = 0;
  std::string error;
  ASSERT_TRUE(kb.hook->Install(
      [&](const HookEvent&) {
        ++calls;
        kb.hook->Uninstall();
      },
      {}, error));
  Send(kPs2ReadFirmwareCommand);
  EXPECT_EQ(calls, 1);
  EXPECT_FALSE(kb.events->IsOpen());
  EXPECT_FALSE(watch.Watching());
}

TEST_F(EmulatorPs2, FaultModes) {
  const auto good = MakeWriteBlockCommand(0x0040, Filled(0x22));
  struct Case {
    const char* what;
    FaultKind kind;
    std::optional<Byte> value;
    std::vector<Byte> answer;
    bool written;
  } cases[] = {
      {"no answer", FaultKind::NoAnswer, {}, {}, false},
      {"wrong acknowledgement", FaultKind::WrongAck, {}, Concat({{0xFA}, Repeat(AckByte, 38), {WriteFailByte}}), false},
      {"wrong acknowledgement of choice", FaultKind::WrongAck, 0xCB,
       Concat({{WriteOkByte}, Repeat(AckByte, 38), {WriteFailByte}}), false},
      {"failure code", FaultKind::FailCode, {}, kWriteFail, false},
      {"key events after the answer", FaultKind::KeyEvents, {}, Concat({kWriteOk, {0x1E, 0x9E}}), true},
  };
  for (const auto& k : cases) {
    SCOPED_TRACE(k.what);
    fw.Memory() = FactoryImage();
    fw.ClearFaults();
    fw.AddFault({.kind = k.kind, .nth = 2, .opcode = Opcode::WriteBlock, .value = k.value});
    EXPECT_THAT(Send(MakeWriteBlockCommand(0x0020, Filled(0x22))), ElementsAreArray(kWriteOk));
    EXPECT_THAT(Send(good), ElementsAreArray(k.answer));
    EXPECT_EQ(fw.Memory()[0x40] == 0x22, k.written);
    // The next one is answered as usual.
    EXPECT_THAT(Send(good), ElementsAreArray(kWriteOk));
    EXPECT_THAT(fw.UnusedFaults(), IsEmpty());
  }
}

TEST_F(EmulatorPs2, StrayResendCodesSitInsideAnOtherwiseGoodAnswer) {
  fw.AddFault({.kind = FaultKind::StrayResend, .count = 0});  // every command
  const auto write = Send(MakeWriteBlockCommand(0, Filled(3)));
  EXPECT_EQ(write.front(), ResendByte);
  EXPECT_EQ(write.back(), ResendByte);
  EXPECT_EQ(std::count(write.begin(), write.end(), ResendByte),
            6);  // before codes 0, 8, ..., 32 and at the end
  EXPECT_THAT(Without(write, ResendByte), ElementsAreArray(kWriteOk));

  const auto read = Send(MakeReadBlockCommand(0, kPs2ReadBlockLength));
  const auto clean = Without(read, ResendByte);
  ASSERT_EQ(clean.size(), 69u);
  EXPECT_GT(read.size(), 69u);
  EXPECT_TRUE(Ps2AnswerGood<Byte>(clean, true));
  EXPECT_THAT(Decoded(clean), Each(3));
}

TEST_F(EmulatorPs2, DisconnectSilencesTheKeyboardUntilReconnected) {
  fw.AddFault({.kind = FaultKind::Disconnect, .nth = 2, .link = Link::Ps2});
  EXPECT_EQ(Send(kPs2ReadFirmwareCommand).size(), 69u);
  EXPECT_THAT(Send(kPs2ReadFirmwareCommand), IsEmpty());
  EXPECT_THAT(Send(kPs2ReadFirmwareCommand), IsEmpty());
  EXPECT_FALSE(fw.Connected());
  fw.Reconnect();
  EXPECT_EQ(Send(kPs2ReadFirmwareCommand).size(), 69u);
}

TEST_F(EmulatorPs2, NoAnswerToTheNthCommandAcrossKinds) {
  // Without an opcode the fault counts every command; the third is silent
  // and not carried out.
  fw.AddFault({.kind = FaultKind::NoAnswer, .nth = 3});
  EXPECT_EQ(Send(kPs2ReadFirmwareCommand).size(), 69u);
  EXPECT_EQ(Send(MakeReadBlockCommand(0, kPs2ReadBlockLength)).size(), 69u);
  EXPECT_THAT(Send(MakeWriteBlockCommand(0x0080, Filled(9))), IsEmpty());
  EXPECT_EQ(fw.Memory()[0x80], 0);
  EXPECT_THAT(Send(MakeWriteBlockCommand(0x0080, Filled(9))), ElementsAreArray(kWriteOk));
  EXPECT_EQ(fw.Commands().size(), 4u);  // the silent one was still received
}

// The pacing thread of a program on the system clock. A fresh keyboard's line
// starts with room for one code, and the answer to a read is put on it code by
// code while the thread waits for the first one's time, so its array moves
// several times under that wait. Every code must still come, in order and none
// before its time; a thread that waited through the moved array slept on
// whatever lay there, and the sanitizers' build reports the read.
TEST(EmulatorPs2Pacing, CodesPutOnTheLineWhileTheThreadWaitsAllArriveAtTheirTimes) {
  using Steady = std::chrono::steady_clock;
  const auto command = MakeReadBlockCommand(0, kPs2ReadBlockLength);
  constexpr int kTries = 12;  // each try a fresh keyboard, so the line grows again
  for (int attempt = 0; attempt < kTries; ++attempt) {
    SystemClock clock;
    KeyboardFirmware fw(clock);
    std::mutex mutex;
    std::condition_variable arrived;
    std::vector<std::pair<Byte, Steady::time_point>> codes;
    fw.SetPs2Sink([&](Byte code) {
      const std::scoped_lock lock(mutex);
      codes.emplace_back(code, Steady::now());
      arrived.notify_all();
    });
    std::jthread pacer([&fw](std::stop_token stop) { fw.PacePs2Line(stop); });

    const Steady::time_point start = Steady::now();
    // The command's first two bytes bring its first two acknowledgements.
    fw.PortWrite(kKeyboardDataPort, command[0], true);
    fw.PortWrite(kKeyboardDataPort, command[1], true);
    // The thread wakes for the first code and waits for its time; the rest of
    // the command and the whole answer come within that millisecond.
    std::this_thread::sleep_for(std::chrono::microseconds(200));
    for (std::size_t i = 2; i < command.size(); ++i) fw.PortWrite(kKeyboardDataPort, command[i], true);

    std::unique_lock lock(mutex);
    const bool all = arrived.wait_for(lock, std::chrono::seconds(20), [&] { return codes.size() >= 69; });
    ASSERT_TRUE(all) << "try " << attempt << ": " << codes.size() << " of 69 codes arrived";
    std::vector<Byte> got;
    for (std::size_t k = 0; k < codes.size(); ++k) {
      got.push_back(codes[k].first);
      // Each code is due a millisecond after the one before it, the first a
      // millisecond after the command began.
      EXPECT_GE(codes[k].second - start, std::chrono::milliseconds(k + 1)) << "code " << k << ", try " << attempt;
    }
    EXPECT_EQ(got, fw.Ps2Codes()) << "try " << attempt;
    lock.unlock();
    pacer.request_stop();
  }
}

}  // namespace
}  // namespace zolt::emulator::test
