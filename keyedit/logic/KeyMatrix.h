// What the key matrix window shows: the captions of its 68 key buttons, the
// preview of a key, and where the buttons stand.
#pragma once

#include <string>

#include "core/Codes.h"

namespace zolt {

struct Configuration;

// A rectangle in twips (15 twips are one pixel), within its container.
struct TwipsRect {
  int Left = 0, Top = 0, Width = 0, Height = 0;
};

// The twelve numeric-pad keys stand in the frame "Fixed" (Frame2); the others
// in the frame "KeyBoard" (Frame1).
bool IsPadKey(int key);
// Where the button of key 1 to 68 stands in its frame.
TwipsRect KeyMatrixButtonTwips(int key);
// The design caption of a pad key ("7", ".", "00"); empty for the others.
const char* PadKeyDesignCaption(int key);

// The caption of key Index for its definition text Contents: "Layer" for the
// layer key, "00" for key 66, "String" for a string, a pad key's name without
// "KP", else the text itself.
std::string KeyCaption(int index, const std::string& contents, bool isString, int layerKeyPos);
// The caption of key Index in a layer (1; any other value: 2).
std::string KeyCaptionInLayer(const Configuration& cfg, int index, int layer);
// The text shown while the pointer rests on key Index.
const std::string& KeyPreviewText(const Configuration& cfg, int index, int layer);
// "Current Key number : " and the key's number with at least two digits.
std::string CurrentKeyNumberCaption(const Configuration& cfg, int index);
// "Current Layer :" and the layer.
std::string CurrentLayerCaption(int layer);

}  // namespace zolt
