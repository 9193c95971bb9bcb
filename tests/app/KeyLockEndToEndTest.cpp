// The key-lock windows tried as an operator would, against the stand-in
// keyboard: "KeyLock Settings", the format, the scan codes over PS/2, then
// Save File, Open File, programming over PS/2 and USB and reading back give
// the same records.
#include <QLineEdit>
#include <QtTest>

#include "AppRig.h"
#include "ConfigFixtures.h"
#include "DumpCompare.h"
#include "ModalScript.h"
#include "keyedit/KeyDefinitionWindow.h"
#include "settings/KeyLock.h"
#include "settings/KeylockAD.h"
#include "ui_KeyDefinitionWindow.h"
#include "ui_KeyLock.h"
#include "ui_KeylockAD.h"

using namespace zolt;

namespace {

// The program whose key-lock window, while "open", is worked by the test's
// script; the script must leave it by one of its ways out.
struct KeyLockAppRig : test::AppRig {
  KeyLockAppRig() {
    program.showModal = [this](QDialog& d) {
      // A position's key definition window: left with "Cancel".
      if (auto* definition = qobject_cast<KeyDefinitionWindow*>(&d)) {
        ++definitionsShown;
        definition->show();
        QTest::mouseClick(definition->ui().CmdCancel, Qt::LeftButton);
        return;
      }
      auto* w = qobject_cast<KeyLock*>(&d);
      QVERIFY(w);
      ++shown;
      w->show();
      if (script) script(*w);
      QVERIFY2(w->isHidden(), "the key-lock window was left open");
      w->hide();
    };
  }
  // Clicks "KeyLock Settings" and works the window with the script.
  void Visit(std::function<void(KeyLock&)> s) {
    script = std::move(s);
    Click("CmdKeylock");
  }
  std::function<void(KeyLock&)> script;
  int shown = 0;
  int definitionsShown = 0;
};

}  // namespace

class KeyLockEndToEndTest : public QObject {
  Q_OBJECT

