// The eight key definition windows' table and the keyboard shapes their keys
// stand on.
#include <gtest/gtest.h>

#include <string>

#include "keyedit/logic/DefinitionWindows.h"
#include "layouts/Layouts.h"

using namespace zolt;

namespace {

// Row n of this table is compared with DefinitionWindowOf(n), so the rows must follow the country
// index order, and each window's FormCountry must equal that index.
TEST(DefinitionWindows, OneRowPerLayout) {
  struct Row {
    const char* name;
    const char* caption;
    int lastKey;
    const char* alt0;
    const char* alt1;
  } rows[] = {
      {"KB_Define_EN", "Set KetBoard(US)", 98, "Alt(L)", "Alt(R)"},
      {"KB_Define_UK", "Set KetBoard(UK)", 99, "Alt", "AltGr"},
      {"KB_Define_FR", "Set KetBoard(FRANCE)", 99, "Alt", "AltGr"},
      {"KB_Define_GM", "Set KetBoard(GERMANY)", 99, "Alt", "AltGr"},
      {"KB_Define_SP", "Set KetBoard(SPAIN)", 99, "Alt", "AltGr"},
      {"KB_Define_IT", "Set KetBoard(ITALY)", 99, "Alt", "AltGr"},
      {"KB_Define_SW", "Set KetBoard(SWEDEN)", 99, "Alt", "AltGr"},
      {"KB_Define_JP", "Set KetBoard(JAPAN)", 103, "Alt(L)", "Alt(R)"},
  };
  // SCOPED_TRACE tags every failure below with the window's name, so a mismatch shows which
  // country's row broke.
  for (int n = 0; n < kCountryCount; ++n) {
    const DefinitionWindowInfo& w = DefinitionWindowOf(n);
    SCOPED_TRACE(w.Name);
    EXPECT_STREQ(w.Name, rows[n].name);
    EXPECT_STREQ(w.Caption, rows[n].caption);
    EXPECT_EQ(w.LastKey, rows[n].lastKey);
    EXPECT_STREQ(w.AltCaptions[0], rows[n].alt0);
    EXPECT_STREQ(w.AltCaptions[1], rows[n].alt1);
    EXPECT_EQ(w.FormCountry, n);
  }
  // Indexes outside the eight rows, here -1 and 8, fall back to the first window, KB_Define_EN.
  EXPECT_STREQ(DefinitionWindowOf(-1).Name, "KB_Define_EN");
  EXPECT_STREQ(DefinitionWindowOf(8).Name, "KB_Define_EN");
}

// Every key of a window has its place and its row of the layout's table; no
// two keys or latching buttons overlap.
TEST(DefinitionWindows, KeysStandOnceWithoutOverlapping) {
  Layouts layouts;
  for (const DefinitionWindowInfo& w : DefinitionWindows()) {
    SCOPED_TRACE(w.Name);
    layouts.LoadCountryTables(w.FormCountry);
    const KeyboardGeometry& g = GeometryOf(w.Shape);
    // The geometry must hold exactly LastKey + 1 places, keys 0 to LastKey; for the US window that
    // is 99. ASSERT stops this window before any key is indexed.
    ASSERT_EQ(static_cast<int>(g.Keys.size()), w.LastKey + 1);
    EXPECT_LE(g.Keys.size(), layouts.KeyLayout().size());
    std::vector<std::pair<std::string, KeyPlace>> all;
    for (std::size_t i = 0; i < g.Keys.size(); ++i) {
      // Sizes are in quarters, so every key is at least one key unit wide and high.
      EXPECT_GE(g.Keys[i].W, kQuartersPerKeyUnit) << "key " << i;
      EXPECT_GE(g.Keys[i].H, kQuartersPerKeyUnit) << "key " << i;
      all.push_back({"key " + std::to_string(i), g.Keys[i]});
    }
    // The latching buttons join the keys in one list, so the overlap check also covers key-latch
    // and latch-latch pairs.
    for (int p = 0; p < kGroupPairCount; ++p)
      for (int i = 0; i < 2; ++i)
        all.push_back({"latch " + std::to_string(p) + "," + std::to_string(i), g.Latches[p][i]});
    // Starting b at a + 1 checks each unordered pair once; N places give N(N-1)/2 overlap checks.
    for (std::size_t a = 0; a < all.size(); ++a) {
      EXPECT_LE(all[a].second.X + all[a].second.W, g.Width);
      EXPECT_LE(all[a].second.Y + all[a].second.H, g.Height);
      for (std::size_t b = a + 1; b < all.size(); ++b)
        EXPECT_FALSE(all[a].second.Overlaps(all[b].second)) << all[a].first << " and " << all[b].first;
    }
  }
}

// Keys 54, 55 and 66 are taken as the lowest letter row's last key, z and space on all three
// shapes.
TEST(DefinitionWindows, ShiftAtTheEndsOfTheLowestLetterRowCtrlAndAltBesideSpace) {
  for (const KeyboardShape shape : {KeyboardShape::Ansi, KeyboardShape::Iso, KeyboardShape::Jis}) {
    const KeyboardGeometry& g = GeometryOf(shape);
    const auto& shift = g.Latches[static_cast<int>(GroupPair::Shift)];
    const auto& ctrl = g.Latches[static_cast<int>(GroupPair::Ctrl)];
    const auto& alt = g.Latches[static_cast<int>(GroupPair::Alt)];
    const KeyPlace& z = g.Keys[55];
    const KeyPlace& space = g.Keys[66];
    EXPECT_EQ(shift[0].Y, z.Y);
    EXPECT_EQ(shift[0].X, 0);
    EXPECT_EQ(shift[1].X + shift[1].W, g.Keys[54].X + g.Keys[54].W);
    EXPECT_EQ(ctrl[0].X, 0);
    EXPECT_LT(alt[0].X, space.X);
    EXPECT_GT(alt[1].X, space.X);
    EXPECT_GT(ctrl[1].X, alt[1].X);
    for (const KeyPlace& p : {ctrl[0], ctrl[1], alt[0], alt[1]}) EXPECT_EQ(p.Y, space.Y);
  }
}

}  // namespace
