// The windows place their controls in pixels for the font of their forms: the
// desktop's typeface at 9 point. A window takes that size whatever point size
// the desktop chooses, so that a larger desktop font cuts no caption and
// grows no window past the screen; the screen's scale factor still enlarges a
// window and its font together. Message boxes and file dialogs, which size
// themselves, keep the desktop's font.
#pragma once

class QWidget;

namespace zolt {

inline constexpr double kFormPointSize = 9.0;

// Gives a window, and with it every control that sets no font of its own, the
// forms' point size. Call before its controls are placed.
void UseFormFont(QWidget& window);

}  // namespace zolt
