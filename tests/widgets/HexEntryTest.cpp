#include <QLineEdit>
#include <QtTest>

#include "FakePrompt.h"
#include "widgets/HexEntry.h"

using namespace zolt;

class HexEntryTest : public QObject {
  Q_OBJECT

  struct Box {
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
    for (const auto& c : cases) {
      Box b;
      c.type(b.edit);
      QVERIFY2(b.edit.text() == c.text, c.name);
      QVERIFY2(int(b.prompt.messages.size()) == c.errors, c.name);
      for (const auto& m : b.prompt.messages) QCOMPARE(m.text, std::string("Input Error"));
    }
  }

  void tabMovesOnWithoutAnError() {
    Box b;
    QTest::keyClick(&b.edit, Qt::Key_Tab);
    QVERIFY(b.prompt.messages.empty());
  }

  void boxValue() {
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
