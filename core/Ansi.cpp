#include "Ansi.h"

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
  for (int i = 0; i < 32; ++i)
    if (kHigh[i] != 0 && kHigh[i] == c) return 0x80 + i;
  if (c >= 0x80 && c <= 0x9F) return static_cast<int>(c);  // the five unassigned bytes map to themselves
  return -1;
}

Byte AnsiUpper(Byte b) {
  if (b >= 'a' && b <= 'z') return static_cast<Byte>(b - 0x20);
  if (b >= 0xE0 && b <= 0xFE && b != 0xF7) return static_cast<Byte>(b - 0x20);
  if (b == 0x9A || b == 0x9C || b == 0x9E) return static_cast<Byte>(b - 0x10);  // š œ ž
  if (b == 0xFF) return 0x9F;                                                  // ÿ
  return b;
}

}  // namespace zolt
