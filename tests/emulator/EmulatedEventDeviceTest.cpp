// The stand-in keyboard's event device: the system's queue of 64 events for
// its reader, behind a real descriptor.
#include <gtest/gtest.h>

#include <poll.h>
#include <unistd.h>

#include <cerrno>
#include <string>
#include <vector>

#include "device/ps2/EvdevScanDecoder.h"
#include "emulator/EmulatedEventDevice.h"

namespace zolt::emulator {
namespace {

struct Ev {
  int type;
  int code;
  bool operator==(const Ev&) const = default;
};

input_event Make(Ev e) { return MakeInputEvent(e.type, e.code, 0); }

constexpr Ev kScan{EV_MSC, MSC_SCAN};
constexpr Ev kKey{EV_KEY, 0x1E};
constexpr Ev kReport{EV_SYN, SYN_REPORT};
constexpr Ev kDropped{EV_SYN, SYN_DROPPED};

std::vector<Ev> Repeat(std::vector<Ev> part, int times) {
  std::vector<Ev> all;
  for (int i = 0; i < times; ++i) all.insert(all.end(), part.begin(), part.end());
  return all;
}

std::vector<Ev> Concat(std::initializer_list<std::vector<Ev>> parts) {
  std::vector<Ev> all;
  for (const auto& p : parts) all.insert(all.end(), p.begin(), p.end());
  return all;
}

// Everything readable, read as the hook reads it; the device's readiness
// says so before every read.
std::vector<Ev> ReadAll(EmulatedEventDevice& device, int fd) {
  std::vector<Ev> out;
  input_event events[16];
  for (;;) {
    const bool ready = (device.Readiness(fd) & POLLIN) != 0;
    const ssize_t n = device.Read(fd, events, sizeof events);
    EXPECT_EQ(ready, n > 0);
    if (n <= 0) break;
    for (std::size_t i = 0; i < static_cast<std::size_t>(n) / sizeof(input_event); ++i)
      out.push_back({events[i].type, events[i].code});
  }
  return out;
}

TEST(EmulatedEventDevice, QueueOf64EventsWithTheSystemsRule) {
  const auto codes = [](int n) { return Repeat({kScan, kReport}, n); };
  struct Case {
    const char* what;
    std::vector<Ev> pushed;
    std::vector<Ev> readable;
    // Pushed before, and how many of them the reader took.
    std::vector<Ev> earlier = {};
    std::size_t taken = 0;
  } cases[] = {
      {"readable up to the last end of report", {kScan, kKey, kReport, kScan}, {kScan, kKey, kReport}},
      {"63 unread events are kept", Concat({codes(31), {kScan}}), codes(31)},
      // The 64th unread event drops them all; the mark and the newest remain,
      // readable with the next end of report.
      {"the 64th drops everything unread", Concat({codes(31), {kScan, kKey}}), {}},
      {"the mark readable after the next end of report",
       Concat({codes(31), {kScan, kKey, kReport}}),
       {kDropped, kKey, kReport}},
      {"the 64th an end of report: readable at once", Concat({codes(32)}), {kDropped, kReport}},
      {"and it fills again from there", Concat({codes(32), codes(30)}), Concat({{kDropped, kReport}, codes(30)})},
      {"up to the next 64th", Concat({codes(32), codes(31)}), {kDropped, kReport}},
      // What the reader took makes room for as many: 52 remain of 62.
      {"read in part: 63 unread are kept", Concat({codes(5), {kScan}}), codes(26 + 5), codes(31), 10},
      {"read in part: the 64th drops them",
       Concat({codes(5), {kScan, kKey, kReport}}),
       {kDropped, kKey, kReport},
       codes(31),
       10},
  };
  // In the pipe, and kept in memory.
  for (const bool inMemory : {false, true}) {
    for (const auto& c : cases) {
      EmulatedEventDevice device;
      device.KeepEventsInMemory(inMemory);
      std::string name, error;
      const int fd = device.Open(name, error);
      ASSERT_GE(fd, 0) << error;
      for (const Ev& e : c.earlier) device.Push(Make(e));
      if (c.taken > 0) {
        std::vector<input_event> taken(c.taken);
        const std::size_t bytes = taken.size() * sizeof(input_event);
        ASSERT_EQ(device.Read(fd, taken.data(), bytes), static_cast<ssize_t>(bytes)) << c.what;
      }
      for (const Ev& e : c.pushed) device.Push(Make(e));
      EXPECT_EQ(ReadAll(device, fd), c.readable) << c.what << (inMemory ? " (in memory)" : "");
      device.Close(fd);
    }
  }
}

TEST(EmulatedEventDevice, ReadInTimeNothingIsLost) {
  for (const bool inMemory : {false, true}) {
    EmulatedEventDevice device;
    device.KeepEventsInMemory(inMemory);
    std::string name, error;
    const int fd = device.Open(name, error);
    std::vector<Ev> read;
    for (int i = 0; i < 100; ++i) {
      device.PushCode(0xCA);  // a release: the scan and the end of report
      device.PushCode(0x1E);  // a press: the scan, the key and the end of report
      const auto now = ReadAll(device, fd);
      read.insert(read.end(), now.begin(), now.end());
    }
    EXPECT_EQ(read, Repeat({kScan, kReport, kScan, kKey, kReport}, 100));
  }
}

TEST(EmulatedEventDevice, OpenHeldAndClosed) {
  EmulatedEventDevice device;
  device.PushCode(0xCA);  // nobody has it open: lost
  std::string name, error;
  int fd = device.Open(name, error);
  EXPECT_EQ(name, EmulatedEventDevice::kDeviceName);
  EXPECT_TRUE(ReadAll(device, fd).empty());
  EXPECT_EQ(device.Grab(fd), 0);
  EXPECT_TRUE(device.IsGrabbed());
  device.Release(fd);
  EXPECT_FALSE(device.IsGrabbed());
  device.HoldElsewhere(true);
  EXPECT_EQ(device.Grab(fd), EBUSY);
  device.Close(fd);
  EXPECT_FALSE(device.IsOpen());

  device.RefuseOpen("no such device");
  EXPECT_LT(device.Open(name, error), 0);
  EXPECT_EQ(error, "no such device");
}

// The keys down, as the system tells them: from every key event, read or not;
// the release of a key down carries its key event, another release none.
TEST(EmulatedEventDevice, KnowsItsKeysDown) {
  EmulatedEventDevice device;
  device.PressKey(0x1C);  // before anybody opens it
  std::string name, error;
  const int fd = device.Open(name, error);
  EXPECT_EQ(device.KeysDown(fd), 1);
  device.PressKey(0x2A);
  device.ReleaseKey(0x1C);
  EXPECT_EQ(device.KeysDown(fd), 1);
  device.ReleaseKey(0x2A);
  device.PushCode(0xCA);
  EXPECT_EQ(device.KeysDown(fd), 0);
  const Ev enter{EV_KEY, 0x1C}, shift{EV_KEY, 0x2A};
  EXPECT_EQ(ReadAll(device, fd),
            Concat({{kScan, shift, kReport}, {kScan, enter, kReport}, {kScan, shift, kReport}, {kScan, kReport}}));
}

// Unplugged, it stays ready to read and hung up, and every read fails.
TEST(EmulatedEventDevice, AGoneDeviceStaysReadyAndFailsEveryRead) {
  for (const bool inMemory : {false, true})
    for (const bool unread : {false, true}) {
      EmulatedEventDevice device;
      device.KeepEventsInMemory(inMemory);
      std::string name, error;
      const int fd = device.Open(name, error);
      if (unread) device.PushCode(0xCA);
      device.Unplug();
      for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(device.Readiness(fd) & (POLLIN | POLLHUP), POLLIN | POLLHUP);
        input_event e{};
        errno = 0;
        EXPECT_EQ(device.Read(fd, &e, sizeof e), -1);
        EXPECT_EQ(errno, ENODEV);
      }
      EXPECT_EQ(device.Reads(), 3);
      device.Close(fd);
    }
}

}  // namespace
}  // namespace zolt::emulator
