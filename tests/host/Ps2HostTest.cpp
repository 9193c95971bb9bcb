// The host's keyboard hook: the AT keyboard's input events as keystrokes.
#include <gtest/gtest.h>
#include <linux/input.h>

#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <vector>

#include "host/HostPs2.h"

namespace zolt {

bool operator==(const HookEvent& a, const HookEvent& b) { return a.scan == b.scan && a.released == b.released; }

namespace {

input_event Ev(int type, int code, int value) {
  input_event e{};
  e.type = static_cast<__u16>(type);
  e.code = static_cast<__u16>(code);
  e.value = value;
  return e;
}
input_event Scan(int value) { return Ev(EV_MSC, MSC_SCAN, value); }
input_event Key(int value) { return Ev(EV_KEY, KEY_KPMINUS, value); }
input_event Syn() { return Ev(EV_SYN, SYN_REPORT, 0); }

std::vector<HookEvent> Decode(const std::vector<input_event>& events) {
  EvdevScanDecoder d;
  std::vector<HookEvent> out;
  for (const auto& e : events)
    if (auto k = d.Feed(e)) out.push_back(*k);
  return out;
}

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
      {"events lost: the pending scan is dropped", {Scan(0x4A), Ev(EV_SYN, SYN_DROPPED, 0), Syn()}, {}},
  };
  for (const auto& c : cases) EXPECT_EQ(Decode(c.events), c.keys) << c.what;
}

// A system with one AT keyboard: its listing in sysfs and its event device,
// here a file that the test appends events to.
struct FakeInput {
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
  ~FakeInput() { std::filesystem::remove_all(root); }
  void Append(const std::vector<input_event>& events) {
    std::ofstream out(root / "dev" / "event4", std::ios::binary | std::ios::app);
    out.write(reinterpret_cast<const char*>(events.data()), std::streamsize(events.size() * sizeof(input_event)));
  }
  std::filesystem::path root;
};

TEST(EvdevKeyboardHook, DeliversTheKeyboardsEventsAtPump) {
  FakeInput input;
  input.Append({Scan(0x1E), Key(1), Syn()});  // typed before the operation
  EvdevKeyboardHook hook((input.root / "sys").string(), (input.root / "dev").string());
  EXPECT_EQ(hook.FindAtKeyboard(), (input.root / "dev" / "event4").string());

  std::vector<HookEvent> seen;
  std::string error;
  ASSERT_TRUE(hook.Install([&](const HookEvent& e) { seen.push_back(e); }, error)) << error;
  EXPECT_TRUE(hook.Installed());
  hook.Pump();
  EXPECT_TRUE(seen.empty());  // what came before belongs to no answer

  input.Append({Scan(0x4A), Syn(), Scan(0x4B), Syn()});
  hook.Pump();
  EXPECT_EQ(seen, (std::vector<HookEvent>{{0x4A, true}, {0x4B, true}}));

  hook.Uninstall();
  EXPECT_FALSE(hook.Installed());
  input.Append({Scan(0x4C), Syn()});
  hook.Pump();
  EXPECT_EQ(seen.size(), size_t(2));
}

TEST(EvdevKeyboardHook, WithoutAnAtKeyboardItSaysSo) {
  FakeInput input;
  std::filesystem::remove_all(input.root / "sys" / "event4");
  EvdevKeyboardHook hook((input.root / "sys").string(), (input.root / "dev").string());
  std::string error;
  EXPECT_FALSE(hook.Install([](const HookEvent&) {}, error));
  EXPECT_EQ(error, "No keyboard was found on the PS2 port.");
  EXPECT_FALSE(hook.Installed());
  hook.Pump();  // nothing to read, nothing happens
}

TEST(EvdevKeyboardHook, AnEventDeviceThatCannotBeOpened) {
  FakeInput input;
  std::filesystem::remove(input.root / "dev" / "event4");
  EvdevKeyboardHook hook((input.root / "sys").string(), (input.root / "dev").string());
  std::string error;
  EXPECT_FALSE(hook.Install([](const HookEvent&) {}, error));
  EXPECT_NE(error.find("event4"), std::string::npos) << error;
  EXPECT_FALSE(hook.Installed());
}

}  // namespace
}  // namespace zolt
