// The characters of the national layouts outside 7-bit ASCII: each key shows
// its layout's own character, as its byte in the code page, in its legends and
// in the names and texts of its code. The expected characters are written
// here as the operator reads them.
#include <gtest/gtest.h>

#include <string>

#include "LayoutNames.h"
#include "core/CodePage.h"
#include "layouts/Layouts.h"

namespace zolt {
namespace {

struct NationalKey {
  int country;
  int row;
  const char* upper;
  const char* lower;
};

// clang-format off
constexpr NationalKey kNationalKeys[] = {
    {CountryUK, 14, "¬", "`"},
    {CountryUK, 17, "£", "3"},
    {CountryFrance, 14, "²", "²"},
    {CountryFrance, 16, "2", "é"},
    {CountryFrance, 21, "7", "è"},
    {CountryFrance, 23, "9", "ç"},
    {CountryFrance, 24, "0", "à"},
    {CountryFrance, 25, "°", ")"},
    {CountryFrance, 40, "¨", "^"},
    {CountryFrance, 41, "£", "$"},
    {CountryFrance, 53, "%", "ù"},
    {CountryFrance, 64, "§", "!"},
    {CountryFrance, 99, "µ", "*"},
    {CountryGermany, 14, "°", "^"},
    {CountryGermany, 17, "§", "3"},
    {CountryGermany, 25, "?", "ß"},
    {CountryGermany, 26, "`", "´"},
    {CountryGermany, 40, "Ü", "ü"},
    {CountryGermany, 52, "Ö", "ö"},
    {CountryGermany, 53, "Ä", "ä"},
    {CountrySpain, 14, "ª", "º"},
    {CountrySpain, 17, "·", "3"},
    {CountrySpain, 26, "¿", "¡"},
    {CountrySpain, 52, "Ñ", "ñ"},
    {CountrySpain, 53, "¨", "´"},
    {CountrySpain, 99, "Ç", "ç"},
    {CountryItaly, 17, "£", "3"},
    {CountryItaly, 26, "^", "ì"},
    {CountryItaly, 40, "é", "è"},
    {CountryItaly, 52, "ç", "ò"},
    {CountryItaly, 53, "°", "à"},
    {CountryItaly, 99, "§", "ù"},
    {CountrySweden, 14, "½", "§"},
    {CountrySweden, 18, "¤", "4"},
    {CountrySweden, 26, "`", "´"},
    {CountrySweden, 40, "Å", "å"},
    {CountrySweden, 41, "^", "¨"},
    {CountrySweden, 52, "Ö", "ö"},
    {CountrySweden, 53, "Ä", "ä"},
};
// clang-format on

TEST(NationalCharacters, LegendsNamesAndTextsOfTheKeys) {
  for (const NationalKey& k : kNationalKeys) {
    SCOPED_TRACE("layout " + std::to_string(k.country) + " row " + std::to_string(k.row));
    Layouts layouts;
    layouts.LoadCountryTables(k.country);
    const LayoutKey& key = layouts.KeyLayout()[static_cast<std::size_t>(k.row)];
    const std::string upper = Utf8ToAnsi(k.upper), lower = Utf8ToAnsi(k.lower);
    ASSERT_EQ(lower.size(), 1u);
    EXPECT_EQ(key.UpperCaption, upper);
    EXPECT_EQ(key.LowerCaption, lower);
    const ScanName& name = layouts.ScanNames()[std::stoi(key.ScanHex, nullptr, 16)];
    EXPECT_EQ(name.KeyName, lower);
    EXPECT_EQ(name.MacroText, lower);
    EXPECT_EQ(name.MacroShiftText, upper);
  }
}

TEST(NationalCharacters, TheBytesOfTheCodePage) {
  Layouts layouts;
  layouts.LoadCountryTables(CountryFrance);
  EXPECT_EQ(layouts.KeyLayout()[16].LowerCaption, "\xE9");
  EXPECT_EQ(layouts.ScanNames()[0x1E].KeyName, "\xE9");
  layouts.LoadCountryTables(CountryGermany);
  EXPECT_EQ(layouts.ScanNames()[0x4E].MacroText, "\xDF");
}

// The only "?" left are the question marks themselves; the Japanese table
// holds no character outside 7-bit ASCII (its kana have no byte in the code
// page).
class QuestionMarksOf : public ::testing::TestWithParam<int> {};

TEST_P(QuestionMarksOf, AreTheQuestionMarkItself) {
  const int country = GetParam();
  const int questionRow = country == CountryFrance ? 61 : test::IsIsoLayout(country) && country != CountryUK ? 25 : 64;
  Layouts layouts;
  layouts.LoadCountryTables(country);
  const auto& keys = layouts.KeyLayout();
  for (std::size_t r = 0; r < keys.size(); ++r) {
    SCOPED_TRACE("row " + std::to_string(r));
    EXPECT_EQ(keys[r].UpperCaption == "?", static_cast<int>(r) == questionRow);
    EXPECT_NE(keys[r].LowerCaption, "?");
    if (country == CountryJapan || country == CountryUS) {
      for (const std::string* legend : {&keys[r].UpperCaption, &keys[r].LowerCaption})
        for (char c : *legend) EXPECT_LT(static_cast<unsigned char>(c), 0x80);
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Layouts, QuestionMarksOf, ::testing::ValuesIn(test::kAllLayouts), test::LayoutName);

}  // namespace
}  // namespace zolt
