// A latching button: a click, Space or an assistive technology's "Toggle"
// latches it down (LatchDown) or releases it (LatchUp). The program only
// enables and disables it; it never latches it itself.
#pragma once

#include "keyedit/WrapButton.h"

namespace zolt {

class LatchButton : public WrapButton {
  Q_OBJECT

 public:
  explicit LatchButton(const QString& caption, QWidget* parent = nullptr);

 signals:
  void LatchDown();
  void LatchUp();
};

}  // namespace zolt
