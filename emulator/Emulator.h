// The stand-in keyboard: a keyboard fresh from the factory behind the same
// HID and PS/2 layers the program uses for a real one. The program takes it
// instead of the host layers when the environment variable ZOLT_KEYBOARD is
// "emulator".
//
// Fresh from the factory (see KeyboardFirmware.h): its configuration memory
// holds the image of the program's start-up configuration with the US layout,
// its firmware text is "ZOLT KB-68 V1.07 STAND-IN", and its usage counters
// hold a few non-zero values.
#pragma once

#include <memory>

#include "core/platform/Clock.h"
#include "core/platform/DescriptorWatch.h"
#include "device/ps2/EvdevKeyboardHook.h"
#include "emulator/EmulatedEventDevice.h"
#include "emulator/EmulatedLinks.h"
#include "emulator/KeyboardFirmware.h"

namespace zolt::emulator {

inline constexpr const char* kKeyboardVariable = "ZOLT_KEYBOARD";
inline constexpr const char* kKeyboardEmulator = "emulator";

// True when ZOLT_KEYBOARD=emulator is set.
bool EmulatedKeyboardRequested();

// One keyboard and the layers that reach it; the layers share it. Its PS/2
// answers reach its event device at the line's pace, as the clock moves on:
// whoever moves the clock hands over the codes that are due then
// (KeyboardFirmware::DeliverDue), or a pacing thread does
// (KeyboardFirmware::PacePs2Line). The hook is the one the program uses for a
// real keyboard on the PS/2 port, reading the stand-in's event device.
struct EmulatedKeyboard {
  std::shared_ptr<KeyboardFirmware> firmware;
  std::shared_ptr<EmulatedHidPlatform> hid;
  std::shared_ptr<EmulatedPortIo> port;
  std::shared_ptr<EmulatedEventDevice> events;
  std::shared_ptr<EvdevKeyboardHook> hook;
};

// The clock and the watch must outlive the keyboard; the clock takes the
// answer delays and the waits for answers that do not come, the watch is the
// hook's.
EmulatedKeyboard MakeEmulatedKeyboard(Clock& clock, DescriptorWatch& watch);

}  // namespace zolt::emulator
