/*
 * Makes the button checkable and reports each toggle as LatchDown or LatchUp, by its new state.
 */
#include "keyedit/LatchButton.h"

namespace zolt {

LatchButton::LatchButton(const QString& caption, QWidget* parent) : WrapButton(caption, parent) {
  setCheckable(true);
  // Enter in a dialog never presses it, so never latches it.
  setAutoDefault(false);
  connect(this, &QAbstractButton::toggled, this, [this](bool down) {
    if (down)
      emit LatchDown();
    else
      emit LatchUp();
  });
}

}  // namespace zolt
