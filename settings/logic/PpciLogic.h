// What the preamble and postamble characters window does with a text: which
// affix of which working copy it edits, the tokens, the checks on OK and the
// bytes it stores. Its callers' character boxes show an affix the same way.
#pragma once

#include <span>
#include <string>
#include <string_view>

#include "core/WindowState.h"

namespace zolt {

struct Configuration;

// The most characters an affix takes: the reader's 8 bytes are all
// characters, the RFID's 16 bytes end with a zero.
constexpr int kReaderAffixLimit = 8;
constexpr int kRfidAffixLimit = 15;

// The affix being edited: SettingMode 3 is the reader (affix PpciField of
// MsrEdit), any other mode the RFID window (PpciField 0 RfidEdit.CodePreamble,
// any other RfidEdit.CodePostamble).
struct PpciTarget {
  std::span<Byte> bytes;  // empty when PpciField names no affix of the caller
  int limit = 0;
};
PpciTarget PpciTargetFor(Configuration& c, const WindowState& ws);

// The text a character box shows for an affix: the character view of every
// byte in order; a zero byte adds nothing.
std::string AffixBoxText(std::span<const Byte> bytes);

// "{BS}", "{TAB}", "{CR}" and "{ESC}", written in capitals, replaced in this
// order by the characters 8, 9, 13 and 27.
std::u32string ReplaceAffixTokens(std::u32string text);

// OK's check of a text: at most `limit` characters once the tokens are
// replaced, and every character one of the code page.
struct AffixTextCheck {
  bool accepted = false;
  std::string message;  // why a text is refused, for the message box
  std::string codes;    // an accepted text's characters in the code page, tokens replaced
};
AffixTextCheck CheckAffixText(const std::u32string& text, int limit);

// The characters fill the bytes from the start; the bytes after them are
// zeroed. Characters beyond the last byte are not stored.
void TextToAffixBytes(std::span<Byte> bytes, std::string_view codes);

}  // namespace zolt
