// Working settings windows in tests: a runner that works each window opened
// modally by a scripted step, a click on an option, an assistive technology's
// toggle, and a look for controls without an accessible name.
#pragma once

#include <QAbstractButton>
#include <QAccessible>
#include <QAccessibleActionInterface>
#include <QDialog>
#include <QGroupBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QStyle>
#include <QStyleOptionButton>
#include <QTest>
#include <deque>
#include <functional>
#include <string>

#include "widgets/ModalRunner.h"

namespace zolt::test {

// Windows opened modally meet the steps in order; each step gets the window
// and closes it (or leaves it, as the operator's click would).
struct ModalScript {
  std::deque<std::function<void(QDialog&)>> steps;
  std::vector<std::string> opened;  // objectNames of the windows, in order

  ModalRunner Runner() {
    return [this](QDialog& window) {
      opened.push_back(window.objectName().toStdString());
      QVERIFY2(!steps.empty(), "a window opened that the test did not expect");
      auto step = std::move(steps.front());
      steps.pop_front();
      step(window);
    };
  }
};

// A step for the preamble and postamble characters window: it gets this text
// and OK.
inline std::function<void(QDialog&)> PpciOk(const QString& text) {
  return [text](QDialog& d) {
    QCOMPARE(d.objectName(), QString("PPCI"));
    d.findChild<QLineEdit*>("txtPrePost")->setText(text);
    QTest::mouseClick(d.findChild<QPushButton*>("CmdOK"), Qt::LeftButton);
  };
}

template <typename T = QWidget>
T* Child(QWidget& window, const QString& name) {
  T* w = window.findChild<T*>(name);
  if (!w) qWarning("no control %s", qPrintable(name));
  return w;
}

// A click on an option button's indicator, which takes the click whatever
// room the layout gives the button.
inline void ClickOption(QAbstractButton* option) {
  QStyleOptionButton o;
  o.initFrom(option);
  const QRect indicator = option->style()->subElementRect(QStyle::SE_RadioButtonClickRect, &o, option);
  QTest::mouseClick(option, Qt::LeftButton, {}, indicator.center());
}

// Types into a box as the operator would: selects its text, deletes it and
// types the keys.
inline void Type(QLineEdit* box, const QString& keys) {
  box->setFocus();
  box->selectAll();
  QTest::keyClick(box, Qt::Key_Backspace);
  QTest::keyClicks(box, keys);
}

// What a screen reader or a GUI test robot does to an option button.
inline void AccessibleToggle(QAbstractButton* button) {
  QAccessibleInterface* a = QAccessible::queryAccessibleInterface(button);
  QVERIFY(a && a->actionInterface());
  a->actionInterface()->doAction(QAccessibleActionInterface::toggleAction());
}

// The controls of a window that have no accessible name.
inline QStringList Unnamed(QWidget& window) {
  QStringList unnamed;
  for (QWidget* w : window.findChildren<QWidget*>()) {
    const bool control = qobject_cast<QAbstractButton*>(w) || qobject_cast<QLineEdit*>(w) ||
                         qobject_cast<QGroupBox*>(w) || qobject_cast<QListWidget*>(w);
    if (control && w->accessibleName().trimmed().isEmpty()) unnamed << w->objectName();
  }
  return unnamed;
}

}  // namespace zolt::test
