/*
 * Checks the helpers behind the affix text box. They choose which byte buffer and character limit
 * a setting mode and field select. They turn stored bytes into box text with tokens such as {CR},
 * and check typed text against the limit and the code page. Accepted text comes out of
 * CheckAffixText as codes, which TextToAffixBytes writes into the buffer; AffixBoxText reads the
 * buffer back as text.
 */
#include <gtest/gtest.h>

#include <vector>

#include "core/Records.h"
#include "settings/logic/MsrLogic.h"
#include "settings/logic/PpciLogic.h"

namespace zolt {
namespace {

// Copies a span into a vector so gtest can compare and print it.
std::vector<Byte> Bytes(std::span<const Byte> s) { return {s.begin(), s.end()}; }

TEST(PpciTargetFor, ReaderAffixOfMsrEditOrRfidAffixOfRfidEdit) {
  Configuration c;
  WindowState ws;
  struct Case {
    std::int16_t mode;
    Byte field;
    Byte* first;  // null: nothing is edited
    std::size_t size;
    int limit;
  } cases[] = {
      {SettingMsr, 0, c.MsrEdit.MsrData.CodePreamble.data(), 8, 8},
      {SettingMsr, 1, c.MsrEdit.MsrData.CodePostamble.data(), 8, 8},
      {SettingMsr, 2, c.MsrEdit.Track1.CodePreamble.data(), 8, 8},
      {SettingMsr, 5, c.MsrEdit.Track2.CodePostamble.data(), 8, 8},
      {SettingMsr, 6, c.MsrEdit.Track3.CodePreamble.data(), 8, 8},
      {SettingMsr, 8, c.MsrEdit.JisII.CodePreamble.data(), 8, 8},
      {SettingMsr, 9, c.MsrEdit.JisII.CodePostamble.data(), 8, 8},
      {SettingMsr, 10, nullptr, 0, 8},
      {SettingMsr, 255, nullptr, 0, 8},
      {SettingRfid, 0, c.RfidEdit.CodePreamble.data(), 16, 15},
      {SettingRfid, 1, c.RfidEdit.CodePostamble.data(), 16, 15},
      {SettingRfid, 7, c.RfidEdit.CodePostamble.data(), 16, 15},
      {SettingNone, 0, c.RfidEdit.CodePreamble.data(), 16, 15},  // any mode but the reader's is RFID
      {SettingKeyLock, 1, c.RfidEdit.CodePostamble.data(), 16, 15},
  };
  // MSR fields 0 to 9 follow the same order as MsrCodeAffix: group field / 2, even for the
  // preamble and odd for the postamble. Field 10 or more selects nothing, yet the limit stays 8.
  // In every other mode, field 0 is the RFID preamble and any other field the postamble, with a
  // 16-byte buffer but a limit of 15.
  for (const auto& k : cases) {
    ws.SettingMode = k.mode;
    ws.PpciField = k.field;
    const PpciTarget t = PpciTargetFor(c, ws);
    // An empty target is compared as a null pointer, so it matches the cases with nothing edited.
    EXPECT_EQ(t.bytes.empty() ? nullptr : t.bytes.data(), k.first) << k.mode << " " << int(k.field);
    EXPECT_EQ(t.bytes.size(), k.size) << k.mode << " " << int(k.field);
    EXPECT_EQ(t.limit, k.limit) << k.mode << " " << int(k.field);
  }
}

// Zero bytes are skipped wherever they sit, not only at the end, so 41 00 42 gives "AB". Only some
// control bytes become tokens; 0x01, 0x0A and high bytes pass through as single characters.
TEST(AffixBoxText, NonZeroBytesInOrderWithTokens) {
  struct Case {
    std::vector<Byte> bytes;
    std::string text;
  } cases[] = {
      {{0x41, 0x00, 0x42, 0, 0, 0, 0, 0}, "AB"},
      {{0x0D, 0, 0, 0, 0, 0, 0, 0}, "{CR}"},
      {{0x41, 0x42, 0x43, 0x08, 0, 0, 0, 0}, "ABC{BS}"},
      {{0x09, 0x1B, 0x01, 0x0A, 0xE9, 0x80, 0, 0}, "{TAB}{ESC}\x01\x0A\xE9\x80"},
      {{0x31, 0x32, 0x33, 0x34, 0x35, 0x36, 0x37, 0x38}, "12345678"},
      {std::vector<Byte>(16, 0), ""},
  };
  for (const auto& k : cases) EXPECT_EQ(AffixBoxText(k.bytes), k.text);
}

// Each token counts as one character toward the limit, so {CR}ABCDEFG makes 8. A token that is not
// in capitals or not closed counts letter by letter. Too much length is reported before an
// uncodable character. Character positions count from 1 in the typed text with tokens spelled out,
// so the Omega in {CR}Omega is character 5.
TEST(CheckAffixText, LimitCountsCharactersAfterTokensAndCodePage) {
  const std::string tooLong8 = "Bad Input! It is only allowed no more than 8 characters to enter.";
  const std::string tooLong15 = "Bad Input! It is only allowed no more than 15 characters to enter.";
  struct Case {
    std::u32string text;
    int limit;
    bool accepted;
    std::string messageOrCodes;
  } cases[] = {
      {U"{CR}ABCDEFG", 8, true, "\rABCDEFG"},
      {U"ABCDEFGH", 8, true, "ABCDEFGH"},
      {U"ABCDEFGHI", 8, false, tooLong8},
      {U"{BS}{TAB}{CR}{ESC}", 8, true, "\b\t\r\x1B"},
      {U"{cr}", 8, true, "{cr}"},  // tokens only in capitals
      {U"{Cr}{CR", 8, true, "{Cr}{CR"},
      {U"{CR}{CR}{CR}{CR}{CR}{CR}{CR}{CR}{CR}", 8, false, tooLong8},
      {U"", 8, true, ""},
      {U"ABCDEFGHIJKLMNO", 15, true, "ABCDEFGHIJKLMNO"},
      {U"ABCDEFGHIJKLMNOP", 15, false, tooLong15},
      {U"\u00E9\u20AC\u0153", 8, true, "\xE9\x80\x9C"},  // in the code page: é € œ
      {U"A\u4E2D", 8, false, "Bad Input! Character 2 (U+4E2D) has no code in the code page and cannot be entered."},
      {U"{CR}\u03A9", 8, false, "Bad Input! Character 5 (U+03A9) has no code in the code page and cannot be entered."},
      {U"\U0001F600", 8, false, "Bad Input! Character 1 (U+1F600) has no code in the code page and cannot be entered."},
      // The length is told first.
      {U"ABCDEFGH\u4E2D", 8, false, tooLong8},
  };
  for (const auto& k : cases) {
    const AffixTextCheck r = CheckAffixText(k.text, k.limit);
    EXPECT_EQ(r.accepted, k.accepted) << k.messageOrCodes;
    EXPECT_EQ(r.accepted ? r.codes : r.message, k.messageOrCodes);
    // A rejected text carries no codes, only the message.
    if (!r.accepted) { EXPECT_EQ(r.codes, ""); }
  }
}

// The text is written from the first byte, and the bytes after it are zeroed. Writing stops at the
// end of the span: 9 characters into an 8-byte subspan leave the frame's outer bytes untouched.
TEST(TextToAffixBytes, FillsFromTheStartAndZeroesTheRest) {
  std::vector<Byte> bytes(8, 0xEE);
  TextToAffixBytes(bytes, "\rAB");
  EXPECT_EQ(bytes, (std::vector<Byte>{0x0D, 0x41, 0x42, 0, 0, 0, 0, 0}));
  TextToAffixBytes(bytes, "12345678");
  EXPECT_EQ(bytes, (std::vector<Byte>{0x31, 0x32, 0x33, 0x34, 0x35, 0x36, 0x37, 0x38}));
  TextToAffixBytes(bytes, "");
  EXPECT_EQ(bytes, std::vector<Byte>(8, 0));
  // Never past the last byte.
  std::array<Byte, 10> frame{};
  TextToAffixBytes(std::span(frame).subspan(1, 8), "123456789");
  EXPECT_EQ(Bytes(frame), (std::vector<Byte>{0, 0x31, 0x32, 0x33, 0x34, 0x35, 0x36, 0x37, 0x38, 0}));
}

}  // namespace
}  // namespace zolt
