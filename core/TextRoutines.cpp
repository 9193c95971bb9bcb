/*
 * Shared text routines of the settings boxes: how an affix byte is displayed, the key filters of
 * the hexadecimal and decimal boxes, and decimal parsing.
 */
#include "TextRoutines.h"

#include <charconv>
#include <cstdio>

namespace zolt {

const char* AffixToken(Byte b) {
  switch (b) {
    case 8: return "{BS}";
    case 9: return "{TAB}";
    case 13: return "{CR}";
    case 27: return "{ESC}";
    default: return "";
  }
}

std::string KeyByteToText(Byte mode, Byte b) {
  if (mode == kViewCharacter) {
    const char* token = AffixToken(b);
    if (*token) return token;
    return std::string(1, static_cast<char>(b));
  }
  if (b == 0) return {};
  // Three bytes hold two hex digits and the terminator, which is enough for any byte: 0x0A gives
  // "0A".
  char digits[3];
  std::snprintf(digits, sizeof digits, "%02X", b);
  return digits;
}

int HexKeyFilter(Prompt& prompt, int keyCode) {
  const bool digit = keyCode >= '0' && keyCode <= '9';
  const bool letter = keyCode >= 'A' && keyCode <= 'F';
  // Lower-case a-f are refused here; 8 is Backspace.
  if (digit || letter || keyCode == 8) return keyCode;
  prompt.Message("Input Error");
  return 0;
}

int DigitKeyFilter(int keyCode) {
  const bool digit = keyCode >= '0' && keyCode <= '9';
  return digit || keyCode == 8 ? keyCode : 0;
}

int TextToInteger(const std::string& text) {
  int value = 0;
  const char* end = text.data() + text.size();
  const auto [stop, error] = std::from_chars(text.data(), end, value);
  // The whole text must be read: "12a" stops early and "" fails, so both give 0.
  return error == std::errc{} && stop == end ? value : 0;
}

std::string VisibleBoxText(const std::string& appended) {
  std::string shown;
  for (char ch : appended)
    if (ch != '\0') shown += ch;
  return shown;
}

}  // namespace zolt
