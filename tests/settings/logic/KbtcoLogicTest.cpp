// The usage-counter window's logic against the stand-in keyboard: the page
// reading, the resets and their results, a keyboard that stops answering, and
// clicks that come while a reply is awaited.
#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <optional>
#include <string>
#include <vector>

#include "EngineRig.h"
#include "FakeKbtcoView.h"
#include "device/DeviceCommands.h"
#include "emulator/KeyboardFirmware.h"
#include "settings/logic/KbtcoLogic.h"

namespace zolt {
namespace {

using emulator::Fault;
using emulator::FaultKind;
using Script = std::vector<std::string>;
using test::FakeKbtcoView;

// The stand-in keyboard found over USB, and the window open on it.
struct TcoRig : test::EngineRig {
  // Tests the usage-counter window's logic against the keyboard model that EngineRig finds over
  // USB. TcoRig joins the engine rig to a KbtcoLogic driving a FakeKbtcoView. Its helpers open the
  // window, run the page timer until the logic stops it, and print what the keyboard received. A
  // reading sends seven page requests, then a mode-1 report, and fills the boxes only once it is
  // complete. Resets send a mode-0 report, show the wait message, send their code, pause, report
  // the result, and start a fresh reading on success. The view's onEvents hook runs at each wait
  // for a reply, so tests use it to click at chosen moments.
  TcoRig() : EngineRig(true) {}

  void Open() {
    // Clearing first makes Received() list only what the window sends from Form_Load on.
    keyboard().ClearRecords();
    logic.Form_Load();
  }
  // Runs the page timer's ticks for as long as it is on; the number of ticks.
  int RunTicks() {
    int ticks = 0;
    // Stops at 1000 ticks, so a logic that never turns its timer off ends the loop and fails a
    // count instead of hanging.
    while (form.timer && ticks < 1000) {
      logic.TimerPage_Timer();
      ++ticks;
    }
    return ticks;
  }
  // What the keyboard received, one command a line: "57 03", "59 31".
  Script Received() {
    Script out;
    for (const auto& c : keyboard().Commands()) {
      std::string line;
      // Starts at byte 1, so each command's leading byte is left out. A command whose bytes after
      // the first are 0x57 and 0x03 prints as "57 03".
      for (std::size_t i = 1; i < c.size; ++i) {
        char hex[4];
        std::snprintf(hex, sizeof hex, i == 1 ? "%02X" : " %02X", c.bytes[i]);
        line += hex;
      }
      out.push_back(line);
    }
    return out;
  }
  // Counts the commands the keyboard received with this opcode, through the rig's Count.
  std::size_t Sent(Byte opcode) { return Count(opcode); }

