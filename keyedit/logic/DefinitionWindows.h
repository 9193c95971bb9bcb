// The eight key definition windows, one per layout, and the three keyboard
// shapes their on-screen keys are placed on.
#pragma once

#include <array>
#include <vector>

#include "core/Codes.h"
#include "keyedit/logic/KeyDefinitionEditor.h"

namespace zolt {

enum class KeyboardShape { Ansi, Iso, Jis };

struct DefinitionWindowInfo {
  const char* Name;     // the window's object name, e.g. "KB_Define_EN"
  const char* Caption;  // e.g. "Set KetBoard(US)"
  int LastKey;          // CmdKB_Key runs from 0 to LastKey
  std::array<const char*, 2> AltCaptions;
  int FormCountry;
  KeyboardShape Shape;
};

// By layout number (the CountryIndex numbering).
const std::array<DefinitionWindowInfo, kCountryCount>& DefinitionWindows();
// The window of a layout number; any number outside 0 to 7 gives the US one.
const DefinitionWindowInfo& DefinitionWindowOf(int layoutNumber);

// A key's place on the keyboard, in quarters of a key unit (a plain letter key
// is 4 by 4).
struct KeyPlace {
  int X = 0, Y = 0, W = 0, H = 0;
  bool Overlaps(const KeyPlace& o) const { return X < o.X + o.W && o.X < X + W && Y < o.Y + o.H && o.Y < Y + H; }
};
constexpr int kQuartersPerKeyUnit = 4;

struct KeyboardGeometry {
  std::vector<KeyPlace> Keys;                                    // by CmdKB_Key index
  std::array<std::array<KeyPlace, 2>, kGroupPairCount> Latches;  // by GroupPair, then index
  int Width = 0, Height = 0;                                     // quarters
};
const KeyboardGeometry& GeometryOf(KeyboardShape shape);

// The letter keys, captioned with one legend whatever their row holds.
bool IsLetterRow(int row);

}  // namespace zolt
