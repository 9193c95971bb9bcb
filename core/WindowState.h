// What the windows tell each other about what they serve.
#pragma once

#include <cstdint>
#include <string>

#include "core/Codes.h"

namespace zolt {

// SettingMode values.
constexpr std::int16_t SettingNone = 0;
constexpr std::int16_t SettingKey = 1;
constexpr std::int16_t SettingKeyLock = 2;
constexpr std::int16_t SettingMsr = 3;
constexpr std::int16_t SettingRfid = 4;

struct WindowState {
  std::int16_t SettingMode = SettingNone;
  std::int16_t CurrentKey = 0;
  std::int16_t CurrentLayer = 0;
  Byte PpciField = 0;
  bool UseUsb = false;
  bool IsWin9x = false;
  std::string OsCountryName;
  bool OpenCommandLineFile = false;
};

}  // namespace zolt