  FakeKbtcoView form;
  KbtcoLogic logic{{cfg, prompt, clock, link, view}, form};
};

// One full reading: page requests 01 to 07 in order, then the mode report ending in 31.
Script WholeReading() { return {"57 01", "57 02", "57 03", "57 04", "57 05", "57 06", "57 07", "59 31"}; }

Script Join(std::initializer_list<Script> parts) {
  Script out;
  for (const auto& p : parts) out.insert(out.end(), p.begin(), p.end());
  return out;
}

// What each box shows for these counters.
std::array<std::string, kTcoBoxCount> BoxesFor(const std::array<Byte, kTcoPagedSize>& counters) {
  std::array<std::string, kTcoBoxCount> boxes;
  // Each box shows its counter in decimal, read from the offset TcoBoxOffset gives for that box.
  for (int b = 0; b < kTcoBoxCount; ++b) boxes[b] = std::to_string(ReadTcoCounter(counters, TcoBoxOffset(b)));
  return boxes;
}

TEST(TcoCounters, FormatCounterReadsThreeBytesLeastSignificantFirst) {
  struct Case {
    Byte b0, b1, b2;
    const char* text;
  };
  // The bytes go least significant first: 0x10, 0x27, 0x00 is 0x002710, which is 10000. Three 0xFF
  // bytes give the largest value, 16777215.
  const Case cases[] = {{0x10, 0x27, 0x00, "10000"},
                        {0x00, 0x80, 0x00, "32768"},
                        {0xFF, 0xFF, 0xFF, "16777215"},
                        {0x00, 0x00, 0x00, "0"}};
  TcoRig r;
  // At the start of the data, and across the end of page 1 (key 21).
  for (const std::size_t offset : {std::size_t{0}, TcoKeyCounterOffset(21)}) {
    for (const auto& c : cases) {
      // Filling with 0x55 makes the bytes on either side non-zero, so a fourth byte read would
      // change the result.
      r.logic.TcoData.fill(0x55);
      r.logic.TcoData[offset] = c.b0;
      r.logic.TcoData[offset + 1] = c.b1;
      r.logic.TcoData[offset + 2] = c.b2;
      EXPECT_EQ(r.logic.FormatCounter(offset), c.text) << offset;
    }
  }
}

TEST(TcoReading, SevenPagesAlternateWithTheirRepliesThenModeOne) {
  TcoRig r;
  std::vector<std::size_t> requestsAtEachWait;
  // Records, at each wait, how many page requests are out; one wait per request gives 1 to 7.
  r.view.onEvents = [&] { requestsAtEachWait.push_back(r.Sent(Opcode::ReadTcoPage)); };
  r.Open();
  // The boxes stay empty until the whole reading is in.
  r.form.boxes.fill("x");
  EXPECT_EQ(r.RunTicks(), 15);

  EXPECT_EQ(r.Received(), WholeReading());
  EXPECT_EQ(requestsAtEachWait, (std::vector<std::size_t>{1, 2, 3, 4, 5, 6, 7}));
  EXPECT_EQ(r.form.boxes, BoxesFor(emulator::FactoryCounters()));
  EXPECT_EQ(r.form.boxes[0], "100");
  EXPECT_EQ(r.form.boxes[67], "569");
  EXPECT_EQ((std::vector<std::string>(r.form.boxes.begin() + 68, r.form.boxes.end())),
            (std::vector<std::string>{"1234", "56", "10000", "321", "17", "4"}));
  EXPECT_EQ(r.logic.TcoPage, KbtcoLogic::kReadingOver);
  // After the mode report the keyboard is back in its normal transfer mode.
  EXPECT_EQ(r.keyboard().TransferMode(), kTransferModeNormal);
  EXPECT_TRUE(r.prompt.messages.empty());
  EXPECT_TRUE(r.link.HidDeviceOpen());
}

TEST(TcoReading, NoReplyToPageThreeShowsOnlyWhatCameAndClosesTheLink) {
  TcoRig r;
  // The third page request gets no reply, so pages 1 and 2 are the only data that arrive.
  r.keyboard().AddFault({FaultKind::NoAnswer, 3, 1, Opcode::ReadTcoPage});
  r.Open();
  r.RunTicks();

  EXPECT_EQ(r.Received(), (Script{"57 01", "57 02", "57 03"}));  // no mode report
  const auto factory = BoxesFor(emulator::FactoryCounters());
  for (int b = 0; b < kTcoBoxCount; ++b) {
    // Keys 0 to 41 lie in pages 1 and 2 (key 21 across both); key 42 begins
    // at the end of page 2 and ends in page 3.
    EXPECT_EQ(r.form.boxes[b], b <= 41 ? factory[b] : "") << "box " << b;
  }
  // The time-out closes both the handles and the HID device.
  EXPECT_FALSE(r.link.HandlesOpen());
  EXPECT_FALSE(r.link.HidDeviceOpen());
  EXPECT_TRUE(r.prompt.messages.empty());

  r.keyboard().ClearRecords();
  // With the link closed, the next engine command fails and sends nothing.
  r.engine.CmdPAD_Click();
  EXPECT_EQ(r.view.status, "Write Device False");
  EXPECT_TRUE(r.keyboard().Commands().empty());
}

TEST(TcoReading, NoKeyboardToTalkToShowsEmptyBoxesAndAResetOnlyWaits) {
  enum class Gone { ClosedByAnEarlierTimeOut, Unplugged };
  for (const Gone gone : {Gone::ClosedByAnEarlierTimeOut, Gone::Unplugged}) {
    SCOPED_TRACE(static_cast<int>(gone));
    TcoRig r;
    if (gone == Gone::Unplugged) {
      r.keyboard().Disconnect();
    } else {
      // A firmware read that times out closes the link before the window opens.
      r.keyboard().AddFault({FaultKind::NoAnswer, 1, 1, Opcode::ReadFirmware});
      r.engine.CmdRead_Firmware_Click();
      ASSERT_FALSE(r.link.HandlesOpen());
    }
    r.clock.sleeps.clear();
    r.Open();
    r.form.boxes.fill("x");
    r.RunTicks();
    // Without any reply, every box is left empty rather than keeping the "x".
    EXPECT_EQ(r.form.boxes, decltype(r.form.boxes){});
    EXPECT_TRUE(r.prompt.messages.empty());

    // A reset still shows its wait message and pauses once, but no command reaches the keyboard,
    // and the page timer stays off.
    r.logic.CmdResetAll_Click();
    EXPECT_EQ(r.prompt.Texts(), Script{kTcoResetWait});
    EXPECT_EQ(r.clock.sleeps, std::vector<int>{kTcoResetPauseMs});
    EXPECT_TRUE(r.keyboard().Commands().empty());
    EXPECT_FALSE(r.form.timer);
    // A wait that fails at once leaves the link as it was.
    EXPECT_EQ(r.link.HandlesOpen(), gone == Gone::Unplugged);
  }
}

TEST(TcoReset, EachButtonSendsModeZeroItsCodeAfterTheMessageThenWaitsFiveSeconds) {
  struct Case {
    void (KbtcoLogic::*click)();
    const char* code;
  };
  const Case cases[] = {{&KbtcoLogic::CmdReset_KeyLock_Click, "58 81"},
                        {&KbtcoLogic::CmdReset_MSR_Total_Click, "58 91"},
                        {&KbtcoLogic::CmdReset_MSR_Misreads_Click, "58 93"},
                        {&KbtcoLogic::CmdResetAll_Click, "58 C0"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.code);
    TcoRig r;
    r.Open();
    r.RunTicks();
    r.keyboard().ClearRecords();
    Script atMessage;
    r.prompt.onMessage = [&](const test::ShownMessage& m) {
      // Captures what had been sent when the wait message appeared: only the mode-0 report, with
      // the reset code still to come.
      if (m.text == kTcoResetWait) atMessage = r.Received();
    };
    r.clock.sleeps.clear();
    (r.logic.*c.click)();
    EXPECT_EQ(atMessage, Script{"59 30"});
    EXPECT_EQ(r.clock.sleeps, std::vector<int>{kTcoResetPauseMs});
    EXPECT_EQ(r.prompt.Texts(), (Script{kTcoResetWait, kTcoResetSuccess}));
    r.RunTicks();
    // After the reset succeeds, a full reading follows.
    EXPECT_EQ(r.Received(), Join({{"59 30", c.code}, WholeReading()}));
  }
}

TEST(TcoReset, TheReplyDecides) {
  struct Case {
    const char* name;
    std::optional<Fault> fault;
    Script messages;
    bool handlesOpen;
  };
  const Case cases[] = {
      {"00", std::nullopt, {kTcoResetWait, kTcoResetSuccess}, true},
      {"FF", Fault{FaultKind::FailCode, 1, 1, Opcode::ResetTco}, {kTcoResetWait, kTcoResetFalse}, true},
      {"01", Fault{FaultKind::WrongAck, 1, 1, Opcode::ResetTco}, {kTcoResetWait, kTcoResetUnknown}, true},
      {"80",
       Fault{FaultKind::WrongAck, 1, 1, Opcode::ResetTco, std::nullopt, Byte{0x80}},
       {kTcoResetWait, kTcoResetUnknown},
       true},
      {"none", Fault{FaultKind::NoAnswer, 1, 1, Opcode::ResetTco}, {kTcoResetWait}, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    TcoRig r;
    if (c.fault) r.keyboard().AddFault(*c.fault);
    r.Open();
    r.RunTicks();
    r.keyboard().ClearRecords();
    // An option changed and not saved.
    r.form.repeatYes = true;

    r.logic.CmdResetAll_Click();
    r.RunTicks();
    EXPECT_EQ(r.prompt.Texts(), c.messages);
    EXPECT_EQ(r.link.HandlesOpen(), c.handlesOpen);
    const bool success = c.messages.back() == kTcoResetSuccess;
    if (!success) {
      // Nothing more: no reading, no mode report "1".
      EXPECT_EQ(r.Received(), (Script{"59 30", "58 C0"}));
      // A failed reset sends no mode-1 report, so the keyboard stays in the busy transfer mode.
      EXPECT_EQ(r.keyboard().TransferMode(), kTransferModeBusy);
      EXPECT_TRUE(r.form.repeatYes);
      continue;
    }
    EXPECT_EQ(r.Received(), Join({{"59 30", "58 C0"}, WholeReading()}));
    // The option is set again from the setting.
    EXPECT_FALSE(r.form.repeatYes);
    // Key and resetable counters cleared, totals kept.
    for (int b = 0; b < kTcoKeyCounters; ++b) EXPECT_EQ(r.form.boxes[b], "0") << b;
    // Boxes 69, 71 and 73 are cleared; 68, 70 and 72 keep their values.
    EXPECT_EQ((std::vector<std::string>(r.form.boxes.begin() + 68, r.form.boxes.end())),
              (std::vector<std::string>{"1234", "0", "10000", "0", "17", "0"}));
  }
}

TEST(TcoReset, AFailedReadingAfterSuccessShowsNoEarlierValues) {
  TcoRig r;
  // The first page of the fresh reading gets no reply.
  r.keyboard().AddFault({FaultKind::NoAnswer, 8, 1, Opcode::ReadTcoPage});
  r.Open();
  r.RunTicks();
  ASSERT_EQ(r.form.boxes[0], "100");
  r.logic.CmdResetAll_Click();
  r.RunTicks();
  EXPECT_EQ(r.prompt.Texts(), (Script{kTcoResetWait, kTcoResetSuccess}));
  // All boxes are emptied rather than left showing the first reading's values.
  EXPECT_EQ(r.form.boxes, decltype(r.form.boxes){});
}

TEST(TcoReset, AResetPressedWhilePagesAreReadFollowsTheReadingAndRunsOnce) {
  TcoRig r;
  bool pressed = false;
  std::vector<bool> timerDuringReset;
  r.view.onEvents = [&] {
    if (!pressed && r.Sent(Opcode::ReadTcoPage) == 3) {
      pressed = true;
      r.logic.CmdResetAll_Click();
      // The second click while a reset is held is ignored, so only the all-counters code goes out.
      r.logic.CmdReset_KeyLock_Click();  // one reset at a time
    }
    // This state holds only after the reset code has gone out and before the second reading's
    // first page.
    if (r.Sent(Opcode::ResetTco) == 1 && r.Sent(Opcode::ReadTcoPage) == 7) {
      // While the reset's result is awaited: more clicks and a stray tick do
      // nothing.
      timerDuringReset.push_back(r.form.timer);
      r.logic.CmdReset_MSR_Total_Click();
      r.logic.TimerPage_Timer();
    }
  };
  r.Open();
  r.RunTicks();

  EXPECT_EQ(r.Received(), Join({WholeReading(), {"59 30", "58 C0"}, WholeReading()}));
  EXPECT_EQ(r.prompt.Texts(), (Script{kTcoResetWait, kTcoResetSuccess}));
  // One entry, false: the hook saw this state once, with the page timer off.
  EXPECT_EQ(timerDuringReset, std::vector<bool>{false});
  EXPECT_FALSE(r.logic.HeldReset());
  EXPECT_EQ(r.keyboard().TransferMode(), kTransferModeNormal);
}

TEST(TcoReset, AResetHeldByAFailedReadingRunsAfterIt) {
  TcoRig r;
  r.keyboard().AddFault({FaultKind::NoAnswer, 2, 1, Opcode::ReadTcoPage});
  r.view.onEvents = [&] {
    // Clicks during the wait for page 2, which times out.
    if (r.Sent(Opcode::ReadTcoPage) == 2 && !r.logic.HeldReset()) r.logic.CmdReset_KeyLock_Click();
  };
  r.Open();
  r.RunTicks();
  // The link closed with the time-out: the reset shows its message and
  // waits, and nothing goes out.
  EXPECT_EQ(r.Received(), (Script{"57 01", "57 02"}));
  EXPECT_EQ(r.prompt.Texts(), Script{kTcoResetWait});
  EXPECT_EQ(r.clock.sleeps.back(), kTcoResetPauseMs);
}

TEST(TcoClosing, AskedWhileAReplyIsAwaitedTheWindowClosesOnceItIsIn) {
  enum class When { DuringTheWait, BetweenRequestAndReply };
  enum class How { Previous, CloseBox };
  struct Case {
    When when;
    How how;
  };
  const Case cases[] = {{When::DuringTheWait, How::Previous},
                        {When::DuringTheWait, How::CloseBox},
                        {When::BetweenRequestAndReply, How::Previous}};
  for (const auto& c : cases) {
    // Encodes the case as when*10+how; for example, 10 is a Previous click between request and
    // reply.
    SCOPED_TRACE(static_cast<int>(c.when) * 10 + static_cast<int>(c.how));
    TcoRig r;
    auto ask = [&] {
      if (c.how == How::Previous) {
        r.logic.cmdPrevious_Click();
      } else {
        // While a reply is awaited, QueryUnload returns false and so refuses the close.
        EXPECT_FALSE(r.logic.QueryUnload());
      }
      // Nothing is unloaded while the reply is still out.
      EXPECT_EQ(r.form.unloads, 0);
    };
    bool asked = false;
    if (c.when == When::DuringTheWait) {
      r.view.onEvents = [&] {
        if (!asked && r.Sent(Opcode::ReadTcoPage) == 3) {
          asked = true;
          ask();
        }
      };
    }
    r.Open();
    if (c.when == When::BetweenRequestAndReply) {
      r.logic.TimerPage_Timer();  // E9 57 01 goes out
      ask();
    }
    r.RunTicks();

    EXPECT_EQ(r.form.unloads, 1);
    EXPECT_FALSE(r.form.timer);
    // The last command is the request that was in flight when the close was asked; no page follows
    // it.
    EXPECT_EQ(r.Received().back(), c.when == When::DuringTheWait ? "57 03" : "57 01");
    // No reply is left over for the next exchange.
    r.keyboard().ClearRecords();
    r.engine.CmdPAD_Click();
    // "Write Device OK" shows that no stale reply was left to answer the engine's command.
    EXPECT_EQ(r.view.status, "Write Device OK");
  }
}

TEST(TcoClosing, PreviousDuringAResetShowsTheResultAndReadsNothingMore) {
  TcoRig r;
  r.Open();
  r.RunTicks();
  r.keyboard().ClearRecords();
  // Previous is clicked at every wait during the reset; the window still unloads only once.
  r.view.onEvents = [&] { r.logic.cmdPrevious_Click(); };
  r.logic.CmdResetAll_Click();
  r.RunTicks();
  EXPECT_EQ(r.prompt.Texts(), (Script{kTcoResetWait, kTcoResetSuccess}));
  // The reset's result is still shown, but no reading follows it.
  EXPECT_EQ(r.Received(), (Script{"59 30", "58 C0"}));
  EXPECT_EQ(r.form.unloads, 1);
}

TEST(TcoClosing, PreviousWithNothingAwaitedClosesAtOnceAndNothingRunsAfter) {
  TcoRig r;
  r.Open();
  r.logic.cmdPrevious_Click();  // no request out yet
  EXPECT_EQ(r.form.unloads, 1);
  // After the unload, a timer tick and a reset click send nothing and show nothing.
  r.logic.TimerPage_Timer();
  r.logic.CmdResetAll_Click();
  EXPECT_TRUE(r.keyboard().Commands().empty());
  EXPECT_TRUE(r.prompt.messages.empty());
}

TEST(TcoKeyRepeat, TheOptionShowsTheSettingAndSaveSettingStoresItWithoutSending) {
  for (const bool stored : {false, true}) {
    TcoRig r;
    r.cfg.RepeatEnable = stored;
    r.Open();
    EXPECT_EQ(r.form.repeatYes, stored);
    r.RunTicks();
    r.keyboard().ClearRecords();

    r.form.repeatYes = !stored;
    // Save Setting writes the option to RepeatEnable and sends nothing to the keyboard.
    r.logic.CmdOK_Click();
    EXPECT_EQ(r.cfg.RepeatEnable, !stored);
    // Previous Menu leaves the saved value as it is.
    r.logic.cmdPrevious_Click();
    EXPECT_EQ(r.cfg.RepeatEnable, !stored);
    EXPECT_TRUE(r.keyboard().Commands().empty());
  }
}

}  // namespace
}  // namespace zolt
