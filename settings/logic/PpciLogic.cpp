/*
 * Converts between the affix bytes of a working copy and the text typed in the preamble and
 * postamble window. PpciTargetFor picks the bytes and limit from the window state. CheckAffixText
 * replaces the tokens, checks the length and code page, and yields the codes. TextToAffixBytes
 * writes those codes into the target, and AffixBoxText renders the bytes back as box text.
 */
#include "PpciLogic.h"

#include <cstdio>

#include "MsrLogic.h"
#include "core/CodePage.h"
#include "core/Records.h"
#include "core/TextRoutines.h"

namespace zolt {

// With the reader, field 3 gives 3 / 2 = 1 (Track1) and is odd, so it selects Track1's
// CodePostamble; a field of 10 or more gets an empty span, into which TextToAffixBytes writes
// nothing.
PpciTarget PpciTargetFor(Configuration& c, const WindowState& ws) {
  if (ws.SettingMode == SettingMsr) {
    if (ws.PpciField >= kMsrAffixCount) return {{}, kReaderAffixLimit};
    return {MsrCodeAffix(c.MsrEdit, ws.PpciField), kReaderAffixLimit};
  }
  // Outside reader mode only field 0 means the preamble; every other value selects the postamble.
  auto& bytes = ws.PpciField == 0 ? c.RfidEdit.CodePreamble : c.RfidEdit.CodePostamble;
  return {bytes, kRfidAffixLimit};
}

std::string AffixBoxText(std::span<const Byte> bytes) {
  std::string appended;
  for (Byte b : bytes) appended += KeyByteToText(kViewCharacter, b);
  return VisibleBoxText(appended);
}

std::u32string ReplaceAffixTokens(std::u32string text) {
  for (Byte code : {Byte{8}, Byte{9}, Byte{13}, Byte{27}}) {
    const std::string token = AffixToken(code);
    const std::u32string wide(token.begin(), token.end());
    // Each token is widened byte by byte to compare with the text; after a replacement the search
    // resumes just past the single inserted character.
    for (auto at = text.find(wide); at != std::u32string::npos; at = text.find(wide, at + 1))
      text.replace(at, wide.size(), 1, static_cast<char32_t>(code));
  }
  return text;
}

AffixTextCheck CheckAffixText(const std::u32string& text, int limit) {
  const std::u32string replaced = ReplaceAffixTokens(text);
  // The length counts the text with tokens replaced, so "{CR}1234567" is 8 characters and still
  // passes the reader's limit of 8.
  if (replaced.size() > static_cast<std::size_t>(limit))
    return {false, "Bad Input! It is only allowed no more than " + std::to_string(limit) + " characters to enter.", {}};
  // A character the code page lacks has no byte to be sent as; it is named by
  // its place in the text and its Unicode number, as the box cannot show it.
  for (std::size_t i = 0; i < text.size(); ++i) {
    // Positions here are those of the text as typed, before any token is replaced.
    if (UnicodeToAnsi(text[i]) >= 0) continue;
    char number[16];
    std::snprintf(number, sizeof number, "U+%04X", static_cast<unsigned>(text[i]));
    return {false,
            "Bad Input! Character " + std::to_string(i + 1) + " (" + number +
                ") has no code in the code page and cannot be entered.",
            {}};
  }
  std::string codes;
  // One byte per character of the replaced text, token characters included.
  for (char32_t ch : replaced) codes += static_cast<char>(UnicodeToAnsi(ch));
  return {true, {}, codes};
}

void TextToAffixBytes(std::span<Byte> bytes, std::string_view codes) {
  // Eight bytes and codes "AB" give 'A', 'B' and six zeros; ten codes into eight bytes keep only
  // the first eight.
  for (std::size_t i = 0; i < bytes.size(); ++i) bytes[i] = i < codes.size() ? static_cast<Byte>(codes[i]) : 0;
}

}  // namespace zolt
