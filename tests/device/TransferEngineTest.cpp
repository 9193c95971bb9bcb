// The device operations against the stand-in keyboard, over PS/2 and USB.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <optional>
#include <string>
#include <vector>

#include "ConfigFixtures.h"
#include "EngineRig.h"
#include "device/DeviceCommands.h"
#include "device/DeviceImage.h"
#include "device/transfer/TransferEngine.h"
#include "emulator/Emulator.h"

namespace zolt {
namespace {

using emulator::Fault;
using emulator::FaultKind;
using emulator::Link;
using Bytes = std::vector<Byte>;

constexpr int kBlocks = 299;  // 9,568 / 32
constexpr int kLastBlock = 0x2540;

// The device operations on the stand-in keyboard, and what the test checks
// after them.
struct Rig : test::EngineRig {
  using EngineRig::EngineRig;

  // What the keyboard should hold after the configuration was programmed.
  DeviceImageBytes PackedImage() {
    Configuration copy = cfg;
    ClearDeviceImage(copy);
    SetDefaultKeypad(copy);
    SettingsToImage(copy);
    return copy.DeviceImage;
  }
  bool Idle() const {
    return !engine.Running() && !view.transferTimer && !view.waitOpen && !view.progressVisible && view.statusVisible;
  }
};

std::vector<int> AllBlocks() {
  std::vector<int> v;
  for (int a = 0; a <= kLastBlock; a += 32) v.push_back(a);
  return v;
}

// ---------------------------------------------------------------------------
// PS/2

struct Family {
  bool win9x;
  int pauseMs;
};

class Ps2Write : public ::testing::TestWithParam<Family> {};

TEST_P(Ps2Write, WholeImageThenResetAndTheEnd) {
  Rig r(false, GetParam().win9x);
  r.cfg.Keys[7].Code1 = {0x1C, 0x00};
  r.cfg.KeyLockConfig.Preamble[0] = 0x5A;
  const DeviceImageBytes expected = r.PackedImage();
  r.engine.CmdPAD_Click();

  EXPECT_EQ(r.Offsets(Opcode::WriteBlock), AllBlocks());
  // Each write block is the whole 39-byte command with its sum.
  const auto writes = r.Commands(Opcode::WriteBlock);
  ASSERT_EQ(writes.size(), size_t(kBlocks));
  EXPECT_EQ(writes.back().size, 39);
  // Then the keyboard reset FF, alone, written while the port was reachable.
  const auto& ports = r.keyboard().PortWrites();
  ASSERT_EQ(ports.size(), size_t(kBlocks * 39 + 1));
  EXPECT_EQ(ports.back(), (emulator::PortWriteRecord{0x60, 0xFF, true}));
  EXPECT_TRUE(std::all_of(ports.begin(), ports.end(), [](const auto& w) { return w.portOpen && w.port == 0x60; }));
  EXPECT_EQ(r.keyboard().ResetCount(), 1);
  EXPECT_EQ(r.keyboard().Memory(), expected);

  // One pause of the family after every byte, and nothing else slept.
  EXPECT_EQ(r.clock.sleeps.size(), ports.size());
  const int pause = GetParam().pauseMs;
  EXPECT_TRUE(std::all_of(r.clock.sleeps.begin(), r.clock.sleeps.end(), [pause](int ms) { return ms == pause; }));
  // The 9x family's port driver lives for one operation; the NT family keeps
  // its access.
  EXPECT_EQ(r.kb.port->IsOpen(), !GetParam().win9x);

  EXPECT_EQ(r.view.status, "Write Device OK");
  EXPECT_EQ(r.view.fontSize, 14);
  EXPECT_EQ(r.view.progress, 0);
  EXPECT_TRUE(r.Idle());
  EXPECT_FALSE(r.kb.hook->Installed());
  EXPECT_EQ(r.view.waitShown, 1);
  EXPECT_EQ(r.view.waitClosed, 1);
  EXPECT_TRUE(r.prompt.messages.empty());
  // One packet per tick, and a last tick that ends it; the elapsed time in
  // whole seconds: 300 ticks of 100 ms and the pauses.
  EXPECT_EQ(r.view.ticks, kBlocks + 1);
  const int ms = (kBlocks + 1) * 100 + int(ports.size()) * GetParam().pauseMs;
  EXPECT_EQ(r.view.elapsed, std::to_string(ms / 1000));
}

INSTANTIATE_TEST_SUITE_P(Families, Ps2Write, ::testing::Values(Family{false, 4}, Family{true, 3}),
                         [](const auto& info) { return info.param.win9x ? "Win9x" : "Nt"; });

TEST(Ps2Transfer, StartShowsTheProgressAndHidesTheStatus) {
  for (int op = 0; op < 3; ++op) {
    Rig r;
    r.view.driveTicks = false;
    r.view.fontSize = 13;
    r.view.SetProgress(77);
    if (op == 0) r.engine.CmdPAD_Click();
    if (op == 1) r.engine.CmdRADS_Click();
    if (op == 2) r.engine.CmdRead_Firmware_Click();
    EXPECT_TRUE(r.engine.Running());
    EXPECT_TRUE(r.view.progressVisible);
    EXPECT_FALSE(r.view.statusVisible);
    EXPECT_TRUE(r.view.transferTimer);
    EXPECT_EQ(r.view.waitShown, 1);
    EXPECT_TRUE(r.kb.hook->Installed());
    EXPECT_TRUE(r.engine.State().PacketDone);  // the first tick sends at once
    EXPECT_EQ(r.engine.State().ReadMode, op != 0);
    EXPECT_EQ(r.engine.State().ReadFirmwareMode, op == 2);
    // The firmware read leaves the status font as it is.
    EXPECT_EQ(r.view.fontSize, op == 2 ? 13 : 10) << op;
    // A second operation cannot start meanwhile.
    r.engine.CmdPAD_Click();
    EXPECT_EQ(r.view.waitShown, 1);
  }
}

TEST(Ps2Transfer, FailedAnswersAreRepeatedFiveTimesAtMost) {
  struct Case {
    std::vector<Fault> faults;
    int blockSentTimes;  // how often block 0040 went out
    int writes;
    const char* status;
  } cases[] = {
      // Five CC in a row for block 0040: the end, with no keyboard reset.
      {{{FaultKind::FailCode, 3, 5, Opcode::WriteBlock}}, 5, 2 + 5, "Write Device Error"},
      // Four, then a good answer: on with the next block. A good packet sets
      // the count back, so four more later do not end it either.
      {{{FaultKind::FailCode, 3, 4, Opcode::WriteBlock}, {FaultKind::FailCode, 20, 4, Opcode::WriteBlock}},
       5,
       kBlocks + 8,
       "Write Device OK"},
      // A wrong acknowledgement fails a packet too.
      {{{FaultKind::WrongAck, 3, 5, Opcode::WriteBlock}}, 5, 2 + 5, "Write Device Error"},
      // So does an answer the event device dropped codes of: at once, not
      // after the time-out.
      {{{FaultKind::Overflow, 3, 1, Opcode::WriteBlock}}, 2, kBlocks + 1, "Write Device OK"},
      {{{FaultKind::Overflow, 3, 5, Opcode::WriteBlock}}, 5, 2 + 5, "Write Device Error"},
  };
  for (const auto& c : cases) {
    Rig r;
    for (const auto& f : c.faults) r.keyboard().AddFault(f);
    r.engine.CmdPAD_Click();
    const auto offsets = r.Offsets(Opcode::WriteBlock);
    EXPECT_EQ(std::count(offsets.begin(), offsets.end(), 0x40), c.blockSentTimes) << c.status;
    EXPECT_EQ(offsets.size(), size_t(c.writes));
    EXPECT_EQ(r.view.status, c.status);
    EXPECT_EQ(r.keyboard().ResetCount(), std::string(c.status) == "Write Device OK" ? 1 : 0);
    EXPECT_TRUE(r.Idle());
    EXPECT_TRUE(r.prompt.messages.empty());
    EXPECT_TRUE(r.keyboard().UnusedFaults().empty());
  }
}

TEST(Ps2Transfer, ReadAnswersWithDroppedCodesFailAtOnce) {
  struct Case {
    bool firmware;
    int overflows;
    int sent;
    const char* status;
  } cases[] = {{false, 1, kBlocks + 1, "Read Device OK"},
               {true, 1, 2, emulator::kFactoryFirmwareText},
               {true, 5, 5, "Read Firmware Error"}};
  for (const auto& c : cases) {
    Rig r;
    const Byte opcode = c.firmware ? Opcode::ReadFirmware : Opcode::ReadBlock;
    r.keyboard().AddFault({FaultKind::Overflow, 1, c.overflows, opcode});
    if (c.firmware)
      r.engine.CmdRead_Firmware_Click();
    else
      r.engine.CmdRADS_Click();
    EXPECT_EQ(r.view.status, c.status);
    EXPECT_EQ(r.Count(opcode), size_t(c.sent)) << c.status;
    // A failed packet is sent again by the next tick.
    EXPECT_EQ(r.view.ticks, c.sent + 1) << c.status;
    EXPECT_TRUE(r.prompt.messages.empty());
    EXPECT_TRUE(r.Idle());
  }
}

TEST(Ps2Transfer, TheEventDeviceIsHeldForTheOperationAndLetGoAtEveryEnd) {
  struct Case {
    const char* what;
    std::vector<Fault> faults;
    bool portRefused;
  } cases[] = {{"done", {}, false},
               {"error", {{FaultKind::FailCode, 2, 5, Opcode::WriteBlock}}, false},
               {"time-out", {{FaultKind::NoAnswer, 2, 1, Opcode::WriteBlock}}, false},
               {"failed start", {}, true}};
  for (const auto& c : cases) {
    Rig r;
    for (const auto& f : c.faults) r.keyboard().AddFault(f);
    if (c.portRefused) r.kb.port->RefuseOpen("no port");
    bool heldThroughout = true;
    r.view.onEvents = [&r, &heldThroughout] {
      heldThroughout = heldThroughout && r.kb.events->IsGrabbed() && r.watch.Watching();
    };
    r.engine.CmdPAD_Click();
    EXPECT_EQ(r.view.eventRounds > 0, !c.portRefused) << c.what;
    EXPECT_TRUE(heldThroughout) << c.what;
    EXPECT_FALSE(r.kb.events->IsOpen()) << c.what;
    EXPECT_FALSE(r.kb.events->IsGrabbed()) << c.what;
    EXPECT_FALSE(r.watch.Watching()) << c.what;
  }

  // An engine that goes while its operation runs lets the device go too.
  Rig r;
  r.view.driveTicks = false;
  {
    TransferEngine engine({r.cfg, r.ws, r.layouts, r.prompt, r.clock, r.view, *r.kb.port, *r.kb.hook, r.link});
    engine.CmdPAD_Click();
    engine.TimerGetKey_Timer();
    ASSERT_TRUE(r.kb.events->IsGrabbed());
  }
  EXPECT_FALSE(r.kb.events->IsOpen());
  EXPECT_FALSE(r.watch.Watching());
}

// A keyboard unplugged during an operation: the event loop would find its
// device ready at every round from then on, so it is no longer watched; the
// operation ends with its time-out and lets the device go.
TEST(Ps2Transfer, AKeyboardThatGoesAwayIsNoLongerWatched) {
  Rig r;
  bool unplugged = false;
  int watchedAfter = 0;
  int readsBefore = 0;
  r.view.onEvents = [&] {
    if (unplugged && r.watch.Watching()) ++watchedAfter;
    if (!unplugged && r.Count(Opcode::WriteBlock) == 2) {
      r.kb.events->Unplug();
      unplugged = true;
      readsBefore = r.kb.events->Reads();
    }
  };
  r.engine.CmdPAD_Click();
  ASSERT_TRUE(unplugged);
  EXPECT_EQ(watchedAfter, 0);
  // Its descriptor stays ready with every read failing: the first failed read
  // tells that it has gone, and it is not read again in the pauses after the
  // packets still sent.
  EXPECT_GE(r.Count(Opcode::WriteBlock), size_t(3));
  EXPECT_EQ(r.kb.events->Reads() - readsBefore, 1);
  EXPECT_EQ(r.prompt.Texts(), std::vector<std::string>{TransferText::WriteTimeOut});
  EXPECT_FALSE(r.kb.events->IsOpen());
  EXPECT_TRUE(r.Idle());
}

// While the keyboard is held it types nowhere else, not even into a message
// box: it is let go before any message waits for the operator.
TEST(Ps2Transfer, NoMessageIsShownWhileTheKeyboardIsHeld) {
  struct Case {
    const char* what;
    bool win9x;
    int op;  // 0 program, 1 read, 2 firmware
    Fault fault;
  } cases[] = {{"write time-out", false, 0, {FaultKind::NoAnswer, 3, 1, Opcode::WriteBlock}},
               {"read time-out", true, 1, {FaultKind::NoAnswer, 2, 1, Opcode::ReadBlock}},
               {"firmware time-out", true, 2, {FaultKind::NoAnswer, 1, 1, Opcode::ReadFirmware}}};
  for (const auto& c : cases) {
    Rig r(false, c.win9x);
    r.keyboard().AddFault(c.fault);
    std::vector<bool> heldAtMessage;
    r.prompt.onMessage = [&](const test::ShownMessage&) {
      // The 9x family's port driver is let go as well.
      heldAtMessage.push_back(r.kb.events->IsGrabbed() || r.kb.hook->Installed() || (c.win9x && r.kb.port->IsOpen()));
    };
    if (c.op == 0) r.engine.CmdPAD_Click();
    if (c.op == 1) r.engine.CmdRADS_Click();
    if (c.op == 2) r.engine.CmdRead_Firmware_Click();
    EXPECT_EQ(r.prompt.Texts().size(), size_t(1)) << c.what;
    EXPECT_EQ(heldAtMessage, std::vector<bool>{false}) << c.what;
    EXPECT_TRUE(r.Idle()) << c.what;
    EXPECT_EQ(r.view.status, "") << c.what;
  }
}

// A key of the keyboard still down when an operation starts (Enter, which
// pressed the button): taken then, its release would reach this program alone
// and the desktop would keep the key down. The keyboard is taken once the key
// is up, the windows painted meanwhile; a key that stays down stops the start.
TEST(Ps2Transfer, TheKeyboardIsTakenOnlyOnceNoKeyIsDown) {
  constexpr int kEnter = 0x1C;
  struct Case {
    const char* what;
    int releaseAfterMs;  // -1: never
    const char* status;
  } cases[] = {{"released at once", 0, "Write Device OK"},
               {"released after a while", 1500, "Write Device OK"},
               {"held on", -1, "before"}};
  for (const auto& c : cases) {
    Rig r;
    r.view.status = "before";
    r.kb.events->PressKey(kEnter);
    const auto start = r.clock.now;
    std::optional<Clock::TimePoint> releasedAt;
    std::size_t portBytesAtRelease = 0;
    bool grabbedWithKeyDown = false;
    int roundsWithKeyDown = 0;
    const auto deliver = r.clock.onAdvance;
    r.clock.onAdvance = [&] {
      deliver();
      if (c.releaseAfterMs >= 0 && !releasedAt && r.clock.now - start >= std::chrono::milliseconds(c.releaseAfterMs)) {
        portBytesAtRelease = r.keyboard().PortWrites().size();
        r.kb.events->ReleaseKey(kEnter);
        releasedAt = r.clock.now;
      }
    };
    r.view.onEvents = [&] {
      if (releasedAt) return;
      ++roundsWithKeyDown;
      grabbedWithKeyDown = grabbedWithKeyDown || r.kb.events->IsGrabbed();
    };
    r.engine.CmdPAD_Click();

    EXPECT_EQ(r.view.status, c.status) << c.what;
    EXPECT_FALSE(grabbedWithKeyDown) << c.what;
    EXPECT_EQ(portBytesAtRelease, size_t(0)) << c.what;
    EXPECT_FALSE(r.kb.events->IsOpen()) << c.what;
    if (c.releaseAfterMs > 0) { EXPECT_GT(roundsWithKeyDown, 10) << c.what; }
    if (releasedAt) {
      // The release is no answer: every block went once, every answer good.
      EXPECT_EQ(r.Offsets(Opcode::WriteBlock), AllBlocks()) << c.what;
      EXPECT_TRUE(r.prompt.messages.empty()) << c.what;
      continue;
    }
    EXPECT_EQ(r.prompt.Texts(), std::vector<std::string>{"PS2 Keyboard Not Available\r\rLet go of every key of the "
                                                         "keyboard on the PS2 port (/dev/input/event-stand-in), then "
                                                         "try again."});
    EXPECT_TRUE(r.keyboard().PortWrites().empty());
    EXPECT_EQ(r.view.waitShown, 0);
    EXPECT_GE(r.clock.now - start, std::chrono::milliseconds(kKeyReleaseWaitMs));
    EXPECT_LT(r.clock.now - start, std::chrono::milliseconds(kKeyReleaseWaitMs + 100));
  }
}

TEST(Ps2Transfer, ReadAfterAnOperationThatFailedFiveTimes) {
  Rig r;
  r.keyboard().AddFault({FaultKind::FailCode, 1, 5, Opcode::WriteBlock});
  r.engine.CmdPAD_Click();
  ASSERT_EQ(r.view.status, "Write Device Error");
  r.engine.CmdRADS_Click();
  EXPECT_EQ(r.view.status, "Read Device OK");
  EXPECT_EQ(r.Offsets(Opcode::ReadBlock), AllBlocks());
  EXPECT_TRUE(r.Idle());
}

TEST(Ps2Transfer, StrayCodesAndKeysChangeNothing) {
  // FE anywhere in an answer is ignored; a key pressed between two answers
  // belongs to no answer and never moves on to the next block.
  for (FaultKind kind : {FaultKind::StrayResend, FaultKind::KeyEvents}) {
    Rig r;
    r.cfg.Keys[3].Code2 = {0x00, 0x00, 0x12, 0x1C, 0x99};
    const DeviceImageBytes expected = r.PackedImage();
    r.keyboard().AddFault({kind, 1, 0});
    r.engine.CmdPAD_Click();
    EXPECT_EQ(r.view.status, "Write Device OK");
    EXPECT_EQ(r.Offsets(Opcode::WriteBlock), AllBlocks());
    EXPECT_EQ(r.keyboard().Memory(), expected);

    r.keyboard().Memory()[0x40] = 0xA5;  // the keyboard changed since
    r.cfg.Keys[3].Code2 = {};
    r.engine.CmdRADS_Click();
    EXPECT_EQ(r.view.status, "Read Device OK");
    EXPECT_EQ(r.Offsets(Opcode::ReadBlock), AllBlocks());
    EXPECT_EQ(r.cfg.DeviceImage[0x40], 0xA5);
    EXPECT_EQ(r.cfg.Keys[3].Code2, (KeyDefinition{0x00, 0x00, 0x12, 0x1C, 0x99}));
  }
}

TEST(Ps2Transfer, ReadFillsTheImageUpTo2540) {
  Rig r;
  auto& memory = r.keyboard().Memory();
  for (std::size_t i = 0; i < memory.size(); ++i) memory[i] = Byte(i * 7 % 255 + 1);  // no zero byte
  r.ws.CurrentKey = 12;
  r.engine.CmdRADS_Click();

  // Every read request is E9 52 hi lo 20.
  const auto reads = r.Commands(Opcode::ReadBlock);
  ASSERT_EQ(reads.size(), size_t(kBlocks));
  EXPECT_EQ(reads.back().Bytes(), (Bytes{0xE9, 0x52, 0x25, 0x40, 0x20}));
  for (std::size_t i = 0; i <= 0x2540; ++i) ASSERT_EQ(r.cfg.DeviceImage[i], memory[i]) << i;
  for (std::size_t i = 0x2541; i < kDeviceImageSize; ++i) ASSERT_EQ(r.cfg.DeviceImage[i], 0) << i;
  EXPECT_EQ(r.view.status, "Read Device OK");
  EXPECT_EQ(r.ws.CurrentKey, 0);
  EXPECT_TRUE(r.Idle());
}

TEST(Ps2Transfer, FirmwareVersion) {
  Rig r;
  r.keyboard().SetFirmwareText(std::string("ZK\0V1.07\0\0x", 11));
  r.cfg.Keys[28].Code1[0] = 0x55;  // the pad keys are left alone
  r.view.fontSize = 12;
  r.engine.CmdRead_Firmware_Click();

  ASSERT_EQ(r.keyboard().Commands().size(), size_t(1));
  EXPECT_EQ(r.keyboard().Commands()[0].Bytes(), (Bytes{0xE9, 0x53, 0x01, 0x07, 0x20}));
  EXPECT_EQ(r.view.status, "ZKV1.07x");
  EXPECT_EQ(r.cfg.Keys[28].Code1[0], 0x55);
  EXPECT_EQ(r.view.fontSize, 14);
  EXPECT_EQ(r.keyboard().ResetCount(), 0);
  EXPECT_TRUE(r.Idle());
  EXPECT_EQ(r.view.ticks, 2);
}

TEST(Ps2Transfer, FirmwareVersionThatFailsFiveTimes) {
  Rig r;
  r.keyboard().AddFault({FaultKind::WrongAck, 1, 0, Opcode::ReadFirmware});
  r.cfg.Keys[28].Code1[0] = 0x55;
  r.engine.CmdRead_Firmware_Click();
  EXPECT_EQ(r.Commands(Opcode::ReadFirmware).size(), size_t(5));
  EXPECT_EQ(r.view.status, "Read Firmware Error");
  EXPECT_EQ(r.cfg.Keys[28].Code1[0], 0x55);
  EXPECT_TRUE(r.Idle());
  EXPECT_TRUE(r.prompt.messages.empty());
}

TEST(Ps2Transfer, NoAnswerEndsOnTheTenthTick) {
  struct Case {
    int op;  // 0 program, 1 read, 2 firmware
    Byte opcode;
    const char* message;
  } cases[] = {{0, Opcode::WriteBlock, "Write Devie TimeOut"},
               {1, Opcode::ReadBlock, "Read Devie TimeOut"},
               {2, Opcode::ReadFirmware, "Read Devie TimeOut"}};
  for (const auto& c : cases) {
    Rig r;
    const int nth = c.op == 2 ? 1 : 5;
    r.keyboard().AddFault({FaultKind::NoAnswer, nth, 1, c.opcode});
    r.cfg.Keys[7].Code1 = {0x1C};
    r.view.status = "before";
    if (c.op == 0) r.engine.CmdPAD_Click();
    if (c.op == 1) r.engine.CmdRADS_Click();
    if (c.op == 2) {
      r.cfg.Keys[28].Code1[0] = 0x55;
      r.engine.CmdRead_Firmware_Click();
    }

    // The packet that got no answer went out on tick nth; ten ticks later the
    // operation ends, and nothing was sent after it.
    EXPECT_EQ(r.view.ticks, nth + 10) << c.message;
    EXPECT_EQ(r.keyboard().Commands().size(), size_t(nth));
    ASSERT_EQ(r.prompt.messages.size(), size_t(1));
    EXPECT_EQ(r.prompt.messages[0], (test::ShownMessage{c.message, MsgButtons::Ok, MsgIcon::None, kAppTitle}));
    EXPECT_EQ(r.view.status, "");
    EXPECT_TRUE(r.Idle());
    EXPECT_FALSE(r.kb.hook->Installed());
    EXPECT_EQ(r.view.waitClosed, 1);
    EXPECT_EQ(r.view.fontSize, c.op == 2 ? 13 : 10);  // as the start set it
    EXPECT_EQ(r.view.elapsed, std::to_string(((nth + 10) * 100 + int(r.clock.sleeps.size()) * 4) / 1000));
    const auto& s = r.engine.State();
    EXPECT_EQ(s.WaitTicks, 0);
    EXPECT_EQ(s.RetryCount, 0);
    EXPECT_EQ(s.HookCount, 0);
    // The pad keys get their definitions again; a partly read image is not
    // unpacked, so everything else stays.
    EXPECT_EQ(r.cfg.Keys[28].Code1[0], 0x3D);
    EXPECT_EQ(r.cfg.Keys[7].Code1[0], 0x1C);
    EXPECT_EQ(r.keyboard().ResetCount(), 0);
  }
}

TEST(Ps2Transfer, ATickWhileTheTimeOutMessageIsOpenDoesNothing) {
  Rig r;
  r.keyboard().AddFault({FaultKind::NoAnswer, 1, 1});
  // The message box runs an event loop, in which the timer falls due again.
  r.prompt.onMessage = [&r](const test::ShownMessage&) {
    if (r.prompt.messages.size() > 1) return;
    r.engine.TimerGetKey_Timer();
    r.engine.TimerGetKey_Timer();
  };
  r.engine.CmdPAD_Click();
  EXPECT_EQ(r.prompt.messages.size(), size_t(1));
  EXPECT_EQ(r.view.waitClosed, 1);
  EXPECT_EQ(r.keyboard().Commands().size(), size_t(1));
  EXPECT_TRUE(r.Idle());

  // The next operation starts afresh, also when the last one ended slowly.
  r.prompt.onMessage = nullptr;
  r.engine.CmdRead_Firmware_Click();
  EXPECT_EQ(r.view.status, emulator::kFactoryFirmwareText);
  EXPECT_EQ(r.prompt.messages.size(), size_t(1));
}

TEST(Ps2Transfer, AnOperationDoesNotInheritTheLastOnesTicks) {
  // The answer to the last block takes nine ticks to arrive; the next
  // operation's first tick must not count on from there.
  Rig r;
  r.view.driveTicks = false;
  r.engine.CmdRead_Firmware_Click();
  r.engine.TimerGetKey_Timer();  // sends the request
  // The clock stands still: the data codes stay on their way.
  for (int i = 0; i < 8; ++i) r.engine.TimerGetKey_Timer();
  test::RunEventLoop(r.clock, 100, [&r] { r.watch.Fire(); });
  r.engine.TimerGetKey_Timer();  // the answer has come: this tick ends the read
  ASSERT_FALSE(r.engine.Running());
  ASSERT_EQ(r.engine.State().WaitTicks, 9);
  ASSERT_EQ(r.view.status, emulator::kFactoryFirmwareText);

  r.view.driveTicks = true;
  r.engine.CmdRead_Firmware_Click();
  EXPECT_TRUE(r.prompt.messages.empty());
  EXPECT_EQ(r.view.status, emulator::kFactoryFirmwareText);
}

TEST(Ps2Transfer, WithoutThePortOrTheKeyboardNothingStarts) {
  struct Case {
    bool win9x;
    const char* portRefusal;
    const char* hookRefusal;
    const char* reason;
    bool heldElsewhere = false;
  } cases[] = {
      {false, "no port", "", "no port"},
      {false, "", "no keyboard", "no keyboard"},
      {true, "", "no keyboard", "no keyboard"},
      {false, "", "", "The keyboard on the PS2 port (/dev/input/event-stand-in) is held by another program.", true},
      // The system words its reasons in UTF-8; the box shows them in the code page.
      {false, "Op\xC3\xA9ration non permise", "", "Op\xE9ration non permise"}};
  for (const auto& c : cases) {
    Rig r(false, c.win9x);
    r.kb.port->RefuseOpen(c.portRefusal);
    r.kb.events->RefuseOpen(c.hookRefusal);
    r.kb.events->HoldElsewhere(c.heldElsewhere);
    r.cfg.Keys[28].Code1[0] = 0x55;
    for (int op = 0; op < 3; ++op) {
      if (op == 0) r.engine.CmdPAD_Click();
      if (op == 1) r.engine.CmdRADS_Click();
      if (op == 2) r.engine.CmdRead_Firmware_Click();
    }
    const std::string text = std::string("PS2 Keyboard Not Available\r\r") + c.reason;
    EXPECT_EQ(r.prompt.Texts(), (std::vector<std::string>{text, text, text}));
    EXPECT_EQ(r.prompt.messages[0].icon, MsgIcon::None);
    EXPECT_EQ(r.view.waitShown, 0);
    EXPECT_FALSE(r.view.progressVisible);
    EXPECT_FALSE(r.view.transferTimer);
    EXPECT_FALSE(r.kb.hook->Installed());
    EXPECT_FALSE(r.kb.events->IsOpen());
    EXPECT_TRUE(r.keyboard().PortWrites().empty());
    EXPECT_EQ(r.cfg.Keys[28].Code1[0], 0x55);  // nothing of the operation ran
    if (c.win9x) { EXPECT_FALSE(r.kb.port->IsOpen()); }
  }
}

// ---------------------------------------------------------------------------
// The hook on its own: what a key event does to the packet outstanding.

TEST(Ps2Hook, CountsAnswerCodesAndShowsItsProgress) {
  Rig r;
  r.view.driveTicks = false;
  r.keyboard().AddFault({FaultKind::NoAnswer, 1, 0});  // the test answers
  r.engine.CmdPAD_Click();
  r.engine.TimerGetKey_Timer();  // block 0000 goes out
  auto& s = r.engine.State();
  ASSERT_FALSE(s.PacketDone);

  const auto send = [&](Byte code) { return r.engine.KeyboardHookProc(Ps2Event(code)); };
  EXPECT_EQ(send(AckByte), 0);
  EXPECT_EQ(r.view.Label1(), "0 39 0");
  EXPECT_EQ(send(ResendByte), 0);  // overwritten by the next code
  EXPECT_EQ(r.view.Label1(), "1");
  EXPECT_EQ(s.HookCount, 1);
  for (int i = 1; i < 39; ++i) send(AckByte);
  EXPECT_EQ(r.view.Label1(), "38 39 0");
  EXPECT_EQ(s.HookCodes[38], AckByte);
  // The end code CB completes a good answer.
  EXPECT_EQ(send(WriteOkByte), 0);
  EXPECT_TRUE(s.PacketDone);
  EXPECT_EQ(s.TransferAddress, 32);
  EXPECT_EQ(r.view.progress, 32);
  EXPECT_EQ(s.RetryCount, 0);
  // Until the next packet goes out, key events belong to no answer.
  for (Byte code : {Byte{0x1E}, Byte{0x9E}, WriteOkByte}) EXPECT_EQ(send(code), 0);
  EXPECT_EQ(s.TransferAddress, 32);
  EXPECT_EQ(s.RetryCount, 0);

  r.engine.TimerGetKey_Timer();  // block 0020
  ASSERT_FALSE(s.PacketDone);
  for (int i = 0; i < 39; ++i) send(AckByte);
  // Any other end code fails the packet, and that event is kept from the
  // next hook.
  EXPECT_EQ(send(WriteFailByte), kHookConsumed);
  EXPECT_TRUE(s.PacketDone);
  EXPECT_EQ(s.RetryCount, 1);
  EXPECT_EQ(s.HookCount, 0);
  EXPECT_EQ(s.TransferAddress, 32);
  EXPECT_EQ(r.Offsets(Opcode::WriteBlock), (std::vector<int>{0, 32}));
}

TEST(Ps2Hook, AnswersReachItOnlyOnceTheWholePacketIsSent) {
  // The keyboard answers every byte as it comes, but the hook sees the codes
  // only where events are processed: never in the middle of a packet.
  for (const bool read : {false, true}) {
    Rig r;
    std::vector<std::size_t> written;
    r.view.onHookProgress = [&r, &written] { written.push_back(r.keyboard().PortWrites().size()); };
    if (read)
      r.engine.CmdRADS_Click();
    else
      r.engine.CmdPAD_Click();
    ASSERT_EQ(r.view.status, read ? "Read Device OK" : "Write Device OK");
    const std::size_t packet = read ? 5 : 39;
    ASSERT_FALSE(written.empty());
    EXPECT_TRUE(std::all_of(written.begin(), written.end(), [packet](std::size_t n) { return n % packet == 0; }));
  }
}

TEST(Ps2Hook, ReleasedKeysCarryBit80) {
  Rig r;
  r.view.driveTicks = false;
  r.keyboard().AddFault({FaultKind::NoAnswer, 1, 0});
  r.engine.CmdRADS_Click();
  r.engine.TimerGetKey_Timer();
  r.engine.KeyboardHookProc({0x4A, true});
  r.engine.KeyboardHookProc({0x4A, false});
  EXPECT_EQ(r.engine.State().HookCodes[0], 0xCA);
  EXPECT_EQ(r.engine.State().HookCodes[1], 0x4A);
  EXPECT_EQ(r.view.Label1(), "1 68 0");
}

TEST(Ps2Text, ByteToHex2) {
  const std::pair<int, const char*> cases[] = {{0, "00"}, {0x0A, "0A"}, {0xCA, "CA"}, {0xFE, "FE"}, {0x1FE, "1FE"}};
  for (const auto& [value, text] : cases) EXPECT_EQ(ByteToHex2(value), text);
}

TEST(WaitAnimation, WordAndDots) {
  std::string label;
  std::vector<std::string> seen;
  for (int tick = 1; tick <= 8; ++tick) seen.push_back(label = NextWaitText(label, false));
  EXPECT_EQ(seen.front(), "Writing");
  EXPECT_EQ(seen[1], "Writing.");
  EXPECT_EQ(seen[6], "Writing......");
  EXPECT_EQ(seen[7], "Writing");
  EXPECT_EQ(NextWaitText("", true), "Loading");
}

// ---------------------------------------------------------------------------
// Programmed and read back over PS/2: the same records.

// Every field set, as the keyboard can hold it: its tones go in steps of
// 15 Hz. One reader flag is off, so that the flags cannot come back right by
// all being set.
void DeviceConfiguration(Configuration& cfg, Layouts& layouts) {
  test::FullConfiguration(cfg, layouts, CountryGermany);
  cfg.ToneFreq = 2895;
  cfg.ToneFreqReader = 1500;
  cfg.MsrConfig.Track2Out = false;
}

TEST(Ps2Transfer, ProgrammedConfigurationReadsBackTheSame) {
  Rig r;
  DeviceConfiguration(r.cfg, r.layouts);
  const std::string programmed = test::Dump(r.cfg);
  r.engine.CmdPAD_Click();
  ASSERT_EQ(r.view.status, "Write Device OK");

  test::StartUp(r.cfg, r.layouts);
  r.engine.CmdRADS_Click();
  ASSERT_EQ(r.view.status, "Read Device OK");
  EXPECT_EQ(test::Dump(r.cfg), programmed);
  // The layout stored in the keyboard was selected in the layout list.
  EXPECT_EQ(r.view.selected.back(), CountryGermany);
}

// ---------------------------------------------------------------------------
// USB: the engine starts the transfer, one tick runs it, the next ends it.

TEST(UsbTransfer, ProgramAndReadBack) {
  Rig r(true);
  DeviceConfiguration(r.cfg, r.layouts);
  const std::string programmed = test::Dump(r.cfg);
  const DeviceImageBytes expected = r.PackedImage();
  r.engine.CmdPAD_Click();
  EXPECT_EQ(r.view.ticks, 2);
  EXPECT_EQ(r.keyboard().Commands().front().Bytes(), (Bytes{0xE9, 0x59, 0x30}));
  EXPECT_EQ(r.keyboard().Commands().back().Bytes(), (Bytes{0xE9, 0x59, 0x31}));
  EXPECT_EQ(r.Offsets(Opcode::WriteBlock), AllBlocks());
  EXPECT_EQ(r.keyboard().Memory(), expected);
  EXPECT_EQ(r.view.status, "Write Device OK");
  EXPECT_EQ(r.view.fontSize, 14);
  EXPECT_TRUE(r.Idle());
  EXPECT_FALSE(r.kb.hook->Installed());
  EXPECT_TRUE(r.keyboard().PortWrites().empty());

  test::StartUp(r.cfg, r.layouts);
  r.keyboard().ClearRecords();
  r.engine.CmdRADS_Click();
  EXPECT_EQ(r.view.ticks, 4);
  EXPECT_EQ(r.view.status, "Read Device OK");
  EXPECT_EQ(r.ModeReports(), (std::vector<Bytes>{{0xE9, 0x59, 0x30}, {0xE9, 0x59, 0x31}}));
  EXPECT_EQ(test::Dump(r.cfg), programmed);
  EXPECT_TRUE(r.Idle());
}

TEST(UsbTransfer, FailuresShowAtTheEnd) {
  struct Case {
    bool read;
    FaultKind kind;
    const char* status;
    size_t modeReports;  // "0" and, unless the connection was lost, "1"
  } cases[] = {
      {false, FaultKind::NoAnswer, "Write Device False", 1},
      {true, FaultKind::NoAnswer, "Read Device False", 1},
      {false, FaultKind::WrongAck, "Write Device False", 2},
  };
  for (const auto& c : cases) {
    Rig r(true);
    r.keyboard().AddFault({c.kind, 10, 1, c.read ? Opcode::ReadBlock : Opcode::WriteBlock});
    r.cfg.Keys[7].Code1 = {0x1C};
    r.cfg.Keys[28].Code1[0] = 0x55;
    if (c.read)
      r.engine.CmdRADS_Click();
    else
      r.engine.CmdPAD_Click();
    EXPECT_EQ(r.view.status, c.status);
    EXPECT_EQ(r.ModeReports().size(), c.modeReports) << c.status;
    EXPECT_EQ(r.cfg.Keys[7].Code1[0], 0x1C);   // a failed read is not unpacked
    EXPECT_EQ(r.cfg.Keys[28].Code1[0], 0x3D);  // the pad keys are set again
    EXPECT_TRUE(r.Idle());
  }
}

TEST(UsbTransfer, FirmwareVersion) {
  Rig r(true);
  r.cfg.Keys[28].Code1[0] = 0x55;
  r.engine.CmdRead_Firmware_Click();
  const auto& commands = r.keyboard().Commands();
  ASSERT_EQ(commands.size(), size_t(2));
  EXPECT_EQ(commands[0].Bytes(), (Bytes{0xE9, 0x59, 0x30}));
  EXPECT_EQ(commands[1].Bytes(), (Bytes{0xE9, 0x53}));  // and no mode report after it
  EXPECT_EQ(r.view.status, emulator::kFactoryFirmwareText);
  EXPECT_EQ(r.cfg.Keys[28].Code1[0], 0x55);
  EXPECT_TRUE(r.Idle());
}

TEST(UsbTransfer, ATickDuringTheTransferStartsNoSecondOne) {
  // The transfer processes pending events before every answer, and the timer
  // falls due meanwhile.
  Rig r(true);
  bool fallenDue = false;
  r.view.onEvents = [&r, &fallenDue] {
    if (fallenDue || r.keyboard().Commands().size() != 10) return;
    fallenDue = true;
    r.engine.TimerGetKey_Timer();
  };
  r.engine.CmdPAD_Click();
  EXPECT_TRUE(fallenDue);
  EXPECT_EQ(r.Offsets(Opcode::WriteBlock), AllBlocks());
  EXPECT_EQ(r.ModeReports().size(), size_t(2));
  EXPECT_EQ(r.view.status, "Write Device OK");
  EXPECT_TRUE(r.Idle());
}

}  // namespace
}  // namespace zolt
