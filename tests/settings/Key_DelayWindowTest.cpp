// The keyboard parameter window: what it shows as it opens, what "Save
// Setting", "Previous" and the close box keep, and keys that press nothing.
#include <QAccessible>
#include <QAccessibleValueInterface>
#include <QClipboard>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSlider>
#include <QtTest>

#include "ProgramRig.h"
#include "settings/Key_Delay.h"
#include "ui_Key_Delay.h"

using namespace zolt;

namespace {

// One snapshot of what the window shows for the two delays and the repeat choice. The tests
// compare each slider with the text of its box, so a box that stops following its slider shows up
// here.
struct Shown {
  int keySlider;
  QString keyBox;
  int characterSlider;
  QString characterBox;
  bool yes;
};

// Reads the widgets of a window that has been built but not shown. Any value seen here was
// therefore set during construction, not by a show event.
Shown What(Key_Delay& w) {
  auto& ui = w.ui();
  return {ui.Slider_ScanCode_Time->value(), ui.TxtScanCode_Time->text(), ui.Slider_AsciiCode_Time->value(),
          ui.TxtAsciiCode_Time->text(), ui.OptRepY->isChecked()};
}

// Writes the three stored fields that the window reads when it is built. Call it before
// constructing Key_Delay, or before building a second window as
// saveSettingStoresAtOnceAndStaysOpen does.
void SetStored(test::ProgramRig& r, std::int16_t keyDelay, std::int16_t characterDelay, bool repeat) {
  r.cfg.KeyDelay = keyDelay;
  r.cfg.CharacterDelay = characterDelay;
  r.cfg.RepeatEnable = repeat;
}

}  // namespace

class Key_DelayWindowTest : public QObject {
  Q_OBJECT

 private slots:
  // Each row gives the stored values and the slider positions expected on opening. The key slider
  // runs 1 to 10, so a stored 0 or -7 opens at 1 and 99 opens at 10. The character slider runs 0
  // to 10, so 11 opens at 10 and -1 opens at 0.
  void opensWithTheStoredValues_data() {
    QTest::addColumn<int>("keyDelay");
    QTest::addColumn<int>("characterDelay");
    QTest::addColumn<bool>("repeat");
    QTest::addColumn<int>("keySlider");
    QTest::addColumn<int>("characterSlider");
    QTest::newRow("3 0 No") << 3 << 0 << false << 3 << 0;
    QTest::newRow("start-up 1 2") << 1 << 2 << false << 1 << 2;
    QTest::newRow("ends 10 10 Yes") << 10 << 10 << true << 10 << 10;
    QTest::newRow("key delay 0") << 0 << 5 << false << 1 << 5;
    QTest::newRow("key delay 99") << 99 << 11 << true << 10 << 10;
    QTest::newRow("negative") << -7 << -1 << false << 1 << 0;
  }
  // Each box must show its slider's number, not the stored value. For example, stored 99 shows
  // "10". Even with out-of-range values, opening must put up no prompt message.
  void opensWithTheStoredValues() {
    QFETCH(int, keyDelay);
    QFETCH(int, characterDelay);
    QFETCH(bool, repeat);
    QFETCH(int, keySlider);
    QFETCH(int, characterSlider);
    test::ProgramRig r;
    SetStored(r, static_cast<std::int16_t>(keyDelay), static_cast<std::int16_t>(characterDelay), repeat);
    Key_Delay w(r.app);
    const Shown shown = What(w);
    QCOMPARE(shown.keySlider, keySlider);
    QCOMPARE(shown.keyBox, QString::number(keySlider));
    QCOMPARE(shown.characterSlider, characterSlider);
    QCOMPARE(shown.characterBox, QString::number(characterSlider));
    QCOMPARE(shown.yes, repeat);
    QCOMPARE(w.ui().OptRepN->isChecked(), !repeat);
    QCOMPARE(w.windowTitle(), QString("Keyboard Parameter"));
    QVERIFY(r.prompt.messages.empty());
  }

  // Four runs cover both ways out (the Previous button and the close box) with a stored key delay
  // inside the range (3) and outside it (99). Every run moves the slider and picks Yes before
  // leaving. The unclamped 99 must survive, which shows that leaving writes nothing back.
  void previousAndTheCloseBoxKeepTheStoredValues() {
    for (const bool closeBox : {false, true}) {
      for (const std::int16_t stored : {std::int16_t(3), std::int16_t(99)}) {
        test::ProgramRig r;
        SetStored(r, stored, 0, false);
        Key_Delay w(r.app);
        w.show();
        w.ui().Slider_ScanCode_Time->setValue(7);
        // The box follows the slider as soon as its value changes, with no focus change or event
        // loop needed.
        QCOMPARE(w.ui().TxtScanCode_Time->text(), QString("7"));
        w.ui().OptRepY->click();
        if (closeBox)
          w.close();
        else
          QTest::mouseClick(w.ui().cmdPrevious, Qt::LeftButton);
        QVERIFY(!w.isVisible());
        QCOMPARE(r.cfg.KeyDelay, stored);
        QCOMPARE(r.cfg.CharacterDelay, 0);
        QCOMPARE(r.cfg.RepeatEnable, false);
      }
    }
  }

