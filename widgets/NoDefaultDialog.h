// A modal window with no default and no cancel button: Enter and Esc neither
// press a button nor close it. Its close box closes it as a rejection, which
// stores nothing.
#pragma once

#include <QDialog>
#include <QKeyEvent>
#include <QPushButton>

namespace zolt {

class NoDefaultDialog : public QDialog {
 public:
  using QDialog::QDialog;

 protected:
  // Call once every button exists: a button of a dialog would otherwise press
  // itself on Enter while it has the focus.
  void MakeNoButtonDefault() {
    for (auto* button : findChildren<QPushButton*>()) {
      button->setAutoDefault(false);
      button->setDefault(false);
    }
  }

  void keyPressEvent(QKeyEvent* event) override {
    switch (event->key()) {
      case Qt::Key_Return:
      case Qt::Key_Enter:
      case Qt::Key_Escape: event->accept(); return;
      default: QDialog::keyPressEvent(event);
    }
  }
};

}  // namespace zolt
