// The codes and numbers the records are made of: bytes, key definitions and
// their codes, the layout numbers, the key numbers, the size of the device
// image and the values the parameter and tone windows allow.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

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

constexpr std::size_t kDeviceImageSize = 9568;  // 0000 to 255F
using DeviceImageBytes = std::array<Byte, kDeviceImageSize>;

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

}  // namespace zolt
