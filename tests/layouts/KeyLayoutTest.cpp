// The on-screen key tables of the eight layouts, every row of every layout,
// and the layout switch.
#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <string>
#include <vector>

#include "LayoutNames.h"
#include "core/CodePage.h"
#include "layouts/Layouts.h"

namespace zolt {
namespace {

using test::kAllLayouts;
using test::LayoutName;

// Formats a byte as two upper-case hex digits, the text form of PrefixHex and ScanHex; 0x1C gives
// "1C". The three-byte buffer holds two digits and the terminator, and every value passed here is
// at most 0xFF.
std::string Hex(int value) {
  char text[3];
  std::snprintf(text, sizeof text, "%02X", value);
  return text;
}

// One expected table row: its index, both legends, whether the key shows a single caption, and its
// prefix and scan bytes, which are compared as hex text.
struct KeyExpect {
  int row;
  const char* upper;
  const char* lower;
  bool single;
  int prefix;
  int scan;
};

// The ASSERT returns from this helper only, before the row is indexed out of range. The test goes
// on with the next row, and the trace names the row in every failure.
void ExpectKey(const std::vector<LayoutKey>& table, const KeyExpect& e) {
  SCOPED_TRACE("row " + std::to_string(e.row));
  ASSERT_LT(static_cast<std::size_t>(e.row), table.size());
  const LayoutKey& key = table[e.row];
  EXPECT_EQ(key.UpperCaption, e.upper);
  EXPECT_EQ(key.LowerCaption, e.lower);
  EXPECT_EQ(key.SingleCaption, e.single);
  EXPECT_EQ(key.PrefixHex, Hex(e.prefix));
  EXPECT_EQ(key.ScanHex, Hex(e.scan));
}

// A row without a key.
constexpr KeyExpect Defaults(int row) { return {row, "", "", true, 0x00, 0x00}; }

// Rows that every layout has alike; row 0's upper legend is "" except on US.
constexpr KeyExpect kCommonRows[] = {
    {0, "", "NULL", true, 0x81, 0x00},
    {1, "Esc", "Esc", true, 0x00, 0x76},
    {2, "F1", "F1", true, 0x00, 0x05},
    {3, "F2", "F2", true, 0x00, 0x06},
    {4, "F3", "F3", true, 0x00, 0x04},
    {5, "F4", "F4", true, 0x00, 0x0C},
    {6, "F5", "F5", true, 0x00, 0x03},
    {7, "F6", "F6", true, 0x00, 0x0B},
    {8, "F7", "F7", true, 0x00, 0x83},
    {9, "F8", "F8", true, 0x00, 0x0A},
    {10, "F9", "F9", true, 0x00, 0x01},
    {11, "F10", "F10", true, 0x00, 0x09},
    {12, "F11", "F11", true, 0x00, 0x78},
    {13, "F12", "F12", true, 0x00, 0x07},
    {28, "Back space", "Back space", true, 0x00, 0x66},
    {29, "Tab", "Tab", true, 0x00, 0x0D},
    {42, "Caps Lock", "Caps Lock", true, 0x00, 0x58},
    {54, "Enter", "Enter", true, 0x00, 0x5A},
    {65, "Windows(L)", "Windows(L)", true, 0x80, 0x1F},
    {66, "Space", "Space", true, 0x00, 0x29},
    {67, "Windows(R)", "Windows(R)", true, 0x80, 0x27},
    {68, "Window Function", "Window Function", true, 0x80, 0x2F},
    {69, "Print Scr", "Print Scr", true, 0x20, 0x7C},
    {70, "Scroll Lock", "Scroll Lock", true, 0x00, 0x7E},
    {71, "Brk", "Brk", true, 0x40, 0x77},
    {72, "Insert", "Insert", true, 0x80, 0x70},
    {73, "Home", "Home", true, 0x80, 0x6C},
    {74, "Page Up", "Page Up", true, 0x80, 0x7D},
    {75, "Del", "Del", true, 0x80, 0x71},
    {76, "End", "End", true, 0x80, 0x69},
    {77, "Page Down", "Page Down", true, 0x80, 0x7A},
    {78, "Up", "Up", true, 0x80, 0x75},
    {79, "Left", "Left", true, 0x80, 0x6B},
    {80, "Down", "Down", true, 0x80, 0x72},
    {81, "Right", "Right", true, 0x80, 0x74},
    {82, "Num Lock", "Num Lock", true, 0x00, 0x77},
    {83, "", "/", true, 0x80, 0x4A},
    {84, "", "*", true, 0x00, 0x7C},
    {85, "", "-", true, 0x00, 0x7B},
    {86, "7", "Home", false, 0x00, 0x6C},
    {87, "8", "Up", false, 0x00, 0x75},
    {88, "9", "PgUp", false, 0x00, 0x7D},
    {89, "", "+", true, 0x00, 0x79},
    {90, "4", "Left", false, 0x00, 0x6B},
    {91, "5", "", false, 0x00, 0x73},
    {92, "6", "Right", false, 0x00, 0x74},
    {93, "1", "End", false, 0x00, 0x69},
    {94, "2", "Down", false, 0x00, 0x72},
    {95, "3", "PgDn", false, 0x00, 0x7A},
    {96, "", "Enter", true, 0x80, 0x5A},
    {97, "0", "Ins", false, 0x00, 0x70},
    {98, ".", "Del", false, 0x00, 0x71},
    {32, "E", "e", false, 0x00, 0x24},
    {33, "R", "r", false, 0x00, 0x2D},
    {34, "T", "t", false, 0x00, 0x2C},
    {36, "U", "u", false, 0x00, 0x3C},
    {37, "I", "i", false, 0x00, 0x43},
    {38, "O", "o", false, 0x00, 0x44},
    {39, "P", "p", false, 0x00, 0x4D},
    {44, "S", "s", false, 0x00, 0x1B},
    {45, "D", "d", false, 0x00, 0x23},
    {46, "F", "f", false, 0x00, 0x2B},
    {47, "G", "g", false, 0x00, 0x34},
    {48, "H", "h", false, 0x00, 0x33},
    {49, "J", "j", false, 0x00, 0x3B},
    {50, "K", "k", false, 0x00, 0x42},
    {51, "L", "l", false, 0x00, 0x4B},
    {56, "X", "x", false, 0x00, 0x22},
    {57, "C", "c", false, 0x00, 0x21},
    {58, "V", "v", false, 0x00, 0x2A},
    {59, "B", "b", false, 0x00, 0x32},
    {60, "N", "n", false, 0x00, 0x31},
};

// Rows that differ between the layouts: per layout US, UK, France, Germany,
// Spain, Italy, Sweden, Japan its code and legends; a null legend: no key.
struct Legends {
  // A nullptr here marks a layout with no key on this row; the test then expects the empty
  // Defaults row.
  const char* upper;
  const char* lower;
  bool single;
};
// Both arrays are indexed by the country value itself. Their entries therefore follow the order of
// the country constants.
struct DifferingRow {
  int row;
  // Only row 27 and row 99 change their code between layouts. Row 27 is 0x5D on US, 0x61 on the
  // ISO layouts and 0x6A on Japan.
  std::array<int, kCountryCount> scan;
  std::array<Legends, kCountryCount> legends;
};
// clang-format off
constexpr DifferingRow kDifferingRows[] = {
    {14, {0x0E, 0x0E, 0x0E, 0x0E, 0x0E, 0x0E, 0x0E, 0x0E}, {{{"~", "`", false}, {"\xAC", "`", false}, {"\xB2", "\xB2", true}, {"\xB0", "^", false}, {"\xAA", "\xBA", false}, {"|", "\\", false}, {"\xBD", "\xA7", false}, {"SK4", "SK4", true}}}},
    {15, {0x16, 0x16, 0x16, 0x16, 0x16, 0x16, 0x16, 0x16}, {{{"!", "1", false}, {"!", "1", false}, {"1", "&&", false}, {"!", "1", false}, {"!", "1", false}, {"!", "1", false}, {"!", "1", false}, {"!", "1", false}}}},
    {16, {0x1E, 0x1E, 0x1E, 0x1E, 0x1E, 0x1E, 0x1E, 0x1E}, {{{"@", "2", false}, {"\"", "2", false}, {"2", "\xE9", false}, {"\"", "2", false}, {"\"", "2", false}, {"\"", "2", false}, {"\"", "2", false}, {"\"", "2", false}}}},
    {17, {0x26, 0x26, 0x26, 0x26, 0x26, 0x26, 0x26, 0x26}, {{{"#", "3", false}, {"\xA3", "3", false}, {"3", "\"", false}, {"\xA7", "3", false}, {"\xB7", "3", false}, {"\xA3", "3", false}, {"#", "3", false}, {"#", "3", false}}}},
    {18, {0x25, 0x25, 0x25, 0x25, 0x25, 0x25, 0x25, 0x25}, {{{"$", "4", false}, {"$", "4", false}, {"4", "'", false}, {"$", "4", false}, {"$", "4", false}, {"$", "4", false}, {"\xA4", "4", false}, {"$", "4", false}}}},
    {19, {0x2E, 0x2E, 0x2E, 0x2E, 0x2E, 0x2E, 0x2E, 0x2E}, {{{"%", "5", false}, {"%", "5", false}, {"5", "(", false}, {"%", "5", false}, {"%", "5", false}, {"%", "5", false}, {"%", "5", false}, {"%", "5", false}}}},
    {20, {0x36, 0x36, 0x36, 0x36, 0x36, 0x36, 0x36, 0x36}, {{{"^", "6", false}, {"^", "6", false}, {"6", "-", false}, {"&&", "6", false}, {"&&", "6", false}, {"&&", "6", false}, {"&&", "6", false}, {"&&", "6", false}}}},
    {21, {0x3D, 0x3D, 0x3D, 0x3D, 0x3D, 0x3D, 0x3D, 0x3D}, {{{"&&", "7", false}, {"&&", "7", false}, {"7", "\xE8", false}, {"/", "7", false}, {"/", "7", false}, {"/", "7", false}, {"/", "7", false}, {"'", "7", false}}}},
    {22, {0x3E, 0x3E, 0x3E, 0x3E, 0x3E, 0x3E, 0x3E, 0x3E}, {{{"*", "8", false}, {"*", "8", false}, {"8", "_", false}, {"(", "8", false}, {"(", "8", false}, {"(", "8", false}, {"(", "8", false}, {"(", "8", false}}}},
    {23, {0x46, 0x46, 0x46, 0x46, 0x46, 0x46, 0x46, 0x46}, {{{"(", "9", false}, {"(", "9", false}, {"9", "\xE7", false}, {")", "9", false}, {")", "9", false}, {")", "9", false}, {")", "9", false}, {")", "9", false}}}},
    {24, {0x45, 0x45, 0x45, 0x45, 0x45, 0x45, 0x45, 0x45}, {{{")", "0", false}, {")", "0", false}, {"0", "\xE0", false}, {"=", "0", false}, {"=", "0", false}, {"=", "0", false}, {"=", "0", false}, {"0", "0", true}}}},
    {25, {0x4E, 0x4E, 0x4E, 0x4E, 0x4E, 0x4E, 0x4E, 0x4E}, {{{"_", "-", false}, {"_", "-", false}, {"\xB0", ")", false}, {"?", "\xDF", false}, {"?", "'", false}, {"?", "'", false}, {"?", "+", false}, {"=", "-", false}}}},
    {26, {0x55, 0x55, 0x55, 0x55, 0x55, 0x55, 0x55, 0x55}, {{{"+", "=", false}, {"+", "=", false}, {"+", "=", false}, {"`", "\xB4", false}, {"\xBF", "\xA1", false}, {"^", "\xEC", false}, {"`", "\xB4", false}, {"~", "^", false}}}},
    {27, {0x5D, 0x61, 0x61, 0x61, 0x61, 0x61, 0x61, 0x6A}, {{{"|", "\\", false}, {"|", "\\", false}, {">", "<", false}, {">", "<", false}, {">", "<", false}, {">", "<", false}, {">", "<", false}, {"|", "\\", false}}}},
    {30, {0x15, 0x15, 0x15, 0x15, 0x15, 0x15, 0x15, 0x15}, {{{"Q", "q", false}, {"Q", "q", false}, {"A", "a", false}, {"Q", "q", false}, {"Q", "q", false}, {"Q", "q", false}, {"Q", "q", false}, {"Q", "q", false}}}},
    {31, {0x1D, 0x1D, 0x1D, 0x1D, 0x1D, 0x1D, 0x1D, 0x1D}, {{{"W", "w", false}, {"W", "w", false}, {"Z", "z", false}, {"W", "w", false}, {"W", "w", false}, {"W", "w", false}, {"W", "w", false}, {"W", "w", false}}}},
    {35, {0x35, 0x35, 0x35, 0x35, 0x35, 0x35, 0x35, 0x35}, {{{"Y", "y", false}, {"Y", "y", false}, {"Y", "y", false}, {"Z", "z", false}, {"Y", "y", false}, {"Y", "y", false}, {"Y", "y", false}, {"Y", "y", false}}}},
    {40, {0x54, 0x54, 0x54, 0x54, 0x54, 0x54, 0x54, 0x54}, {{{"{", "[", false}, {"{", "[", false}, {"\xA8", "^", false}, {"\xDC", "\xFC", false}, {"^", "`", false}, {"\xE9", "\xE8", false}, {"\xC5", "\xE5", false}, {"`", "@", false}}}},
    {41, {0x5B, 0x5B, 0x5B, 0x5B, 0x5B, 0x5B, 0x5B, 0x5B}, {{{"}", "]", false}, {"}", "]", false}, {"\xA3", "$", false}, {"*", "+", false}, {"*", "+", false}, {"*", "+", false}, {"^", "\xA8", false}, {"{", "[", false}}}},
    {43, {0x1C, 0x1C, 0x1C, 0x1C, 0x1C, 0x1C, 0x1C, 0x1C}, {{{"A", "a", false}, {"A", "a", false}, {"Q", "q", false}, {"A", "a", false}, {"A", "a", false}, {"A", "a", false}, {"A", "a", false}, {"A", "a", false}}}},
    {52, {0x4C, 0x4C, 0x4C, 0x4C, 0x4C, 0x4C, 0x4C, 0x4C}, {{{":", ";", false}, {":", ";", false}, {"M", "m", false}, {"\xD6", "\xF6", false}, {"\xD1", "\xF1", false}, {"\xE7", "\xF2", false}, {"\xD6", "\xF6", false}, {"+", ";", false}}}},
    {53, {0x52, 0x52, 0x52, 0x52, 0x52, 0x52, 0x52, 0x52}, {{{"\"", "'", false}, {"@", "'", false}, {"%", "\xF9", false}, {"\xC4", "\xE4", false}, {"\xA8", "\xB4", false}, {"\xB0", "\xE0", false}, {"\xC4", "\xE4", false}, {"*", ":", false}}}},
    {55, {0x1A, 0x1A, 0x1A, 0x1A, 0x1A, 0x1A, 0x1A, 0x1A}, {{{"Z", "z", false}, {"Z", "z", false}, {"W", "w", false}, {"Y", "y", false}, {"Z", "z", false}, {"Z", "z", false}, {"Z", "z", false}, {"Z", "z", false}}}},
    {61, {0x3A, 0x3A, 0x3A, 0x3A, 0x3A, 0x3A, 0x3A, 0x3A}, {{{"M", "m", false}, {"M", "m", false}, {"?", ",", false}, {"M", "m", false}, {"M", "m", false}, {"M", "m", false}, {"M", "m", false}, {"M", "m", false}}}},
    {62, {0x41, 0x41, 0x41, 0x41, 0x41, 0x41, 0x41, 0x41}, {{{"<", ",", false}, {"<", ",", false}, {".", ";", false}, {";", ",", false}, {";", ",", false}, {";", ",", false}, {";", ",", false}, {"<", ",", false}}}},
    {63, {0x49, 0x49, 0x49, 0x49, 0x49, 0x49, 0x49, 0x49}, {{{">", ".", false}, {">", ".", false}, {"/", ":", false}, {":", ".", false}, {":", ".", false}, {":", ".", false}, {":", ".", false}, {">", ".", false}}}},
    {64, {0x4A, 0x4A, 0x4A, 0x4A, 0x4A, 0x4A, 0x4A, 0x4A}, {{{"?", "/", false}, {"?", "/", false}, {"\xA7", "!", false}, {"_", "-", false}, {"_", "-", false}, {"_", "-", false}, {"_", "-", false}, {"?", "/", false}}}},
    {99, {0x5C, 0x5C, 0x5C, 0x5C, 0x5C, 0x5C, 0x5C, 0x5D}, {{{nullptr, nullptr, true}, {"~", "#", false}, {"\xB5", "*", false}, {"'", "#", false}, {"\xC7", "\xE7", false}, {"\xA7", "\xF9", false}, {"*", "'", false}, {"}", "]", false}}}},
};
// clang-format on

class KeyLayoutOf : public ::testing::TestWithParam<int> {
 protected:
  // Each test gets a fresh Layouts object loaded with the parameter's country before it runs.
  void SetUp() override { layouts.LoadCountryTables(GetParam()); }
  Layouts layouts;
};

// The expected counts are 100 rows for US, 104 for Japan and 101 for the others.
TEST_P(KeyLayoutOf, HasOneRowPerKeyOfItsWindowAndTheDefaultsRow) {
  const std::size_t rows = GetParam() == CountryUS ? 100 : GetParam() == CountryJapan ? 104 : 101;
  EXPECT_EQ(layouts.KeyLayout().size(), rows);
  EXPECT_EQ(layouts.LoadedCountry(), GetParam());
}

TEST_P(KeyLayoutOf, RowsAlikeInEveryLayout) {
  // The row is copied so that row 0 can be adjusted: its upper legend is "NULL" only on US.
  for (KeyExpect e : kCommonRows) {
    if (e.row == 0 && GetParam() == CountryUS) e.upper = "NULL";
    ExpectKey(layouts.KeyLayout(), e);
  }
}

TEST_P(KeyLayoutOf, RowsThatDifferBetweenLayouts) {
  const int country = GetParam();
  for (const DifferingRow& d : kDifferingRows) {
    // Picks this layout's legends by indexing with the country value.
    const Legends& l = d.legends[country];
    if (l.upper == nullptr)
      ExpectKey(layouts.KeyLayout(), Defaults(d.row));
    else
      ExpectKey(layouts.KeyLayout(), {d.row, l.upper, l.lower, l.single, 0x00, d.scan[country]});
  }
}

// US ends with an empty row 99. Japan has four more keys on rows 100–103. Every other layout ends
// with an empty row 100.
TEST_P(KeyLayoutOf, RowsAfterTheKeypad) {
  const auto& table = layouts.KeyLayout();
  switch (GetParam()) {
    case CountryUS: ExpectKey(table, Defaults(99)); break;
    case CountryJapan:
      ExpectKey(table, {100, "_", "\\", false, 0x00, 0x51});
      ExpectKey(table, {101, "SK1", "SK1", true, 0x00, 0x67});
      ExpectKey(table, {102, "SK2", "SK2", true, 0x00, 0x64});
      ExpectKey(table, {103, "SK3", "SK3", true, 0x00, 0x13});
      break;
    default: ExpectKey(table, Defaults(100)); break;
  }
}

// Legends are characters of the code page and button captions: an "&" only
// ever appears as "&&".
TEST_P(KeyLayoutOf, LegendsAreCodePageCaptions) {
  // Checks each byte of both legends of every row, empty rows included.
  for (const LayoutKey& key : layouts.KeyLayout()) {
    for (const std::string& legend : {key.UpperCaption, key.LowerCaption}) {
      for (char c : legend) {
        // The cast to Byte keeps bytes from 0x80 upward from turning into negative chars before
        // the mapping.
        const char32_t shown = AnsiToUnicode(static_cast<Byte>(c));
        // The mapped character must not be below 0x20, nor 0x7F, nor in 0x80–0x9F.
        EXPECT_TRUE(shown >= 0x20 && shown != 0x7F && (shown < 0x80 || shown > 0x9F)) << legend;
      }
      // A legend that holds '&' passes only when it is exactly "&&".
      if (legend.find('&') != std::string::npos) { EXPECT_EQ(legend, "&&"); }
    }
  }
}

// Runs every KeyLayoutOf test once per layout, with the layout's name as the test suffix.
INSTANTIATE_TEST_SUITE_P(Layouts, KeyLayoutOf, ::testing::ValuesIn(kAllLayouts), LayoutName);

// Japan is loaded first, so that a fallback that kept its rows or names would be caught.
TEST(LayoutSwitch, AnyValueOutsideTheListLoadsUs) {
  Layouts us;
  us.LoadCountryTables(CountryUS);
  // Covers values just below and just above the list, and far outside it in both directions.
  for (int value : {-1, 8, 255, -32768, 32767}) {
    SCOPED_TRACE(value);
    Layouts layouts;
    layouts.LoadCountryTables(CountryJapan);
    layouts.LoadCountryTables(value);
    EXPECT_EQ(layouts.LoadedCountry(), CountryUS);
    ASSERT_EQ(layouts.KeyLayout().size(), 100u);
    for (std::size_t r = 0; r < 100; ++r) {
      EXPECT_EQ(layouts.KeyLayout()[r].UpperCaption, us.KeyLayout()[r].UpperCaption) << r;
      EXPECT_EQ(layouts.KeyLayout()[r].LowerCaption, us.KeyLayout()[r].LowerCaption) << r;
      EXPECT_EQ(layouts.KeyLayout()[r].ScanHex, us.KeyLayout()[r].ScanHex) << r;
    }
    // 0x6A is named only on Japan and 0x5D is named "\\" on US, so these two rows show that no
    // Japanese name was left behind.
    EXPECT_EQ(layouts.ScanNames()[0x6A].KeyName, "");
    EXPECT_EQ(layouts.ScanNames()[0x5D].KeyName, "\\");
  }
}

// Compares every field of both tables. The key table sizes are compared first, so the row loop
// never indexes past the shorter table.
bool SameTables(const Layouts& a, const Layouts& b) {
  if (a.KeyLayout().size() != b.KeyLayout().size()) return false;
  for (std::size_t r = 0; r < a.KeyLayout().size(); ++r) {
    const LayoutKey& x = a.KeyLayout()[r];
    const LayoutKey& y = b.KeyLayout()[r];
    if (x.UpperCaption != y.UpperCaption || x.LowerCaption != y.LowerCaption || x.PrefixHex != y.PrefixHex ||
        x.ScanHex != y.ScanHex || x.SingleCaption != y.SingleCaption)
      return false;
  }
  for (int c = 0; c < kScanNameCount; ++c) {
    const ScanName& x = a.ScanNames()[c];
    const ScanName& y = b.ScanNames()[c];
    if (x.Code != y.Code || x.CodeHex != y.CodeHex || x.KeyName != y.KeyName || x.E0KeyName != y.E0KeyName ||
        x.SpecialKeyName != y.SpecialKeyName || x.MacroShiftText != y.MacroShiftText || x.MacroText != y.MacroText)
      return false;
  }
  return true;
}

// Every switch replaces both tables whole: after any sequence of layouts the
// tables are those of a fresh load of the last one.
TEST(LayoutSwitch, RebuildsBothTablesWhole) {
  // Reference tables, one freshly loaded per layout and indexed by the country value.
  Layouts fresh[kCountryCount];
  for (int c : kAllLayouts) fresh[c].LoadCountryTables(c);

  Layouts layouts;
  // Covers all 64 ordered pairs, same-layout pairs included. Each pair starts from whatever the
  // previous pair left, so stale rows or names from any earlier layout would show up.
  for (int from : kAllLayouts) {
    for (int to : kAllLayouts) {
      layouts.LoadCountryTables(from);
      layouts.LoadCountryTables(to);
      EXPECT_TRUE(SameTables(layouts, fresh[to])) << from << " -> " << to;
    }
  }
  // Loading the same layout again changes nothing.
  layouts.LoadCountryTables(CountryFrance);
  // Loading the same layout twice must leave the same tables as one load.
  layouts.LoadCountryTables(CountryFrance);
  EXPECT_TRUE(SameTables(layouts, fresh[CountryFrance]));
}

// The five codes are Japan's own: the scan codes of its rows 100–103 and of its row 27. Loading US
// after Japan must empty both their names and their macro texts.
TEST(LayoutSwitch, JapaneseRowsAndNamesGoWithTheLayout) {
  Layouts layouts;
  layouts.LoadCountryTables(CountryJapan);
  layouts.LoadCountryTables(CountryUS);
  EXPECT_EQ(layouts.KeyLayout().size(), 100u);
  for (int code : {0x13, 0x51, 0x64, 0x67, 0x6A}) {
    EXPECT_EQ(layouts.ScanNames()[code].KeyName, "") << code;
    EXPECT_EQ(layouts.ScanNames()[code].MacroText, "") << code;
  }
  // Loading Japan again brings back its four extra rows and its names.
  layouts.LoadCountryTables(CountryJapan);
  ASSERT_EQ(layouts.KeyLayout().size(), 104u);
  EXPECT_EQ(layouts.KeyLayout()[103].LowerCaption, "SK3");
  EXPECT_EQ(layouts.ScanNames()[0x13].KeyName, "SK3");
}

// Before any load, the key table is empty and every scan name row holds no text.
TEST(LayoutSwitch, TablesAreEmptyBeforeTheFirstLoad) {
  Layouts layouts;
  EXPECT_TRUE(layouts.KeyLayout().empty());
  for (const ScanName& row : layouts.ScanNames()) {
    EXPECT_EQ(row.KeyName, "");
    EXPECT_EQ(row.MacroText, "");
  }
}

}  // namespace
}  // namespace zolt
