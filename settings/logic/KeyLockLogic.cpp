/*
 * Turns key-lock settings into what the windows show: a position button's caption, enabled state
 * and tool tip; the byte field that each hex row edits; and the box text of one byte. Row numbers
 * follow kScanRows: 0 is the preamble, 1 the postamble, and 2 to 7 positions 0 to 5.
 */
#include "settings/logic/KeyLockLogic.h"
#include "core/Records.h"

#include <cstdio>

namespace zolt {

// clang-format off
const std::array<ScanRow, kScanRowCount> kScanRows = {{
    {"TxtPreamble", "Frame8", "Preamble (Scan Code)"},
    {"TxtPostamble", "Frame9", "Postamble (Scan Code)"},
    {"TxtKeyLock0", "Frame1", "KeyLock (0) Scan Code "},
    {"TxtKeyLock1", "Frame2", "KeyLock (1) Scan Code "},
    {"TxtKeyLock2", "Frame3", "KeyLock (2)  Scan Code"},
    {"TxtKeyLock3", "Frame4", "KeyLock (3) Scan Code"},
    {"TxtKeyLock4", "Frame5", "KeyLock (4) Scan Code"},
    {"TxtKeyLock5", "Frame6", "KeyLock (5) Scan Code"},
}};
// clang-format on

LockButtonView LockButtonFor(const KeyLockSettings& lock, int position) {
  // Without LockControl, every button is disabled with the scan-code caption and its tool tip left
  // alone.
  if (!lock.LockControl) return {kScanCodeCaption, false, std::nullopt};
  const LockPosition& p = lock.Positions.at(static_cast<std::size_t>(position));
  // A coded position shows its name, and its tool tip is set to empty text.
  if (p.Code[0] != 0) return {p.Name, true, std::string()};
  return {kStringCaption, true, p.Name};
}

std::array<Byte, 32>& ScanRowField(KeyLockSettings& lock, int row) {
  // Rows from 2 on map to position row − 2, so row 2 edits position 0.
  if (row == 0) return lock.Preamble;
  if (row == 1) return lock.Postamble;
  return lock.Positions.at(static_cast<std::size_t>(row - 2)).Scan;
}

std::string ByteToHexText(Byte b) {
  if (b == 0) return {};
  // Three chars hold up to two hex digits and the terminator.
  char text[3];
  std::snprintf(text, sizeof text, "%X", b);
  return text;
}

}  // namespace zolt
