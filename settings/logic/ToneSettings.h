// What the tone window edits, without its controls: five decimal boxes, each
// checked against its range whenever its text changes and stored on leaving.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>

#include "core/Codes.h"

namespace zolt {

struct Configuration;

struct ToneBox {
  const char* name;  // the box's control name
  std::int16_t Configuration::*value;
  ParamRange range;
};

// The boxes in the window's order: key-click tone, then reader tone.
constexpr std::size_t kToneBoxCount = 5;
extern const std::array<ToneBox, kToneBoxCount> kToneBoxes;

// The range check of a box: the empty text passes, and so does a whole
// decimal number of digits alone within the range, however many digits it
// has. Anything else (too large, a sign, a letter, a blank) is over the limit.
bool ToneTextPasses(const std::string& text, ParamRange range);

// The text a box shows as the window opens.
std::string ToneLoadText(const Configuration& cfg, const ToneBox& box);

// "Previous Menu": every box's value into its global, the boxes' texts in the
// order of kToneBoxes. An empty box stores 0; so does a text the range check
// refuses, since the window empties such a box.
void StoreTones(Configuration& cfg, const std::array<std::string, kToneBoxCount>& texts);

}  // namespace zolt
