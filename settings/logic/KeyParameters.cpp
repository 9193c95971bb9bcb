/*
 * Keeps both delays inside their slider ranges, both when the window loads and when its choice is
 * stored.
 */
#include "KeyParameters.h"

#include <algorithm>
#include "core/Records.h"

namespace zolt {

// For example, with a range of 1 to 20, a stored 25 stands at 20.
int SliderPosition(int value, ParamRange range) { return std::clamp(value, range.Min, range.Max); }

KeyParameterChoice LoadKeyParameters(const Configuration& cfg) {
  return {SliderPosition(cfg.KeyDelay, KeyDelayRange), SliderPosition(cfg.CharacterDelay, CharacterDelayRange),
          cfg.RepeatEnable};
}

void StoreKeyParameters(Configuration& cfg, const KeyParameterChoice& choice) {
  // The values are clamped again before being narrowed to int16_t, so only in-range values are
  // stored.
  cfg.KeyDelay = static_cast<std::int16_t>(SliderPosition(choice.keyDelay, KeyDelayRange));
  cfg.CharacterDelay = static_cast<std::int16_t>(SliderPosition(choice.characterDelay, CharacterDelayRange));
  cfg.RepeatEnable = choice.repeat;
}

}  // namespace zolt
