// The test clock's pauses and event-loop spans: they stop at every moment
// something is due, and a device operation over PS/2 sees the same on them
// as on a clock that stops at every millisecond.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <optional>
#include <string>
#include <vector>

#include "EngineRig.h"
#include "EventLoop.h"
#include "FakeSystem.h"
#include "device/DeviceCommands.h"

namespace zolt {
namespace {

using emulator::Fault;
using emulator::FaultKind;
using std::chrono::milliseconds;
using TimePoint = Clock::TimePoint;

TimePoint At(std::chrono::microseconds since) { return TimePoint{} + since; }

// A source that has something due at each of these times, each gone once the
// clock has reached it.
void AddDues(test::ManualClock& clock, std::vector<TimePoint> times) {
  clock.AddDueSource([times = std::move(times), &clock]() -> std::optional<TimePoint> {
    for (const TimePoint t : times)
      if (t > clock.now) return t;
    return std::nullopt;
  });
}

// The times, in whole milliseconds from the start, at which the clock called.
using Moments = std::vector<long>;

long Ms(TimePoint t) { return std::chrono::duration_cast<milliseconds>(t.time_since_epoch()).count(); }
long Ms(const test::ManualClock& clock) { return Ms(clock.now); }

TEST(ManualClock, AMoveStopsWhereSomethingIsDueAndAtItsEnd) {
  using std::chrono::microseconds;
  struct Case {
    const char* what;
    std::vector<TimePoint> due;
    int span;
    Moments moments;
  } cases[] = {
      {"nothing due: the end only", {}, 100, {100}},
      {"each due moment, then the end", {At(milliseconds(3)), At(milliseconds(10))}, 100, {3, 10, 100}},
      {"a moment between two steps: the step after it", {At(microseconds(2500))}, 10, {3, 10}},
      {"due at the end", {At(milliseconds(10))}, 10, {10}},
      {"due after the end", {At(milliseconds(150))}, 100, {100}},
  };
  for (const auto& c : cases) {
    test::ManualClock clock;
    AddDues(clock, c.due);
    Moments advanced, called;
    clock.onAdvance = [&] { advanced.push_back(Ms(clock)); };
    clock.MoveOn(c.span, [&] { called.push_back(Ms(clock)); });
    EXPECT_EQ(called, c.moments) << c.what;
    EXPECT_EQ(advanced, c.moments) << c.what;

    test::ManualClock stepping;
    stepping.stepByStep = true;
    called.clear();
    stepping.MoveOn(c.span, [&] { called.push_back(Ms(stepping)); });
    EXPECT_EQ(called.size(), std::size_t(c.span)) << c.what;
    EXPECT_EQ(called.back(), c.span) << c.what;
  }
}

TEST(ManualClock, APauseAtAMomentDelaysTheRestAsStepByStep) {
  // A round that pauses for 4 ms when it first finds something due: the span
  // goes on from where the pause left it.
  for (const bool stepByStep : {true, false}) {
    test::ManualClock clock;
    clock.stepByStep = stepByStep;
    AddDues(clock, {At(milliseconds(2)), At(milliseconds(9))});
    bool paused = false;
    Moments called;
    clock.MoveOn(10, [&] {
      called.push_back(Ms(clock));
      if (Ms(clock) >= 2 && !paused) {
        paused = true;
        clock.Sleep(4);
      }
    });
    EXPECT_EQ(Ms(clock), 14) << stepByStep;
    if (!stepByStep) { EXPECT_EQ(called, (Moments{2, 9, 14})); }
  }
}

TEST(ManualClock, NeverSpinsOnADescriptorThatStaysReadable) {
  // The descriptor has a byte that nobody takes and no writer: poll finds it
  // readable and at its end however often it is asked, as an unplugged
  // keyboard's event device.
  int ends[2];
  ASSERT_EQ(::pipe2(ends, O_NONBLOCK | O_CLOEXEC), 0);
  ASSERT_EQ(::write(ends[1], "x", 1), 1);
  ::close(ends[1]);

  struct Case {
    const char* what;
    std::vector<TimePoint> due;
    bool stale;  // a source that always says something is due already
    Moments moments;
  } cases[] = {
      {"nothing due", {}, false, {4}},
      {"one due", {At(milliseconds(1))}, false, {1, 4}},
      {"a stale source", {}, true, {1, 2, 3, 4}},
  };
  for (const auto& c : cases) {
    for (const bool eventLoop : {false, true}) {
      test::ManualClock clock;
      AddDues(clock, c.due);
      if (c.stale) clock.AddDueSource([] { return std::optional<TimePoint>(TimePoint{}); });
      Moments called;
      const auto call = [&] { called.push_back(Ms(clock)); };
      if (eventLoop) {
        test::RunEventLoop(clock, 4, call);
      } else {
        clock.WaitReadable(ends[0], 4, call);
        EXPECT_EQ(clock.sleeps, std::vector<int>{4}) << c.what;
      }
      EXPECT_EQ(called, c.moments) << c.what << (eventLoop ? ", event loop" : ", pause");
    }
  }
  ::close(ends[0]);
}

// ---------------------------------------------------------------------------
// A device operation over PS/2 on either clock.

enum class Operation { Write, Read };

// What the program did and saw.
struct Observed {
  std::vector<emulator::PortWriteRecord> portWrites;
  std::vector<test::SeenKeystroke> seen;
  std::vector<int> sleeps;
  TimePoint end;
  int ticks = 0;
  std::string status;
  std::string label1;
  std::vector<std::string> messages;
  DeviceImageBytes image{};
  DeviceImageBytes memory{};
};

// Empty when both saw the same keystrokes at the same times; else the first
// that differs.
std::string FirstDifference(const std::vector<test::SeenKeystroke>& a, const std::vector<test::SeenKeystroke>& b) {
  const auto text = [](const std::vector<test::SeenKeystroke>& v, std::size_t i) {
    if (i >= v.size()) return std::string("none");
    const auto& k = v[i];
    return std::to_string(k.scan) + (k.released ? " released" : "") + (k.dropped ? " dropped" : "") + " at " +
           std::to_string(Ms(k.at)) + " ms";
  };
  for (std::size_t i = 0; i < std::max(a.size(), b.size()); ++i)
    if (i >= a.size() || i >= b.size() || !(a[i] == b[i]))
      return "keystroke " + std::to_string(i) + ": " + text(a, i) + " against " + text(b, i);
  return "";
}

Observed RunOperation(bool stepByStep, Operation operation, const std::optional<Fault>& fault) {
  test::EngineRig r;
  r.clock.stepByStep = stepByStep;
  r.hook.recording = true;
  if (fault) r.keyboard().AddFault(*fault);
  r.cfg.Keys[7].Code1 = {0x1C};
  r.keyboard().Memory()[0x100] = 0x5A;
  if (operation == Operation::Write)
    r.engine.CmdPAD_Click();
  else
    r.engine.CmdRADS_Click();
  return {
      r.keyboard().PortWrites(), r.hook.seen,      r.clock.sleeps,    r.clock.now,          r.view.ticks, r.view.status,
      r.view.Label1(),           r.prompt.Texts(), r.cfg.DeviceImage, r.keyboard().Memory()};
}

TEST(ManualClock, AnOperationSeesTheSameAsStepByStep) {
  struct Case {
    const char* what;
    Operation operation;
    std::optional<Fault> fault;
    const char* status;
  } cases[] = {
      {"a whole write", Operation::Write, std::nullopt, "Write Device OK"},
      {"a whole read", Operation::Read, std::nullopt, "Read Device OK"},
      // The third block's answer arrives all at once: the event device drops
      // it, the packet fails and goes again.
      {"an overflow", Operation::Read, Fault{FaultKind::Overflow, 3, 1, Opcode::ReadBlock}, "Read Device OK"},
  };
  for (const auto& c : cases) {
    const Observed stepping = RunOperation(true, c.operation, c.fault);
    const Observed jumping = RunOperation(false, c.operation, c.fault);
    ASSERT_EQ(stepping.status, c.status) << c.what;
    ASSERT_FALSE(stepping.seen.empty()) << c.what;
    const bool dropped =
        std::any_of(stepping.seen.begin(), stepping.seen.end(), [](const auto& s) { return s.dropped; });
    EXPECT_EQ(dropped, c.fault.has_value()) << c.what;

    EXPECT_EQ(jumping.portWrites, stepping.portWrites) << c.what;
    EXPECT_EQ(FirstDifference(jumping.seen, stepping.seen), "") << c.what;
    EXPECT_EQ(jumping.sleeps, stepping.sleeps) << c.what;
    EXPECT_EQ(Ms(jumping.end), Ms(stepping.end)) << c.what;
    EXPECT_EQ(jumping.ticks, stepping.ticks) << c.what;
    EXPECT_EQ(jumping.status, stepping.status) << c.what;
    EXPECT_EQ(jumping.label1, stepping.label1) << c.what;
    EXPECT_EQ(jumping.messages, stepping.messages) << c.what;
    EXPECT_EQ(jumping.image, stepping.image) << c.what;
    EXPECT_EQ(jumping.memory, stepping.memory) << c.what;
  }
}

}  // namespace
}  // namespace zolt