  // The first click stores the slider's 7 and leaves the window open. The later part checks that
  // keyboard and accessibility changes stay in the widgets until the next click.
  void saveSettingStoresAtOnceAndStaysOpen() {
    test::ProgramRig r;
    SetStored(r, 3, 0, false);
    Key_Delay w(r.app);
    w.show();
    w.ui().Slider_ScanCode_Time->setValue(7);
    QTest::mouseClick(w.ui().CmdOK, Qt::LeftButton);
    QVERIFY(w.isVisible());
    QCOMPARE(r.cfg.KeyDelay, 7);
    QCOMPARE(r.cfg.CharacterDelay, 0);
    QCOMPARE(r.cfg.RepeatEnable, false);

    // The slider worked from the keyboard and through its accessible value;
    // the repeat option through its accessible toggle.
    w.ui().Slider_AsciiCode_Time->setFocus();
    // End moves a slider to its maximum, so the character box reads "10".
    QTest::keyClick(w.ui().Slider_AsciiCode_Time, Qt::Key_End);
    QCOMPARE(w.ui().TxtAsciiCode_Time->text(), QString("10"));
    // The accessible value interface sets the slider the same way a drag would, and the box
    // follows it.
    QAccessible::queryAccessibleInterface(w.ui().Slider_ScanCode_Time)->valueInterface()->setCurrentValue(2);
    QCOMPARE(w.ui().TxtScanCode_Time->text(), QString("2"));
    auto* yes = QAccessible::queryAccessibleInterface(w.ui().OptRepY);
    yes->actionInterface()->doAction(QAccessibleActionInterface::toggleAction());
    QVERIFY(w.ui().OptRepY->isChecked());
    QVERIFY(!w.ui().OptRepN->isChecked());
    // Still 7 from the first save: the keyboard and accessible changes above have not reached the
    // configuration.
    QCOMPARE(r.cfg.KeyDelay, 7);  // nothing stored before "Save Setting"

    w.ui().CmdOK->click();
    QCOMPARE(r.cfg.KeyDelay, 2);
    QCOMPARE(r.cfg.CharacterDelay, 10);
    QCOMPARE(r.cfg.RepeatEnable, true);

    // A value brought into range by its slider is stored as the slider shows it.
    SetStored(r, 99, -3, true);
    // A second window, built over stored 99 and -3 and never shown, stores the clamped values 10
    // and 0 on its first save.
    Key_Delay again(r.app);
    again.ui().CmdOK->click();
    QCOMPARE(r.cfg.KeyDelay, 10);
    QCOMPARE(r.cfg.CharacterDelay, 0);
  }

  // Both delay boxes are read-only. Typed keys, Backspace, Delete, cut and paste must leave their
  // text as it was, and a save afterwards stores the sliders' 4 and 6.
  void delayBoxesShowTheirSliderWhateverIsTyped() {
    test::ProgramRig r;
    SetStored(r, 4, 6, false);
    Key_Delay w(r.app);
    w.show();
    for (QLineEdit* box : {w.ui().TxtScanCode_Time, w.ui().TxtAsciiCode_Time}) {
      QVERIFY(box->isReadOnly());
      // A click still selects in it; Tab passes it by.
      QVERIFY(box->focusPolicy() & Qt::ClickFocus);
      QVERIFY(!(box->focusPolicy() & Qt::TabFocus));
      QCOMPARE(box->alignment(), Qt::AlignCenter);
      QVERIFY(box->font().bold());
      QCOMPARE(box->font().pointSize(), 12);
      const QString before = box->text();
      box->setFocus();
      QTest::keyClicks(box, "9");
      QTest::keyClick(box, Qt::Key_Backspace);
      QTest::keyClick(box, Qt::Key_Delete);
      // Cut and paste as the operator gives them: keys.
      QGuiApplication::clipboard()->setText("5");
      box->selectAll();
      QTest::keyClick(box, Qt::Key_X, Qt::ControlModifier);
      QTest::keyClick(box, Qt::Key_V, Qt::ControlModifier);
      QCOMPARE(box->text(), before);
    }
    w.ui().CmdOK->click();
    QCOMPARE(r.cfg.KeyDelay, 4);
    QCOMPARE(r.cfg.CharacterDelay, 6);
  }

