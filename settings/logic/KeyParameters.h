// What the keyboard parameter window edits, without its controls: the key
// delay and the reader's character delay on their sliders, and key repeat.
#pragma once

#include "core/Codes.h"

namespace zolt {

struct Configuration;

// Where a slider of that range stands for a stored value: at the value, or at
// the nearer end of the range for a value the slider does not have.
int SliderPosition(int value, ParamRange range);

struct KeyParameterChoice {
  int keyDelay = 0;        // Slider_ScanCode_Time
  int characterDelay = 0;  // Slider_AsciiCode_Time
  bool repeat = false;     // OptRepY
};

// What the window shows as it opens.
KeyParameterChoice LoadKeyParameters(const Configuration& cfg);
// "Save Setting".
void StoreKeyParameters(Configuration& cfg, const KeyParameterChoice& choice);

}  // namespace zolt
