// Working the whole program with the keyboard: every window it opens is shown
// and made active, and keys reach it as the window system delivers them, to
// the focused control. A window opened modally meets the next scripted step;
// one the script does not expect is closed at once.
#pragma once

#include <QApplication>
#include <QDialog>
#include <QTest>
#include <deque>
#include <functional>

#include "AppRig.h"
#include "settings/KeyLock.h"

namespace zolt::test {

// The name of a control as the operator's focus finds it: its own, or that of
// the control it belongs to.
inline QString NameOf(const QWidget* w) {
  while (w && w->objectName().isEmpty()) w = w->parentWidget();
  return w ? w->objectName() : QStringLiteral("-");
}

inline QWidget* Focused(QWidget& window) { return window.focusWidget() ? window.focusWidget() : &window; }

inline void ShowActive(QWidget& window) {
  window.show();
  window.activateWindow();
  QVERIFY(QTest::qWaitForWindowActive(&window));
}

// A key pressed and released on the window, as the keyboard sends it.
inline void Press(QWidget& window, Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
  if (!window.isActiveWindow()) ShowActive(window);
  QTest::keyClick(window.windowHandle(), key, modifiers);
}

inline void TypeKeys(QWidget& window, const QString& text) {
  if (!window.isActiveWindow()) ShowActive(window);
  for (const QChar c : text) QTest::keyClick(window.windowHandle(), c.toLatin1());
}

// The focus as the window opens, then every control Tab reaches, in order,
// until one comes round again.
inline QStringList TabChain(QWidget& window) {
  QStringList chain{NameOf(Focused(window))};
  QList<QWidget*> seen;
  for (int i = 0; i < 400; ++i) {
    Press(window, Qt::Key_Tab);
    QWidget* w = Focused(window);
    if (seen.contains(w)) break;
    seen << w;
    chain << NameOf(w);
  }
  return chain;
}

// Presses Tab until the named control has the focus; false when Tab never
// reaches it.
inline bool TabTo(QWidget& window, const QString& name) {
  for (int i = 0; i < 400; ++i) {
    if (NameOf(Focused(window)) == name) return true;
    Press(window, Qt::Key_Tab);
  }
  return false;
}

struct KeyboardRig : AppRig {
  KeyboardRig() {
    program.showModal = [this](QDialog& d) {
      opened << d.objectName();
      // The key-lock window shows its advanced window the same way.
      if (auto* lock = qobject_cast<KeyLock*>(&d)) lock->SetAdvancedRunner(program.showModal);
      ShowActive(d);
      if (!steps.empty()) {
        auto step = std::move(steps.front());
        steps.pop_front();
        step(d);
      }
      if (d.isVisible()) d.close();
    };
  }
  // Shows the main window with the program started.
  void StartShown() {
    program.Start();
    ShowActive(menu());
  }

  std::deque<std::function<void(QDialog&)>> steps;
  QStringList opened;  // objectNames of the windows opened, in order
};

}  // namespace zolt::test