 private slots:
  void scanCodesSavedProgrammedAndReadBack() {
    KeyLockAppRig r;
    r.program.Start();
    // Every field set, "Scan Code String", positions 6 and 7 and bytes 16 to
    // 31 included.
    test::WriteText(r.folder.Dat("FULL.DAT"), test::ReadText(std::string(ZOLT_APP_FIXTURES) + "/full-uk.dat"));
    r.OpenFile("FULL.DAT");
    QCOMPARE(r.Status(), QString("Open File OK"));
    Configuration expected;
    Layouts expectedLayouts;
    test::FullConfiguration(expected, expectedLayouts, CountryUK);
    auto& lock = r.cfg().KeyLockConfig;
    QVERIFY(!lock.LockControl);
    r.prompt.messages.clear();  // the layout is not the system's

    r.Find<QRadioButton>("OptPS2")->click();
    QVERIFY(!r.program.ws.UseUsb);
    int advancedShown = 0;
    r.Visit([&](KeyLock& w) {
      QCOMPARE(w.windowTitle(), QString("KeyLock Setting"));
      QVERIFY(w.ui().OptString->isChecked());
      QVERIFY(!w.CmdKey_Lock(0)->isEnabled());
      test::ClickOption(w.ui().OptSingle);
      QVERIFY(lock.LockControl);
      QCOMPARE(w.CmdKey_Lock(0)->text(), QString("a"));
      QTest::mouseClick(w.CmdKey_Lock(3), Qt::LeftButton);
      QCOMPARE(r.definitionsShown, 1);
      QCOMPARE(int(r.program.ws.CurrentKey), 3);
      QCOMPARE(int(r.program.ws.SettingMode), int(SettingKeyLock));
      test::ClickOption(w.ui().OptString);
      QVERIFY(!lock.LockControl);
      QVERIFY(!w.CmdKey_Lock(0)->isEnabled());

      w.SetAdvancedRunner([&](QDialog& window) {
        auto& ad = static_cast<KeylockAD&>(window);
        ad.show();
        ++advancedShown;
        QCOMPARE(ad.Box(0, 0)->text(), QString("11"));
        test::Type(ad.Box(0, 0), "12");  // preamble
        test::Type(ad.Box(1, 0), "5a");  // postamble
        test::Type(ad.Box(2, 0), "");    // position 0
        test::Type(ad.Box(2, 1), "5");
        test::Type(ad.Box(5, 0), "1C");   // position 3
        test::Type(ad.Box(7, 15), "ff");  // position 5, the last byte edited
        QTest::mouseClick(ad.ui().CmdOK, Qt::LeftButton);
        test::Type(ad.Box(3, 0), "77");  // typed but not saved
        QTest::mouseClick(ad.ui().CmdRM, Qt::LeftButton);
        QVERIFY(ad.isHidden());
      });
      QTest::mouseClick(w.ui().CmdKAS, Qt::LeftButton);
      QVERIFY(w.ui().OptString->isChecked());
      QTest::mouseClick(w.ui().CmdRM, Qt::LeftButton);
    });
    QCOMPARE(r.shown, 1);
    QCOMPARE(advancedShown, 1);
    QCOMPARE(r.prompt.Texts(), std::vector<std::string>{});

    auto& want = expected.KeyLockConfig;
    want.Preamble[0] = 0x12;
    want.Postamble[0] = 0x5A;
    want.Positions[0].Scan[0] = 0x00;
    want.Positions[0].Scan[1] = 0x05;
    want.Positions[3].Scan[0] = 0x1C;
    want.Positions[5].Scan[15] = 0xFF;
    COMPARE_DUMPS(r.cfg(), expected);

    // The window was kept with its option.
    r.Visit([&](KeyLock& w) {
      QVERIFY(w.ui().OptString->isChecked());
      QVERIFY(w.ui().CmdKAS->isEnabled());
      QTest::mouseClick(w.ui().CmdRM, Qt::LeftButton);
    });
    QCOMPARE(r.shown, 2);
    COMPARE_DUMPS(r.cfg(), expected);

    r.SaveAs("LOCK.DAT");
    QCOMPARE(r.Status(), QString("Save File OK"));
    ResetKeyLock(r.cfg());
    r.OpenFile("LOCK.DAT");
    QCOMPARE(r.Status(), QString("Open File OK"));
    COMPARE_DUMPS(r.cfg(), expected);

    // The keyboard keeps frequencies in steps of 5 Hz.
    expected.ToneFreq = 2895;
    expected.ToneFreqReader = 1230;
    for (const bool usb : {false, true}) {
      r.Find<QRadioButton>(usb ? "OptUSB" : "OptPS2")->click();
      QCOMPARE(r.program.ws.UseUsb, usb);
      r.keyboard().Memory().fill(0);
      r.Click("CmdPAD");
      QCOMPARE(r.Status(), QString("Write Device OK"));
      ResetKeyLock(r.cfg());
      r.Click("CmdRADS");
      QCOMPARE(r.Status(), QString("Read Device OK"));
      COMPARE_DUMPS(r.cfg(), expected);
    }

    // Over USB the format is "Ascii Code String" as soon as the window shows.
    r.Visit([&](KeyLock& w) {
      QVERIFY(!w.ui().OptString->isEnabled());
      QVERIFY(w.ui().OptSingle->isChecked());
      QVERIFY(!w.ui().CmdKAS->isEnabled());
      QVERIFY(w.CmdKey_Lock(0)->isEnabled());
      QTest::mouseClick(w.ui().CmdRM, Qt::LeftButton);
    });
    QCOMPARE(r.shown, 3);
    QVERIFY(lock.LockControl);
  }
};

QTEST_MAIN(KeyLockEndToEndTest)
#include "KeyLockEndToEndTest.moc"
