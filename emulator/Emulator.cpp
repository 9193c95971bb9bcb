#include "emulator/Emulator.h"

#include <cstdlib>
#include <string_view>

namespace zolt::emulator {

bool EmulatedKeyboardRequested() {
  const char* v = std::getenv(kKeyboardVariable);
  // Only an exact match counts; an unset variable gives false.
  return v != nullptr && std::string_view(v) == kKeyboardEmulator;
}

EmulatedKeyboard MakeEmulatedKeyboard(Clock& clock, DescriptorWatch& watch) {
  EmulatedKeyboard k;
  k.firmware = std::make_shared<KeyboardFirmware>(clock);
  k.hid = std::make_shared<EmulatedHidPlatform>(k.firmware);
  k.port = std::make_shared<EmulatedPortIo>(k.firmware);
  k.events = std::make_shared<EmulatedEventDevice>();
  k.hook = std::make_shared<EvdevKeyboardHook>(*k.events, clock, watch);
  // A weak reference, so the firmware does not keep the event device alive; codes arriving after
  // the device is gone are dropped.
  k.firmware->SetPs2Sink([events = std::weak_ptr<EmulatedEventDevice>(k.events)](Byte code) {
    if (const auto device = events.lock()) device->PushCode(code);
  });
  return k;
}

}  // namespace zolt::emulator
