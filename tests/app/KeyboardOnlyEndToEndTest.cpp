// The whole program worked with the keyboard alone, against the stand-in
// keyboard: no mouse event at all, every key a real key event to the focused
// control. A key string with a Shift group, a key-lock position, a reader
// affix in the characters window, a tone, then "Save File"; a fresh program
// opening the file holds the same records.
#include <QLineEdit>
#include <QRadioButton>
#include <QtTest>

#include "ByteLists.h"
#include "ConfigFixtures.h"
#include "DumpCompare.h"
#include "KeyboardRig.h"

using namespace zolt;

namespace {

// Tab to the control, then the key.
void On(QWidget& window, const char* control, Qt::Key key) {
  QVERIFY2(test::TabTo(window, QString::fromLatin1(control)), control);
  test::Press(window, key);
}

// Tab into the mode options and select "String" or "Single" with the arrows.
void ChooseMode(QDialog& d, bool string) {
  auto* wanted = d.findChild<QRadioButton*>(string ? "OptString" : "OptSingle");
  auto* other = d.findChild<QRadioButton*>(string ? "OptSingle" : "OptString");
  if (wanted->isChecked()) return;
  On(d, other->objectName().toLatin1().constData(), string ? Qt::Key_Right : Qt::Key_Left);
  QVERIFY(wanted->isChecked());
}

}  // namespace

class KeyboardOnlyEndToEndTest : public QObject {
  Q_OBJECT

 private slots:
  void everyEditByKeysSavedAndOpenedAgain() {
    test::KeyboardRig r;
    r.StartShown();
    QWidget& menu = r.menu();
    QCOMPARE(test::NameOf(menu.focusWidget()), QString("CmdKeySetting"));

    // Key 12 of layer 1: "a" in a Shift(L) group, stored with OK.
    r.steps.push_back([](QDialog& matrix) { On(matrix, "CmdKBKey(12)", Qt::Key_Return); });
    r.steps.push_back([](QDialog& d) {
      ChooseMode(d, true);
      On(d, "BtnShift(0)", Qt::Key_Space);
      On(d, "CmdKB_Key(43)", Qt::Key_Return);
      On(d, "BtnShift(0)", Qt::Key_Space);
      On(d, "CmdOK", Qt::Key_Enter);
    });
    r.steps.push_back([](QDialog& matrix) { On(matrix, "CmdRM", Qt::Key_Return); });
    test::Press(menu, Qt::Key_Return);
    QCOMPARE(r.cfg().Keys[12].Code1, test::Definition({0, 0, 0x12, 0x1C, 0x99}));
    QCOMPARE(r.cfg().Keys[12].Name1, std::string("Shift(L){ A } "));

    // Key-lock position 0: the single key "s".
    r.steps.push_back([](QDialog& lock) { On(lock, "CmdKey_Lock(0)", Qt::Key_Return); });
    r.steps.push_back([](QDialog& d) {
      ChooseMode(d, false);
      On(d, "CmdKB_Key(44)", Qt::Key_Space);
      On(d, "CmdOK", Qt::Key_Return);
    });
    On(menu, "CmdKeylock", Qt::Key_Return);
    QCOMPARE(r.cfg().KeyLockConfig.Positions[0].Code, test::Definition({0x1B, 0x00}));
    QCOMPARE(r.cfg().KeyLockConfig.Positions[0].Name, std::string("s"));

    // The reader's data preamble: once left with "Cancel", once with OK.
    r.steps.push_back([](QDialog& msr) {
      QCOMPARE(test::NameOf(msr.focusWidget()), QString("CmdMSR_AD"));
      test::Press(msr, Qt::Key_Return);
      On(msr, "CmdExit", Qt::Key_Return);
    });
    r.steps.push_back([](QDialog& advanced) {
      On(advanced, "CmdEdit(0)", Qt::Key_Return);
      On(advanced, "CmdEdit(0)", Qt::Key_Return);
      QCOMPARE(advanced.findChild<QLineEdit*>("TxtMsr_Preamble")->text(), QString("Y{BS}"));
      On(advanced, "CmdOK", Qt::Key_Return);
    });
    r.steps.push_back([](QDialog& chars) {
      test::TypeKeys(chars, "X");
      On(chars, "lstPrePost", Qt::Key_Down);
      test::Press(chars, Qt::Key_Return);
      QCOMPARE(chars.findChild<QLineEdit*>("txtPrePost")->text(), QString("X{TAB}"));
      On(chars, "CmdCancel", Qt::Key_Return);
    });
    r.steps.push_back([](QDialog& chars) {
      test::TypeKeys(chars, "Y");
      On(chars, "lstPrePost", Qt::Key_Space);
      On(chars, "CmdOK", Qt::Key_Return);
    });
    On(menu, "CmdMsrSetting", Qt::Key_Return);
    QCOMPARE(test::List(r.cfg().MsrConfig.MsrData.CodePreamble), test::Padded({0x59, 0x08}, 8));

    // The key-click frequency: the old value deleted, 1234 typed.
    r.steps.push_back([](QDialog& tone) {
      QCOMPARE(test::NameOf(tone.focusWidget()), QString("TxtFre"));
      test::Press(tone, Qt::Key_End);
      for (int i = 0; i < 5; ++i) test::Press(tone, Qt::Key_Backspace);
      test::TypeKeys(tone, "1234");
      On(tone, "CmdExit", Qt::Key_Return);
    });
    On(menu, "CmdToneSetting", Qt::Key_Return);
    QCOMPARE(r.cfg().ToneFreq, 1234);

    r.prompt.saveAnswers.push_back(r.folder.Dat("KEYS.DAT"));
    On(menu, "CmdSave", Qt::Key_Return);
    QCOMPARE(r.Status(), QString("Save File OK"));
    QCOMPARE(r.opened, (QStringList{"KB_Layer", "KB_Define_EN", "KB_Layer", "KeyLock", "KB_Define_EN", "MSR", "MSR_AD",
                                    "PPCI", "PPCI", "Tone_Control"}));
    QVERIFY(r.steps.empty());

    test::AppRig fresh;
    fresh.program.Start();
    fresh.OpenCopyOf(r, "KEYS.DAT");
    COMPARE_DUMPS(fresh.cfg(), r.cfg());
  }

