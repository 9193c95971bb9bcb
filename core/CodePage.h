// The system's ANSI code page (Windows-1252): texts of the records, files and
// affixes are kept as its bytes.
#pragma once

#include <string>
#include <string_view>

#include "core/Codes.h"

namespace zolt {

// The Unicode character of a byte.
char32_t AnsiToUnicode(Byte b);
// The byte of a Unicode character, or -1 when the code page has none.
int UnicodeToAnsi(char32_t c);
// A UTF-8 text (file names, system messages) in the code page; characters
// it lacks and broken sequences become "?".
std::string Utf8ToAnsi(std::string_view text);
// Upper case within the code page (the letters a-z and the accented ones).
Byte AnsiUpper(Byte b);

}  // namespace zolt
