#include "emulator/Emulator.h"

#include <cstdlib>
#include <string_view>

namespace zolt::emulator {

bool EmulatedKeyboardRequested() {
  const char* v = std::getenv(kKeyboardVariable);
  return v != nullptr && std::string_view(v) == kKeyboardEmulator;
}

EmulatedKeyboard MakeEmulatedKeyboard(Clock& clock) {
  EmulatedKeyboard k;
  k.firmware = std::make_shared<KeyboardFirmware>(clock);
  k.hid = std::make_shared<EmulatedHidPlatform>(k.firmware);
  k.port = std::make_shared<EmulatedPortIo>(k.firmware);
  k.hook = std::make_shared<EmulatedKeyboardHook>(k.firmware);
  return k;
}

}  // namespace zolt::emulator