  // Back from the definition window of a key or a key-lock position, by OK or
  // Cancel, the focus is on that key's button: Space opens the same key again.
  void focusComesBackToTheKeyJustEdited() {
    struct Case {
      const char* name;
      const char* opener;  // the main window's button
      const char* key;     // the button of the key or position
      int current;         // its number
      const char* leave;   // how the definition window is left
    } cases[] = {
        {"key matrix, Cancel", "CmdKeySetting", "CmdKBKey(25)", 25, "CmdCancel"},
        {"key matrix, OK", "CmdKeySetting", "CmdKBKey(25)", 25, "CmdOK"},
        {"key-lock window, Cancel", "CmdKeylock", "CmdKey_Lock(3)", 3, "CmdCancel"},
        {"key-lock window, OK", "CmdKeylock", "CmdKey_Lock(3)", 3, "CmdOK"},
    };
    for (const Case& c : cases) {
      test::KeyboardRig r;
      r.StartShown();
      const QString key = QString::fromLatin1(c.key);
      const auto leave = [&r, &c](QDialog& d) {
        QCOMPARE(r.program.ws.CurrentKey, c.current);
        On(d, c.leave, Qt::Key_Return);
      };
      const bool matrix = QByteArray(c.opener) == "CmdKeySetting";
      if (matrix) {
        r.steps.push_back([&c](QDialog& m) { On(m, c.key, Qt::Key_Return); });
        r.steps.push_back(leave);
        r.steps.push_back([&](QDialog& m) {
          QCOMPARE(test::NameOf(m.focusWidget()), key);
          test::Press(m, Qt::Key_Space);
        });
        r.steps.push_back(leave);
        r.steps.push_back([&](QDialog& m) {
          QCOMPARE(test::NameOf(m.focusWidget()), key);
          On(m, "CmdRM", Qt::Key_Return);
        });
      } else {
        // The key-lock window stays open under the definition window.
        r.steps.push_back([&](QDialog& lock) {
          On(lock, c.key, Qt::Key_Return);
          QVERIFY(QTest::qWaitForWindowActive(&lock));
          QCOMPARE(test::NameOf(lock.focusWidget()), key);
          test::Press(lock, Qt::Key_Space);
          QVERIFY(QTest::qWaitForWindowActive(&lock));
          QCOMPARE(test::NameOf(lock.focusWidget()), key);
          On(lock, "CmdRM", Qt::Key_Return);
        });
        r.steps.push_back(leave);
        r.steps.push_back(leave);
      }
      On(r.menu(), c.opener, Qt::Key_Return);
      QVERIFY2(r.steps.empty(), c.name);
      const QString definition = "KB_Define_EN", first = matrix ? "KB_Layer" : "KeyLock";
      const QStringList opened = matrix ? QStringList{first, definition, first, definition, first}
                                        : QStringList{first, definition, definition};
      QCOMPARE(r.opened, opened);
    }
  }
};

QTEST_MAIN(KeyboardOnlyEndToEndTest)
#include "KeyboardOnlyEndToEndTest.moc"
