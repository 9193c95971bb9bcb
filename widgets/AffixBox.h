// The boxes that show a reader's or the RFID's character affix as its tokens
// ("{ESC}") and characters.
#pragma once

class QLineEdit;

namespace zolt {

// How many of the widest token a box shows whole at once.
inline constexpr int kAffixTokensShown = 8;

// Makes the box at least as wide as kAffixTokensShown of the widest token
// need in its font.
void FitAffixBox(QLineEdit& box);

}  // namespace zolt
