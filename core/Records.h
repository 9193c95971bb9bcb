// The configuration being edited, the editing buffer and the device image,
// with the reset routines that give them their start values.
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "core/Codes.h"

namespace zolt {

struct KeyRecord {
  std::int16_t KeyNo = 0;
  std::string Name1;
  KeyDefinition Code1{};
  std::string Name2;
  KeyDefinition Code2{};

  bool operator==(const KeyRecord&) const = default;
};

struct LockPosition {
  std::int16_t PositionNo = 0;
  std::string Name;
  KeyDefinition Code{};
  std::array<Byte, 32> Scan{};

  bool operator==(const LockPosition&) const = default;
};

struct KeyLockSettings {
  bool LockControl = false;  // true: "Ascii Code String"; false: "Scan Code String"
  std::array<Byte, 32> Preamble{};
  std::array<Byte, 32> Postamble{};
  std::array<LockPosition, kLockPositionCount> Positions{};

  bool operator==(const KeyLockSettings&) const = default;
};

struct MsrAffixes {
  std::array<Byte, 10> ScanPreamble{};
  std::array<Byte, 8> CodePreamble{};
  std::array<Byte, 10> ScanPostamble{};
  std::array<Byte, 8> CodePostamble{};

  bool operator==(const MsrAffixes&) const = default;
};

// MsrMakeBreak values.
constexpr Byte MsrMake = 0;
constexpr Byte MsrBreak = 1;
constexpr Byte MsrBoth = 2;

struct MsrSettings {
  bool OutLrc = false;
  bool SendStart = false;
  bool ReadOkBeep = false;
  bool ReadErrorBeep = false;
  bool Track1Out = false;
  bool Track2Out = false;
  bool Track3Out = false;
  bool CdlEnable = false;
  bool OutScan = false;
  Byte OutMakeBreak = MsrMake;
  MsrAffixes MsrData;
  MsrAffixes Track1;
  MsrAffixes Track2;
  MsrAffixes Track3;
  MsrAffixes JisII;

  bool operator==(const MsrSettings&) const = default;
};

struct MsrWorkCopy {
  MsrAffixes MsrData;
  MsrAffixes Track1;
  MsrAffixes Track2;
  MsrAffixes Track3;
  MsrAffixes JisII;
};

// RfidMakeBreak values.
constexpr Byte RfidMake = 2;
constexpr Byte RfidBreak = 4;
constexpr Byte RfidBoth = 0;

struct RfidSettings {
  std::array<Byte, 16> ScanPreamble{};
  std::array<Byte, 16> CodePreamble{};
  std::array<Byte, 16> ScanPostamble{};
  std::array<Byte, 16> CodePostamble{};
  Byte OutMakeBreak = RfidBoth;
  bool OutScan = false;

  bool operator==(const RfidSettings&) const = default;
};

struct RfidWorkCopy {
  std::array<Byte, 16> CodePreamble{};
  std::array<Byte, 16> CodePostamble{};
  Byte OutMakeBreak = RfidBoth;
  bool OutScan = false;
};

// Everything the operator configures, plus the editing buffer and the device
// image. Created zeroed; start-up gives it its first values.
struct Configuration {
  std::array<KeyRecord, kKeyCount + 1> Keys{};
  KeyLockSettings KeyLockConfig;
  MsrSettings MsrConfig;
  MsrWorkCopy MsrEdit;
  RfidSettings RfidConfig;
  RfidWorkCopy RfidEdit;

  // Key parameters.
  std::int16_t KeyDelay = 0;
  std::int16_t CharacterDelay = 0;
  bool RepeatEnable = false;
  std::int16_t CountryIndex = 0;
  std::int16_t ToneFreq = 0;
  std::int16_t ToneVol = 0;
  std::int16_t ToneDura = 0;
  std::int16_t ToneFreqReader = 0;
  std::int16_t ToneVolReader = 0;
  std::int16_t LayerKeyPos = 0;

  KeyDefinition KeyCodeBuffer{};
  DeviceImageBytes DeviceImage{};
};

// Start-up values of the key parameters (the layout is the system's).
constexpr std::int16_t kStartKeyDelay = 1;
constexpr std::int16_t kStartCharacterDelay = 2;
constexpr bool kStartRepeatEnable = false;

// Start-up: the layout US and the key parameters' start-up values.
void SetStartKeyParameters(Configuration& c);
// Start-up's resets in their order: keys, key lock, device image, reader, RFID.
void ResetConfiguration(Configuration& c);

// Reset routines.
void ClearDeviceImage(Configuration& c);
void ClearRfid(Configuration& c);
void ClearRfidEdit(Configuration& c);
void ClearMsrEdit(Configuration& c);
void ClearMsr(Configuration& c);
void ResetKeyLock(Configuration& c);
void ResetKeys(Configuration& c);
void SetDefaultKeypad(Configuration& c);
void SetDefaultKey(Configuration& c, std::int16_t key, const std::string& label, Byte code);

}  // namespace zolt
