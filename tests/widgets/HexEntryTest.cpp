/*
 * Tests the hex byte entry filter, the decimal digit filter and HexBoxValue by sending key events
 * to a line edit, either through QTest or built the way X11 delivers them, text included. Each
 * case uses a fresh Box, so the text and the fake prompt's message record start empty. A case then
 * checks the box's text and how many "Input Error" messages were recorded.
 */
#include <QKeyEvent>
#include <QLineEdit>
#include <QtTest>

#include "FakePrompt.h"
#include "widgets/HexEntry.h"

using namespace zolt;

namespace {

// A key pressed and released as the X11 platform delivers it: with the text
// it carries (U+007F for Delete, "\r" for Enter, "\x16" for Ctrl+V).
void X11Key(QLineEdit& e, Qt::Key key, Qt::KeyboardModifiers modifiers, const QString& text) {
  QKeyEvent press(QEvent::KeyPress, key, modifiers, text);
  QCoreApplication::sendEvent(&e, &press);
  QKeyEvent release(QEvent::KeyRelease, key, modifiers, text);
  QCoreApplication::sendEvent(&e, &release);
}

const QString kDel(QChar(0x7F));

}  // namespace

class HexEntryTest : public QObject {
  Q_OBJECT

  struct Box {
    // Attach runs before the box is shown. It sets the maximum length to 2, which is why typing
    // "123" leaves "12", and it installs the filter that sends refusals to the prompt.
    Box() {
      filter.Attach(&edit);
      edit.show();
      edit.setFocus();
    }
    test::FakePrompt prompt;
    HexEntryFilter filter{prompt};
    QLineEdit edit;
  };

