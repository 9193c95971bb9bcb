/*
 * Tests the text routines: how a key byte is shown in the character and hex views, the key filters
 * of the input boxes, strict whole-number parsing, the single-byte code page with its upper-casing
 * and UTF-8 conversion, and the mapping from locale names to language identifiers.
 */
#include <gtest/gtest.h>

#include "FakePrompt.h"
#include "core/CodePage.h"
#include "core/TextRoutines.h"
#include "core/platform/SystemFacts.h"

namespace zolt {
namespace {

// In mode 1 printable bytes stay as they are, the named control bytes show in braces and zero
// gives one NUL character; mode 2 gives two upper-case hex digits, except for zero, which gives
// nothing; modes 0 and 7 give hex here.
TEST(KeyByteToText, BothViews) {
  struct Case {
    Byte mode, b;
    std::string text;
  } cases[] = {
      {1, 0x41, "A"},    {1, 0x0D, "{CR}"}, {1, 8, "{BS}"},
      {1, 9, "{TAB}"},   {1, 27, "{ESC}"},  {1, 0, std::string(1, '\0')},
      {1, 0xE9, "\xE9"}, {2, 0x00, ""},     {2, 0x07, "07"},
      {2, 0x0A, "0A"},   {2, 0xAB, "AB"},   {2, 0x1C, "1C"},
      {0, 0xF0, "F0"},   {7, 0x05, "05"},
  };
  for (const auto& c : cases) EXPECT_EQ(KeyByteToText(c.mode, c.b), c.text) << int(c.mode) << " " << int(c.b);
}

// Each zero byte adds a NUL character in the character view, and VisibleBoxText drops those, so
// the five bytes show as "A{TAB}B".
TEST(KeyByteToText, ZeroBytesAddNothingABoxShows) {
  std::string box;
  for (Byte b : {0x41, 0x09, 0x42, 0x00, 0x00}) box += KeyByteToText(kViewCharacter, b);
  EXPECT_EQ(VisibleBoxText(box), "A{TAB}B");
}

// A passed code comes back unchanged with no message, and each refused code returns 0 and shows
// exactly one "Input Error" box; lower-case hex digits are refused too.
TEST(HexKeyFilter, PassesHexDigitsAndBackspaceOnly) {
  test::FakePrompt prompt;
  for (int code : {int('0'), int('9'), int('A'), int('C'), int('F'), 8}) EXPECT_EQ(HexKeyFilter(prompt, code), code);
  EXPECT_TRUE(prompt.messages.empty());

  // DEL (7F) is refused as a typed character; the Delete key never comes
  // here, as it types nothing.
  const int refused[] = {'G', 'c', ' ', 13, 27, 0x7F, 22 /* Ctrl+V */, 0x10000 /* outside the code page */, -1};
  for (int code : refused) EXPECT_EQ(HexKeyFilter(prompt, code), 0) << code;
  ASSERT_EQ(prompt.messages.size(), std::size(refused));
  EXPECT_EQ(prompt.messages[0], (test::ShownMessage{"Input Error", MsgButtons::Ok, MsgIcon::None, kAppTitle}));
}

// DigitKeyFilter takes no prompt, so it refuses by returning 0 and shows nothing.
TEST(DigitKeyFilter, PassesDigitsAndBackspaceSilently) {
  for (int code : {int('0'), int('5'), int('9'), 8}) EXPECT_EQ(DigitKeyFilter(code), code);
  for (int code : {int('/'), int(':'), int('-'), int('+'), int('a'), int(' '), 13, 22 /* Ctrl+V */, 0x10000, -1})
    EXPECT_EQ(DigitKeyFilter(code), 0) << code;
}

// Only an optional minus sign followed by decimal digits is accepted; spaces, a plus sign, a bare
// minus and any value above 2147483647 all give 0.
TEST(TextToInteger, WholeNumbersAndEverythingElse) {
  // clang-format off
  struct Case {
    std::string text;
    int value;
  } cases[] = {
      {"", 0},           {"0", 0},       {"7", 7},     {"2899", 2899}, {"007", 7},
      {"2147483647", 2147483647},        {"-5", -5},   {"-", 0},       {"12a", 0},
      {" 5", 0},         {"5 ", 0},      {"+5", 0},    {"2147483648", 0},
      {"1234567890123456789012345678901234567890", 0},
  };
  // clang-format on
  for (const auto& c : cases) EXPECT_EQ(TextToInteger(c.text), c.value) << c.text;
}

// 0xE9 upper-cases to 0xC9, a character with no capital stays as it is, the euro sign maps to 0x80
// both ways, and a character outside the code page gives -1.
TEST(Ansi, UpperCaseAndCodePage) {
  EXPECT_EQ(AnsiUpper('c'), 'C');
  EXPECT_EQ(AnsiUpper('1'), '1');
  EXPECT_EQ(AnsiUpper(0xE9), 0xC9);  // é
  EXPECT_EQ(AnsiUpper(0xF7), 0xF7);  // ÷ has no capital
  EXPECT_EQ(AnsiToUnicode(0x80), U'\u20AC');
  EXPECT_EQ(UnicodeToAnsi(U'\u20AC'), 0x80);
  EXPECT_EQ(UnicodeToAnsi(U'\u4E2D'), -1);
}

// An unmappable but well-formed character becomes one '?', while each byte of a malformed sequence
// (cut short, overlong, surrogate, past U+10FFFF) becomes a '?' of its own.
TEST(Ansi, Utf8Texts) {
  struct Case {
    std::string utf8, ansi;
  } cases[] = {
      {"File.DAT", "File.DAT"},
      {"Op\xC3\xA9ration", "Op\xE9ration"},  // é
      {"\xE2\x82\xAC", "\x80"},              // the euro sign
      {"\xE4\xB8\xAD", "?"},                 // not in the code page
      {"\xC3", "?"},                         // cut short
      {"\xC1\x81", "??"},                    // an overlong "A"
      {"\xED\xA0\x80", "???"},               // a surrogate
      {"\xF4\x90\x80\x80", "????"},          // past the last character
  };
  for (const auto& c : cases) EXPECT_EQ(Utf8ToAnsi(c.utf8), c.ansi) << c.utf8;
}

// The language and region decide the result, while an encoding or modifier suffix is ignored; a
// bare language ("nl") gets its primary identifier, "C" and "POSIX" give 0x0409, and an unknown
// locale gives 0.
TEST(LanguageIdFromLocale, MapsLocalesToLanguageIdentifiers) {
  struct Case {
    const char* locale;
    std::uint16_t id;
  } cases[] = {
      {"en_US.UTF-8", 0x0409}, {"en_GB", 0x0809}, {"zh_TW.UTF-8", 0x0404}, {"zh_CN", 0x0804}, {"fr_FR.UTF-8", 0x040C},
      {"de_DE@euro", 0x0407},  {"es_ES", 0x040A}, {"it_IT", 0x0410},       {"sv_SE", 0x041D}, {"ja_JP.eucJP", 0x0411},
      {"de_CH.UTF-8", 0x0807}, {"fr_CA", 0x0C0C}, {"fr_BE", 0x080C},       {"de_AT", 0x0C07}, {"pt_BR", 0x0416},
      {"en_AU", 0x0C09},       {"nl", 0x0413},    {"C", 0x0409},           {"POSIX", 0x0409}, {"xx_YY", 0},
  };
  for (const auto& c : cases) EXPECT_EQ(LanguageIdFromLocale(c.locale), c.id) << c.locale;
}

}  // namespace
}  // namespace zolt
