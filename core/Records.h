// The configuration being edited, the editing buffer, the device image and the
// window state, with the reset routines that give them their start values.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>

namespace zolt {

using Byte = std::uint8_t;

// One key definition: single (byte 0 make code, byte 1 prefix) or string
// (bytes 0 and 1 zero, up to 30 macro codes from byte 2).
constexpr std::size_t kKeyDefinitionSize = 32;
constexpr std::size_t kMacroCodeLimit = 30;
constexpr std::size_t kFirstMacroByte = 2;  // a string's first code
using KeyDefinition = std::array<Byte, kKeyDefinitionSize>;

inline bool IsSingleDefinition(const KeyDefinition& d) { return d[0] != 0 || d[1] != 0; }

// KeyPrefix values.
constexpr Byte PrefixPlain = 0x00;
constexpr Byte PrefixE0 = 0x80;
constexpr Byte PrefixPrintScreen = 0x20;
constexpr Byte PrefixPause = 0x40;
constexpr Byte PrefixNull = 0x81;

// MacroCode values with a meaning of their own.
namespace MacroCode {
constexpr Byte End = 0x00;
constexpr Byte ShiftLPress = 0x12;
constexpr Byte ShiftRPress = 0x59;
constexpr Byte CtrlPress = 0x14;
constexpr Byte AltLPress = 0x11;
constexpr Byte EndKey = 0x84;  // the End key (E0 69)
constexpr Byte Left = 0x86;
constexpr Byte Home = 0x87;
constexpr Byte Insert = 0x8B;
constexpr Byte Delete = 0x8C;
constexpr Byte Down = 0x8D;
constexpr Byte Right = 0x8F;
constexpr Byte Up = 0x90;
constexpr Byte PageDown = 0x95;
constexpr Byte PageUp = 0x98;
constexpr Byte ShiftRelease = 0x99;
constexpr Byte CtrlRelease = 0x9A;
constexpr Byte AltLRelease = 0x9B;
constexpr Byte KeypadSlash = 0x9C;
constexpr Byte PrintScreen = 0x9D;
constexpr Byte Pause = 0x9E;
constexpr Byte AltRPress = 0xA0;
constexpr Byte AltRRelease = 0xA1;
constexpr Byte WindowsL = 0xA2;
constexpr Byte WindowsR = 0xA3;
constexpr Byte WindowFunction = 0xA4;
constexpr Byte Last = 0xA4;      // the code space is 00 to A4
constexpr Byte E0Offset = 0x1B;  // 84 to 98 are an E0 key's make code plus 1B
}  // namespace MacroCode

// Layout numbers (CountryIndex); any other value is treated as US.
constexpr std::int16_t CountryUS = 0;
constexpr std::int16_t CountryUK = 1;
constexpr std::int16_t CountryFrance = 2;
constexpr std::int16_t CountryGermany = 3;
constexpr std::int16_t CountrySpain = 4;
constexpr std::int16_t CountryItaly = 5;
constexpr std::int16_t CountrySweden = 6;
constexpr std::int16_t CountryJapan = 7;
constexpr int kCountryCount = 8;
// The layout a number stands for: a number outside 0 to 7 means US.
constexpr int ValidCountry(int index) { return index >= 0 && index < kCountryCount ? index : CountryUS; }
// Files and the keyboard store the layout as its ASCII digit: the layout
// number plus 30 hex.
constexpr int kStoredCountryBase = 0x30;
// The layout list's entries, list index = CountryIndex; also the country names
// of the system's language.
extern const std::array<const char*, kCountryCount> kCountryNames;

// Key numbers.
constexpr int kKeyCount = 68;          // keys 1 to 68; entry 0 is never touched
constexpr int kLockPositionCount = 8;  // positions 0 to 7; the windows edit 0 to 5
constexpr int kEditedLockPositions = 6;
constexpr std::array<int, 12> kNumericPadKeys = {28, 29, 30, 40, 41, 42, 52, 53, 54, 64, 65, 66};
constexpr int kDoubleZeroKey = 66;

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

constexpr std::size_t kDeviceImageSize = 9568;  // 0000 to 255F
using DeviceImageBytes = std::array<Byte, kDeviceImageSize>;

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

// The values the parameter and tone windows allow. Packing into the device
// image falls back to them for a value that does not fit its byte.
struct ParamRange {
  int Min;
  int Max;
};
constexpr ParamRange KeyDelayRange{1, 10};
constexpr ParamRange CharacterDelayRange{0, 10};
constexpr ParamRange ToneFreqRange{0, 2899};
constexpr ParamRange ToneVolRange{0, 15};
constexpr ParamRange ToneDuraRange{0, 223};
constexpr ParamRange LayerKeyPosRange{0, kKeyCount};

// SettingMode values.
constexpr std::int16_t SettingNone = 0;
constexpr std::int16_t SettingKey = 1;
constexpr std::int16_t SettingKeyLock = 2;
constexpr std::int16_t SettingMsr = 3;
constexpr std::int16_t SettingRfid = 4;

// What the windows tell each other about what they serve.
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
