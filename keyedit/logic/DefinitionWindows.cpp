#include "keyedit/logic/DefinitionWindows.h"

#include <algorithm>

namespace zolt {

namespace {

constexpr std::array<DefinitionWindowInfo, kCountryCount> kWindows = {{
    {"KB_Define_EN", "Set KetBoard(US)", 98, {"Alt(L)", "Alt(R)"}, CountryUS, KeyboardShape::Ansi},
    {"KB_Define_UK", "Set KetBoard(UK)", 99, {"Alt", "AltGr"}, CountryUK, KeyboardShape::Iso},
    {"KB_Define_FR", "Set KetBoard(FRANCE)", 99, {"Alt", "AltGr"}, CountryFrance, KeyboardShape::Iso},
    {"KB_Define_GM", "Set KetBoard(GERMANY)", 99, {"Alt", "AltGr"}, CountryGermany, KeyboardShape::Iso},
    {"KB_Define_SP", "Set KetBoard(SPAIN)", 99, {"Alt", "AltGr"}, CountrySpain, KeyboardShape::Iso},
    {"KB_Define_IT", "Set KetBoard(ITALY)", 99, {"Alt", "AltGr"}, CountryItaly, KeyboardShape::Iso},
    {"KB_Define_SW", "Set KetBoard(SWEDEN)", 99, {"Alt", "AltGr"}, CountrySweden, KeyboardShape::Iso},
    {"KB_Define_JP", "Set KetBoard(JAPAN)", 103, {"Alt(L)", "Alt(R)"}, CountryJapan, KeyboardShape::Jis},
}};

// Rows of keys, top to bottom, in quarters.
constexpr int kFunctionRow = 0;
constexpr int kNumberRow = 5;
constexpr int kTopRow = 9;
constexpr int kHomeRow = 13;
constexpr int kBottomRow = 17;
constexpr int kSpaceRow = 21;
constexpr int kKey = 4;  // a plain key's width and height

struct Placed {
  int Row;
  KeyPlace Place;
};

// What every shape has alike: the function row, Print Screen to Pause, the
// editing block, the cursor keys and the numeric pad (the NULL key above it).
void PlaceCommon(std::vector<Placed>& out) {
  out.push_back({0, {74, kFunctionRow, kKey, kKey}});
  out.push_back({1, {0, kFunctionRow, kKey, kKey}});
  for (int f = 0; f < 12; ++f) {
    const int group = f / 4;  // F1-F4, F5-F8, F9-F12 with a half-key gap between
    out.push_back({2 + f, {8 + group * 18 + (f % 4) * kKey, kFunctionRow, kKey, kKey}});
  }
  // Print Scr, Scroll Lock, Brk; Insert, Home, Page Up; Del, End, Page Down.
  for (int i = 0; i < 3; ++i) {
    out.push_back({69 + i, {61 + i * kKey, kFunctionRow, kKey, kKey}});
    out.push_back({72 + i, {61 + i * kKey, kNumberRow, kKey, kKey}});
    out.push_back({75 + i, {61 + i * kKey, kTopRow, kKey, kKey}});
  }
  out.push_back({78, {65, kBottomRow, kKey, kKey}});  // Up
  out.push_back({79, {61, kSpaceRow, kKey, kKey}});   // Left
  out.push_back({80, {65, kSpaceRow, kKey, kKey}});   // Down
  out.push_back({81, {69, kSpaceRow, kKey, kKey}});   // Right
  // Num Lock / * -; 7 8 9 +; 4 5 6; 1 2 3 Enter; 0 .
  for (int i = 0; i < 4; ++i) out.push_back({82 + i, {74 + i * kKey, kNumberRow, kKey, kKey}});
  for (int i = 0; i < 3; ++i) {
    out.push_back({86 + i, {74 + i * kKey, kTopRow, kKey, kKey}});
    out.push_back({90 + i, {74 + i * kKey, kHomeRow, kKey, kKey}});
    out.push_back({93 + i, {74 + i * kKey, kBottomRow, kKey, kKey}});
  }
  out.push_back({89, {86, kTopRow, kKey, 2 * kKey}});
  out.push_back({96, {86, kBottomRow, kKey, 2 * kKey}});
  out.push_back({97, {74, kSpaceRow, 2 * kKey, kKey}});
  out.push_back({98, {82, kSpaceRow, kKey, kKey}});
  // The number row's first thirteen keys, the top letter row with Tab.
  for (int r = 14; r <= 26; ++r) out.push_back({r, {(r - 14) * kKey, kNumberRow, kKey, kKey}});
  out.push_back({29, {0, kTopRow, 6, kKey}});
  for (int r = 30; r <= 41; ++r) out.push_back({r, {6 + (r - 30) * kKey, kTopRow, kKey, kKey}});
  // Windows(L) between the left Ctrl and Alt, Windows(R) and the menu key
  // between the right Alt and Ctrl.
  out.push_back({65, {5, kSpaceRow, 5, kKey}});
  out.push_back({67, {45, kSpaceRow, 5, kKey}});
  out.push_back({68, {50, kSpaceRow, 5, kKey}});
}

// Caps Lock and the home row's keys from its left, with the given width of
// Caps Lock; the letters of the bottom row from the given left.
void PlaceHomeAndBottom(std::vector<Placed>& out, int capsWidth, int bottomLeft) {
  out.push_back({42, {0, kHomeRow, capsWidth, kKey}});
  for (int r = 43; r <= 53; ++r) out.push_back({r, {capsWidth + (r - 43) * kKey, kHomeRow, kKey, kKey}});
  for (int r = 55; r <= 64; ++r) out.push_back({r, {bottomLeft + (r - 55) * kKey, kBottomRow, kKey, kKey}});
}

KeyboardGeometry Build(KeyboardShape shape) {
  std::vector<Placed> placed;
  PlaceCommon(placed);
  KeyboardGeometry g;
  const KeyPlace ctrlLeft{0, kSpaceRow, 5, kKey}, altLeft{10, kSpaceRow, 5, kKey};
  const KeyPlace altRight{40, kSpaceRow, 5, kKey}, ctrlRight{55, kSpaceRow, 5, kKey};
  g.Latches[static_cast<int>(GroupPair::Ctrl)] = {ctrlLeft, ctrlRight};
  g.Latches[static_cast<int>(GroupPair::Alt)] = {altLeft, altRight};
  int lastRow = 0;
  switch (shape) {
    case KeyboardShape::Ansi:
      // The backslash key ends the number row; Enter takes the top row's end
      // and the home row's end.
      lastRow = 98;
      placed.push_back({27, {52, kNumberRow, kKey, kKey}});
      placed.push_back({28, {56, kNumberRow, kKey, kKey}});
      PlaceHomeAndBottom(placed, 10, 9);
      placed.push_back({54, {54, kTopRow, 6, 2 * kKey}});
      placed.push_back({66, {15, kSpaceRow, 25, kKey}});
      g.Latches[static_cast<int>(GroupPair::Shift)] = {KeyPlace{0, kBottomRow, 9, kKey}, {49, kBottomRow, 11, kKey}};
      break;
    case KeyboardShape::Iso:
      // The ISO key beside the left Shift, the key before Enter on the home row.
      lastRow = 99;
      placed.push_back({28, {52, kNumberRow, 2 * kKey, kKey}});
      PlaceHomeAndBottom(placed, 7, 9);
      placed.push_back({99, {51, kHomeRow, kKey, kKey}});
      placed.push_back({54, {55, kTopRow, 5, 2 * kKey}});
      placed.push_back({27, {5, kBottomRow, kKey, kKey}});
      placed.push_back({66, {15, kSpaceRow, 25, kKey}});
      g.Latches[static_cast<int>(GroupPair::Shift)] = {KeyPlace{0, kBottomRow, 5, kKey}, {49, kBottomRow, 11, kKey}};
      break;
    case KeyboardShape::Jis:
      // The Yen key ends the number row; the key before Enter, the key after
      // the bottom row's letters, SK1 left of Space, SK2 and SK3 right of it.
      lastRow = 103;
      placed.push_back({27, {52, kNumberRow, kKey, kKey}});
      placed.push_back({28, {56, kNumberRow, kKey, kKey}});
      PlaceHomeAndBottom(placed, 7, 9);
      placed.push_back({99, {51, kHomeRow, kKey, kKey}});
      placed.push_back({54, {55, kTopRow, 5, 2 * kKey}});
      placed.push_back({100, {49, kBottomRow, kKey, kKey}});
      placed.push_back({101, {15, kSpaceRow, 5, kKey}});
      placed.push_back({66, {20, kSpaceRow, 10, kKey}});
      placed.push_back({102, {30, kSpaceRow, 5, kKey}});
      placed.push_back({103, {35, kSpaceRow, 5, kKey}});
      g.Latches[static_cast<int>(GroupPair::Shift)] = {KeyPlace{0, kBottomRow, 9, kKey}, {53, kBottomRow, 7, kKey}};
      break;
  }
  g.Keys.resize(static_cast<std::size_t>(lastRow) + 1);
  for (const Placed& p : placed) g.Keys[static_cast<std::size_t>(p.Row)] = p.Place;
  for (const KeyPlace& k : g.Keys) {
    g.Width = std::max(g.Width, k.X + k.W);
    g.Height = std::max(g.Height, k.Y + k.H);
  }
  return g;
}

}  // namespace

const std::array<DefinitionWindowInfo, kCountryCount>& DefinitionWindows() { return kWindows; }

const DefinitionWindowInfo& DefinitionWindowOf(int layoutNumber) { return kWindows[ValidCountry(layoutNumber)]; }

const KeyboardGeometry& GeometryOf(KeyboardShape shape) {
  static const KeyboardGeometry kAnsi = Build(KeyboardShape::Ansi);
  static const KeyboardGeometry kIso = Build(KeyboardShape::Iso);
  static const KeyboardGeometry kJis = Build(KeyboardShape::Jis);
  switch (shape) {
    case KeyboardShape::Ansi: return kAnsi;
    case KeyboardShape::Iso: return kIso;
    case KeyboardShape::Jis: break;
  }
  return kJis;
}

bool IsLetterRow(int row) { return (row >= 30 && row <= 39) || (row >= 43 && row <= 51) || (row >= 55 && row <= 61); }

}  // namespace zolt
