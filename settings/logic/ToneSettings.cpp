#include "ToneSettings.h"

#include <algorithm>

#include "core/Records.h"
#include "core/TextRoutines.h"

namespace zolt {

// Each entry ties a control name to a Configuration member through a pointer to member, with that
// member's range; StoreTones takes the texts in this order.
const std::array<ToneBox, kToneBoxCount> kToneBoxes{{
    {"TxtFre", &Configuration::ToneFreq, ToneFreqRange},
    {"TxtVolue", &Configuration::ToneVol, ToneVolRange},
    {"TxtDur", &Configuration::ToneDura, ToneDuraRange},
    {"TxtR_Fre", &Configuration::ToneFreqReader, ToneFreqRange},
    {"TxtR_Vol", &Configuration::ToneVolReader, ToneVolRange},
}};

bool ToneTextPasses(const std::string& text, ParamRange range) {
  if (text.empty()) return true;
  if (!std::all_of(text.begin(), text.end(), [](char ch) { return ch >= '0' && ch <= '9'; })) return false;
  // Leading zeros do not count; past nine digits every number is too large.
  const std::size_t first = text.find_first_not_of('0');
  // "0000123" has its first nonzero digit at 4, leaving three significant digits, and reads as
  // 123; "000" has no nonzero digit and counts as 0.
  if (first != std::string::npos && text.size() - first > 9) return false;
  const int value = first == std::string::npos ? 0 : TextToInteger(text.substr(first));
  return value >= range.Min && value <= range.Max;
}

std::string ToneLoadText(const Configuration& cfg, const ToneBox& box) { return std::to_string(cfg.*box.value); }

void StoreTones(Configuration& cfg, const std::array<std::string, kToneBoxCount>& texts) {
  for (std::size_t i = 0; i < kToneBoxes.size(); ++i) {
    const ToneBox& box = kToneBoxes[i];
    // A refused text never reaches TextToInteger, and its member is set to 0.
    const int value = ToneTextPasses(texts[i], box.range) ? TextToInteger(texts[i]) : 0;
    cfg.*box.value = static_cast<std::int16_t>(value);
  }
}

}  // namespace zolt
