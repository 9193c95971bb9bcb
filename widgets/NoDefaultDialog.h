// A modal window with no default and no cancel button: Esc neither presses a
// button nor closes it, and Enter presses only the focused command button. Its
// close box closes it as a rejection, which stores nothing. Each time it
// opens, its controls are put in the Tab chain in reading order
// (KeyboardOperation.h) and the focus goes to FirstFocus. It shows the forms'
// font (FormFont.h).
#pragma once

#include <QDialog>
#include <QKeyEvent>
#include <QPushButton>
#include <QShowEvent>

#include "widgets/FormFont.h"
#include "widgets/KeyboardOperation.h"

namespace zolt {

class NoDefaultDialog : public QDialog {
 public:
  explicit NoDefaultDialog(QWidget* parent = nullptr) : QDialog(parent) { UseFormFont(*this); }

 protected:
  // Call once every button exists: a button of a dialog would otherwise
  // become the default one and take Enter pressed in a box.
  void MakeNoButtonDefault() {
    for (auto* button : findChildren<QPushButton*>()) {
      button->setAutoDefault(false);
      button->setDefault(false);
    }
  }

  // Where the focus is when the window opens: a place where no single key
  // changes what the window holds. Null: DefaultFirstFocus.
  virtual QWidget* FirstFocus() { return nullptr; }

  void showEvent(QShowEvent* event) override {
    QDialog::showEvent(event);
    if (!event->spontaneous()) ArrangeForOpening(*this, FirstFocus());
  }

  bool focusNextPrevChild(bool next) override {
    return TabFromWindowItself(*this, next) || QDialog::focusNextPrevChild(next);
  }

  void keyPressEvent(QKeyEvent* event) override {
    switch (event->key()) {
      case Qt::Key_Return:
      case Qt::Key_Enter:
        PressFocusedButton(*this, *event);
        event->accept();
        return;
      case Qt::Key_Escape: event->accept(); return;
      default: QDialog::keyPressEvent(event);
    }
  }
};

}  // namespace zolt
