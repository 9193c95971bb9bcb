// What the key-lock windows show and edit, without Qt Widgets: the caption of
// a position button, the scan-code rows of the advanced window and the text of
// a byte in its boxes.
#pragma once

#include <array>
#include <optional>
#include <string>

#include "core/Codes.h"

namespace zolt {

struct KeyLockSettings;

// The key-lock windows edit positions 0 to 5 and bytes 0 to 15 of every
// scan-code field.
constexpr int kLockButtonCount = kEditedLockPositions;
constexpr int kEditedScanBytes = 16;

// Two-line caption of a position button in "Scan Code String".
inline constexpr const char* kScanCodeCaption = "Scan\nCode";
// Caption of a position whose first code byte is zero.
inline constexpr const char* kStringCaption = "String";

// How one position button looks. toolTip has no value when the tool tip is left
// as it is.
struct LockButtonView {
  std::string caption;  // the text shown, never an access-key caption
  bool enabled = false;
  std::optional<std::string> toolTip;
};

// The button of position p (0 to 5): "Scan" over "Code" and disabled in
// "Scan Code String"; else the position's name, or "String" with the name as
// tool tip when byte 0 of its code is zero.
LockButtonView LockButtonFor(const KeyLockSettings& lock, int position);

// The key definition window a position button opens: the layout number of
// CountryIndex, US for any value outside 0 to 7.
inline int KeyDefinitionWindowFor(int countryIndex) { return ValidCountry(countryIndex); }

// One row of hex boxes of the advanced window, top to bottom.
struct ScanRow {
  const char* arrayName;     // the box array, "TxtPreamble"
  const char* frameName;     // the frame holding the row
  const char* frameCaption;  // shown exactly, blanks included
};
constexpr int kScanRowCount = 8;
extern const std::array<ScanRow, kScanRowCount> kScanRows;

// The field a row edits: the preamble, the postamble, then the scan-code
// strings of positions 0 to 5.
std::array<Byte, 32>& ScanRowField(KeyLockSettings& lock, int row);

// A byte as its box shows it: empty for 00, else upper-case hex digits
// without a leading zero (05 "5", 1A "1A").
std::string ByteToHexText(Byte b);

}  // namespace zolt
