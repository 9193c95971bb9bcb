/*
 * Places and captions the key matrix window's buttons. A pad key is found by its place in
 * kNumericPadKeys, which FindPad turns into a row and column of the three-by-four pad grid; every
 * other key is placed by arithmetic on its number. Captions come from a key's definition text in
 * the chosen layer, with the layer key, the double-zero key and strings taking fixed captions
 * first.
 */
#include "keyedit/logic/KeyMatrix.h"
#include "core/Records.h"

#include <algorithm>
#include <cstdio>

namespace zolt {

namespace {

// The pad's three columns and four rows within Frame2 (its keys are
// kNumericPadKeys, row by row).
constexpr const char* kPadCaptions[4][3] = {{"7", "8", "9"}, {"4", "5", "6"}, {"1", "2", "3"}, {"0", ".", "00"}};
constexpr int kPadLefts[3] = {120, 840, 1560};
constexpr int kPadTops[4] = {360, 1080, 1800, 2520};
constexpr int kPadSize = 615;

// The other keys: ten columns on a 960 pitch in rows 1 and 2; seven columns
// and two more keys right of the pad in rows 3 to 6.
constexpr int kRowTops[6] = {360, 1080, 2160, 2880, 3600, 4320};
constexpr int kKeyWidth = 855;
constexpr int kKeyHeight = 615;
constexpr int kFirstLeft = 240;
constexpr int kPitch = 960;
constexpr int kRightOfPad[2] = {9720, 10680};

bool FindPad(int key, int& row, int& column) {
  const auto at = std::find(kNumericPadKeys.begin(), kNumericPadKeys.end(), key);
  if (at == kNumericPadKeys.end()) return false;
  // The index runs row by row over three columns: index 4 gives row 1, column 1, the "5" of
  // kPadCaptions.
  const auto i = static_cast<int>(at - kNumericPadKeys.begin());
  row = i / 3;
  column = i % 3;
  return true;
}

}  // namespace

bool IsPadKey(int key) {
  return std::find(kNumericPadKeys.begin(), kNumericPadKeys.end(), key) != kNumericPadKeys.end();
}

TwipsRect KeyMatrixButtonTwips(int key) {
  int row = 0, column = 0;
  if (FindPad(key, row, column)) return {kPadLefts[column], kPadTops[row], kPadSize, kPadSize};
  // A number outside 1 to kKeyCount that is no pad key gets the all-zero rectangle.
  if (key < 1 || key > kKeyCount) return {};
  if (key <= 20) {
    const int r = (key - 1) / 10;
    // Key 13: r = 1, left = 240 + 2 × 960 = 2160, top 1080.
    return {kFirstLeft + ((key - 1) % 10) * kPitch, kRowTops[r], kKeyWidth, kKeyHeight};
  }
  // Rows 3 to 6 hold twelve keys each from 21: seven, the pad's three, two.
  const int r = 2 + (key - 21) / 12;
  const int i = (key - 21) % 12;
  // Positions 10 and 11 take the two lefts right of the pad: key 31 gives i = 10, left 9720, top
  // 2160; key 68 gives row 5, i = 11, left 10680, top 4320.
  const int left = i < 7 ? kFirstLeft + i * kPitch : kRightOfPad[i - 10];
  return {left, kRowTops[r], kKeyWidth, kKeyHeight};
}

const char* PadKeyDesignCaption(int key) {
  int row = 0, column = 0;
  return FindPad(key, row, column) ? kPadCaptions[row][column] : "";
}

std::string KeyCaption(int index, const std::string& contents, bool isString, int layerKeyPos) {
  // The checks run in this order, so the layer key reads "Layer" even when it holds a string.
  if (index == layerKeyPos) return "Layer";
  if (index == kDoubleZeroKey) return "00";
  if (isString) return "String";
  if (IsPadKey(index)) {
    std::string caption = contents;
    // The search resumes where the erase left off, so every "KP" goes: "KP7" becomes "7".
    for (std::size_t at = caption.find("KP"); at != std::string::npos; at = caption.find("KP", at))
      caption.erase(at, 2);
    return caption;
  }
  return contents;
}

std::string KeyCaptionInLayer(const Configuration& cfg, int index, int layer) {
  if (index < 1 || index > kKeyCount) return {};
  const KeyRecord& k = cfg.Keys[index];
  const bool first = layer == 1;
  const KeyDefinition& code = first ? k.Code1 : k.Code2;
  // A non-zero byte at kFirstMacroByte marks a string; layer 1 reads Code1 and Name1, any other
  // layer Code2 and Name2.
  return KeyCaption(index, first ? k.Name1 : k.Name2, code[kFirstMacroByte] != 0, cfg.LayerKeyPos);
}

const std::string& KeyPreviewText(const Configuration& cfg, int index, int layer) {
  static const std::string kNone;
  // The static empty string keeps the returned reference valid for an index out of range.
  if (index < 1 || index > kKeyCount) return kNone;
  return layer == 1 ? cfg.Keys[index].Name1 : cfg.Keys[index].Name2;
}

std::string CurrentKeyNumberCaption(const Configuration& cfg, int index) {
  char digits[8];
  // Unlike the other lookups this accepts index 0; out of range it shows "00", and KeyNo 7 shows
  // "07".
  const int number = index >= 0 && index <= kKeyCount ? cfg.Keys[index].KeyNo : 0;
  std::snprintf(digits, sizeof digits, "%02d", number);
  return std::string("Current Key number : ") + digits;
}

std::string CurrentLayerCaption(int layer) { return "Current Layer :" + std::to_string(layer); }

}  // namespace zolt