  // Over USB the keyboard-delay and MSR-delay controls are disabled, while Key Repeat and both
  // buttons stay enabled. A disabled box still shows the stored 5. The object name in each failure
  // message identifies the widget.
  void overUsbOnlyKeyRepeatIsOpen() {
    test::ProgramRig r;
    r.ws.UseUsb = true;
    SetStored(r, 5, 5, true);
    Key_Delay w(r.app);
    auto& ui = w.ui();
    for (QWidget* c :
         std::initializer_list<QWidget*>{ui.Frame1, ui.Label1, ui.TxtScanCode_Time, ui.Slider_ScanCode_Time, ui.Frame2,
                                         ui.Label2, ui.TxtAsciiCode_Time, ui.Slider_AsciiCode_Time})
      QVERIFY2(!c->isEnabled(), qPrintable(c->objectName()));
    for (QWidget* c : std::initializer_list<QWidget*>{ui.Frame3, ui.OptRepY, ui.OptRepN, ui.CmdOK, ui.cmdPrevious})
      QVERIFY2(c->isEnabled(), qPrintable(c->objectName()));
    QCOMPARE(ui.TxtScanCode_Time->text(), QString("5"));
  }

  // Return, Enter and Esc are tried with focus on each of four widgets. After each, the window
  // must still be visible and nothing must be stored, and the slider keeps the unsaved 8.
  void enterAndEscPressNothing() {
    test::ProgramRig r;
    SetStored(r, 3, 0, false);
    Key_Delay w(r.app);
    w.show();
    w.ui().Slider_ScanCode_Time->setValue(8);
    for (QWidget* focus : std::initializer_list<QWidget*>{w.ui().CmdOK, w.ui().cmdPrevious, w.ui().Slider_ScanCode_Time,
                                                          w.ui().TxtScanCode_Time}) {
      focus->setFocus();
      // Enter presses a focused button, so only Esc is tried on the buttons.
      const bool button = qobject_cast<QPushButton*>(focus) != nullptr;
      for (const auto key : {Qt::Key_Return, Qt::Key_Enter, Qt::Key_Escape})
        if (!button || key == Qt::Key_Escape) QTest::keyClick(focus, key);
      QVERIFY2(w.isVisible(), qPrintable(focus->objectName()));
      QCOMPARE(r.cfg.KeyDelay, 3);
    }
    QCOMPARE(w.ui().Slider_ScanCode_Time->value(), 8);
  }

  // All 13 controls must be found by object name and carry a non-empty accessible name. The slider
  // ranges checked here are the ones behind the clamping seen in opensWithTheStoredValues.
  void everyControlIsNamed() {
    test::ProgramRig r;
    Key_Delay w(r.app);
    const QStringList expected = {"Frame1",     "Label1",  "TxtScanCode_Time",  "Slider_ScanCode_Time",
                                  "Frame2",     "Label2",  "TxtAsciiCode_Time", "Slider_AsciiCode_Time",
                                  "Frame3",     "OptRepY", "OptRepN",           "CmdOK",
                                  "cmdPrevious"};
    for (const QString& name : expected) {
      auto* c = w.findChild<QWidget*>(name);
      QVERIFY2(c, qPrintable(name));
      QVERIFY2(!c->accessibleName().isEmpty(), qPrintable(name));
    }
    QCOMPARE(w.ui().Frame1->title(), QString("Keyboard Delay"));
    QCOMPARE(w.ui().Frame2->title(), QString("MSR Output Delay"));
    QCOMPARE(w.ui().Frame3->title(), QString("Key Repeat"));
    QCOMPARE(w.ui().Label1->text(), QString("Delay Time"));
    QCOMPARE(w.ui().Label2->text(), QString("Delay Time"));
    QCOMPARE(w.ui().OptRepY->text(), QString("Yes"));
    QCOMPARE(w.ui().OptRepN->text(), QString("No"));
    QCOMPARE(w.ui().CmdOK->text(), QString("Save Setting"));
    QCOMPARE(w.ui().cmdPrevious->text(), QString("Previous"));
    QCOMPARE(w.ui().Slider_ScanCode_Time->minimum(), 1);
    QCOMPARE(w.ui().Slider_ScanCode_Time->maximum(), 10);
    QCOMPARE(w.ui().Slider_AsciiCode_Time->minimum(), 0);
    QCOMPARE(w.ui().Slider_AsciiCode_Time->maximum(), 10);
    QCOMPARE(w.ui().TxtScanCode_Time->accessibleName(), QString("Keyboard Delay: Delay Time"));
    QCOMPARE(w.ui().TxtAsciiCode_Time->accessibleName(), QString("MSR Output Delay: Delay Time"));
  }
};

QTEST_MAIN(Key_DelayWindowTest)
#include "Key_DelayWindowTest.moc"
