// The system's ANSI code page (Windows-1252): texts of the records, files and
// affixes are kept as its bytes.
#pragma once

#include <string>

#include "core/Records.h"

namespace zolt {

// The Unicode character of a byte.
char32_t AnsiToUnicode(Byte b);
// The byte of a Unicode character, or -1 when the code page has none.
int UnicodeToAnsi(char32_t c);
// Upper case within the code page (the letters a-z and the accented ones).
Byte AnsiUpper(Byte b);

}  // namespace zolt
