/*
 * Reset routines that bring a Configuration to its start values, with ResetConfiguration running
 * the key, key-lock, device-image, reader and RFID resets in turn. ResetKeys ends in
 * SetDefaultKeypad, which reads CountryIndex, so the layout has to be set first (as
 * SetStartKeyParameters does) for the keypad to get that layout's codes. The editing copies
 * MsrEdit and RfidEdit change only through their own Clear routines.
 */
#include "Records.h"

namespace zolt {

// clang-format off
const std::array<const char*, kCountryCount> kCountryNames = {
    "US", "UK", "FRANCE", "GERMANY", "SPAIN", "ITALY", "SWEDEN", "JAPAN"};

void ClearDeviceImage(Configuration& c) { c.DeviceImage.fill(0); }

// Clears RfidConfig field by field; RfidEdit is left as it is.
void ClearRfid(Configuration& c) {
  c.RfidConfig.OutMakeBreak = 0;
  c.RfidConfig.OutScan = false;
  c.RfidConfig.ScanPreamble.fill(0);
  c.RfidConfig.CodePreamble.fill(0);
  c.RfidConfig.ScanPostamble.fill(0);
  c.RfidConfig.CodePostamble.fill(0);
}
// clang-format on

void ClearRfidEdit(Configuration& c) {
  c.RfidEdit.CodePreamble.fill(0);
  c.RfidEdit.CodePostamble.fill(0);
  c.RfidEdit.OutMakeBreak = 0;
  c.RfidEdit.OutScan = false;
}

void ClearMsrEdit(Configuration& c) { c.MsrEdit = MsrWorkCopy{}; }

void ClearMsr(Configuration& c) { c.MsrConfig = MsrSettings{}; }

// After a reset LockControl is true, which selects the "Ascii Code String" mode.
void ResetKeyLock(Configuration& c) {
  auto& k = c.KeyLockConfig;
  k.LockControl = true;
  k.Preamble.fill(0);
  k.Postamble.fill(0);
  for (auto& p : k.Positions) {  // PositionNo stays as it is
    p.Name.clear();
    p.Code.fill(0);
    p.Scan.fill(0);
  }
}

void ResetKeys(Configuration& c) {
  c.KeyCodeBuffer.fill(0);
  // Entry 0 of Keys is skipped; each key from 1 to kKeyCount gets a KeyNo equal to its index.
  for (int k = 1; k <= kKeyCount; ++k) {
    auto& key = c.Keys[k];
    key.Code1.fill(0);
    key.Code2.fill(0);
    key.KeyNo = static_cast<std::int16_t>(k);
    key.Name1.clear();
    key.Name2.clear();
  }
  SetDefaultKeypad(c);
}

void SetDefaultKeypad(Configuration& c) {
  struct Pad {
    std::int16_t key;
    const char* label;
    Byte code;
    Byte frenchCode;
  };
  // Keypad keys by key number, with label and code; only the "." entry has a different French
  // code.
  static constexpr Pad kPad[] = {
      {28, "7", 0x3D, 0x3D}, {29, "8", 0x3E, 0x3E}, {30, "9", 0x46, 0x46}, {40, "4", 0x25, 0x25},
      {41, "5", 0x2E, 0x2E}, {42, "6", 0x36, 0x36}, {52, "1", 0x16, 0x16}, {53, "2", 0x1E, 0x1E},
      {54, "3", 0x26, 0x26}, {64, "0", 0x45, 0x45}, {65, ".", 0x49, 0x41}, {66, "00", 0x45, 0x45},
  };
  const bool french = c.CountryIndex == CountryFrance;
  for (const auto& p : kPad) SetDefaultKey(c, p.key, p.label, french ? p.frenchCode : p.code);
}

// Both code slots get the same definition. Outside France the code sits at byte 0, or at bytes 2
// and 3 for kDoubleZeroKey. In France it starts at byte 2 between a left Shift press and a Shift
// release, so "7" gives [2]=ShiftLPress, [3]=code, [4]=ShiftRelease, and kDoubleZeroKey repeats
// the code at [4] and moves the release to [5].
void SetDefaultKey(Configuration& c, std::int16_t key, const std::string& label, Byte code) {
  KeyDefinition d{};
  const bool french = c.CountryIndex == CountryFrance;
  const bool doubled = key == kDoubleZeroKey;
  if (!french) {
    if (!doubled) {
      d[0] = code;
    } else {
      d[2] = code;
      d[3] = code;
    }
  } else {
    std::size_t i = 2;
    d[i++] = MacroCode::ShiftLPress;
    d[i++] = code;
    if (doubled) d[i++] = code;
    d[i] = MacroCode::ShiftRelease;
  }
  auto& k = c.Keys[key];
  k.Name1 = label;
  k.Name2 = label;
  k.Code1 = d;
  k.Code2 = d;
}

void SetStartKeyParameters(Configuration& c) {
  c.CountryIndex = CountryUS;
  c.KeyDelay = kStartKeyDelay;
  c.CharacterDelay = kStartCharacterDelay;
  c.RepeatEnable = kStartRepeatEnable;
}

void ResetConfiguration(Configuration& c) {
  ResetKeys(c);
  ResetKeyLock(c);
  ClearDeviceImage(c);
  ClearMsr(c);
  ClearRfid(c);
}

}  // namespace zolt