 private slots:
  void typedKeys() {
    struct Case {
      const char* name;
      std::function<void(QLineEdit&)> type;
      QString text;
      int errors;
    } cases[] = {
        {"lower case becomes a capital", [](QLineEdit& e) { QTest::keyClicks(&e, "c"); }, "C", 0},
        {"digits and A-F", [](QLineEdit& e) { QTest::keyClicks(&e, "9F"); }, "9F", 0},
        {"at most two characters", [](QLineEdit& e) { QTest::keyClicks(&e, "123"); }, "12", 0},
        {"g is refused", [](QLineEdit& e) { QTest::keyClicks(&e, "g"); }, "", 1},
        {"a blank is refused", [](QLineEdit& e) { QTest::keyClicks(&e, " "); }, "", 1},
        {"Enter is refused", [](QLineEdit& e) { QTest::keyClick(&e, Qt::Key_Return); }, "", 1},
        {"Ctrl+V is refused", [](QLineEdit& e) { QTest::keyClick(&e, Qt::Key_V, Qt::ControlModifier); }, "", 1},
        {"outside the code page",
         [](QLineEdit& e) {
           // Only a press is sent. U+4E2D has no code page code, and the test expects that key to
           // be refused with exactly one message.
           QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QString(QChar(0x4E2D)));
           QCoreApplication::sendEvent(&e, &press);
         },
         "", 1},
        {"Backspace deletes",
         [](QLineEdit& e) {
           QTest::keyClicks(&e, "AB");
           QTest::keyClick(&e, Qt::Key_Backspace);
         },
         "A", 0},
        {"arrows and Delete work as usual",
         [](QLineEdit& e) {
           QTest::keyClicks(&e, "AB");
           QTest::keyClick(&e, Qt::Key_Left);
           QTest::keyClick(&e, Qt::Key_Delete);
         },
         "A", 0},
    };
    // Each case gets its own Box, so text and messages from one case never carry into the next.
    for (const auto& c : cases) {
      Box b;
      c.type(b.edit);
      QVERIFY2(b.edit.text() == c.text, c.name);
      QVERIFY2(int(b.prompt.messages.size()) == c.errors, c.name);
      // Any refusal must be reported with this one message text.
      for (const auto& m : b.prompt.messages) QCOMPARE(m.text, std::string("Input Error"));
    }
  }

  // Keys as X11 delivers them, in a box holding "AB" with the cursor between
  // the two: the editing keys edit without a message, every other key is
  // refused and changes nothing.
  void keysAsX11DeliversThem() {
    struct Case {
      const char* name;
      Qt::Key key;
      Qt::KeyboardModifiers modifiers;
      QString text;
      QString after;
      int errors;
    } cases[] = {
        {"Delete", Qt::Key_Delete, Qt::NoModifier, kDel, "A", 0},
        {"keypad Delete", Qt::Key_Delete, Qt::KeypadModifier, kDel, "A", 0},
        {"Backspace", Qt::Key_Backspace, Qt::NoModifier, "\b", "B", 0},
        {"Enter", Qt::Key_Return, Qt::NoModifier, "\r", "AB", 1},
        {"keypad Enter", Qt::Key_Enter, Qt::KeypadModifier, "\r", "AB", 1},
        {"Esc", Qt::Key_Escape, Qt::NoModifier, "\x1b", "AB", 1},
        {"a blank", Qt::Key_Space, Qt::NoModifier, " ", "AB", 1},
        {"Ctrl+V", Qt::Key_V, Qt::ControlModifier, "\x16", "AB", 1},
        {"Ctrl+Delete", Qt::Key_Delete, Qt::ControlModifier, kDel, "AB", 1},
        {"outside the code page", Qt::Key_unknown, Qt::NoModifier, QString(QChar(0x4E2D)), "AB", 1},
    };
    for (const auto& c : cases) {
      Box b;
      // With "AB" and the cursor between the two, Delete removes B and leaves "A". Backspace
      // removes A and leaves "B". A refused key must leave "AB" as it was.
      b.edit.setText("AB");
      b.edit.setCursorPosition(1);
      X11Key(b.edit, c.key, c.modifiers, c.text);
      QVERIFY2(b.edit.text() == c.after, c.name);
      QVERIFY2(int(b.prompt.messages.size()) == c.errors, c.name);
      for (const auto& m : b.prompt.messages) QCOMPARE(m.text, std::string("Input Error"));
    }
    // Delete takes the selection.
    for (const auto modifiers : {Qt::NoModifier, Qt::KeypadModifier}) {
      Box b;
      b.edit.setText("AB");
      b.edit.selectAll();
      X11Key(b.edit, Qt::Key_Delete, modifiers, kDel);
      QCOMPARE(b.edit.text(), QString());
      QVERIFY(b.prompt.messages.empty());
    }
  }

  // The digit filter counts text of U+007F as typing nothing and passes Delete on to the line
  // edit. With the cursor at 0 in "12", Delete removes the "1" and leaves "2".
  void decimalBoxDeleteEdits() {
    DigitEntryFilter filter;
    QLineEdit edit;
    edit.installEventFilter(&filter);
    for (const auto modifiers : {Qt::NoModifier, Qt::KeypadModifier}) {
      edit.setText("12");
      edit.setCursorPosition(0);
      X11Key(edit, Qt::Key_Delete, modifiers, kDel);
      QCOMPARE(edit.text(), QString("2"));
    }
  }

  // The hex filter passes Tab and Backtab on before it reads any code, so no message is recorded.
  void tabMovesOnWithoutAnError() {
    Box b;
    QTest::keyClick(&b.edit, Qt::Key_Tab);
    QVERIFY(b.prompt.messages.empty());
  }

  void boxValue() {
    // HexBoxValue reads hex digits until the first character that is not one and masks the result
    // to 0xFF. "G1" stops at once and gives 0, "1G" gives 1, and lower case "fe" gives 0xFE.
    QCOMPARE(HexBoxValue(""), 0);
    QCOMPARE(HexBoxValue("7"), 7);
    QCOMPARE(HexBoxValue("1C"), 0x1C);
    QCOMPARE(HexBoxValue("fe"), 0xFE);
    QCOMPARE(HexBoxValue("G1"), 0);
    QCOMPARE(HexBoxValue("1G"), 1);
  }
};

QTEST_MAIN(HexEntryTest)
#include "HexEntryTest.moc"
