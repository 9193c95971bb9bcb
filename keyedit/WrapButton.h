// A button whose caption wraps at its blanks and, where it still does not
// fit, shows in a smaller font, so that the keys' long names ("Back space",
// "Window Function") can be read on a key-sized button.
#pragma once

#include <QPushButton>

namespace zolt {

class WrapButton : public QPushButton {
  Q_OBJECT

 public:
  explicit WrapButton(QWidget* parent = nullptr) : QPushButton(parent) {}
  explicit WrapButton(const QString& caption, QWidget* parent = nullptr) : QPushButton(caption, parent) {}

 protected:
  void paintEvent(QPaintEvent* event) override;
};

}  // namespace zolt
