/*
 * Converts between the code page's bytes and Unicode and upper-cases its bytes. Utf8ToAnsi decodes
 * UTF-8 by hand and maps each character through UnicodeToAnsi, so each decoded character or
 * rejected byte gives one output byte.
 */
#include "CodePage.h"

namespace zolt {
namespace {

// 80 to 9F; 0 where the code page has no character.
constexpr char16_t kHigh[32] = {
    0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0,      0x017D, 0,      0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178,
};

}  // namespace

char32_t AnsiToUnicode(Byte b) {
  if (b >= 0x80 && b <= 0x9F && kHigh[b - 0x80] != 0) return kHigh[b - 0x80];
  return b;
}

int UnicodeToAnsi(char32_t c) {
  if (c < 0x80 || (c >= 0xA0 && c <= 0xFF)) return static_cast<int>(c);
  // A linear search of the 32 entries; the first match gives 80 plus its index.
  for (int i = 0; i < 32; ++i)
    if (kHigh[i] != 0 && kHigh[i] == c) return 0x80 + i;
  if (c >= 0x80 && c <= 0x9F) return static_cast<int>(c);  // the five unassigned bytes map to themselves
  return -1;
}

Byte AnsiUpper(Byte b) {
  if (b >= 'a' && b <= 'z') return static_cast<Byte>(b - 0x20);
  if (b >= 0xE0 && b <= 0xFE && b != 0xF7) return static_cast<Byte>(b - 0x20);
  if (b == 0x9A || b == 0x9C || b == 0x9E) return static_cast<Byte>(b - 0x10);  // š œ ž
  if (b == 0xFF) return 0x9F;                                                   // ÿ
  return b;
}

std::string Utf8ToAnsi(std::string_view text) {
  std::string out;
  std::size_t i = 0;
  while (i < text.size()) {
    const auto b = static_cast<unsigned char>(text[i]);
    int length = 1;
    char32_t c = b;
    // The lead byte sets the sequence length and keeps its payload bits; each continuation byte
    // then adds six bits.
    if (b >= 0xC0 && b < 0xE0) {
      length = 2;
      c = b & 0x1F;
    } else if (b >= 0xE0 && b < 0xF0) {
      length = 3;
      c = b & 0x0F;
    } else if (b >= 0xF0 && b < 0xF8) {
      length = 4;
      c = b & 0x07;
    } else if (b >= 0x80) {
      length = 0;  // not the start of a character
    }
    // A sequence cut short by the end of the text fails here.
    bool valid = length > 0 && i + static_cast<std::size_t>(length) <= text.size();
    for (int k = 1; valid && k < length; ++k) {
      const auto next = static_cast<unsigned char>(text[i + static_cast<std::size_t>(k)]);
      if ((next & 0xC0) != 0x80) valid = false;
      c = (c << 6) | (next & 0x3F);
    }
    // Overlong forms, surrogates and values past the last character are no characters.
    constexpr char32_t kShortest[] = {0, 0, 0x80, 0x800, 0x10000};
    // For example, C0 80 decodes to 0, which is below the two-byte least of 80, so it fails and
    // gives "?". The lone 80 that follows then gives a second "?".
    if (valid && (c < kShortest[length] || c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF))) valid = false;
    const int ansi = valid ? UnicodeToAnsi(c) : -1;
    out.push_back(ansi >= 0 ? static_cast<char>(ansi) : '?');
    // A failed sequence advances only one byte, so the bytes after a bad lead byte are each read
    // again on their own.
    i += valid ? static_cast<std::size_t>(length) : 1;
  }
  return out;
}

}  // namespace zolt
