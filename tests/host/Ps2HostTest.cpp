// The host's PS/2 layer: the AT keyboard's input events as keystrokes, the
// search for its event device and the port's refusals.
#include <gtest/gtest.h>
#include <linux/input.h>

#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "device/ps2/EvdevScanDecoder.h"
#include "host/HostPs2.h"

namespace zolt {

// Compares the scan code, the release flag and the dropped mark, the three fields the cases below
// set, so that EXPECT_EQ can compare whole vectors of decoded keystrokes and print the mismatch.
bool operator==(const HookEvent& a, const HookEvent& b) {
  return a.scan == b.scan && a.released == b.released && a.dropped == b.dropped;
}

namespace {

// Builders for the decoder's input. Scan carries a raw MSC_SCAN value. Key is a KEY_KPMINUS event
// whose value is 0 for a release, 1 for a press and 2 for a repeat. Syn marks the end of a report.
input_event Ev(int type, int code, int value) { return MakeInputEvent(type, code, value); }
input_event Scan(int value) { return Ev(EV_MSC, MSC_SCAN, value); }
input_event Key(int value) { return Ev(EV_KEY, KEY_KPMINUS, value); }
input_event Syn() { return Ev(EV_SYN, SYN_REPORT, 0); }

// One decoder serves the whole sequence, so its state carries from event to event. Only the events
// for which Feed yields a keystroke are collected, in their order.
std::vector<HookEvent> Decode(const std::vector<input_event>& events) {
  EvdevScanDecoder d;
  std::vector<HookEvent> out;
  for (const auto& e : events)
    if (auto k = d.Feed(e)) out.push_back(*k);
  return out;
}

// A scan becomes a keystroke only once its report resolves it. In "two scans in one report", 0x4A
// gets no key event before 0x4B arrives, so it counts as a release. The scan value 0xCB has bit
// 0x80 set, and 0xCB minus 0x80 gives the release of 0x4B.
TEST(EvdevScanDecoder, ScanEventsWithTheirPressOrRelease) {
  struct Case {
    const char* what;
    std::vector<input_event> events;
    std::vector<HookEvent> keys;
  } cases[] = {
      {"press", {Scan(0x4A), Key(1), Syn()}, {{0x4A, false}}},
      {"repeat counts as a press", {Scan(0x4A), Key(2), Syn()}, {{0x4A, false}}},
      {"release", {Scan(0x4A), Key(0), Syn()}, {{0x4A, true}}},
      // The input system drops the release of a key it does not know as
      // pressed: the keyboard's answer CA arrives like this.
      {"release without a key event", {Scan(0x4A), Syn()}, {{0x4A, true}}},
      {"two scans in one report", {Scan(0x4A), Scan(0x4B), Key(1), Syn()}, {{0x4A, true}, {0x4B, false}}},
      {"scan value with its release bit", {Scan(0xCB), Syn()}, {{0x4B, true}}},
      {"a key event alone is no keystroke", {Key(1), Syn()}, {}},
      // Lost events: the mark, and nothing up to the next end of report.
      {"events lost",
       {Scan(0x4A), Ev(EV_SYN, SYN_DROPPED, 0), Scan(0x4B), Syn(), Scan(0x4C), Syn()},
       {{.dropped = true}, {0x4C, true}}},
      {"events lost inside a press",
       {Ev(EV_SYN, SYN_DROPPED, 0), Key(1), Syn(), Scan(0x1E), Key(1), Syn()},
       {{.dropped = true}, {0x1E, false}}},
  };
  // Each case's description labels its failure, so one bad case does not hide the others.
  for (const auto& c : cases) EXPECT_EQ(Decode(c.events), c.keys) << c.what;
}

// A system with one AT keyboard: its listing in sysfs and its event device,
// here a plain file.
struct FakeInput {
  // Uses a folder per process id, so parallel runs do not collide. event1's phys names a USB path
  // and event4's names isa0060/serio0. Only event4 gets a device file under dev.
  FakeInput() {
    root = std::filesystem::temp_directory_path() / ("zolt-input-" + std::to_string(::getpid()));
    std::filesystem::remove_all(root);
    std::filesystem::create_directories(root / "sys" / "event1" / "device");
    std::filesystem::create_directories(root / "sys" / "event4" / "device");
    std::filesystem::create_directories(root / "dev");
    std::ofstream(root / "sys" / "event1" / "device" / "phys") << "usb-0000:00:14.0-1/input0\n";
    std::ofstream(root / "sys" / "event4" / "device" / "phys") << "isa0060/serio0/input0\n";
    std::ofstream(root / "dev" / "event4");
  }
  // Removes the whole fake tree, files included, when the test ends.
  ~FakeInput() { std::filesystem::remove_all(root); }
  std::filesystem::path root;
};

TEST(HostEventDeviceSource, FindsAndOpensTheAtKeyboardOrSaysWhy) {
  FakeInput input;
  HostEventDeviceSource source((input.root / "sys").string(), (input.root / "dev").string());
  const std::string device = (input.root / "dev" / "event4").string();
  // The expected answer is event4, so the USB entry event1 must be passed over even though it
  // comes first by number.
  EXPECT_EQ(source.FindAtKeyboard(), device);
  std::string name, error;
  const int fd = source.Open(name, error);
  ASSERT_GE(fd, 0) << error;
  EXPECT_EQ(name, device);
  source.Close(fd);

  // The removals add up in order. The first case runs while sysfs still lists the keyboard, so the
  // failure lies in opening the device. The second case then takes the listing away as well.
  struct Case {
    const char* what;
    std::filesystem::path removed;
    std::string error;
  } cases[] = {
      {"no event device", input.root / "dev" / "event4",
       "The keyboard's answers cannot be read from " + device + " (No such file or directory)."},
      {"no AT keyboard", input.root / "sys" / "event4", "No keyboard was found on the PS2 port."},
  };
  for (const auto& c : cases) {
    std::filesystem::remove_all(c.removed);
    EXPECT_LT(source.Open(name, error), 0) << c.what;
    EXPECT_EQ(error, c.error) << c.what;
  }
}

TEST(PortAccessRefusal, SaysWhyThePortCannotBeReached) {
  // Designated initialisers leave the unnamed flags false, so user has neither root nor the
  // capability.
  constexpr PortRights user{}, rootWithoutRawIo{.root = true}, root{.root = true, .rawIo = true};
  const std::string lockdown =
      "No access to I/O port 60 (Operation not permitted): the kernel forbids port access even to root (kernel "
      "lockdown, as with Secure Boot).";
  struct Case {
    const char* who;
    int error;
    PortRights rights;
    bool hasPortIo;
    std::string text;
  } cases[] = {
      {"user", EPERM, user, true,
       "No access to I/O port 60 (Operation not permitted): the PS2 interface needs root rights."},
      {"root in a container", EPERM, rootWithoutRawIo, true,
       "No access to I/O port 60 (Operation not permitted): the program runs as root without the capability for "
       "port access (CAP_SYS_RAWIO), as in a container or a restricted service."},
      {"root", EPERM, root, true, lockdown},
      // The capability, not root, is what ioperm asks for.
      {"user with the capability", EPERM, {.rawIo = true}, true, lockdown},
      {"root, no port I/O in the kernel", ENOSYS, root, true,
       "No access to I/O port 60 (Function not implemented): this kernel gives no program access to I/O ports."},
      {"no x86", ENOSYS, user, false, "This machine has no I/O ports: the PS2 interface needs an x86 PC."},
      {"root, another error", EINVAL, root, true, "No access to I/O port 60 (Invalid argument)."},
  };
  // The "no x86" row shows that a machine without port I/O gets its own text. That row has ENOSYS,
  // which on an x86 machine reads as a kernel without port access.
  for (const auto& c : cases) EXPECT_EQ(PortAccessRefusal(c.error, c.rights, c.hasPortIo), c.text) << c.who;
}

// The rights the kernel reports in /proc/self/status: the effective user
// (Uid's second field) and bit 17, CAP_SYS_RAWIO, of the effective set.
TEST(CurrentPortRights, AreTheEffectiveUserAndCapability) {
  // Reads the kernel's own report independently, to check CurrentPortRights against it.
  std::ifstream status("/proc/self/status");
  std::string line;
  std::optional<bool> root, rawIo;
  while (std::getline(status, line)) {
    std::istringstream fields(line);
    std::string key;
    fields >> key;
    if (key == "Uid:") {
      unsigned real = 0, effective = 0;
      // The Uid line lists the real, effective, saved and filesystem ids. Only the second one
      // decides root here.
      fields >> real >> effective;
      root = effective == 0;
    } else if (key == "CapEff:") {
      std::string mask;
      fields >> mask;
      // CapEff is a hex mask. Shifting it right by 17 and keeping the low bit gives CAP_SYS_RAWIO.
      // An all-zero mask, as for an ordinary user, gives false.
      rawIo = ((std::stoull(mask, nullptr, 16) >> 17) & 1) != 0;
    }
  }
  // Both lines must have been found; otherwise the comparisons below would have nothing to check
  // against.
  ASSERT_TRUE(root && rawIo);
  EXPECT_EQ(CurrentPortRights().root, *root);
  EXPECT_EQ(CurrentPortRights().rawIo, *rawIo);
}

}  // namespace
}  // namespace zolt
