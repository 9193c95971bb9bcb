// Shared text and input routines of the settings windows.
#pragma once

#include <string>

#include "core/Codes.h"
#include "core/platform/Prompt.h"

namespace zolt {

constexpr Byte kViewCharacter = 1;  // any other mode shows hexadecimal
constexpr Byte kViewHex = 2;

// One byte of an affix as its box shows it: in character view a token
// ("{BS}", "{TAB}", "{CR}", "{ESC}") or the character with that code (a zero
// byte gives the character 0, which no box shows); in hexadecimal view two
// upper-case digits, the empty text for zero.
std::string KeyByteToText(Byte mode, Byte b);

// The affix character token of a byte, or the empty text when it has none.
const char* AffixToken(Byte b);

// The key filter of every hexadecimal entry box. The caller has made the typed
// character a capital; 0-9, A-F and Backspace pass, anything else shows
// "Input Error" and is dropped (0 is returned).
int HexKeyFilter(Prompt& prompt, int keyCode);

// The key filter of the decimal entry boxes: the digits 0-9 and Backspace
// pass, anything else is dropped without a message (0 is returned).
int DigitKeyFilter(int keyCode);

// A decimal box's value: 0 for the empty text, else the whole number the text
// is. Text that is no whole number within int (a sign alone, a letter, a blank,
// too many digits) gives 0 as well.
int TextToInteger(const std::string& text);

// Byte 0 stays out of the text a box shows: the characters a box displays for
// an affix built by appending KeyByteToText(kViewCharacter, ...) of each byte.
std::string VisibleBoxText(const std::string& appended);

}  // namespace zolt
