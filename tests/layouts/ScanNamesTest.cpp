// The key name tables of the eight layouts.
#include <gtest/gtest.h>

#include <cstdio>
#include <set>
#include <string>

#include "LayoutNames.h"
#include "layouts/Layouts.h"

namespace zolt {
namespace {

using test::IsIsoLayout;
using test::kAllLayouts;
using test::LayoutName;

// Expected texts of one code; nullptr: not checked by that table.
struct NameExpect {
  int code;
  const char* key;
  const char* e0;
  const char* special;
  const char* shift;
  const char* macro;
};

// Checks only the fields that are not null. The code is used as an index without a bound check, so
// it must be below kScanNameCount.
void ExpectNames(const ScanNameTable& names, const NameExpect& e) {
  SCOPED_TRACE("code " + std::to_string(e.code));
  const ScanName& row = names[e.code];
  if (e.key) { EXPECT_EQ(row.KeyName, e.key); }
  if (e.e0) { EXPECT_EQ(row.E0KeyName, e.e0); }
  if (e.special) { EXPECT_EQ(row.SpecialKeyName, e.special); }
  if (e.shift) { EXPECT_EQ(row.MacroShiftText, e.shift); }
  if (e.macro) { EXPECT_EQ(row.MacroText, e.macro); }
}

// The names that do not depend on the keys of a layout (the Alt(R) names and
// the French keypad texts apart, see below).
constexpr NameExpect kFixedNames[] = {
    {0x00, "", "", "NULL", " ", " "},
    {0x11, "Alt(L)", nullptr, "", "Alt(L){", "Alt(L){"},
    {0x12, "Shift(L)", "", "", "Shift(L){", "Shift(L){"},
    {0x14, "Ctrl(L)", "Ctrl(R)", "", "Ctrl(L){", "Ctrl(L){"},
    {0x1F, "Windows(L)", "Windows(L)", "", "", ""},
    {0x27, "", "Windows(R)", "", "", ""},
    {0x2F, "", "Window Function", "", "", ""},
    {0x4A, nullptr, "KP/", "", nullptr, nullptr},
    {0x59, "Shift(R)", "", "", "Shift(R){", "Shift(R){"},
    {0x5A, "Enter", "KPEnter", "Enter", "Enter", "Enter"},
    {0x77, "Num Lock", "", "Pause", "Num Lock", "Num Lock"},
    {0x7C, "KP*", "", "Print Screen", "KP*", "KP*"},
    // The keypad.
    {0x69, "KP1", "End", "", "KP1", "KP1"},
    {0x6B, "KP4", "Left", "", "KP4", "KP4"},
    {0x6C, "KP7", "Home", "", "KP7", "KP7"},
    {0x70, "KP0", "Ins", "", "KP0", "KP0"},
    {0x71, "KP.", "Del", "", "KP.", "KP."},
    {0x72, "KP2", "Down", "", "KP2", "KP2"},
    {0x73, "KP5", "", "", "KP5", "KP5"},
    {0x74, "KP6", "Right", "", "KP6", "KP6"},
    {0x75, "KP8", "Up", "", "KP8", "KP8"},
    {0x79, "KP+", "", "", "KP+", "KP+"},
    {0x7A, "KP3", "PgDn", "", nullptr, nullptr},
    {0x7B, "KP-", "", "", "KP-", "KP-"},
    {0x7D, "KP9", "PgUp", "", nullptr, nullptr},
    // The system's own codes.
    {0x84, "", "", "", "End", "End"},
    {0x86, "", "", "", "Left", "Left"},
    {0x87, "", "", "", "Home", "Home"},
    {0x8B, "", "", "", "Ins", "Ins"},
    {0x8C, "", "", "", "Del", "Del"},
    {0x8D, "", "", "", "Down", "Down"},
    {0x8F, "", "", "", "Right", "Right"},
    {0x90, "", "", "", "Up", "Up"},
    {0x95, "", "", "", "PgDn", "PgDn"},
    {0x98, "", "", "", "PgUp", "PgUp"},
    {0x99, "", "", "", "}", ""},
    {0x9A, "", "", "", "}", "}"},
    {0x9B, "", "", "", "}", "}"},
    {0x9C, "", "", "", "KP/", "KP/"},
    {0x9D, "", "", "", "Print Screen", "Print Screen"},
    {0x9E, "", "", "", "Pause", "Pause"},
    {0xA0, "", "", "", nullptr, nullptr},
    {0xA1, "", "", "", "}", "}"},
    {0xA2, "", "", "", "Windows(L)", "Windows(L)"},
    {0xA3, "", "", "", "Windows(R)", "Windows(R)"},
    {0xA4, "", "", "", "Window Function", "Window Function"},
};

// Codes in the range of the system's own codes that carry no text in any layout. All five texts
// are expected empty.
constexpr int kUnusedMacroCodes[] = {0x85, 0x88, 0x89, 0x8A, 0x8E, 0x91, 0x92, 0x93, 0x94, 0x96, 0x97, 0x9F};

// Legends write "&" as "&&", while names and macro texts hold the single character. Only the exact
// legend "&&" is changed, so US 0x3D expects shift text "&".
std::string Unescaped(const std::string& legend) { return legend == "&&" ? "&" : legend; }

class ScanNamesOf : public ::testing::TestWithParam<int> {
 protected:
  void SetUp() override { layouts.LoadCountryTables(GetParam()); }
  const ScanNameTable& names() const { return layouts.ScanNames(); }
  Layouts layouts;
};

// Row i carries Code i and CodeHex as two upper-case hex digits; for example, row 10 has "0A".
TEST_P(ScanNamesOf, EveryRowCarriesItsCode) {
  for (int code = 0; code < kScanNameCount; ++code) {
    EXPECT_EQ(names()[code].Code, code);
    char hex[3];
    std::snprintf(hex, sizeof hex, "%02X", code);
    EXPECT_EQ(names()[code].CodeHex, hex);
  }
}

// Every plain key of the window outside the keypad names its code with its
// legends; the grave accent of the Japanese "7" is the one exception.
TEST_P(ScanNamesOf, KeysNameTheirCodes) {
  const int country = GetParam();
  // Exclusive upper bound of the window's key rows: 1–98 for US, 1–103 for Japan and 1–99 for the
  // others.
  const int windowKeys = country == CountryUS ? 99 : country == CountryJapan ? 104 : 100;
  const auto& keys = layouts.KeyLayout();
  for (int r = 1; r < windowKeys; ++r) {
    // Keypad rows and rows with a non-zero prefix are skipped. Their codes' texts are checked in
    // kFixedNames instead: row 83's code 0x4A, for example, is expected to have the E0 name "KP/".
    if (r >= 83 && r <= 98) continue;
    if (keys[r].PrefixHex != "00") continue;
    const int code = std::stoi(keys[r].ScanHex, nullptr, 16);
    SCOPED_TRACE("row " + std::to_string(r) + " code " + keys[r].ScanHex);
    EXPECT_EQ(names()[code].KeyName, Unescaped(keys[r].LowerCaption));
    EXPECT_EQ(names()[code].MacroText, Unescaped(keys[r].LowerCaption));
    // Japan's "7" key has the legend "'" above it, but code 0x3D has the shift text "`".
    const std::string shifted = country == CountryJapan && code == 0x3D ? "`" : Unescaped(keys[r].UpperCaption);
    EXPECT_EQ(names()[code].MacroShiftText, shifted);
  }
}

TEST_P(ScanNamesOf, NamesThatDoNotDependOnTheKeys) {
  for (const NameExpect& e : kFixedNames) ExpectNames(names(), e);
  // The unused codes must have every one of the five texts empty.
  for (int code : kUnusedMacroCodes) ExpectNames(names(), {code, "", "", "", "", ""});
}

// The ISO layouts are UK through Sweden. They name the right Alt "AltGr", both as the E0 name of
// 0x11 and in the texts of 0xA0; US and Japan use "Alt(R)".
TEST_P(ScanNamesOf, RightAltIsAltGrOnTheIsoLayouts) {
  const bool altGr = IsIsoLayout(GetParam());
  ExpectNames(names(), {0x11, nullptr, altGr ? "AltGr" : "Alt(R)", nullptr, nullptr, nullptr});
  ExpectNames(names(), {0xA0, nullptr, nullptr, nullptr, altGr ? "AltGr{" : "Alt(R){", altGr ? "AltGr{" : "Alt(R){"});
}

// Only France adds its shifted character to these two keypad texts, giving "KP3+" and "KP9*"; the
// other layouts keep "KP3" and "KP9".
TEST_P(ScanNamesOf, KeypadThreeAndNineShowTheirShiftedCharactersOnlyInFrance) {
  const bool france = GetParam() == CountryFrance;
  ExpectNames(names(), {0x7A, nullptr, nullptr, nullptr, france ? "KP3+" : "KP3", france ? "KP3+" : "KP3"});
  ExpectNames(names(), {0x7D, nullptr, nullptr, nullptr, france ? "KP9*" : "KP9", france ? "KP9*" : "KP9"});
}

// Codes that no key of the layout carries have no name and no text.
TEST_P(ScanNamesOf, CodesWithoutAKeyStayEmpty) {
  std::set<int> empty;
  switch (GetParam()) {
    // US has no key on 0x5C (its row 99 is empty) or 0x61 (its row 27 uses 0x5D), and none of
    // Japan's codes. Japan has no key on 0x5C or 0x61. The other layouts have no key on 0x5D, 0x6A
    // or Japan's four extra codes.
    case CountryUS: empty = {0x5C, 0x61, 0x6A, 0x13, 0x51, 0x64, 0x67}; break;
    case CountryJapan: empty = {0x5C, 0x61}; break;
    default: empty = {0x5D, 0x6A, 0x13, 0x51, 0x64, 0x67}; break;
  }
  for (int code : empty) ExpectNames(names(), {code, "", "", "", "", ""});
}

// Everything the keys and the fixed names leave alone stays empty.
TEST_P(ScanNamesOf, NothingElseHasAName) {
  std::set<int> named;
  for (const NameExpect& e : kFixedNames) named.insert(e.code);
  const auto& keys = layouts.KeyLayout();
  // Adds the code of every row, prefixed and empty rows included; an empty row's "00" adds code
  // 0x00.
  for (const LayoutKey& key : keys) named.insert(std::stoi(key.ScanHex, nullptr, 16));
  for (int code = 0; code < kScanNameCount; ++code) {
    if (named.count(code)) continue;
    ExpectNames(names(), {code, "", "", "", "", ""});
  }
}

// Runs every ScanNamesOf test once per layout.
INSTANTIATE_TEST_SUITE_P(Layouts, ScanNamesOf, ::testing::ValuesIn(kAllLayouts), LayoutName);

struct LayoutNameExpect {
  int country;
  NameExpect names;
};

// Examples of names taken from the keys, the exceptions among them.
constexpr LayoutNameExpect kKeyNameExamples[] = {
    {CountryUS, {0x16, "1", nullptr, "", "!", "1"}},
    {CountryUS, {0x3D, "7", nullptr, "", "&", "7"}},
    {CountryUS, {0x5D, "\\", nullptr, "", "|", "\\"}},
    {CountryUK, {0x5C, "#", nullptr, "", "~", "#"}},
    {CountryUK, {0x61, "\\", nullptr, "", "|", "\\"}},
    {CountryFrance, {0x16, "&", nullptr, "", "1", "&"}},
    {CountryFrance, {0x15, "a", nullptr, "", "A", "a"}},
    {CountryGermany, {0x35, "z", nullptr, "", "Z", "z"}},
    {CountryGermany, {0x4A, "-", "KP/", "", "_", "-"}},
    {CountrySpain, {0x4A, "-", "KP/", "", "_", "-"}},
    {CountrySweden, {0x36, "6", nullptr, "", "&", "6"}},
    {CountryJapan, {0x6A, "\\", nullptr, "", "|", "\\"}},
    {CountryJapan, {0x0E, "SK4", nullptr, "", "SK4", "SK4"}},
    {CountryJapan, {0x13, "SK3", nullptr, "", "SK3", "SK3"}},
    {CountryJapan, {0x3D, "7", nullptr, "", "`", "7"}},
    // One-legend keys without a shifted character show their legend under
    // Shift too, so that strings holding them survive being rebuilt.
    {CountryFrance, {0x0E, "\xB2", nullptr, "", "\xB2", "\xB2"}},
    {CountryJapan, {0x45, "0", nullptr, "", "0", "0"}},
};

// Each example loads its own Layouts object, so the examples do not depend on one another.
TEST(ScanNames, ExamplesOfNamesTakenFromTheKeys) {
  for (const LayoutNameExpect& e : kKeyNameExamples) {
    SCOPED_TRACE("layout " + std::to_string(e.country));
    Layouts layouts;
    layouts.LoadCountryTables(e.country);
    ExpectNames(layouts.ScanNames(), e.names);
  }
}

}  // namespace
}  // namespace zolt
